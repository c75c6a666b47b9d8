// The text of `varnok-cli compare`: the measured machines among the reference machines, fastest
// first, every line within kLineColumns.
#pragma once

#include <string>

#include "cli/compare_results.h"
#include "text/format_settings.h"

namespace varnok::cli {

// UTF-8, Czech, times with the user's decimal separator. A row: place, "►" for a measured
// machine, the name (a reference machine's with its memory kind, a measured one's with what
// tells it from a namesake; shortened with "…" to fit), the median, a measured machine's
// pooled runs, and a bar proportional to the time.
std::string compare_text(const Comparison& comparison, const FormatSettings& settings);

}  // namespace varnok::cli
