// Text for a console of Windows 95, 98 or ME, whose wide console calls are stubs that fail: the
// bytes of the console's own code page.
#pragma once

#include <string>
#include <string_view>

namespace varnok::cli {

// The UTF-8 text in `code_page`: each character the page has as its bytes there, any other as
// the system's nearest stand-in where it knows one ('c' for 'č' in code page 437) and '?' where
// it does not. A code page the system cannot convert to gets the UTF-8 bytes as they are.
std::string console_code_page_text(std::string_view utf8, unsigned code_page);

}  // namespace varnok::cli
