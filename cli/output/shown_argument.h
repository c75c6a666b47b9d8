// An argument of the command line, a file's name among them, as a message shows it: whatever
// it holds, a line of the message stays one readable line of a bounded length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnok::cli {

// Bytes that are not printable UTF-8 as \xNN, and at most `columns` characters, the rest
// replaced by "…".
inline constexpr std::size_t kShownArgumentColumns = 40;
std::string shown_argument(std::string_view argument, std::size_t columns = kShownArgumentColumns);

// A file's name as an argument is shown, but a longer one as its first and its last half of
// `columns` characters with "…" between: the end of a long path names the file itself.
std::string shown_file_name(std::string_view name, std::size_t columns = kShownArgumentColumns);

}  // namespace varnok::cli
