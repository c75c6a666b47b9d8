#include "cli/output/shown_argument.h"

#include "cli/output/text_columns.h"

namespace varnok::cli {

namespace {

std::string escaped_byte(unsigned char byte) {
    static const char kDigits[] = "0123456789abcdef";
    return std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

// Hands `show` each character of the text as a message shows it, in order, until `show`
// returns false. What cannot be shown goes byte by byte: each of a character's bytes is then no
// character of its own and is escaped in turn.
template <typename Show>
void for_each_shown(std::string_view text, Show&& show) {
    while (!text.empty()) {
        const LineCharacter character = line_character_at(text);
        const std::size_t length = character.printable ? character.length : 1;
        if (!show(character.printable ? std::string(text.substr(0, length))
                                      : escaped_byte(static_cast<unsigned char>(text.front()))))
            return;
        text.remove_prefix(length);
    }
}

// The text whole where it has at most `head` + `tail` characters, else its first `head` and
// its last `tail` characters with "…" between them.
std::string shown_within(std::string_view text, std::size_t head, std::size_t tail) {
    // Without a tail, the character after the head tells that the text is cut; a tail needs
    // the count of them all.
    std::size_t characters = 0;
    for_each_shown(text, [&](const std::string&) { return ++characters <= head || tail > 0; });
    const bool cut = characters > head + tail;
    std::string out;
    std::size_t number = 0;
    for_each_shown(text, [&](const std::string& shown) {
        if (cut && number == head) out += "…";
        if (!cut || number < head || number >= characters - tail) out += shown;
        ++number;
        return !cut || number <= head || tail > 0;
    });
    return out;
}

}  // namespace

std::string shown_argument(std::string_view argument, std::size_t columns) {
    return shown_within(argument, columns, 0);
}

std::string shown_file_name(std::string_view name, std::size_t columns) {
    return shown_within(name, columns - columns / 2, columns / 2);
}

}  // namespace varnok::cli
