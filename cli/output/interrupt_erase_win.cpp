#include <windows.h>

#include <algorithm>
#include <atomic>

#include "cli/output/interrupt_erase.h"

namespace varnok::cli {

namespace {

std::atomic<std::size_t> drawn_width{0};

// The system calls this on a thread of its own while the main thread may be drawing.
BOOL WINAPI erase_line_on_break(DWORD event) {
    const std::size_t columns = drawn_width.load();
    if ((event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) && columns > 0) {
        const HANDLE error_output = GetStdHandle(STD_ERROR_HANDLE);
        DWORD written = 0;
        WriteFile(error_output, kReturnAndBlanks.data(), static_cast<DWORD>(columns + 1), &written,
                  nullptr);
        WriteFile(error_output, "\r", 1, &written, nullptr);
    }
    // On to the next handler, in the end the system's, which ends the process.
    return FALSE;
}

}  // namespace

EraseLineOnInterrupt::EraseLineOnInterrupt() {
    SetConsoleCtrlHandler(erase_line_on_break, TRUE);
}

EraseLineOnInterrupt::~EraseLineOnInterrupt() {
    drawn_width = 0;
    SetConsoleCtrlHandler(erase_line_on_break, FALSE);
}

void EraseLineOnInterrupt::set_drawn_width(std::size_t columns) {
    drawn_width = std::min(columns, kMostErasedColumns);
}

}  // namespace varnok::cli
