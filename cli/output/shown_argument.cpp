#include "cli/output/shown_argument.h"

#include "cli/output/text_columns.h"

namespace varnok::cli {

namespace {

std::string escaped_byte(unsigned char byte) {
    static const char kDigits[] = "0123456789abcdef";
    return std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

}  // namespace

std::string shown_argument(std::string_view argument, std::size_t columns) {
    std::string shown;
    std::size_t used = 0;
    while (!argument.empty()) {
        if (used == columns) return shown + "…";
        // What cannot be shown goes byte by byte: each of a character's bytes is then no
        // character of its own and is escaped in turn.
        const LineCharacter character = line_character_at(argument);
        if (!character.printable) {
            shown += escaped_byte(static_cast<unsigned char>(argument.front()));
            argument.remove_prefix(1);
        } else {
            shown += argument.substr(0, character.length);
            argument.remove_prefix(character.length);
        }
        ++used;
    }
    return shown;
}

}  // namespace varnok::cli
