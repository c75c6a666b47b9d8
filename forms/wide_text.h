#pragma once

#include <string>
#include <string_view>

#include "text/cp1250.h"

namespace varnok::forms {

// CP1250 text for the wide Win32 calls: the Czech letters show right whatever the system's
// ANSI code page is.
inline std::wstring wide(std::string_view cp1250_text) {
    const std::u16string utf16 = cp1250_to_utf16(cp1250_text);
    return std::wstring(utf16.begin(), utf16.end());
}

}  // namespace varnok::forms
