// The line ends of text files and pipes on Windows.
#pragma once

#include <string>
#include <string_view>

namespace varnok::cli {

// Every "\n" not already after a "\r" becomes "\r\n".
inline std::string with_crlf_line_ends(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

}  // namespace varnok::cli
