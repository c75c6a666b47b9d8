#include "cli/output/terminal_width.h"

#include <charconv>
#include <cstring>

#include "cli/output/text_columns.h"

namespace varnok::cli {

std::size_t columns_or_fallback(std::size_t reported, const char* columns_variable) {
    if (reported > 0) return within_widest_terminal(reported);
    if (columns_variable != nullptr) {
        const char* end = columns_variable + std::strlen(columns_variable);
        unsigned long long columns = 0;  // as wide as on a 64-bit system, whatever this one is
        const auto [stop, error] = std::from_chars(columns_variable, end, columns);
        if (error == std::errc() && stop == end && columns > 0)
            return within_widest_terminal(columns);
    }
    return kTextColumns;
}

}  // namespace varnok::cli
