/*
 * Walks the ranking once, weighs the clock step of each measured entry against its median, and
 * fills a translated sentence with name, step and median where the step is too large.
 */
#include "cli/coarse_clock.h"

#include <cstdio>

#include "cli/language/messages.h"
#include "cli/output/utf8_forms.h"

namespace varnok::cli {

namespace {

// Three significant digits with the user's decimal separator: a step of 15.6 ms or 0.0156 ms.
std::string step_text(double ms, const FormatSettings& settings) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", ms);
    std::string shown = text;
    for (char& c : shown)
        if (c == '.') c = settings.decimal_separator;
    return shown;
}

}  // namespace

std::vector<std::string> coarse_clock_warnings(const Comparison& comparison,
                                               const FormatSettings& settings) {
    std::vector<std::string> warnings;
    for (const ComparedEntry& entry : comparison.ranking) {
        // The resolution is tested for presence before it is dereferenced. With a median of 500 ms
        // the limit is 5 ms: a step of 15.6 ms warns, one of 1 ms does not.
        if (!entry.measured || !entry.clock_resolution_ms ||
            *entry.clock_resolution_ms <= kCoarseClockShare * entry.ms)
            continue;
        warnings.push_back(filled(
            tr("the clock of {} steps by {} ms, more than a hundredth of its median "
               "{} ms: its runs cannot tell differences that small"),
            {entry.processor + name_tail(entry), step_text(*entry.clock_resolution_ms, settings),
             fixed2_utf8(entry.ms, settings)}));
    }
    return warnings;
}

}  // namespace varnok::cli
