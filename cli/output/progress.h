// The progress line on stderr while the runs go on: warm-up or timed run k of N (of the single
// thread, then of the threads at once), a bar, the time elapsed and the time left, in seconds
// with the user's decimal separator. Drawn only on a terminal and narrower than it by the
// terminal's echo of Ctrl-C ("^C") and a column, so that neither the line nor the echo after it
// wraps; erased when the series ends, and by an interruption that ends the process (the echo
// with it).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "cli/measuring/bench_series.h"
#include "cli/output/interrupt_erase.h"
#include "text/format_settings.h"

namespace varnok::cli {

// The line for run `run` of `runs` of its kind after `elapsed_ms` (UTF-8, no line end) in at
// most `columns` columns: where the whole line is wider, without its bar, then without the time
// left as well, and shortened at last.
std::string progress_text(RunKind kind, int run, int runs, double elapsed_ms, std::size_t columns,
                          const FormatSettings& settings);

// The columns the line may take on a terminal of `terminal_columns`: the rest is left for the
// echo of Ctrl-C and the cursor.
std::size_t progress_room(std::size_t terminal_columns);

class ProgressLine {
  public:
    ProgressLine(bool on_terminal, const FormatSettings& settings);
    ~ProgressLine() { erase(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void update(RunKind kind, int run, int runs, double elapsed_ms);
    void erase();

  private:
    bool shown_;
    FormatSettings settings_;
    std::size_t drawn_width_ = 0;
    std::optional<EraseLineOnInterrupt> eraser_;  // while the line is shown
};

}  // namespace varnok::cli
