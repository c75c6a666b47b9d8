// Writes varnok-cli's completion script for a shell, from the program's own declarations of its
// commands and options, in English; PowerShell's with Windows' line ends:
//
//   varnok_completions bash|zsh|fish|powershell OUTPUT
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "cli/arguments.h"
#include "cli/language/messages.h"
#include "cli/output/line_ends.h"
#include "tools/shell_completions.h"

int main(int argc, char** argv) {
    using namespace varnok;
    const struct {
        const char* shell;
        std::string (*script)(const std::vector<cli::CompletedCommand>&);
    } scripts[] = {{"bash", tools::bash_completion},
                   {"zsh", tools::zsh_completion},
                   {"fish", tools::fish_completion},
                   {"powershell", tools::powershell_completion}};
    for (const auto& [shell, script] : scripts) {
        if (argc != 3 || std::strcmp(argv[1], shell) != 0) continue;
        cli::use_message_language(cli::MessageLanguage::kEnglish);
        std::ofstream out(argv[2], std::ios::binary);
        const std::string text = script(cli::completion_table());
        out << (std::strcmp(shell, "powershell") == 0 ? cli::with_crlf_line_ends(text) : text);
        out.close();
        if (!out) {
            std::cerr << "varnok_completions: cannot write " << argv[2] << "\n";
            return 1;
        }
        return 0;
    }
    std::cerr << "usage: varnok_completions bash|zsh|fish|powershell OUTPUT\n";
    return 2;
}
