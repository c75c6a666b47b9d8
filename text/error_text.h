#pragma once

#include <string>
#include <string_view>

namespace varnok {

// The error box's text: the error's message and a full stop, unless the message is empty or
// already ends in a full stop or another character that sorts before it ("!" or "?" would read
// oddly with a stop after them).
std::string error_box_text(std::string_view message);

}  // namespace varnok
