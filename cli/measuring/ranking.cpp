#include "cli/measuring/ranking.h"

#include <algorithm>
#include <cmath>

#include "compare/reference_table.h"
#include "text/cp1250.h"

namespace varnok::cli {

std::vector<RankedEntry> reference_entries() {
    std::vector<RankedEntry> entries;
    for (const ReferenceMachine& machine : reference_machines()) {
        entries.push_back({cp1250_to_utf8(machine.processor), cp1250_to_utf8(machine.memory),
                           static_cast<double>(machine.milliseconds), 0.0, false});
    }
    return entries;
}

std::vector<RankedEntry> rank_machines(const std::string& this_processor, double this_ms) {
    std::vector<RankedEntry> entries = reference_entries();
    entries.push_back({this_processor, std::nullopt, this_ms, 1.0, true});
    for (RankedEntry& entry : entries) {
        // A time of zero cannot be measured; the factor then stays 0 rather than dividing by it.
        entry.speedup = this_ms > 0.0 ? entry.ms / this_ms : 0.0;
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const RankedEntry& a, const RankedEntry& b) { return a.ms < b.ms; });
    return entries;
}

std::string time_bar(double ms, double longest_ms, int width) {
    if (ms <= 0.0 || longest_ms <= 0.0 || width <= 0) return {};
    static const char* const kEighths[] = {"", "▏", "▎", "▍", "▌", "▋", "▊", "▉"};
    const double fraction = std::min(ms / longest_ms, 1.0);
    const long eighths = std::max(1L, std::lround(fraction * width * 8));
    std::string bar;
    for (long full = 0; full < eighths / 8; ++full) bar += "█";
    return bar + kEighths[eighths % 8];
}

}  // namespace varnok::cli
