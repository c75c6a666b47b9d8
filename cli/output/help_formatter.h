// The layout of varnok-cli's help.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace CLI {
class FormatterBase;
}

namespace varnok::cli {

// CLI11's formatter with the option column padded by characters. CLI11 pads it by bytes, and a
// Czech letter takes two bytes in UTF-8: the description of an option whose value name has
// Czech letters ("ČÍSLO:1 až 10000") started up to three columns too early, next to the name.
std::shared_ptr<CLI::FormatterBase> help_formatter();

// The help text with every line broken at blanks to at most `columns` - 1 columns, so that no
// line reaches a terminal's last column. A line that goes on continues indented as far as its
// own text began, or, on an option's line, where the option's description began. A word wider
// than the room is broken where the room ends.
std::string wrapped_help(std::string_view help, std::size_t columns);

}  // namespace varnok::cli
