// UTF-8 one character at a time: the two readers side by side, the lenient one for text the
// program writes itself and the strict one for text from outside, and the writer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnok {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The lenient reader: one sequence at text[pos] (pos before the end), read by its lead byte;
// advances pos past it. A byte that leads no sequence, or a sequence cut off by the end or by a
// byte that does not continue it, yields U+FFFD (pos then stands after what was read). Overlong
// forms, surrogates and values beyond U+10FFFF come back as they are spelt.
constexpr char32_t next_utf8_code_point(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) return lead;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return kReplacementCharacter;
    }
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size()) return kReplacementCharacter;
        const auto cont = static_cast<unsigned char>(text[pos]);
        if ((cont & 0xC0) != 0x80) return kReplacementCharacter;
        cp = (cp << 6) | (cont & 0x3F);
        ++pos;
    }
    return cp;
}

// What the strict reader finds at the start of a text: a character's length in bytes and its
// code point, or length 0 where the bytes are no well-formed sequence.
struct Utf8Character {
    std::size_t length = 0;
    char32_t code = 0;
};

// The strict reader: the character at the start of `text` (not empty) when its bytes are a
// well-formed sequence: no overlong form, no surrogate, nothing beyond U+10FFFF.
constexpr Utf8Character well_formed_utf8_character(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {1, lead};
    std::size_t length = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return {};
    }
    if (text.size() < length) return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {};
        code = (code << 6) | (byte(i) & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {length, code};
}

// One code point's UTF-8 bytes at the end of `out`.
void append_utf8(std::string& out, char32_t code_point);

}  // namespace varnok
