// A saved result's bytes before they are parsed as JSON: the encoding they are in, the text as
// UTF-8, and the shape of the document, found in one pass over the text. A file that is no bench
// result is told so before a DOM of many times its size is built from it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace varnok::cli {

// The text of the bytes as UTF-8: after a UTF-16 byte-order mark the bytes converted into
// `converted`, which the text is then a view of; any other bytes as they are.
std::string_view utf8_text(std::string_view bytes, std::string& converted);

// Why the text, meant to be UTF-8, is not, with the encoding it seems to be in (the Czech
// words after the file's name): UTF-16 without its byte-order mark or UTF-32, where zero bytes
// fall in every second or fourth place, or an 8-bit code page such as Latin-1 or Windows-1250,
// where a byte starts no UTF-8 character. None for UTF-8.
std::optional<std::string> foreign_encoding(std::string_view text);

// "řádku 3, sloupci 14" of the byte at `offset` (0-based) of the text.
std::string place_of(std::string_view text, std::size_t offset);

struct RepeatedKey {
    std::string key;       // as the file spells it, its escapes read
    std::size_t line = 0;  // where it is given again
};

// What the text holds without parsing it. The pass stops as soon as the document nests deeper
// than `deepest_allowed` levels or holds more than `most_values` values, so a file of nothing
// but "[" or of a million numbers costs no more memory than its own text.
struct DocumentShape {
    std::size_t deepest = 0;              // the deepest nesting of arrays and objects
    std::size_t values = 0;               // the values, the arrays and objects among them
    std::optional<RepeatedKey> repeated;  // the first key given twice in one object
};
DocumentShape document_shape(std::string_view text, std::size_t deepest_allowed,
                             std::size_t most_values);

}  // namespace varnok::cli
