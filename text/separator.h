#pragma once

#include <string_view>

#include "text/cp1250.h"

namespace varnok {

// The line that divides the sections of the report pane: 15 em dashes.
inline constexpr std::string_view kSeparatorLine = "———————————————"_cp1250;

}  // namespace varnok
