#include "cli/export/chart_axes.h"

#include <algorithm>
#include <cmath>

namespace varnok::cli {

namespace {

constexpr double kEndRoom = 0.08;    // of the runs' span, beyond each end
constexpr double kFlatSpan = 0.005;  // of the value, where every run is the same
constexpr double kMostTicks = 8.0;

// The smallest round step (1, 2 or 5 times a power of ten) that leaves at most kMostTicks
// intervals over the span: ticks close enough to read a run's time off, far enough apart for
// their labels.
double round_step(double span) {
    const double rough = span / kMostTicks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough) return factor * power;
    return 10.0 * power;
}

}  // namespace

LinearAxis linear_axis(double smallest, double largest) {
    LinearAxis axis;
    double span = largest - smallest;
    if (!(span > 0.0)) span = std::max(std::abs(largest) * kFlatSpan, 1e-9);
    axis.low = smallest - span * kEndRoom;
    axis.high = largest + span * kEndRoom;
    if (!(largest > smallest)) {
        axis.low = smallest - span / 2;
        axis.high = largest + span / 2;
    }
    axis.step = round_step(axis.high - axis.low);
    axis.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(axis.step) + 1e-9)));
    // The ticks counted in whole steps, so that no sum of steps drifts off a round value.
    const auto first = static_cast<long long>(std::ceil(axis.low / axis.step - 1e-9));
    const auto last = static_cast<long long>(std::floor(axis.high / axis.step + 1e-9));
    for (long long tick = first; tick <= last; ++tick)
        axis.ticks.push_back(static_cast<double>(tick) * axis.step);
    return axis;
}

LogAxis log_axis(double smallest, double largest) {
    LogAxis axis;
    const auto low = static_cast<int>(std::floor(std::log10(smallest / 2)));
    axis.low = std::pow(10.0, low);
    // The axis ends at the first round value (1, 2 or 5 times a power of ten) that holds the
    // largest, rather than at the next power of ten, which could leave most of a decade empty.
    axis.high = 10.0 * axis.low;
    for (int power = low; axis.high < largest * (1 - 1e-12); ++power) {
        for (const double factor : {2.0, 5.0, 10.0}) {
            axis.high = factor * std::pow(10.0, power);
            if (axis.high >= largest * (1 - 1e-12)) break;
        }
    }
    for (double tick = axis.low; tick < axis.high * (1 - 1e-9); tick *= 10.0)
        axis.ticks.push_back(tick);
    axis.ticks.push_back(axis.high);
    return axis;
}

double position(const LinearAxis& axis, double value, double width) {
    return (value - axis.low) / (axis.high - axis.low) * width;
}

double position(const LogAxis& axis, double value, double width) {
    return std::log10(value / axis.low) / std::log10(axis.high / axis.low) * width;
}

}  // namespace varnok::cli
