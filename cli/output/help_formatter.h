// The layout of varnok-cli's help.
#pragma once

#include <memory>

namespace CLI {
class FormatterBase;
}

namespace varnok::cli {

// CLI11's formatter with the option column padded by characters. CLI11 pads it by bytes, and a
// Czech letter takes two bytes in UTF-8: the description of an option whose value name has
// Czech letters ("ČÍSLO:1 až 10000") started up to three columns too early, next to the name.
std::shared_ptr<CLI::FormatterBase> help_formatter();

}  // namespace varnok::cli
