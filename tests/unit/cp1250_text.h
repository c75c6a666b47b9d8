// The tests write expected texts in UTF-8; the program's texts are CP1250.
#pragma once

#include <string>
#include <string_view>

#include "text/cp1250.h"

namespace varnok {

inline std::string cp(std::string_view utf8) {
    return utf8_to_cp1250(utf8);
}

}  // namespace varnok
