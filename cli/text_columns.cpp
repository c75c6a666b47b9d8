#include "cli/text_columns.h"

#include <algorithm>

namespace varnok::cli {

namespace {

constexpr std::string_view kEllipsis = "…";

bool starts_a_character(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace

std::size_t display_width(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), starts_a_character));
}

std::string padded_left(const std::string& text, std::size_t width) {
    const std::size_t shown = display_width(text);
    return shown < width ? std::string(width - shown, ' ') + text : text;
}

std::string padded_right(std::string text, std::size_t width) {
    const std::size_t shown = display_width(text);
    if (shown < width) text.append(width - shown, ' ');
    return text;
}

std::string shortened_to(std::string_view utf8, std::size_t columns) {
    if (display_width(utf8) <= columns) return std::string(utf8);
    if (columns == 0) return {};
    // The byte where the character after the first columns - 1 ones begins.
    std::size_t kept = 0, end = 0;
    while (end < utf8.size()) {
        if (starts_a_character(utf8[end]) && kept++ == columns - 1) break;
        ++end;
    }
    return std::string(utf8.substr(0, end)) + std::string(kEllipsis);
}

}  // namespace varnok::cli
