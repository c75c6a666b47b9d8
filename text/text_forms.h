// The text forms in which the program shows numbers, dates and times: CP1250 text, separators and
// names from the regional settings.
//
// The four real forms share one 18-digit decimal intermediate of the value (see decimal_digits.h)
// and round from its digit string, never from the exact value.
//
// Values the program never shows but that must not fault: infinities give "INF" and "-INF", any
// NaN or operand the x87 unit refuses (unnormal, pseudo-infinity, pseudo-NaN) gives "NAN". The
// fixed forms keep their own framing around these: the grouped form adds its suffix, the width-11
// form pads them to 11. Beyond 10^17 the intermediate covers fewer digits than the integer part
// has: the places past the 18th digit are written as zeros.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/date_time.h"
#include "text/format_settings.h"
#include "text/number_types.h"

namespace varnok {

// 15 significant digits, trailing zeros dropped: positional from 0.0001 up to below 10^15, else
// the exponent form "1.5E-5".
std::string general_real_text(Extended value, const FormatSettings& settings);

// Exactly two decimals, half away from zero; "-" only when the rounded value is not zero.
std::string fixed2_text(Extended value, const FormatSettings& settings);

// Whole number, half away from zero, thousands grouped, then the suffix. A value that rounds to
// zero shows no digits at all: just the suffix.
std::string grouped_whole_text(Extended value, std::string_view suffix,
                               const FormatSettings& settings);

// Eight decimals after a "." whatever the settings, right-aligned in 11 characters; a longer text
// is given whole. A value below zero keeps its "-" even when its eight decimals are all zero.
std::string fixed11_text(Extended value);

std::string decimal_integer_text(std::int64_t value);

// "19. July 2002, Friday, 09:05  hodin": the long date, the day name, the 24-hour time. A month
// or day of the week out of range shows as its number.
std::string long_date_time_text(const DateTime& time, const FormatSettings& settings);

}  // namespace varnok
