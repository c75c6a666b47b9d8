#include "cli/progress.h"

#include <algorithm>
#include <cstdio>

#include "cli/console.h"
#include "cli/text_columns.h"

namespace varnok::cli {

namespace {

constexpr int kBarCells = 20;

std::string seconds_text(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", ms / 1e3);
    return text;
}

}  // namespace

std::string progress_text(int run, int runs, double elapsed_ms) {
    const int done = run - 1;
    const int filled = runs > 0 ? done * kBarCells / runs : 0;
    std::string bar;
    for (int cell = 0; cell < kBarCells; ++cell) bar += cell < filled ? "█" : "░";
    std::string text = "běh " + std::to_string(run) + "/" + std::to_string(runs) + " " + bar +
                       " uplynulo " + seconds_text(elapsed_ms);
    if (done > 0) text += ", zbývá ≈ " + seconds_text(elapsed_ms / done * (runs - done));
    return text;
}

void ProgressLine::update(int run, int runs, double elapsed_ms) {
    if (!shown_) return;
    std::string text = progress_text(run, runs, elapsed_ms);
    const std::size_t width = display_width(text);
    // Blanks over what a longer previous line left; the cursor stays on the line.
    if (width < drawn_width_) text.append(drawn_width_ - width, ' ');
    write_stderr("\r" + text);
    drawn_width_ = std::max(width, drawn_width_);
}

void ProgressLine::erase() {
    if (!shown_ || drawn_width_ == 0) return;
    write_stderr("\r" + std::string(drawn_width_, ' ') + "\r");
    drawn_width_ = 0;
}

}  // namespace varnok::cli
