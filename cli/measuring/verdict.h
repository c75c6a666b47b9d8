// The verdict on entries measured against a baseline: faster, slower, or no clear difference.
//
// A difference is called only when it is both significant and larger than what separate
// processes of one machine differ by. Runs within one process understate that noise: on one
// quiet machine, the medians of thirty processes of one build spread with a coefficient of
// variation of 0.57 %, and a U test on the runs of two such processes rejected "no difference"
// in 8 of 15 pairs; on a shared one, in 53 to 68 % of pairs. So
// - the U test of the entry's runs against the baseline's gives the p-value, adjusted by Holm's
//   method over all the entries judged against the baseline, and an adjusted p below kSignificance
//   counts as significant;
// - the ratio of the medians must differ from 1 by more than the threshold: the largest spread of
//   the per-file medians (the largest over the smallest, less 1) of a side with several files,
//   and kProcessFloor for a side with one file; the threshold is the larger of the two sides'.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "cli/measuring/mann_whitney.h"
#include "cli/measuring/median_ratio.h"

namespace varnok::cli {

enum class Verdict { kBaseline, kFaster, kSlower, kNoClearDifference, kTooFewRuns };

// Fewer runs than this on either side are too few to tell, as google/benchmark advises.
inline constexpr std::size_t kMinimumRuns = 9;

inline constexpr double kSignificance = 0.05;

// The relative difference two single processes of one machine may show without any real
// difference between them, measured (docs/performance.md, benchmarks/verdict_pairs.py): pairs
// of separate processes of one build on one shared machine, one after another on one pinned
// processor. Their medians varied with a coefficient of variation of 1.4 to 3.2 % (0.57 % on a
// quiet machine), as the machine's speed drifts over seconds, natively and with the x87
// emulated alike; 90 % of the pairs lay within 1.8 to 5.1 % of each other. At 5 % the verdict
// called 90 to 97 % of those pairs no clear difference, natively and emulated, and a build a
// tenth slower slower in 95 to 97 % (at 1.5 %, only 40 to 87 % of the pairs were right). A
// smaller real difference needs several files a side: their own spread then stands in for
// this floor.
inline constexpr double kProcessFloor = 0.05;

// One side of a comparison: all its runs, and the median of each of its files (processes).
struct ComparedSide {
    std::span<const double> runs;
    std::vector<double> file_medians;  // one or none: a single process
};

struct Judgement {
    Verdict verdict = Verdict::kBaseline;
    // None for the baseline itself.
    std::optional<MedianRatio> ratio;
    std::optional<UTest> test;
    // Holm-adjusted over the entries with enough runs; none for the others and the baseline.
    std::optional<double> adjusted_p;
    double threshold = 0.0;  // the relative difference a difference must exceed
};

// The relative spread of a side's processes: its file medians' largest over their smallest, less
// 1, or kProcessFloor where the side has one file.
double process_spread(const ComparedSide& side);

// Every entry judged against entries[baseline], in the order given.
std::vector<Judgement> judge_against_baseline(std::span<const ComparedSide> entries,
                                              std::size_t baseline);

}  // namespace varnok::cli
