#pragma once

namespace varnok::cli {

// Milliseconds on the system's monotonic clock (CLOCK_MONOTONIC, QueryPerformanceCounter),
// with sub-millisecond digits; only differences mean anything.
double monotonic_ms();

}  // namespace varnok::cli
