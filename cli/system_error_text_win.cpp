#include <windows.h>

#include "cli/system_error_text.h"
#include "text/utf16_text.h"
#include "text/windows_family.h"

namespace varnok::cli {

namespace {

constexpr DWORD kFlags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
constexpr DWORD kCzech = MAKELANGID(LANG_CZECH, SUBLANG_DEFAULT);
constexpr DWORD kSystemsLanguage = 0;

std::string wide_message(DWORD code, DWORD language) {
    wchar_t text[512] = {};
    const DWORD length = FormatMessageW(kFlags, nullptr, code, language, text, 512, nullptr);
    return utf16_to_utf8(std::u16string_view(reinterpret_cast<const char16_t*>(text), length));
}

// 95, 98 and ME: the message in the system's code page.
std::string ansi_message(DWORD code, DWORD language) {
    char text[512] = {};
    const DWORD length = FormatMessageA(kFlags, nullptr, code, language, text, 512, nullptr);
    wchar_t wide[512] = {};
    const int wide_length =
        MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), wide, 512);
    return utf16_to_utf8(std::u16string_view(reinterpret_cast<const char16_t*>(wide), wide_length));
}

// The sentence on one line, without the line end the system puts after it.
std::string one_line(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

std::string system_error_text(unsigned long code) {
    const auto message = windows_9x_family() ? ansi_message : wide_message;
    std::string text = message(code, kCzech);
    if (text.empty()) text = message(code, kSystemsLanguage);
    text = one_line(std::move(text));
    const std::string number = "chyba systému " + std::to_string(code);
    return text.empty() ? number : text + " (" + number + ")";
}

}  // namespace varnok::cli
