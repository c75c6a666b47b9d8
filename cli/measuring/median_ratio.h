// How many times longer one sample's runs take than another's, with a 95 % confidence interval.
//
// The interval is the Hodges–Lehmann one on the logarithms of the times: for every pair of an
// entry's run and a baseline's run the difference of their logarithms, and the interval between
// two of those differences, counted in from either end, chosen from the distribution of the
// Mann–Whitney U statistic. Chosen over a bootstrap of the ratio of medians because
// - it is the U test turned round: the interval leaves out a ratio of 1 where the test rejects
//   "no difference" at 5 % (up to the test's correction for ties), so figure and verdict agree;
// - it needs no random numbers, so the same runs always give the same interval, on every system
//   and compiler, with nothing to seed or document beyond the arithmetic;
// - it holds its 95 % without assuming any distribution of the times, only that the entry's
//   times are the baseline's times stretched by one factor (a slower machine doing the same
//   work), and it is exact at small sizes, where a bootstrap of a median is at its coarsest;
// - it costs a few passes over the two sorted samples, even at 10,000 runs each.
// The point figure given beside it is the ratio of the two medians, which a reader can check
// against the medians shown; under that model both estimate the same factor.
#pragma once

#include <optional>
#include <span>

namespace varnok::cli {

struct RatioInterval {
    double low = 0.0;
    double high = 0.0;
};

struct MedianRatio {
    double ratio = 0.0;           // the entry's median over the baseline's
    double hodges_lehmann = 0.0;  // the factor by the median of the pairs' log differences
    // None where the samples are too small for any interval to hold 95 %: where the runs of
    // the two can be ordered in fewer than 40 ways (C(m + n, m) < 40: 3 runs against 3 or 4,
    // 2 against 7, 1 against 38).
    std::optional<RatioInterval> interval;
};

inline constexpr double kConfidence = 0.95;

// Both samples hold at least one positive time.
MedianRatio median_ratio(std::span<const double> entry, std::span<const double> baseline);

}  // namespace varnok::cli
