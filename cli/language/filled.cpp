/*
 * Builds a sentence in one pass over the pattern, so a "{}" inside an inserted value is not filled
 * in turn.
 */
#include "cli/language/messages.h"

namespace varnok::cli {

std::string filled(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    const std::string_view* next = values.begin();
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        // With the values used up, a further "{}" is copied as it stands.
        if (pattern.substr(at, 2) == "{}" && next != values.end()) {
            text += *next++;
            ++at;
        } else {
            text += pattern[at];
        }
    }
    return text;
}

}  // namespace varnok::cli
