#include "cli/statistics.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace varnok::cli {

double median_of(std::span<const double> values) {
    if (values.empty()) throw std::invalid_argument("median of no values");
    std::vector<double> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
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
    return summary;
}

}  // namespace varnok::cli
