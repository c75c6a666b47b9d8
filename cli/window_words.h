// The lines the companion shares with the window, in the companion's language. The window writes
// them in Czech, CP1250, whatever the user's language; the companion's text gives the same
// figures with its own words.
#pragma once

#include <string>
#include <string_view>

#include "x87/environment.h"

namespace varnok::cli {

// A line of the window's report or of its result (CP1250) as UTF-8 in the chosen language: its
// words at the start replaced by the language's, the figures after them as the window wrote them.
std::string in_message_language(std::string_view window_line);

// The message of the window's error box for the fault, in the chosen language.
std::string fault_text(x87::Fault fault);

}  // namespace varnok::cli
