#include "text/utf16_text.h"

#include "text/utf8.h"

namespace varnok {

namespace {

bool high_surrogate(char32_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}

bool low_surrogate(char32_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

}  // namespace

char32_t next_utf16_code_point(std::u16string_view text, std::size_t& pos) {
    const char32_t unit = text[pos++];
    if (high_surrogate(unit) && pos < text.size() && low_surrogate(text[pos]))
        return 0x10000 + ((unit - 0xD800) << 10) + (text[pos++] - 0xDC00);
    if (high_surrogate(unit) || low_surrogate(unit)) return kReplacementCharacter;
    return unit;
}

std::u16string utf8_to_utf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = next_utf8_code_point(utf8, pos);
        if (cp > 0x10FFFF || high_surrogate(cp) || low_surrogate(cp)) cp = kReplacementCharacter;
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
    return out;
}

std::string utf16_to_utf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t pos = 0; pos < utf16.size();)
        append_utf8(out, next_utf16_code_point(utf16, pos));
    return out;
}

}  // namespace varnok
