#include <windows.h>

#include "cli/measuring/clock.h"

namespace varnok::cli {

namespace {

double counter_ticks_per_ms() {
    static const double ticks_per_ms = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1e3;
    }();
    return ticks_per_ms;
}

}  // namespace

double monotonic_ms() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / counter_ticks_per_ms();
}

double clock_resolution_ms() {
    return 1.0 / counter_ticks_per_ms();
}

}  // namespace varnok::cli
