// varnok-cli's completions for bash, zsh, fish and PowerShell, written from the table of its
// declared commands and options (cli/arguments.h), so that what the shells offer is what the
// program takes.
#pragma once

#include <string>
#include <vector>

#include "cli/arguments.h"

namespace varnok::tools {

using cli::CompletedCommand;

// Each script completes the commands, every option of the program and of the command given, the
// words an option's value may be ("--threads all") and file names where a value or an argument
// is a file; `--help` completes the commands. Descriptions are the table's.
std::string bash_completion(const std::vector<CompletedCommand>& table);
std::string zsh_completion(const std::vector<CompletedCommand>& table);
std::string fish_completion(const std::vector<CompletedCommand>& table);
std::string powershell_completion(const std::vector<CompletedCommand>& table);

}  // namespace varnok::tools
