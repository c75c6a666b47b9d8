#pragma once

namespace varnok::cli {

// Milliseconds on the system's monotonic clock (CLOCK_MONOTONIC, QueryPerformanceCounter),
// with sub-millisecond digits; only differences mean anything.
double monotonic_ms();

// The smallest step of that clock in milliseconds (clock_getres; one tick of the performance
// counter, 1 / QueryPerformanceFrequency): a run's time is only known to within it.
double clock_resolution_ms();

}  // namespace varnok::cli
