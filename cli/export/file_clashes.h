// The files one command reads and writes, checked before anything is measured or written: an
// output that is one of the inputs, another output of the same command, or the file the
// standard output goes to, would destroy a saved result or keep only one of two texts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/export/text_file.h"

namespace varnok::cli {

struct NamedFile {
    std::string path;    // UTF-8, as given
    std::string option;  // the option that names an output ("--html"); empty for an input
};

using IdentityOf = std::function<FileIdentity(const std::string&)>;

// The first output that is the same file as an input, an earlier output or the standard output
// (`standard_output`: the file it goes to, where it goes to one), or else the first input that
// is the standard output's file, as the detail of a usage error naming both; none when every
// output is a file of its own. Each name's identity is asked for once.
std::optional<std::string> file_clash(const std::vector<NamedFile>& inputs,
                                      const std::vector<NamedFile>& outputs,
                                      const IdentityOf& identity_of,
                                      const std::optional<FileIdentity>& standard_output);

}  // namespace varnok::cli
