// The command line of varnok-cli, read with CLI11.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/argument_checks.h"
#include "cli/measuring/bench_series.h"
#include "cli/output/text_columns.h"

namespace varnok::cli {

enum class Command { kReportAndBench, kReport, kBench, kCompare };

struct Options {
    Command command = Command::kReportAndBench;
    int runs = 10;  // with a time budget: the least number of runs
    int warmup = 1;
    double min_time_s = 0.0;  // 0: no time budget
    int threads = 0;          // 0: one thread only; kAllProcessors: one per processor allowed
    bool json = false;
    bool quiet = false;          // no progress line
    bool raise_priority = true;  // --no-priority leaves the priority alone
    std::string export_json;     // file names (UTF-8); empty: not exported
    std::string export_csv;
    std::string export_markdown;
    std::optional<std::string> label;  // bench --label: what this measurement is called
    std::vector<std::string> files;    // compare: saved results, at least one ("-" stdin)
    // compare: the label given to each file (--label before it), in the files' order; none
    // where the file's own label (or none) counts.
    std::vector<std::optional<std::string>> file_labels;
    std::string html_file;    // compare --html: the page to write, empty for none
    std::string baseline;     // compare --baseline: a file or a label; empty: the fastest
    bool show_files = false;  // compare --show-files: each entry's files in the text
};

// The name of compare's file that is the standard input, as other tools take it; once only.
inline constexpr std::string_view kStandardInput = "-";

inline constexpr int kMinWarmup = 0, kMaxWarmup = 1000;
inline constexpr double kMaxMinTimeSeconds = 3600.0;
inline constexpr int kAllProcessors = -1, kMaxThreads = 1024;

// What reading the command line came to: options to run with, or a text to print and an exit
// code (help and version on stdout with 0; a bad argument on stderr with 2).
struct ParsedCommandLine {
    Options options;
    bool finished = false;  // nothing to run: print and exit
    int exit_code = 0;
    std::string out;  // UTF-8, for stdout
    std::string err;  // UTF-8, for stderr
};

// The arguments as UTF-8, the program's name not included; the help is wrapped to
// `help_columns` (the terminal's width).
ParsedCommandLine parse_command_line(const std::vector<std::string>& arguments,
                                     std::size_t help_columns = kTextColumns);

// Every option as the command line declares it: each of its names, whether it takes a value,
// its command and the example value a message shows where its value is missing.
std::vector<KnownOption> known_options();

// What the shells' completions offer, as the command line declares it: each option's names, what
// it is for, and what its value may be; each command with its own options and whether it takes
// files. The program's own options first, as command "".
enum class ValueKind { kNone, kAnyWord, kFileName };
struct CompletedOption {
    std::vector<std::string> names;  // "--help", "-h"
    std::string description;
    ValueKind value = ValueKind::kNone;
    std::vector<std::string> fixed_words;  // values offered besides any other ("all")
};
struct CompletedCommand {
    std::string name;  // empty for the program's own options
    std::string description;
    std::vector<CompletedOption> options;
    bool takes_files = false;
};
std::vector<CompletedCommand> completion_table();

// The exit codes: 0 done; kExitFault a floating-point fault, a failed write, or (compare) a file
// that cannot be read or is no usable bench result; kExitUsage a bad command line (compare
// without a file among them); kExitSumMismatch a wrong sum.
inline constexpr int kExitFault = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitSumMismatch = 3;

}  // namespace varnok::cli
