// The files the companion writes (the exports, compare's page), whole or not at all. The new
// text goes to a new file beside the one it replaces, made before anything is measured; once
// every byte of it is on the disk, it takes the old file's place in one step. A failure at any
// point leaves an existing file as it was and no new file behind, an interruption too.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace varnok::cli {

class OutputFile {
  public:
    explicit OutputFile(std::string utf8_path);
    ~OutputFile();  // removes a new file that did not take the old one's place
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Makes the new file: the folder must exist and take a file, and an existing file of the
    // name must be one that could be written. None on success, else the system's reason.
    std::optional<std::string> prepare();
    // Writes `text` (UTF-8, "\n" line ends; on Windows written with "\r\n") into the new file,
    // flushes it to the disk and puts it in place of the named file; the named file keeps its
    // permissions, and a symbolic link stays a link to the replaced file. Where the name is no
    // file but a device or a pipe ("/dev/stdout"), the text is written to it straight away.
    // None on success, else the system's reason. Prepares first if prepare() was not called.
    std::optional<std::string> finish(std::string_view text);

    const std::string& path() const { return path_; }

    struct Pending;  // the new file, as each system keeps it

  private:
    std::string path_;
    std::unique_ptr<Pending> pending_;
};

// Creates or replaces the file at `utf8_path` with `text`, whole or not at all. None on success,
// else the system's reason.
std::optional<std::string> write_text_file(const std::string& utf8_path, std::string_view text);

}  // namespace varnok::cli
