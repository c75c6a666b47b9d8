#include <time.h>

#include "cli/measuring/clock.h"

namespace varnok::cli {

namespace {

double milliseconds(const timespec& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

}  // namespace

double monotonic_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return milliseconds(now);
}

double clock_resolution_ms() {
    timespec resolution{};
    clock_getres(CLOCK_MONOTONIC, &resolution);
    return milliseconds(resolution);
}

}  // namespace varnok::cli
