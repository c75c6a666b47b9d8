// Where compare pooled files of one computer that measured different things: the warning that
// names them, so that the user can tell them apart with labels.
#pragma once

#include <string>
#include <vector>

#include "cli/export/comparison.h"
#include "text/format_settings.h"

namespace varnok::cli {

// One warning for each measured entry with disagreeing files, in the ranking's order.
std::vector<std::string> pooling_warnings(const Comparison& comparison,
                                          const FormatSettings& settings);

}  // namespace varnok::cli
