#include <windows.h>

#include <cstdlib>

#include "cli/output/terminal_width.h"

namespace varnok::cli {

std::size_t terminal_columns() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    const bool told = GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info) != 0;
    const long width = told ? info.srWindow.Right - info.srWindow.Left + 1 : 0;
    return columns_or_fallback(width > 0 ? static_cast<std::size_t>(width) : 0,
                               std::getenv("COLUMNS"));
}

}  // namespace varnok::cli
