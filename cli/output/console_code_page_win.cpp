#include "cli/output/console_code_page_win.h"

#include <windows.h>

#include "text/utf16_text.h"

namespace varnok::cli {

std::string console_code_page_text(std::string_view utf8, unsigned code_page) {
    if (utf8.empty()) return {};
    const std::u16string utf16 = utf8_to_utf16(utf8);
    const auto* wide = reinterpret_cast<const wchar_t*>(utf16.data());
    const int length = static_cast<int>(utf16.size());
    const char replacement[] = "?";
    const int size =
        WideCharToMultiByte(code_page, 0, wide, length, nullptr, 0, replacement, nullptr);
    if (size <= 0) return std::string(utf8);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(code_page, 0, wide, length, bytes.data(), size, replacement, nullptr);
    return bytes;
}

}  // namespace varnok::cli
