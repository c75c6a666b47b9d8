#include "cli/output/progress.h"

#include <algorithm>
#include <cstdio>

#include "cli/output/console.h"
#include "cli/output/terminal_width.h"
#include "cli/output/text_columns.h"

namespace varnok::cli {

namespace {

constexpr int kBarCells = 20;

std::string seconds_text(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", ms / 1e3);
    return text;
}

std::string bar_text(int done, int runs) {
    const int filled = runs > 0 ? done * kBarCells / runs : 0;
    std::string bar;
    for (int cell = 0; cell < kBarCells; ++cell) bar += cell < filled ? "█" : "░";
    return bar;
}

// The columns the line may take: one less than the terminal's, so that the cursor stays on the
// line after its last character.
std::size_t line_room() {
    return std::max<std::size_t>(terminal_columns(), 2) - 1;
}

}  // namespace

std::string progress_text(RunKind kind, int run, int runs, double elapsed_ms, std::size_t columns) {
    const int done = run - 1;
    const std::string count = (kind == RunKind::kWarmup ? "zahřívání " : "běh ") +
                              std::to_string(run) + "/" + std::to_string(runs);
    const std::string elapsed = " uplynulo " + seconds_text(elapsed_ms);
    const std::string left =
        done > 0 ? ", zbývá ≈ " + seconds_text(elapsed_ms / done * (runs - done)) : "";
    for (const std::string& text : {count + " " + bar_text(done, runs) + elapsed + left,
                                    count + elapsed + left, count + elapsed}) {
        if (display_width(text) <= columns) return text;
    }
    return shortened_to(count + elapsed, columns);
}

ProgressLine::ProgressLine(bool on_terminal) : shown_(on_terminal) {
    if (shown_) eraser_.emplace();
}

void ProgressLine::update(RunKind kind, int run, int runs, double elapsed_ms) {
    if (!shown_) return;
    const std::size_t room = line_room();
    std::string text = progress_text(kind, run, runs, elapsed_ms, room);
    const std::size_t width = display_width(text);
    // Blanks over what a longer previous line left, as far as the terminal reaches now.
    const std::size_t covered = std::max(width, std::min(drawn_width_, room));
    text.append(covered - width, ' ');
    // Known to the eraser before the line is drawn, so that an interruption in between erases it.
    eraser_->set_drawn_width(covered);
    write_stderr("\r" + text);
    drawn_width_ = covered;
}

void ProgressLine::erase() {
    if (!shown_ || drawn_width_ == 0) return;
    write_stderr("\r" + std::string(std::min(drawn_width_, line_room()), ' ') + "\r");
    drawn_width_ = 0;
    eraser_->set_drawn_width(0);
}

}  // namespace varnok::cli
