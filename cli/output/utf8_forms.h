// The window's text forms as the console companion writes them: in UTF-8.
#pragma once

#include <string>

#include "text/cp1250.h"
#include "text/format_settings.h"
#include "text/text_forms.h"

namespace varnok::cli {

// Exactly two decimals with the user's decimal separator.
inline std::string fixed2_utf8(double value, const FormatSettings& settings) {
    return cp1250_to_utf8(fixed2_text(value, settings));
}

}  // namespace varnok::cli
