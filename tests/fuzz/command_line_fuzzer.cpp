// The whole command line: any arguments (the input's parts between zero bytes) on a terminal
// of any width (the first part, read as the COLUMNS variable is). Whatever they are, the
// parser answers with options within their ranges, or with a text and its exit code; no
// exception leaves it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/language/version.h"
#include "cli/output/terminal_width.h"
#include "cli/output/text_columns.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace varnok::cli;
using varnok::fuzz::require;

// Wider than any line of the help: a terminal wider still changes nothing.
constexpr std::size_t kWiderThanTheHelp = 4096;
// On a narrower terminal the help still keeps this many columns (help_formatter.cpp's least
// room for a line's text and one column more).
constexpr std::size_t kNarrowestHelp = 21;

void check_lines_within(const std::string& text, std::size_t columns) {
    for (const std::string_view line : varnok::fuzz::parts_between(text, '\n'))
        require(display_width(line) <= columns - 1,
                "every line of the help stays off the terminal's last column", line);
}

void check_finished(const ParsedCommandLine& parsed, std::size_t columns) {
    require(parsed.exit_code == 0 || parsed.exit_code == kExitUsage,
            "the parser ends with 0 or the usage error's code");
    if (parsed.exit_code == 0) {
        require(!parsed.out.empty() && parsed.err.empty(), "help and version go to stdout alone");
        // The version is one short line, whatever the width.
        if (parsed.out != std::string("varnok-cli ") + kVersion + "\n")
            check_lines_within(parsed.out, std::max(columns, kNarrowestHelp));
    } else {
        require(!parsed.err.empty() && parsed.out.empty(), "a usage error goes to stderr alone");
        require(parsed.err.back() == '\n', "a usage error ends its line");
    }
}

void check_options(const Options& options) {
    require(options.runs >= kMinRuns && options.runs <= kMaxRuns, "--runs within its range");
    require(options.warmup >= kMinWarmup && options.warmup <= kMaxWarmup,
            "--warmup within its range");
    require(options.min_time_s >= 0.0 && options.min_time_s <= kMaxMinTimeSeconds,
            "--min-time within its range");
    require(options.threads == kAllProcessors ||
                (options.threads >= 0 && options.threads <= kMaxThreads),
            "--threads within its range");
    const bool compare = options.command == Command::kCompare;
    require(compare != options.files.empty(), "compare, and compare alone, has files");
    require(compare || options.html_file.empty(), "only compare writes a page");
    for (const std::string& file : options.files)
        require(!file.empty(), "no file to compare has an empty name");
    require(std::count(options.files.begin(), options.files.end(), kStandardInput) <= 1,
            "compare reads the standard input once at most");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> parts =
        varnok::fuzz::parts_between(varnok::fuzz::text_of(data, size), '\0');
    const std::string columns_variable(parts.front());
    const std::vector<std::string> arguments(parts.begin() + 1, parts.end());
    const std::size_t columns = columns_or_fallback(0, columns_variable.c_str());
    require(columns > 0, "a terminal has a column");

    const ParsedCommandLine parsed = parse_command_line(arguments, columns);
    if (parsed.finished) {
        check_finished(parsed, columns);
    } else {
        require(parsed.out.empty() && parsed.err.empty(), "options to run with come without text");
        check_options(parsed.options);
    }
    if (columns > kWiderThanTheHelp) {
        const ParsedCommandLine narrower = parse_command_line(arguments, kWiderThanTheHelp);
        require(parsed.out == narrower.out && parsed.err == narrower.err,
                "a terminal wider than the help changes nothing", columns_variable);
    }
    return 0;
}
