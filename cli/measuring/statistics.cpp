#include "cli/measuring/statistics.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace varnok::cli {

namespace {

constexpr double kMadScale = 0.6745;
constexpr double kMeanDeviationScale = 0.7979;  // 1 / 1.2533

}  // namespace

double median_of(std::span<const double> values) {
    if (values.empty()) throw std::invalid_argument("median of no values");
    std::vector<double> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
}

std::vector<int> outlier_runs(std::span<const double> values, double median, double mad) {
    double scale = kMadScale / mad;
    if (mad <= 0.0) {
        double total = 0.0;
        for (double v : values) total += std::fabs(v - median);
        const double mean_deviation = total / static_cast<double>(values.size());
        if (mean_deviation <= 0.0) return {};  // every run the same
        scale = kMeanDeviationScale / mean_deviation;
    }
    std::vector<int> outliers;
    for (std::size_t run = 0; run < values.size(); ++run) {
        const double deviation = std::fabs(values[run] - median);
        if (deviation * scale > kOutlierScore && deviation > kOutlierDeviation * median)
            outliers.push_back(static_cast<int>(run));
    }
    return outliers;
}

Summary summarize(std::span<const double> values) {
    if (values.empty()) throw std::invalid_argument("summary of no values");
    Summary summary;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    summary.min = *low;
    summary.max = *high;
    summary.median = median_of(values);
    double total = 0.0;
    for (double v : values) total += v;
    summary.mean = total / static_cast<double>(values.size());
    if (values.size() > 1) {
        double squares = 0.0;
        for (double v : values) squares += (v - summary.mean) * (v - summary.mean);
        summary.stdev = std::sqrt(squares / static_cast<double>(values.size() - 1));
    }
    std::vector<double> deviations;
    deviations.reserve(values.size());
    for (double v : values) deviations.push_back(std::fabs(v - summary.median));
    summary.mad = median_of(deviations);
    summary.outlier_runs = outlier_runs(values, summary.median, summary.mad);
    return summary;
}

}  // namespace varnok::cli
