#include "text/cp1250.h"

#include "text/utf16_text.h"
#include "text/utf8.h"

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
    // A surrogate pair stands for one character outside the code page: one '?'.
    for (std::size_t pos = 0; pos < text.size();)
        out.push_back(cp1250_detail::encode(next_utf16_code_point(text, pos)));
    return out;
}

std::string utf8_to_cp1250(std::string_view text) {
    std::string out;
    std::size_t pos = 0;
    // A malformed sequence reads as U+FFFD, which the code page lacks: '?'.
    while (pos < text.size()) out.push_back(cp1250_detail::encode(next_utf8_code_point(text, pos)));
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
