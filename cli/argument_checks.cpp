/*
 * Walks the arguments once from left to right and stops at the first mistake, returning its text
 * for usage_error to wrap into a line. The walk carries three things along: the command met so
 * far, the option names already seen, and whether "--" has gone by. The command decides which
 * option a shared name means, so an option is judged by the words before it, not by those after
 * it.
 */
#include "cli/argument_checks.h"

#include "cli/language/messages.h"

#include <algorithm>
#include <set>

namespace varnok::cli {

namespace {

// The option of that name; where two commands have one of the name, the given command's.
const KnownOption* find_option(std::span<const KnownOption> options, std::string_view name,
                               std::string_view command) {
    const KnownOption* found = nullptr;
    for (const KnownOption& option : options) {
        if (option.name != name) continue;
        // An exact match of the command wins at once; otherwise the first option of that name is
        // kept, so that the caller can still say which command it belongs to.
        if (option.command == command) return &option;
        if (!found) found = &option;
    }
    return found;
}

}  // namespace

std::string usage_error(const std::string& detail) {
    return "varnok-cli: " + filled(tr("{} (help: varnok-cli --help)"), {detail}) + "\n";
}

std::optional<std::string> argument_mistake(std::span<const std::string> arguments,
                                            std::span<const KnownOption> options,
                                            std::span<const std::string_view> commands) {
    std::string_view command;
    // Holds views of the names inside `options`, not of the arguments, so "--runs=3" and "--runs
    // 3" count as the same name.
    std::set<std::string_view> seen;
    bool options_ended = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // An empty name names no file after "--" either.
        if (argument.empty()) {
            return filled(tr("empty argument (number {} in order); leave it out, or fill in what "
                             "it was meant to hold"),
                          {std::to_string(i + 1)});
        }
        if (options_ended) continue;
        if (argument == "--") {  // what follows are no options
            options_ended = true;
            continue;
        }
        const auto named_command = std::find(commands.begin(), commands.end(), argument);
        if (command.empty() && named_command != commands.end()) {
            command = *named_command;
            continue;
        }
        // After compare come file names, which may be any word; after another command, no word
        // is a command.
        if (named_command != commands.end() && command != "compare") {
            return filled(tr("give one command only: “{}” and “{}”"), {command, argument});
        }
        // Without "=" find gives npos and the name is the whole argument; "--runs=3" gives
        // "--runs".
        const std::string_view name = std::string_view(argument).substr(0, argument.find('='));
        const KnownOption* option = find_option(options, name, command);
        if (option == nullptr) continue;  // CLI11 names what it does not know
        if (!option->command.empty() && option->command != command) {
            return filled(tr("the option {} belongs to the command {}: varnok-cli {} {}"),
                          {name, option->command, option->command, name}) +
                   (option->takes_value ? " …" : "");
        }
        if (!option->takes_value && name.size() != argument.size()) {
            return filled(tr("the option {} takes no value: “{}”; give just {}"),
                          {name, shown_argument(argument), name});
        }
        // "--runs=" is one character longer than "--runs": the sign is there and nothing follows
        // it.
        if (option->takes_value && argument.size() == name.size() + 1) {
            return filled(tr("the option {} has an empty value (“{}”), {} {} for example"),
                          {name, argument, name, tr(option->example)});
        }
        if (!option->repeatable && !seen.insert(option->name).second) {
            return filled(tr("the option {} is given more than once; give it once only"), {name});
        }
        // Skipping the value keeps it from being read as a command or an option: in "--label
        // bench" the word bench is a label. An empty value given this way is not reported here.
        if (option->takes_value && name.size() == argument.size()) ++i;  // its value follows
    }
    return std::nullopt;
}

}  // namespace varnok::cli
