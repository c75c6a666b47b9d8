// This machine among the reference machines of the results table, ranked by time.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace varnok::cli {

struct RankedEntry {
    std::string processor;              // UTF-8
    std::optional<std::string> memory;  // UTF-8; this machine's memory kind is not known
    double ms = 0.0;
    double speedup = 0.0;  // the entry's time divided by this machine's
    bool this_machine = false;
};

// The ten reference machines in the table's order, each with its memory kind (factor 0).
std::vector<RankedEntry> reference_entries();

// The ten reference machines and this one, fastest first. Equal times keep the table's order,
// this machine after the reference machines it ties with.
std::vector<RankedEntry> rank_machines(const std::string& this_processor, double this_ms);

// A horizontal bar of up to `width` columns whose length is proportional to ms / longest_ms,
// drawn with eighth blocks; any time above zero shows at least the thinnest block.
std::string time_bar(double ms, double longest_ms, int width);

}  // namespace varnok::cli
