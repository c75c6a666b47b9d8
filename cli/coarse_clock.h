// Whether a measured machine's clock was fine enough for its runs: a clock that steps in more
// than a hundredth of the median blurs the differences compare is there to find.
#pragma once

#include <string>
#include <vector>

#include "cli/export/comparison.h"
#include "text/format_settings.h"

namespace varnok::cli {

// A clock's step above this share of an entry's median is coarse against its runs.
inline constexpr double kCoarseClockShare = 0.01;

// One Czech warning for each measured entry whose files record a coarse clock, in the
// ranking's order; none for the others and for files without the clock's resolution.
std::vector<std::string> coarse_clock_warnings(const Comparison& comparison,
                                               const FormatSettings& settings);

}  // namespace varnok::cli
