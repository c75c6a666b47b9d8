/*
 * Checks a label character by character, giving the first problem found as translated text, and
 * builds the quoted suffix that follows a processor's name.
 */
#include "cli/output/measurement_label.h"

#include "cli/language/messages.h"
#include "cli/output/text_columns.h"

namespace varnok::cli {

std::optional<std::string> label_problem(std::string_view utf8) {
    if (shows_nothing(utf8)) return tr("it is empty or shows nothing");
    std::size_t characters = 0;
    for (std::size_t at = 0; at < utf8.size(); ++characters) {
        const LineCharacter character = line_character_at(utf8.substr(at));
        if (!character.printable)
            return tr("it holds a control character or malformed UTF-8, which a line cannot show");
        at += character.length;
    }
    // Characters count here, not bytes or columns: 64 letters "č" take 128 bytes and still pass, a
    // 65th fails.
    if (characters > kLongestLabel)
        return filled(tr("it is longer than {} characters"), {std::to_string(kLongestLabel)});
    return std::nullopt;
}

std::string label_tail(const std::optional<std::string>& label) {
    return label ? " " + filled(tr("“{}”"), {*label}) : std::string();
}

}  // namespace varnok::cli
