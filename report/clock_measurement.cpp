/*
 * Makes a fixed sequence of calls through the interface it is given, keeping the old priorities in
 * locals until the end.
 */
#include "report/clock_measurement.h"

namespace varnok {

std::uint64_t measure_clock_ticks(ClockMeasurementCalls& calls) {
    const std::uint32_t saved_class = calls.priority_class();
    const int saved_priority = calls.thread_priority();
    calls.set_priority_class(kRealTimePriorityClass);
    calls.set_thread_priority(kTimeCriticalThreadPriority);
    calls.sleep(10);
    const std::uint64_t start = calls.time_stamp_counter();
    calls.sleep(500);
    // The subtraction is unsigned, so the difference stays right even if the counter wraps once.
    const std::uint64_t difference = calls.time_stamp_counter() - start;
    calls.set_thread_priority(saved_priority);
    calls.set_priority_class(saved_class);
    return difference;
}

}  // namespace varnok
