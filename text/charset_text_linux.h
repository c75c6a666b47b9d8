// Text from one character set into another through the C library's iconv.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnok {

// `text`, written in the set `from`, in the set `to` (names as iconv knows them: "UTF-8",
// "ISO-8859-2", ...). A character `to` lacks becomes the stand-in that the calling thread's
// locale names for it ("--" for an em dash), else "?"; a byte that is no character of `from`
// becomes "?" as well. None where iconv does not know one of the sets.
std::optional<std::string> text_in_charset(std::string_view text, const std::string& from,
                                           const std::string& to);

// Whether iconv's name of a set means UTF-8.
bool is_utf8_charset(std::string_view name);

}  // namespace varnok
