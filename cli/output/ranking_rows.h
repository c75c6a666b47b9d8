// The rows of a ranking in the console, for bench and compare alike: place, a mark for the
// measured machines, the name, the time, a figure after it and a bar proportional to the time,
// each row within kLineColumns.
#pragma once

#include <string>
#include <vector>

#include "text/format_settings.h"

namespace varnok::cli {

struct RankingRow {
    bool marked = false;  // "►": this machine, or a measured one
    std::string name;     // shortened first where the row is too narrow
    std::string tail;     // after the name, whole as long as it can be: what tells it apart
    double ms = 0.0;
    std::string figure;  // after the time: bench's factor, compare's pooled runs; may be empty
    // The tail names what the user called the entry (a label): never cut. Where the name's
    // column cannot hold it whole, it follows on lines of its own beneath the name.
    bool whole_tail = false;
};

enum class FigureAlignment { kLeft, kRight };

// The rows, each ended by "\n". The names share with the bar what the figures leave of a line;
// the bar has at least kLeastBar and at most kMostBar columns, a long name is shortened ("…")
// rather than the bar.
std::string ranking_rows(const std::vector<RankingRow>& rows, FigureAlignment figures,
                         const FormatSettings& settings);

}  // namespace varnok::cli
