// The addresses of the two links, fixed when the program is built (CMake cache variables).
#pragma once

#include <string_view>

namespace varnok::links {

inline constexpr std::string_view kContactAddress = VARNOK_CONTACT_ADDRESS;
inline constexpr std::string_view kMailRecipient = VARNOK_MAIL_RECIPIENT;
inline constexpr std::string_view kWebAddress = VARNOK_WEB_ADDRESS;

}  // namespace varnok::links
