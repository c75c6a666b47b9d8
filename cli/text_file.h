// Writing a whole text file, as the exports need it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnok::cli {

// Creates or replaces the file at `utf8_path` with `text` (UTF-8, "\n" line ends; on Windows
// written with "\r\n"). None on success, else the system's reason.
std::optional<std::string> write_text_file(const std::string& utf8_path, std::string_view text);

}  // namespace varnok::cli
