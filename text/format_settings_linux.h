// The steps of reading the format settings from the C library's locale, as pure functions that
// tests can feed.
#pragma once

#include <string>
#include <string_view>

namespace varnok {

// One item of a locale in UTF-8 (or ASCII) in CP1250. A separator that CP1250 cannot write
// becomes empty, so the default applies rather than a "?".
std::string locale_item_in_cp1250(std::string_view utf8);

// What groups the thousands beside `decimal_separator`: the locale's separator (CP1250) where it
// is one character other than the decimal one. Where it is not, or the locale groups no digits
// (the C and POSIX locales), the no-break space, with which Czech settings group them: 24 GB
// must not read like 24 MB with a decimal comma.
char thousands_separator_for(std::string_view locale_separator, char decimal_separator);

}  // namespace varnok
