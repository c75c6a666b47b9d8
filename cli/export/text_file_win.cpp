#include <windows.h>

#include <cwctype>

#include "cli/export/file_names_win.h"
#include "cli/export/text_file.h"
#include "cli/language/messages.h"
#include "cli/output/system_error_text.h"
#include "system/windows_family.h"
#include "text/utf16_text.h"

namespace varnok::cli {

namespace {

FileIdentity identity_of(const BY_HANDLE_FILE_INFORMATION& information) {
    return {"file " + std::to_string(information.dwVolumeSerialNumber) + ":" +
            std::to_string(information.nFileIndexHigh) + ":" +
            std::to_string(information.nFileIndexLow)};
}

std::optional<FileIdentity> identity_of(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information)) return std::nullopt;
    return identity_of(information);
}

// The full path of a name in capitals, as the file system compares names: "./A.json" and
// "a.json" alike. 95, 98 and ME: in the system's code page.
std::wstring full_path(const std::string& utf8_path) {
    const std::u16string wide = utf8_to_utf16(utf8_path);
    std::wstring full;
    if (!windows_9x_family()) {
        const auto* name = reinterpret_cast<const wchar_t*>(wide.c_str());
        full.resize(MAX_PATH * 4);
        const DWORD length =
            GetFullPathNameW(name, static_cast<DWORD>(full.size()), full.data(), nullptr);
        full.resize(length > 0 && length < full.size() ? length : 0);
        if (full.empty()) full.assign(name);
    } else {
        std::string ansi(MAX_PATH * 4, '\0');
        const int converted =
            WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<const wchar_t*>(wide.c_str()), -1,
                                ansi.data(), static_cast<int>(ansi.size()), nullptr, nullptr);
        std::string result(MAX_PATH * 4, '\0');
        const DWORD length = converted > 0
                                 ? GetFullPathNameA(ansi.c_str(), static_cast<DWORD>(result.size()),
                                                    result.data(), nullptr)
                                 : 0;
        result.resize(length > 0 && length < result.size() ? length : 0);
        full.assign(result.begin(), result.end());
    }
    for (wchar_t& c : full) c = static_cast<wchar_t>(std::towupper(c));
    return full;
}

// What the handle holds from where it is to its end, at most `limit` + 1 bytes. A pipe ends
// when its writer closes it, which ReadFile tells as a broken pipe.
std::string input_error_text(unsigned long error) {
    return standard_stream_error_text(StandardStream::kInput, error);
}

FileBytes bytes_of(HANDLE handle, std::size_t limit,
                   std::string (*reason)(unsigned long) = system_error_text) {
    std::string bytes;
    char chunk[65536];
    while (bytes.size() <= limit) {
        DWORD got = 0;
        if (!ReadFile(handle, chunk, sizeof chunk, &got, nullptr)) {
            const DWORD error = GetLastError();
            if (error == ERROR_BROKEN_PIPE) break;
            return {std::nullopt, reason(error)};
        }
        if (got == 0) break;
        bytes.append(chunk, got);
    }
    if (bytes.size() > limit + 1) bytes.resize(limit + 1);
    return {std::move(bytes), {}};
}

}  // namespace

FileIdentity file_identity(const std::string& utf8_path) {
    const HANDLE file = SystemFileName(utf8_path).open(
        0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
    if (file != INVALID_HANDLE_VALUE) {
        const std::optional<FileIdentity> identity = identity_of(file);
        CloseHandle(file);
        if (identity) return *identity;
    }
    const std::wstring place = full_path(utf8_path);
    std::u16string units(place.begin(), place.end());
    return {"place " + utf16_to_utf8(units)};
}

std::optional<FileIdentity> standard_output_identity() {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE ||
        GetFileType(output) != FILE_TYPE_DISK)
        return std::nullopt;
    return identity_of(output);
}

FileBytes read_file_bytes(const std::string& utf8_path, std::size_t limit) {
    const HANDLE file =
        SystemFileName(utf8_path).open(GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return {std::nullopt, system_error_text(GetLastError())};
    const auto fail = [file](std::string reason) {
        CloseHandle(file);
        return FileBytes{std::nullopt, std::move(reason)};
    };
    // A console or a pipe would wait for input that may never come.
    if (GetFileType(file) != FILE_TYPE_DISK)
        return fail(tr("it is a device or a pipe, not a file"));
    FileBytes read = bytes_of(file, limit);
    CloseHandle(file);
    return read;
}

FileBytes read_standard_input_bytes(std::size_t limit) {
    return bytes_of(GetStdHandle(STD_INPUT_HANDLE), limit, input_error_text);
}

}  // namespace varnok::cli
