// The memo's text as the program's own code page sees it: CP1250 bytes, line by line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnok::driver {

std::string to_cp1250(std::wstring_view text);

struct MemoLines {
    std::vector<std::string> lines;  // CP1250 bytes, without the line breaks
    // A memo that ends in a line break holds no further, empty line; this tells it was there.
    bool trailing_break = false;
};

// Splits at CR LF, the edit control's line break.
MemoLines split_lines(std::string_view text);

// Two lower-case hex digits per byte, nothing between.
std::string hex(std::string_view bytes);

}  // namespace varnok::driver
