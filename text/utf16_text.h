// UTF-8 to UTF-16 and back, done by the program itself: Windows 95 has no UTF-8 code page for
// MultiByteToWideChar and WideCharToMultiByte, and the wide calls of the NT family take UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace varnok {

// A malformed sequence becomes U+FFFD; a character beyond U+FFFF a surrogate pair.
std::u16string utf8_to_utf16(std::string_view utf8);

// A surrogate without its partner becomes U+FFFD.
std::string utf16_to_utf8(std::u16string_view utf16);

// One code point's UTF-8 bytes at the end of `out`.
void append_utf8(std::string& out, char32_t code_point);

}  // namespace varnok
