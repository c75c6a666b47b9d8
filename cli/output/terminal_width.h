// How wide the terminal is that the progress line is drawn on (stderr's).
#pragma once

#include <cstddef>

namespace varnok::cli {

// Columns of stderr's terminal as the system tells them (Linux: TIOCGWINSZ, Windows: the
// console's window), else COLUMNS, else kTextColumns.
std::size_t terminal_columns();

// The choice behind it: `reported` where the system told a width (not 0), else the value of the
// COLUMNS variable where that is a whole number above 0, else kTextColumns.
std::size_t columns_or_fallback(std::size_t reported, const char* columns_variable);

}  // namespace varnok::cli
