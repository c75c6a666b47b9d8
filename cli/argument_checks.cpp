#include "cli/argument_checks.h"

#include <algorithm>
#include <set>

namespace varnok::cli {

namespace {

// The length of the UTF-8 sequence at the start of `text` if it is a valid, printable character
// (no control character, no surrogate, no overlong form); 0 otherwise.
std::size_t printable_character_length(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead >= 0x20 && lead < 0x7F) return 1;
    std::size_t length = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool valid = code >= smallest[length] && code <= 0x10FFFF &&
                       (code < 0xD800 || code > 0xDFFF) && (code < 0x80 || code > 0x9F);
    return valid ? length : 0;
}

std::string escaped_byte(unsigned char byte) {
    static const char kDigits[] = "0123456789abcdef";
    return std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

const KnownOption* find_option(std::span<const KnownOption> options, std::string_view name) {
    const auto found = std::find_if(options.begin(), options.end(),
                                    [name](const KnownOption& o) { return o.name == name; });
    return found == options.end() ? nullptr : &*found;
}

}  // namespace

std::string shown_argument(std::string_view argument, std::size_t columns) {
    std::string shown;
    std::size_t used = 0;
    while (!argument.empty()) {
        if (used == columns) return shown + "…";
        const std::size_t length = printable_character_length(argument);
        if (length == 0) {
            shown += escaped_byte(static_cast<unsigned char>(argument.front()));
            argument.remove_prefix(1);
        } else {
            shown += argument.substr(0, length);
            argument.remove_prefix(length);
        }
        ++used;
    }
    return shown;
}

std::optional<std::string> argument_mistake(std::span<const std::string> arguments,
                                            std::span<const KnownOption> options,
                                            std::span<const std::string_view> commands) {
    std::string_view command;
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.empty()) {
            return "prázdný argument (" + std::to_string(i + 1) +
                   ". v pořadí); vynechte jej, nebo doplňte, co v něm mělo být";
        }
        const auto named_command = std::find(commands.begin(), commands.end(), argument);
        if (command.empty() && named_command != commands.end()) {
            command = *named_command;
            continue;
        }
        const std::string_view name = std::string_view(argument).substr(0, argument.find('='));
        const KnownOption* option = find_option(options, name);
        if (option == nullptr) continue;  // CLI11 names what it does not know
        if (!option->command.empty() && option->command != command) {
            return "volba " + std::string(name) + " patří k příkazu " +
                   std::string(option->command) + ": varnok-cli " + std::string(option->command) +
                   " " + std::string(name) + (option->takes_value ? " …" : "");
        }
        if (!seen.insert(option->name).second) {
            return "volba " + std::string(name) + " je zadána víckrát; uveďte ji jen jednou";
        }
        if (option->takes_value && name.size() == argument.size()) ++i;  // its value follows
    }
    return std::nullopt;
}

}  // namespace varnok::cli
