#include <windows.h>

#include <cwctype>

#include "cli/export/text_file.h"
#include "cli/output/line_ends.h"
#include "cli/output/system_error_text.h"
#include "cli/output/whole_write_win.h"
#include "system/windows_family.h"
#include "text/utf16_text.h"

namespace varnok::cli {

namespace {

// NT and later: the name as UTF-16, whatever its characters. 95, 98 and ME: in the system's
// code page, as their file calls take it.
HANDLE open_file(const std::string& utf8_path, DWORD access, DWORD share, DWORD disposition) {
    const std::u16string wide = utf8_to_utf16(utf8_path);
    const auto* name = reinterpret_cast<const wchar_t*>(wide.c_str());
    if (!windows_9x_family()) {
        return CreateFileW(name, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    }
    const int length = WideCharToMultiByte(CP_ACP, 0, name, -1, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    WideCharToMultiByte(CP_ACP, 0, name, -1, ansi.data(), length, nullptr, nullptr);
    return CreateFileA(ansi.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

struct FileId {
    DWORD volume = 0, high = 0, low = 0;
    bool operator==(const FileId&) const = default;
};

std::optional<FileId> file_id(const std::string& utf8_path) {
    const HANDLE file = open_file(
        utf8_path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(file, &information) != 0;
    CloseHandle(file);
    if (!known) return std::nullopt;
    return FileId{information.dwVolumeSerialNumber, information.nFileIndexHigh,
                  information.nFileIndexLow};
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

}  // namespace

bool same_file(const std::string& utf8_a, const std::string& utf8_b) {
    const std::optional<FileId> a = file_id(utf8_a), b = file_id(utf8_b);
    if (a && b) return *a == *b;
    return full_path(utf8_a) == full_path(utf8_b);
}

std::optional<std::string> write_text_file(const std::string& utf8_path, std::string_view text) {
    const HANDLE file = open_file(utf8_path, GENERIC_WRITE, 0, CREATE_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) return system_error_text(GetLastError());
    const DWORD error = write_whole(file, with_crlf_line_ends(text));
    if (error != ERROR_SUCCESS) {
        CloseHandle(file);
        return system_error_text(error);
    }
    if (!CloseHandle(file)) return system_error_text(GetLastError());
    return std::nullopt;
}

FileBytes read_file_bytes(const std::string& utf8_path, std::size_t limit) {
    const HANDLE file = open_file(utf8_path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return {std::nullopt, system_error_text(GetLastError())};
    std::string bytes;
    char chunk[65536];
    while (bytes.size() <= limit) {
        DWORD got = 0;
        if (!ReadFile(file, chunk, sizeof chunk, &got, nullptr)) {
            const DWORD error = GetLastError();
            CloseHandle(file);
            return {std::nullopt, system_error_text(error)};
        }
        if (got == 0) break;
        bytes.append(chunk, got);
    }
    CloseHandle(file);
    if (bytes.size() > limit + 1) bytes.resize(limit + 1);
    return {std::move(bytes), {}};
}

}  // namespace varnok::cli
