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

// Iglewicz and Hoaglin's modified z-score, 0.6745 (x - median) / MAD: a run scoring above 3.5
// lies far outside the others. Where more than half the runs are equal (MAD 0) the mean absolute
// deviation stands in, scaled by 1.2533 to match.
inline constexpr double kOutlierScore = 3.5;
std::vector<int> outlier_runs(std::span<const double> values, double median, double mad);

}  // namespace varnok::cli
