/*
 * Asks Windows for its name, its version and its memory, and supplies the Windows probe. A query
 * that fails yields a fallback rather than an error: "Windows" for the name, "?" for the version,
 * default facts for the memory.
 */
#include <windows.h>

#include "cli/machine_facts.h"
#include "report/system_probe_win.h"

namespace varnok::cli {

namespace {

std::string utf8_from_wide(const wchar_t* wide) {
    // Given length -1, the size counts the terminating zero: "abc" gives 4, so the string holds 3
    // characters and the second call's zero lands on its own terminator. Size 0 means failure, 1
    // an empty text.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string text(static_cast<std::size_t>(size - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    return text;
}

// The version the system really has: GetVersionEx answers what the program's manifest declares
// it was made for, RtlGetVersion does not.
std::string true_version() {
    struct VersionInfo {
        ULONG size, major, minor, build, platform;
        WCHAR service_pack[128];
    } info{};
    info.size = sizeof info;
    using RtlGetVersion = LONG(WINAPI*)(VersionInfo*);
    const auto get_version = reinterpret_cast<RtlGetVersion>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    if (get_version == nullptr || get_version(&info) != 0) return "?";
    return std::to_string(info.major) + "." + std::to_string(info.minor) + "." +
           std::to_string(info.build);
}

std::string product_name() {
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", 0,
                      KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return {};
    wchar_t name[256] = {};
    // In bytes, and one element short of the buffer: registry text may lack its terminator, and
    // the last element stays zero to end it. A longer value fails the query and gives an empty
    // name.
    DWORD type = 0, size = sizeof name - sizeof(wchar_t);
    const LONG result =
        RegQueryValueExW(key, L"ProductName", nullptr, &type, reinterpret_cast<BYTE*>(name), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS && type == REG_SZ ? utf8_from_wide(name) : std::string{};
}

}  // namespace

OsFacts read_os_facts() {
    const std::string product = product_name();
    return {product.empty() ? "Windows" : product, true_version(), false};
}

MemoryFacts read_memory_facts() {
    MEMORYSTATUSEX status{};
    // The call fails unless the length is set first.
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return {};
    return {whole_megabytes(status.ullTotalPhys), whole_megabytes(status.ullAvailPhys)};
}

std::unique_ptr<SystemProbe> machine_probe() {
    return std::make_unique<WindowsSystemProbe>();
}

}  // namespace varnok::cli
