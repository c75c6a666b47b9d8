// The console text in the character set of the user's locale (LC_CTYPE of the environment).
#pragma once

#include <string>
#include <string_view>

namespace varnok::cli {

// The UTF-8 text as a terminal of the environment's locale shows it: as it is in a UTF-8 locale,
// else in the locale's set (cs_CZ ISO-8859-2: "č" as the byte 0xE8), a character the set lacks
// as the locale's stand-in for it or "?". The C and POSIX locales keep UTF-8: they stand for no
// locale chosen, not for a terminal that shows nothing but ASCII.
std::string text_for_locale(std::string_view utf8);

}  // namespace varnok::cli
