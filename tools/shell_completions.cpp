#include "tools/shell_completions.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace varnok::tools {

namespace {

using cli::CompletedOption;
using cli::ValueKind;

// A name or a word goes into the scripts as it is, unquoted: only letters, digits and "-".
const std::string& plain(const std::string& word) {
    const bool is_plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-';
    });
    if (!is_plain) throw std::invalid_argument("not a plain word for a completion: " + word);
    return word;
}

std::string joined(const std::vector<std::string>& words, std::string_view between = " ") {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += between;
        text += plain(word);
    }
    return text;
}

// `text` in single quotes, each quote in it written as `quote`: "'\''" for a POSIX shell.
std::string single_quoted(std::string_view text, std::string_view quote) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += quote;
        else if (c == '\n')
            quoted += ' ';
        else
            quoted += c;
    }
    return quoted + "'";
}

const CompletedCommand& program_of(const std::vector<CompletedCommand>& table) {
    if (table.empty() || !table.front().name.empty())
        throw std::invalid_argument("the table does not begin with the program's own options");
    return table.front();
}

std::vector<CompletedCommand> commands_of(const std::vector<CompletedCommand>& table) {
    program_of(table);
    return {table.begin() + 1, table.end()};
}

std::vector<std::string> command_names(const std::vector<CompletedCommand>& table) {
    std::vector<std::string> names;
    for (const CompletedCommand& command : commands_of(table)) names.push_back(command.name);
    return names;
}

bool declares(const CompletedCommand& command, const std::string& name) {
    return std::any_of(
        command.options.begin(), command.options.end(), [&name](const CompletedOption& option) {
            return std::find(option.names.begin(), option.names.end(), name) != option.names.end();
        });
}

// The options given after `command`: its own, then those of the program (which it takes after
// the command too) that it does not declare itself. The program alone: its own.
std::vector<CompletedOption> offered_options(const std::vector<CompletedCommand>& table,
                                             const CompletedCommand& command) {
    const CompletedCommand& program = program_of(table);
    std::vector<CompletedOption> offered = command.options;
    if (&command == &program) return offered;
    for (const CompletedOption& option : program.options) {
        if (std::none_of(option.names.begin(), option.names.end(),
                         [&command](const std::string& name) { return declares(command, name); }))
            offered.push_back(option);
    }
    return offered;
}

std::vector<std::string> names_of(const std::vector<CompletedOption>& options) {
    std::vector<std::string> names;
    for (const CompletedOption& option : options)
        names.insert(names.end(), option.names.begin(), option.names.end());
    return names;
}

// What a word after `command` may be, where it is no option's value: its options' names, and
// after the program's name alone the commands too.
std::vector<std::string> offered_words(const std::vector<CompletedCommand>& table,
                                       const CompletedCommand& command) {
    std::vector<std::string> words = names_of(offered_options(table, command));
    if (command.name.empty()) {
        const std::vector<std::string> names = command_names(table);
        words.insert(words.end(), names.begin(), names.end());
    }
    return words;
}

// The program's help option: after it, a command's name asks for that command's help.
std::vector<std::string> help_names(const std::vector<CompletedCommand>& table) {
    for (const CompletedOption& option : program_of(table).options)
        if (std::find(option.names.begin(), option.names.end(), "--help") != option.names.end())
            return option.names;
    return {};
}

const char* const kMadeFrom = "made from varnok-cli's command line as it declares it";

}  // namespace

