// What CLI11 does not check, or reports only in English: the mistakes found before parsing (an
// empty argument, a repeated option, an option given without its command, a value given to a
// flag, a second command). An argument shown in a message: cli/output/shown_argument.h.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/output/shown_argument.h"

namespace varnok::cli {

struct KnownOption {
    std::string name;          // "--runs"
    bool takes_value = false;  // "--runs 3" or "--runs=3"
    std::string command;       // the command it belongs to; empty for the program's own options
    const char* example = "";  // a value to show where one is missing, looked up with tr
    bool repeatable = false;   // may be given more than once (compare --label, once per file)
};

// The line of a usage error on stderr: "varnok-cli: DETAIL (nápověda: varnok-cli --help)\n".
std::string usage_error(const std::string& detail);

// The first mistake among the arguments (the program's name not included), as the Czech detail
// of the error message; none when CLI11 can take over. After "--", which ends the options, only
// an empty argument is a mistake.
std::optional<std::string> argument_mistake(std::span<const std::string> arguments,
                                            std::span<const KnownOption> options,
                                            std::span<const std::string_view> commands);

}  // namespace varnok::cli
