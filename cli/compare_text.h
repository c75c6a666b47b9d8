// The text of `varnok-cli compare`: the measured machines among the reference machines, fastest
// first, then each measured machine judged against the baseline; every line within
// kLineColumns.
#pragma once

#include <string>

#include "cli/compare_results.h"
#include "text/format_settings.h"

namespace varnok::cli {

// UTF-8, in the user's language, figures with the user's decimal separator.
// - The ranking: place, "►" for a measured machine, the name (a reference machine's with its
//   memory kind, a measured one's with its label and what tells it from a namesake, which are
//   never cut), the median, the factor against the baseline, a bar proportional to the time.
// - Each measured machine: its name whole, its verdict with the ratio, the interval and the
//   p-value, its spread (MAD, the fastest and the slowest run) and its runs and files; with
//   `show_files` each file with its runs, median and when it was measured.
std::string compare_text(const Comparison& comparison, const FormatSettings& settings,
                         bool show_files = false);

}  // namespace varnok::cli
