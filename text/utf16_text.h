// UTF-8 to UTF-16 and back, done by the program itself: Windows 95 has no UTF-8 code page for
// MultiByteToWideChar and WideCharToMultiByte, and the wide calls of the NT family take UTF-16.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnok {

// A malformed sequence becomes U+FFFD; a character beyond U+FFFF a surrogate pair.
std::u16string utf8_to_utf16(std::string_view utf8);

// A surrogate without its partner becomes U+FFFD.
std::string utf16_to_utf8(std::u16string_view utf16);

// The UTF-16 reader: one character at text[pos] (pos before the end); advances pos past it. A
// surrogate pair is one code point beyond U+FFFF; a surrogate without its partner is U+FFFD.
char32_t next_utf16_code_point(std::u16string_view text, std::size_t& pos);

}  // namespace varnok
