#include <windows.h>

#include <array>
#include <atomic>

#include "cli/export/temporary_files.h"
#include "system/windows_family.h"

namespace varnok::cli {

namespace {

std::array<std::atomic<const void*>, kMostTemporaryFiles> names{};
std::atomic<bool> handler_installed{false};

// The system calls this on a thread of its own; the files are closed while a command measures.
BOOL WINAPI remove_files_on_break(DWORD event) {
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
        for (auto& name : names) {
            const void* file = name.exchange(nullptr);
            if (file == nullptr) continue;
            if (windows_9x_family()) {
                DeleteFileA(static_cast<const char*>(file));
            } else {
                DeleteFileW(static_cast<const wchar_t*>(file));
            }
        }
    }
    // On to the next handler, in the end the system's, which ends the process.
    return FALSE;
}

}  // namespace

bool remove_on_interrupt(const void* system_name) {
    // Once, for the rest of the process; handlers installed later (the progress line's
    // erasure) are called before it.
    windows_9x_family();  // decided now, not on the handler's thread
    if (!handler_installed.exchange(true)) SetConsoleCtrlHandler(remove_files_on_break, TRUE);
    for (auto& name : names) {
        const void* empty = nullptr;
        if (name.compare_exchange_strong(empty, system_name)) return true;
    }
    return false;
}

void let_go_on_interrupt(const void* system_name) {
    for (auto& name : names) {
        const void* mine = system_name;
        if (name.compare_exchange_strong(mine, nullptr)) return;
    }
}

}  // namespace varnok::cli
