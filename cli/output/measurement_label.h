// A measurement's label: what the user calls one setting of a machine ("turbo off"), given to
// bench or to compare, saved in the result and shown wherever the result is named.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace varnok::cli {

// A label names a setting in a line of the ranking beside the processor's name; a longer one
// would leave the name no room.
inline constexpr std::size_t kLongestLabel = 64;  // characters

// What is wrong with the text as a label, as the Czech detail after its name: it shows nothing,
// it holds characters a line cannot show, or it is longer than kLongestLabel characters. None
// for a good label.
std::optional<std::string> label_problem(std::string_view utf8);

// What follows the processor's name for the label: " “turbo off”", nothing without a label.
std::string label_tail(const std::optional<std::string>& label);

}  // namespace varnok::cli
