// Summary statistics of a series of run times, as a command-line benchmark reports them.
#pragma once

#include <span>

namespace varnok::cli {

struct Summary {
    double min = 0.0;
    double median = 0.0;  // the mean of the two middle values for an even count
    double mean = 0.0;
    double max = 0.0;
    double stdev = 0.0;  // sample standard deviation (n - 1); 0 for a single run
    double mad = 0.0;    // median absolute deviation from the median, unscaled
    // stdev / mean; 0 when the mean is 0.
    double coefficient_of_variation() const { return mean > 0.0 ? stdev / mean : 0.0; }
};

// The summary of at least one value.
Summary summarize(std::span<const double> values);

double median_of(std::span<const double> values);

// Above this coefficient of variation the figures are too unsteady to compare machines by.
inline constexpr double kUnsteadyVariation = 0.05;

}  // namespace varnok::cli
