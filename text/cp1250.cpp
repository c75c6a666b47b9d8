#include "text/cp1250.h"

#include "text/utf16_text.h"

namespace varnok {

std::u16string cp1250_to_utf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char byte : text) out.push_back(cp1250_detail::decode(byte));
    return out;
}

std::string utf16_to_cp1250(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // A surrogate pair stands for one character outside the code page: one '?'.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            ++i;
            cp = 0x10000;
        }
        out.push_back(cp1250_detail::encode(cp));
    }
    return out;
}

std::string utf8_to_cp1250(std::string_view text) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size())
        out.push_back(cp1250_detail::encode(cp1250_detail::next_code_point(text, pos)));
    return out;
}

std::string cp1250_to_utf8(std::string_view text) {
    std::string out;
    for (char byte : text) {
        append_utf8(out, cp1250_detail::decode(byte));
    }
    return out;
}

}  // namespace varnok
