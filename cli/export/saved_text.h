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

// The most a document may hold before it is parsed at all.
struct ShapeLimits {
    std::size_t deepest = 0;     // levels of arrays and objects
    std::size_t values = 0;      // values, the arrays and objects among them
    std::size_t text_bytes = 0;  // bytes of one text (a key or a value), as the file spells it
};

// What the text holds without parsing it. The pass stops as soon as the document is beyond one
// of its limits, so a file of nothing but "[", of a million numbers or of one long text costs
// no more memory than its own bytes.
struct DocumentShape {
    std::size_t deepest = 0;              // the deepest nesting of arrays and objects
    std::size_t values = 0;               // the values, the arrays and objects among them
    std::size_t longest_text = 0;         // in bytes as spelt
    std::size_t longest_text_line = 0;    // where it begins
    std::optional<RepeatedKey> repeated;  // the first key given twice in one object
    bool beyond(const ShapeLimits& limits) const {
        return deepest > limits.deepest || values > limits.values ||
               longest_text > limits.text_bytes;
    }
};
DocumentShape document_shape(std::string_view text, const ShapeLimits& limits);

}  // namespace varnok::cli
