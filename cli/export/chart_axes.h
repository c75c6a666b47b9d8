// The axes of the page's charts: where a value lies along a chart's width, and the ticks worth
// a label. Pure arithmetic, so that the page's geometry can be checked without a browser.
#pragma once

#include <vector>

namespace varnok::cli {

// A linear axis over the measured runs, with a little room at each end so that no mark sits
// on the chart's edge. Its ticks are at round steps (1, 2 or 5 times a power of ten), at most
// nine of them, and `decimals` is how many decimals their labels need.
struct LinearAxis {
    double low = 0.0, high = 1.0;
    double step = 1.0;
    int decimals = 0;
    std::vector<double> ticks;
};
LinearAxis linear_axis(double smallest, double largest);

// A logarithmic axis from a power of ten at least twice below the smallest value (so that the
// shortest bar keeps a length of its own) to the first of 1, 2 or 5 times a power of ten at or
// above the largest; a tick at each power of ten between and at the high end.
struct LogAxis {
    double low = 1.0, high = 10.0;
    std::vector<double> ticks;
};
LogAxis log_axis(double smallest, double largest);

// Where the value lies from 0 (the axis' low end) to `width` (its high end).
double position(const LinearAxis& axis, double value, double width);
double position(const LogAxis& axis, double value, double width);

}  // namespace varnok::cli
