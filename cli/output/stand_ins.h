// Readable ASCII for the characters of the console text that a character set of the user's
// locale lacks (ISO-8859-2 has no "►", "…", "π" or block elements), keeping the columns lined up.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace varnok::cli {

// The UTF-8 text with each character `has` says the set lacks and that has a stand-in here
// written as its stand-in: "►" as ">", the bar's blocks as "#", "░" as "-", "≈" as "~", "—" as
// "-", "…" as "..." and "π" as "pi". A stand-in wider than its character takes the extra
// columns from the next run of blanks on its line that leaves two of them (the blanks that pad
// a column); where the line has columns after it but no such run, the one-column "." and "p"
// stand in instead, so that what follows stays in its column. Other characters are left to
// the conversion.
std::string with_stand_ins(std::string_view utf8, const std::function<bool(char32_t)>& has);

}  // namespace varnok::cli
