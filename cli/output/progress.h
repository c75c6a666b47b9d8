// The progress line on stderr while the runs go on: warm-up or timed run k of N, a bar, the time
// elapsed and the time left. Drawn only on a terminal and never as wide as it (so it never
// wraps); erased when the series ends, and by an interruption that ends the process.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "cli/measuring/bench_series.h"
#include "cli/output/interrupt_erase.h"

namespace varnok::cli {

// The line for run `run` of `runs` of its kind after `elapsed_ms` (UTF-8, no line end) in at
// most `columns` columns: where the whole line is wider, without its bar, then without the time
// left as well, and shortened at last.
std::string progress_text(RunKind kind, int run, int runs, double elapsed_ms, std::size_t columns);

class ProgressLine {
  public:
    explicit ProgressLine(bool on_terminal);
    ~ProgressLine() { erase(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void update(RunKind kind, int run, int runs, double elapsed_ms);
    void erase();

  private:
    bool shown_;
    std::size_t drawn_width_ = 0;
    std::optional<EraseLineOnInterrupt> eraser_;  // while the line is shown
};

}  // namespace varnok::cli
