#pragma once

#include "text/format_settings.h"

namespace varnok {

// The user's regional settings, read through the wide locale calls and converted to CP1250.
FormatSettings read_user_format_settings();

}  // namespace varnok
