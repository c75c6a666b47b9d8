// How the 64-bit double and the 80-bit extended arithmetic behind it lose precision: three
// short computations that would give zero (or never end) in exact arithmetic.
#pragma once

#include <string>

#include "text/format_settings.h"
#include "text/number_types.h"

namespace varnok {

// X = 3, then nine times X = X - 1/3 with the extended one-third, X stored as a double each time.
Real subtract_thirds();
// X + X + X - 1/2 in extended precision, X the double nearest to 1/6 (not stored back).
Extended two_thirds_minus_half();
// The first X = 2^-n for which 1 + X, computed in extended precision, is no longer above 1.
Real smallest_visible_half();

std::string subtract_thirds_line(const FormatSettings& settings);
std::string two_thirds_minus_half_line(const FormatSettings& settings);
std::string smallest_visible_half_line(const FormatSettings& settings);

}  // namespace varnok
