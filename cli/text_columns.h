// Columns of the console text: how wide a line shows, padding to a column, shortening to a
// width. The program's text has no wide or combining characters: each character of the UTF-8
// text takes one column.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnok::cli {

// Every line of the text output fits a terminal of this many columns.
inline constexpr std::size_t kTextColumns = 80;

// Display columns of a UTF-8 text (one per character).
std::size_t display_width(std::string_view utf8);

// Blanks before or after the text up to `width` columns; a wider text stays as it is.
std::string padded_left(const std::string& text, std::size_t width);
std::string padded_right(std::string text, std::size_t width);

// The text where it fits in `columns`; else its first characters and "…" in `columns`, cut
// between two characters.
std::string shortened_to(std::string_view utf8, std::size_t columns);

}  // namespace varnok::cli
