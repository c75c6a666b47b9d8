#pragma once

#include <string>
#include <string_view>

#include "text/cp1250.h"

namespace varnok::forms {

// CP1250 text for the wide Win32 calls: the Czech letters show right whatever the system's
// ANSI code page is.
inline std::wstring cp1250_to_wide(std::string_view cp1250_text) {
    const std::u16string utf16 = cp1250_to_utf16(cp1250_text);
    return std::wstring(utf16.begin(), utf16.end());
}

// Wide text as the program's CP1250, for the ANSI calls of Windows 95, 98 and ME.
inline std::string wide_to_cp1250(std::wstring_view wide_text) {
    return utf16_to_cp1250(
        std::u16string_view(reinterpret_cast<const char16_t*>(wide_text.data()), wide_text.size()));
}

}  // namespace varnok::forms
