#include <windows.h>

#include "cli/export/text_file.h"
#include "cli/output/line_ends.h"
#include "cli/output/system_error_text.h"
#include "cli/output/whole_write_win.h"
#include "text/utf16_text.h"
#include "text/windows_family.h"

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

}  // namespace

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
