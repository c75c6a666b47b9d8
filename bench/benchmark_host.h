// What a benchmark run needs of the main window and of the system, so that the run itself is
// plain code that tests drive with fakes.
#pragma once

#include <cstdint>

#include "text/date_time.h"

namespace varnok {

class BenchmarkHost {
  public:
    virtual ~BenchmarkHost() = default;
    // Enables or disables the window's controls that start work; a run disables them while it
    // goes on.
    virtual void set_buttons_enabled(bool enabled) = 0;
    // The application-wide cursor: the hourglass while busy, the default otherwise.
    virtual void set_busy_cursor(bool busy) = 0;
    // Carries out the main window's pending repaints before returning.
    virtual void repaint_now() = 0;
    // Milliseconds since the system started, 32 bits, wrapping after 49.7 days.
    virtual std::uint32_t tick_count() = 0;
    // The same count without the wrap, where the system offers it.
    virtual std::uint64_t uptime_milliseconds() = 0;
    virtual DateTime local_time() = 0;
};

}  // namespace varnok
