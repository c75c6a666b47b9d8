#include "cli/output/progress.h"

#include <algorithm>
#include <cstdio>

#include "cli/language/messages.h"
#include "cli/output/console.h"
#include "cli/output/terminal_width.h"
#include "cli/output/text_columns.h"
#include "text/cp1250.h"

namespace varnok::cli {

namespace {

constexpr int kBarCells = 20;
// What a terminal echoes of Ctrl-C: "^C".
constexpr std::size_t kEchoColumns = 2;

// The words of the line, looked up with tr: "{}" is the count, the time.
constexpr const char* kWarmupWord = tr_later("warm-up {}");
constexpr const char* kRunWord = tr_later("run {}");
constexpr const char* kThreadsWord = tr_later("threads: {}");
constexpr const char* kElapsedWord = tr_later(" elapsed {}");
constexpr const char* kLeftWord = tr_later(", left ≈ {}");

std::string seconds_text(double ms, const FormatSettings& settings) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", ms / 1e3);
    std::string shown = text;
    std::replace(shown.begin(), shown.end(), '.', settings.decimal_separator);
    return cp1250_to_utf8(shown);
}

// "run 3/10", "threads: warm-up 1/3"
std::string count_text(RunKind kind, const std::string& count) {
    switch (kind) {
        case RunKind::kWarmup:
            return filled(tr(kWarmupWord), {count});
        case RunKind::kThreadsWarmup:
            return filled(tr(kThreadsWord), {filled(tr(kWarmupWord), {count})});
        case RunKind::kThreadsTimed:
            return filled(tr(kThreadsWord), {filled(tr(kRunWord), {count})});
        case RunKind::kTimed:
            break;
    }
    return filled(tr(kRunWord), {count});
}

std::string bar_text(int done, int runs) {
    const int filled = runs > 0 ? done * kBarCells / runs : 0;
    std::string bar;
    for (int cell = 0; cell < kBarCells; ++cell) bar += cell < filled ? "█" : "░";
    return bar;
}

std::size_t line_room() {
    return progress_room(terminal_columns());
}

}  // namespace

std::size_t progress_room(std::size_t terminal_columns) {
    // One column more than the echo, so that the cursor stays on the line after it.
    return terminal_columns > kEchoColumns + 1 ? terminal_columns - kEchoColumns - 1 : 0;
}

std::string progress_text(RunKind kind, int run, int runs, double elapsed_ms, std::size_t columns,
                          const FormatSettings& settings) {
    const int done = run - 1;
    const std::string count = count_text(kind, std::to_string(run) + "/" + std::to_string(runs));
    const std::string elapsed = filled(tr(kElapsedWord), {seconds_text(elapsed_ms, settings)});
    const std::string left =
        done > 0
            ? filled(tr(kLeftWord), {seconds_text(elapsed_ms / done * (runs - done), settings)})
            : "";
    for (const std::string& text : {count + " " + bar_text(done, runs) + elapsed + left,
                                    count + elapsed + left, count + elapsed}) {
        if (display_width(text) <= columns) return text;
    }
    return shortened_to(count + elapsed, columns);
}

ProgressLine::ProgressLine(bool on_terminal, const FormatSettings& settings)
    : shown_(on_terminal), settings_(settings) {
    if (shown_) eraser_.emplace();
}

void ProgressLine::update(RunKind kind, int run, int runs, double elapsed_ms) {
    if (!shown_) return;
    const std::size_t room = line_room();
    std::string text = progress_text(kind, run, runs, elapsed_ms, room, settings_);
    const std::size_t width = display_width(text);
    // Blanks over what a longer previous line left, as far as the terminal reaches now.
    const std::size_t covered = std::max(width, std::min(drawn_width_, room));
    text.append(covered - width, ' ');
    // Known to the eraser before the line is drawn, so that an interruption in between erases it,
    // and the echo of Ctrl-C after it.
    eraser_->set_drawn_width(covered + kEchoColumns);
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
