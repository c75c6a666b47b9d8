// Summary statistics of a series of run times, as a command-line benchmark reports them.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace varnok::cli {

struct Summary {
    double min = 0.0;
    double median = 0.0;  // the mean of the two middle values for an even count
    double mean = 0.0;
    double max = 0.0;
    // The sample standard deviation (n - 1): not defined for a single run.
    std::optional<double> stdev;
    double mad = 0.0;               // median absolute deviation from the median, unscaled
    std::vector<int> outlier_runs;  // 0-based, in run order: see kOutlierScore
    // stdev / mean: not defined for a single run or a mean of 0.
    std::optional<double> coefficient_of_variation() const {
        if (!stdev || mean <= 0.0) return std::nullopt;
        return *stdev / mean;
    }
};

// The summary of at least one value.
Summary summarize(std::span<const double> values);

double median_of(std::span<const double> values);

// Above this coefficient of variation the figures are too unsteady to compare machines by.
inline constexpr double kUnsteadyVariation = 0.05;

// A run is an outlier where it is far from the others both by its score and by itself:
// - Iglewicz and Hoaglin's modified z-score, 0.6745 (x - median) / MAD, above 3.5. Where more
//   than half the runs are equal (MAD 0) the mean absolute deviation stands in, scaled by 1.2533
//   to match.
// - and more than kOutlierDeviation from the median. The score alone measures a run against the
//   MAD, which on a quiet machine is tiny and, of a few runs, itself a matter of chance: at a
//   coefficient of variation of 0.5 % it flagged 12 % of series of 10 runs and 29 % of 3 runs
//   of pure Gaussian noise, on deviations of 0.3 %. A stricter score would hide real
//   interruptions in series with a larger spread; a minimum deviation keeps the score's rule and
//   only leaves out what cannot mislead: a run within 3 % of the median (about twice the largest
//   coefficient of variation of runs on a pinned idle processor, 1.53 %, and six times the usual
//   0.5 %) moves no figure by a noticeable amount.
inline constexpr double kOutlierScore = 3.5;
inline constexpr double kOutlierDeviation = 0.03;
std::vector<int> outlier_runs(std::span<const double> values, double median, double mad);

}  // namespace varnok::cli
