// The progress line on stderr while the timed runs go on: run k of N, the time elapsed and the
// time left. Drawn only on a terminal, and erased when the series ends.
#pragma once

#include <string>

namespace varnok::cli {

// The line for run `run` of `runs` after `elapsed_ms` (UTF-8, no line end).
std::string progress_text(int run, int runs, double elapsed_ms);

class ProgressLine {
  public:
    explicit ProgressLine(bool on_terminal) : shown_(on_terminal) {}
    ~ProgressLine() { erase(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void update(int run, int runs, double elapsed_ms);
    void erase();

  private:
    bool shown_;
    std::size_t drawn_width_ = 0;
};

}  // namespace varnok::cli
