// The files one command reads and writes, checked before anything is written: an output that
// is one of the inputs, or another output of the same command, would destroy a saved result or
// keep only one of two exports.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace varnok::cli {

struct NamedFile {
    std::string path;    // UTF-8, as given
    std::string option;  // the option that names an output ("--html"); empty for an input
};

using SameFile = std::function<bool(const std::string&, const std::string&)>;

// The first output that is the same file as an input or as an earlier output, as the Czech
// detail of a usage error naming both; none when every output is a file of its own.
std::optional<std::string> file_clash(const std::vector<NamedFile>& inputs,
                                      const std::vector<NamedFile>& outputs,
                                      const SameFile& same_file);

}  // namespace varnok::cli
