#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>

#include "cli/export/temporary_files.h"

namespace varnok::cli {

namespace {

constexpr std::array<int, 3> kEndingSignals = {SIGINT, SIGTERM, SIGHUP};

std::array<std::atomic<const char*>, kMostTemporaryFiles> names{};
static_assert(std::atomic<const char*>::is_always_lock_free, "read in a signal handler");
std::atomic<bool> handlers_installed{false};

// Only calls that are safe in a signal handler: unlink(2), sigaction, raise.
extern "C" void remove_files_and_end(int signal_number) {
    const int saved_errno = errno;
    for (auto& name : names) {
        if (const char* file = name.exchange(nullptr)) unlink(file);
    }
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(signal_number, &default_action, nullptr);
    // Blocked until this handler returns; then the signal ends the process by default.
    raise(signal_number);
    errno = saved_errno;
}

// Once, for the rest of the process: a handler that finds no file to remove only ends it.
// Later handlers (the progress line's erasure) hand the signal on to this one.
void install_handlers() {
    if (handlers_installed.exchange(true)) return;
    struct sigaction action {};
    action.sa_handler = remove_files_and_end;
    sigemptyset(&action.sa_mask);
    for (int signal_number : kEndingSignals) sigaddset(&action.sa_mask, signal_number);
    for (int signal_number : kEndingSignals) {
        struct sigaction previous {};
        // A signal that was ignored (SIGHUP under nohup) stays ignored.
        if (sigaction(signal_number, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
            continue;
        sigaction(signal_number, &action, nullptr);
    }
}

}  // namespace

bool remove_on_interrupt(const void* system_name) {
    install_handlers();
    for (auto& name : names) {
        const char* empty = nullptr;
        if (name.compare_exchange_strong(empty, static_cast<const char*>(system_name))) return true;
    }
    return false;
}

void let_go_on_interrupt(const void* system_name) {
    for (auto& name : names) {
        const char* mine = static_cast<const char*>(system_name);
        if (name.compare_exchange_strong(mine, nullptr)) return;
    }
}

}  // namespace varnok::cli
