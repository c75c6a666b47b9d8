// Whole files by their UTF-8 names: the exports and pages written, saved results read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnok::cli {

// Creates or replaces the file at `utf8_path` with `text` (UTF-8, "\n" line ends; on Windows
// written with "\r\n"). None on success, else the system's reason.
std::optional<std::string> write_text_file(const std::string& utf8_path, std::string_view text);

// The file's bytes, at most `limit` + 1 of them (so that a caller can tell a file beyond its
// limit), or the system's reason why it cannot be read.
struct FileBytes {
    std::optional<std::string> bytes;
    std::string failure;
};
FileBytes read_file_bytes(const std::string& utf8_path, std::size_t limit);

// Whether the two names are one file: one file the system finds behind both (through "./",
// "..", symbolic and hard links), or, where a name has no file yet, the same place in the
// same folder once written.
bool same_file(const std::string& utf8_a, const std::string& utf8_b);

}  // namespace varnok::cli