std::string bash_completion(const std::vector<CompletedCommand>& table) {
    std::string script = "# bash completion for varnok-cli, " + std::string(kMadeFrom) + ".\n";
    script +=
        "_varnok_cli() {\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev= command= files= i\n"
        "    (( COMP_CWORD > 0 )) && prev=${COMP_WORDS[COMP_CWORD-1]}\n"
        "    for (( i = 1; i < COMP_CWORD; i++ )); do\n"
        "        case ${COMP_WORDS[i]} in\n"
        "            --) [[ -n $command ]] && files=after-mark ;;\n"
        "            " +
        joined(command_names(table), "|") +
        ") [[ -z $command ]] && command=${COMP_WORDS[i]} ;;\n"
        "        esac\n"
        "    done\n"
        "    if [[ $files == after-mark ]]; then\n"
        "        compopt -o filenames 2>/dev/null\n"
        "        mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
        "        return\n"
        "    fi\n"
        "    case \"$command $prev\" in\n";
    const std::vector<std::string> help = help_names(table);
    if (!help.empty()) {
        std::string arms;
        for (const std::string& name : help) arms += (arms.empty() ? "\" " : "|\" ") + name + "\"";
        script += "        " + arms + ")\n            mapfile -t COMPREPLY < <(compgen -W '" +
                  joined(command_names(table)) + "' -- \"$cur\")\n            return ;;\n";
    }
    for (const CompletedCommand& command : table) {
        for (const CompletedOption& option : offered_options(table, command)) {
            if (option.value == ValueKind::kNone) continue;
            std::string arms;
            for (const std::string& name : option.names)
                arms += (arms.empty() ? "\"" : "|\"") + command.name + " " + plain(name) + "\"";
            script += "        " + arms + ")\n";
            if (option.value == ValueKind::kFileName)
                script +=
                    "            compopt -o filenames 2>/dev/null\n"
                    "            mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n";
            else
                script += "            mapfile -t COMPREPLY < <(compgen -W '" +
                          joined(option.fixed_words) + "' -- \"$cur\")\n";
            script += "            return ;;\n";
        }
    }
    script +=
        "    esac\n"
        "    local words\n"
        "    case $command in\n";
    for (const CompletedCommand& command : table) {
        const std::vector<std::string> words = offered_words(table, command);
        script += "        " + (command.name.empty() ? "''" : plain(command.name)) + ")\n";
        if (command.takes_files)
            script +=
                "            if [[ $cur != -* ]]; then\n"
                "                compopt -o filenames 2>/dev/null\n"
                "                mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
                "                return\n"
                "            fi\n";
        script += "            words='" + joined(words) + "' ;;\n";
    }
    script +=
        "    esac\n"
        "    mapfile -t COMPREPLY < <(compgen -W \"$words\" -- \"$cur\")\n"
        "}\n"
        "complete -F _varnok_cli varnok-cli\n";
    return script;
}

std::string fish_completion(const std::vector<CompletedCommand>& table) {
    const auto quoted = [](std::string_view text) { return single_quoted(text, "\\'"); };
    std::string script = "# fish completion for varnok-cli, " + std::string(kMadeFrom) + ".\n";
    script += "complete -c varnok-cli -f\n";
    for (const CompletedCommand& command : commands_of(table))
        script += "complete -c varnok-cli -n '__fish_use_subcommand' -a " + plain(command.name) +
                  " -d " + quoted(command.description) + "\n";
    for (const CompletedCommand& command : table) {
        const std::string condition =
            command.name.empty() ? ""
                                 : " -n '__fish_seen_subcommand_from " + plain(command.name) + "'";
        if (command.takes_files) script += "complete -c varnok-cli" + condition + " -F\n";
        for (const CompletedOption& option : command.options) {
            script += "complete -c varnok-cli" + condition;
            for (const std::string& name : option.names)
                script += (name.starts_with("--") ? " -l " + plain(name).substr(2)
                                                  : " -s " + plain(name).substr(1));
            if (option.value == ValueKind::kFileName) script += " -r -F";
            if (option.value == ValueKind::kAnyWord) script += " -x";
            if (!option.fixed_words.empty()) script += " -a " + quoted(joined(option.fixed_words));
            script += " -d " + quoted(option.description) + "\n";
        }
    }
    return script;
}

