#pragma once

#include <string>
#include <string_view>

namespace varnok {

// The prepared result mail, CP1250 and not percent-encoded: the recipient, the subject and a
// body of three field labels for the user to fill in, divided by LF CR.
std::string mail_link(std::string_view recipient);

}  // namespace varnok
