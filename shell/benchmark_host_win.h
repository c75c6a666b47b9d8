#pragma once

#include "bench/benchmark_host.h"

namespace varnok {

class TForm1;

// The run's view of the main window and of the system clock.
class MainWindowBenchmarkHost : public BenchmarkHost {
  public:
    explicit MainWindowBenchmarkHost(TForm1& form) : form_(form) {}
    void set_buttons_enabled(bool enabled) override;
    void set_busy_cursor(bool busy) override;
    void repaint_now() override;
    std::uint32_t tick_count() override;
    std::uint64_t uptime_milliseconds() override;
    DateTime local_time() override;

  private:
    TForm1& form_;
};

}  // namespace varnok
