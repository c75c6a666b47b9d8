// How wide the terminal is that the progress line is drawn on (stderr's).
#pragma once

#include <algorithm>
#include <cstddef>

namespace varnok::cli {

// The widest terminal the text is laid out for. A width told by the system or by COLUMNS is
// taken at most this wide before anything is reckoned with it: a width near the largest number
// would overflow the arithmetic of the help's columns.
inline constexpr std::size_t kWidestTerminal = 10000;
constexpr std::size_t within_widest_terminal(unsigned long long columns) {
    return static_cast<std::size_t>(std::min<unsigned long long>(columns, kWidestTerminal));
}

// Columns of stderr's terminal as the system tells them (Linux: TIOCGWINSZ, Windows: the
// console's window), else COLUMNS, else kTextColumns.
std::size_t terminal_columns();

// The choice behind it: `reported` where the system told a width (not 0), else the value of the
// COLUMNS variable where that is a whole number above 0, else kTextColumns; at most
// kWidestTerminal.
std::size_t columns_or_fallback(std::size_t reported, const char* columns_variable);

}  // namespace varnok::cli
