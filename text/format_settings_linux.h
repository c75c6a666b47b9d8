#pragma once

#include "text/format_settings.h"

namespace varnok {

// The C library's locale of the environment (LC_NUMERIC for the separators, LC_TIME for the
// month and day names; the time separator is always ":"), converted to CP1250.
FormatSettings read_user_format_settings();

// One item of a locale as the C library gives it (UTF-8 or ASCII) in CP1250. A separator that
// CP1250 cannot write becomes empty, so the default applies rather than a "?".
std::string locale_item_in_cp1250(std::string_view utf8);

}  // namespace varnok
