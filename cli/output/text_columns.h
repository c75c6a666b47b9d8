// Console text in columns: how many columns a UTF-8 text takes, padded and shortened to a
// width, and text from outside made safe to show.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnok::cli {

// Every line of the text output fits a terminal of this many columns...
inline constexpr std::size_t kTextColumns = 80;
// ... and stays off its last column: a Windows console moves to the next line after its last
// column, before the line end does.
inline constexpr std::size_t kLineColumns = kTextColumns - 1;

// Display columns of a UTF-8 text: two for an East Asian wide or full-width character, none for
// a combining mark or a zero-width character, one for any other (a malformed byte counts one).
std::size_t display_width(std::string_view utf8);

// Blanks after (padded_right) or before (padded_left) the text up to `width` columns; a wider
// text is given whole.
std::string padded_right(std::string text, std::size_t width);
std::string padded_left(const std::string& text, std::size_t width);

// The text if it fits `width` columns, else as much of its start as fits with "…" after it
// (and no blank before it).
std::string shortened_to(std::string_view utf8, std::size_t width);

// `head` followed by `tail` within `width` columns: the head is shortened first, down to its
// first character and "…", so that a distinguishing tail stays whole; only a tail that does not
// fit even then is shortened at its end.
std::string fitted(std::string_view head, std::string_view tail, std::size_t width);

// The character at the start of UTF-8 text (not empty) as a line may show it. Control
// characters (C0, DEL, C1), line and paragraph separators and the bidirectional controls, which
// could break or reorder a line, are whole characters that are not printable; a byte that starts
// no well-formed sequence (a stray or missing continuation, an overlong form, a surrogate) is
// one byte that is not.
struct LineCharacter {
    std::size_t length = 1;
    bool printable = false;
};
LineCharacter line_character_at(std::string_view utf8);

// Whether the UTF-8 text shows nothing at all: every character in it a blank of any kind
// (Unicode's White_Space: no-break and ideographic spaces too), one that is invisible (format
// characters such as U+200B and U+FEFF, the other default-ignorable ones, fillers), a combining
// mark with nothing to combine with, or a control character. Empty text shows nothing either.
bool shows_nothing(std::string_view utf8);

// Text from outside (a file) as a line may show it: control characters (C0, DEL, C1), line and
// paragraph separators and the bidirectional controls, which could break or reorder a line,
// become U+FFFD; malformed UTF-8 too.
std::string printable(std::string_view utf8);

// The text in lines of at most `width` columns, each after `indent` blanks and ended by "\n":
// broken at blanks where a line has one, else between characters.
std::string indented_lines(std::string_view text, std::size_t indent, std::size_t width);

}  // namespace varnok::cli