std::string zsh_completion(const std::vector<CompletedCommand>& table) {
    // An option as _arguments takes it: the description in brackets, its own brackets and colons
    // escaped.
    const auto described_option = [](const CompletedOption& option) {
        std::string description;
        for (const char c : option.description) {
            if (c == '[' || c == ']' || c == ':' || c == '\\') description += '\\';
            description += c == '\n' ? ' ' : c;
        }
        std::string value;
        if (option.value == ValueKind::kFileName) value = ":file:_files";
        if (option.value == ValueKind::kAnyWord)
            value =
                ":value:" + (option.fixed_words.empty() ? std::string(" ")
                                                        : "(" + joined(option.fixed_words) + ")");
        std::string forms;
        for (const std::string& name : option.names)
            forms += " " + single_quoted(plain(name) + "[" + description + "]" + value, "'\\''");
        return forms;
    };
    const auto described = [](const CompletedCommand& command) {
        return single_quoted(plain(command.name) + ":" + command.description, "'\\''");
    };
    std::string script =
        "#compdef varnok-cli\n# zsh completion for varnok-cli, " + std::string(kMadeFrom) + ".\n";
    script +=
        "_varnok-cli() {\n"
        "    local curcontext=$curcontext state line\n"
        "    local -a commands\n"
        "    commands=(";
    for (const CompletedCommand& command : commands_of(table)) script += " " + described(command);
    script += " )\n    _arguments -C";
    for (const CompletedOption& option : program_of(table).options)
        script += described_option(option);
    script +=
        " '1: :->command' '*:: :->argument' && return\n"
        "    case $state in\n"
        "        command)\n"
        "            _describe -t commands command commands ;;\n"
        "        argument)\n"
        "            case $line[1] in\n";
    for (const CompletedCommand& command : commands_of(table)) {
        script += "                " + plain(command.name) + ")\n                    _arguments";
        for (const CompletedOption& option : offered_options(table, command))
            script += described_option(option);
        if (command.takes_files) script += " '*:file:_files'";
        script += " ;;\n";
    }
    script +=
        "            esac ;;\n"
        "    esac\n"
        "}\n"
        "_varnok-cli \"$@\"\n";
    return script;
}

std::string powershell_completion(const std::vector<CompletedCommand>& table) {
    const auto quoted = [](std::string_view text) { return single_quoted(text, "''"); };
    const auto listed = [&quoted](const std::vector<std::string>& words) {
        std::string list = "@(";
        for (const std::string& word : words)
            list += (list.size() > 2 ? ", " : "") + quoted(plain(word));
        return list + ")";
    };
    std::string script =
        "# PowerShell argument completer for varnok-cli, " + std::string(kMadeFrom) +
        ".\n# Load it in a session, or from your $PROFILE: . .\\varnok-cli-completion.ps1\n";
    script +=
        "Register-ArgumentCompleter -Native -CommandName 'varnok-cli', 'varnok-cli.exe' "
        "-ScriptBlock {\n"
        "    param($wordToComplete, $commandAst, $cursorPosition)\n"
        "    $before = @($commandAst.CommandElements | Where-Object {\n"
        "        $_.Extent.EndOffset -lt $cursorPosition } | ForEach-Object { $_.ToString() "
        "})\n"
        "    $previous = if ($before.Count -gt 1) { $before[-1] } else { '' }\n"
        "    $commands = " +
        listed(command_names(table)) +
        "\n"
        "    $command = ''\n"
        "    $afterMark = $false\n"
        "    foreach ($word in ($before | Select-Object -Skip 1)) {\n"
        "        if ($word -eq '--' -and $command) { $afterMark = $true }\n"
        "        elseif (-not $command -and $commands -contains $word) { $command = $word }\n"
        "    }\n"
        "    # Nothing offered: PowerShell completes file names itself.\n"
        "    if ($afterMark) { return }\n"
        "    $words = $null\n"
        "    switch -CaseSensitive (\"$command $previous\") {\n";
    for (const std::string& name : help_names(table))
        script += "        " + quoted(" " + name) + " { $words = $commands }\n";
    for (const CompletedCommand& command : table) {
        for (const CompletedOption& option : offered_options(table, command)) {
            if (option.value == ValueKind::kNone) continue;
            for (const std::string& name : option.names) {
                script += "        " + quoted(command.name + " " + plain(name)) + " { ";
                script += option.value == ValueKind::kFileName
                              ? "return"
                              : "$words = " + listed(option.fixed_words);
                script += " }\n";
            }
        }
    }
    script +=
        "    }\n"
        "    if ($null -eq $words) {\n"
        "        switch -CaseSensitive ($command) {\n";
    for (const CompletedCommand& command : table) {
        const std::vector<std::string> words = offered_words(table, command);
        script += "            " + quoted(command.name) + " {";
        if (command.takes_files) script += " if (-not $wordToComplete.StartsWith('-')) { return };";
        script += " $words = " + listed(words) + " }\n";
    }
    script +=
        "        }\n"
        "    }\n"
        "    $words | Where-Object { $_.StartsWith($wordToComplete) } | ForEach-Object {\n"
        "        [System.Management.Automation.CompletionResult]::new($_, $_, "
        "'ParameterValue', $_)\n"
        "    }\n"
        "}\n";
    return script;
}

}  // namespace varnok::tools
