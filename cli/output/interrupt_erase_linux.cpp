#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "cli/output/interrupt_erase.h"

namespace varnok::cli {

namespace {

constexpr std::array<int, 3> kEndingSignals = {SIGINT, SIGTERM, SIGHUP};

std::atomic<std::size_t> drawn_width{0};
static_assert(std::atomic<std::size_t>::is_always_lock_free, "read in a signal handler");

std::array<struct sigaction, kEndingSignals.size()> previous_actions;
std::array<bool, kEndingSignals.size()> replaced{};

// Only calls that are safe in a signal handler: write(2), sigaction, raise.
extern "C" void erase_line_and_end(int signal_number) {
    const int saved_errno = errno;
    const std::size_t columns = drawn_width.load();
    if (columns > 0) {
        if (write(STDERR_FILENO, kReturnAndBlanks.data(), columns + 1) < 0) {
        }
        if (write(STDERR_FILENO, "\r", 1) < 0) {
        }
    }
    // The handler that was there before: the default, which ends the process, or one that
    // first removes the unfinished files of an output (cli/export/temporary_files.h).
    struct sigaction before {};
    before.sa_handler = SIG_DFL;
    sigemptyset(&before.sa_mask);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        if (kEndingSignals[i] == signal_number && replaced[i]) before = previous_actions[i];
    }
    sigaction(signal_number, &before, nullptr);
    // Blocked until this handler returns; then the signal goes on to that one.
    raise(signal_number);
    errno = saved_errno;
}

}  // namespace

EraseLineOnInterrupt::EraseLineOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = erase_line_and_end;
    sigemptyset(&action.sa_mask);
    for (int signal_number : kEndingSignals) sigaddset(&action.sa_mask, signal_number);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        // A signal that was ignored (SIGHUP under nohup) stays ignored.
        if (sigaction(kEndingSignals[i], nullptr, &previous_actions[i]) != 0 ||
            previous_actions[i].sa_handler == SIG_IGN) {
            continue;
        }
        replaced[i] = sigaction(kEndingSignals[i], &action, nullptr) == 0;
    }
}

EraseLineOnInterrupt::~EraseLineOnInterrupt() {
    drawn_width = 0;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        if (replaced[i]) sigaction(kEndingSignals[i], &previous_actions[i], nullptr);
        replaced[i] = false;
    }
}

void EraseLineOnInterrupt::set_drawn_width(std::size_t columns) {
    drawn_width = std::min(columns, kMostErasedColumns);
}

}  // namespace varnok::cli
