// The clock measurement of the start-up report: time-stamp counter ticks across half a second,
// taken at the highest priority the system has, so that nothing else runs in between.
#pragma once

#include <cstdint>

namespace varnok {

// The system calls the measurement makes, so that their order can be checked.
class ClockMeasurementCalls {
  public:
    virtual ~ClockMeasurementCalls() = default;
    virtual std::uint32_t priority_class() = 0;
    virtual void set_priority_class(std::uint32_t priority_class) = 0;
    virtual int thread_priority() = 0;
    virtual void set_thread_priority(int priority) = 0;
    virtual void sleep(std::uint32_t milliseconds) = 0;
    virtual std::uint64_t time_stamp_counter() = 0;
};

// Windows' values: the real-time class, the time-critical thread priority.
inline constexpr std::uint32_t kRealTimePriorityClass = 0x100;
inline constexpr int kTimeCriticalThreadPriority = 15;

// Raises the class and the thread, sleeps 10 ms (the rest of the current time slice), reads the
// counter, sleeps 500 ms, reads it again, and restores the thread's priority and then the class
// to what they were. Returns the ticks between the two readings.
std::uint64_t measure_clock_ticks(ClockMeasurementCalls& calls);

}  // namespace varnok
