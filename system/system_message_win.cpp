#include "system/system_message_win.h"

#include <windows.h>

#include "system/windows_family.h"

namespace varnok {

namespace {

constexpr DWORD kFlags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
constexpr DWORD kLongest = 512;

}  // namespace

std::u16string wide_system_message(unsigned long code, unsigned long language) {
    wchar_t text[kLongest] = {};
    const DWORD length = FormatMessageW(kFlags, nullptr, code, language, text, kLongest, nullptr);
    return {reinterpret_cast<const char16_t*>(text), length};
}

std::u16string ansi_system_message(unsigned long code, unsigned long language) {
    char text[kLongest] = {};
    const DWORD length = FormatMessageA(kFlags, nullptr, code, language, text, kLongest, nullptr);
    wchar_t wide[kLongest] = {};
    const int wide_length =
        MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), wide, kLongest);
    return {reinterpret_cast<const char16_t*>(wide), static_cast<std::size_t>(wide_length)};
}

std::u16string trimmed_system_message(std::u16string message, SentenceEnd end) {
    const auto trimmed = [end](char16_t c) {
        return c == u'\n' || c == u'\r' || c == u' ' ||
               (end == SentenceEnd::kDropFullStop && c == u'.');
    };
    while (!message.empty() && trimmed(message.back())) message.pop_back();
    return message;
}

std::u16string system_message(unsigned long code, unsigned long language) {
    return windows_9x_family() ? ansi_system_message(code, language)
                               : wide_system_message(code, language);
}

}  // namespace varnok
