// Files by their UTF-8 names: saved results read, and which names are one file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace varnok::cli {

// The file's bytes, at most `limit` + 1 of them (so that a caller can tell a file beyond its
// limit), or the reason why it cannot be read: the system's, or that the name is a folder, a
// device or a pipe rather than a file (a pipe with nobody writing to it would never end).
struct FileBytes {
    std::optional<std::string> bytes;
    std::string failure;
};
FileBytes read_file_bytes(const std::string& utf8_path, std::size_t limit);

// The same of the standard input, whatever it is (a pipe, a file, a terminal until its end):
// asked for by name, it is read to its end as other tools read it.
FileBytes read_standard_input_bytes(std::size_t limit);

// What tells one file from another: the file the system finds behind a name (through "./",
// "..", symbolic and hard links), or, where a name has no file yet, its place in its folder
// once written. Equal for two names of one file; each name asks the system once.
struct FileIdentity {
    std::string key;
    auto operator<=>(const FileIdentity&) const = default;
};
FileIdentity file_identity(const std::string& utf8_path);

// The file behind the standard output where it is a file on a disk (`> out.html`); none for a
// terminal, a pipe or a device, which no output or input can be overwritten through.
std::optional<FileIdentity> standard_output_identity();

}  // namespace varnok::cli
