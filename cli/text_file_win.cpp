#include <windows.h>

#include "cli/line_ends.h"
#include "cli/system_error_text.h"
#include "cli/text_file.h"
#include "text/utf16_text.h"
#include "text/windows_family.h"

namespace varnok::cli {

namespace {

// NT and later: the name as UTF-16, whatever its characters. 95, 98 and ME: in the system's
// code page, as their file calls take it.
HANDLE create_file(const std::string& utf8_path) {
    const std::u16string wide = utf16_from_utf8(utf8_path);
    if (!windows_9x_family()) {
        return CreateFileW(reinterpret_cast<const wchar_t*>(wide.c_str()), GENERIC_WRITE, 0,
                           nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    const auto* name = reinterpret_cast<const wchar_t*>(wide.c_str());
    const int length = WideCharToMultiByte(CP_ACP, 0, name, -1, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    WideCharToMultiByte(CP_ACP, 0, name, -1, ansi.data(), length, nullptr, nullptr);
    return CreateFileA(ansi.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::optional<std::string> write_text_file(const std::string& utf8_path, std::string_view text) {
    const HANDLE file = create_file(utf8_path);
    if (file == INVALID_HANDLE_VALUE) return system_error_text(GetLastError());
    const std::string bytes = with_crlf_line_ends(text);
    std::string_view rest = bytes;
    while (!rest.empty()) {
        DWORD written = 0;
        if (!WriteFile(file, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr)) {
            const DWORD error = GetLastError();
            CloseHandle(file);
            return system_error_text(error);
        }
        rest.remove_prefix(written);
    }
    if (!CloseHandle(file)) return system_error_text(GetLastError());
    return std::nullopt;
}

}  // namespace varnok::cli
