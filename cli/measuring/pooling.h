// Whether the files pooled into one entry measured the same thing. Files of one machine and
// label are pooled, but a file made while the processor was busy, or in another setting the
// user forgot to label, pulls the pooled median towards itself without a trace. A file
// disagrees where both
// - its median differs from the entry's typical file's by more than kPoolingDisagreement: twice
//   the 5 % within which nine in ten pairs of processes of one machine stay even on a shared
//   machine (kProcessFloor), and so no matter of chance; and
// - a U test of its runs against the typical file's rejects "no difference", the p-values
//   adjusted by Holm's method over the entry's other files, at kSignificance.
// The typical file is the one whose median is the median of the files' medians (the lower of
// the two middle ones where their number is even): against it each file is one test of two
// files' runs, so that even hundreds of large files cost a pass over their runs each.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace varnok::cli {

inline constexpr double kPoolingDisagreement = 0.10;

struct PoolingCheck {
    std::size_t typical = 0;
    std::vector<std::size_t> disagreeing;  // ascending; never the typical file
    bool disagrees(std::size_t file) const {
        return std::binary_search(disagreeing.begin(), disagreeing.end(), file);
    }
};

// The files (each a sample of at least one run) checked; none disagree where there are fewer
// than two.
PoolingCheck check_pooling(std::span<const std::span<const double>> files);

}  // namespace varnok::cli
