// The window's text forms as the console companion writes them: in UTF-8.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

#include "text/cp1250.h"
#include "text/format_settings.h"
#include "text/text_forms.h"

namespace varnok::cli {

// Exactly two decimals with the user's decimal separator.
inline std::string fixed2_utf8(double value, const FormatSettings& settings) {
    return cp1250_to_utf8(fixed2_text(value, settings));
}

// `decimals` decimals (printf's rounding) with the user's decimal separator: a figure of the
// companion's own, where the window has no form for it.
inline std::string fixed_utf8(double value, int decimals, const FormatSettings& settings) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string shown = text;
    std::replace(shown.begin(), shown.end(), '.', settings.decimal_separator);
    return shown;
}

}  // namespace varnok::cli
