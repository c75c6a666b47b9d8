#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

#include "cli/output/terminal_width.h"

namespace varnok::cli {

std::size_t terminal_columns() {
    winsize size{};
    const bool told = ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0;
    return columns_or_fallback(told ? size.ws_col : 0, std::getenv("COLUMNS"));
}

}  // namespace varnok::cli
