#pragma once

#include "bench/benchmark_host.h"
#include "forms/button.h"
#include "forms/form.h"

namespace varnok {

// The run's view of the main window and of the system clock. The window hands in what a run
// touches of it: the two buttons that start work and the form whose repaints it carries out.
class MainWindowBenchmarkHost : public BenchmarkHost {
  public:
    MainWindowBenchmarkHost(forms::TButton& test_button, forms::TButton& results_button,
                            forms::TForm& window)
        : test_button_(test_button), results_button_(results_button), window_(window) {}
    void set_buttons_enabled(bool enabled) override;
    void set_busy_cursor(bool busy) override;
    void repaint_now() override;
    std::uint32_t tick_count() override;
    std::uint64_t uptime_milliseconds() override;
    DateTime local_time() override;

  private:
    forms::TButton& test_button_;
    forms::TButton& results_button_;
    forms::TForm& window_;
};

}  // namespace varnok
