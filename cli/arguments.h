// The command line of varnok-cli, read with CLI11.
#pragma once

#include <string>
#include <vector>

namespace varnok::cli {

enum class Command { kReportAndBench, kReport, kBench, kCompare };

struct Options {
    Command command = Command::kReportAndBench;
    int runs = 10;
    int warmup = 1;
    bool json = false;
    std::vector<std::string> files;  // compare: saved results, at least one
    std::string html_file;           // compare --html: the page to write, empty for none
};

inline constexpr int kMinRuns = 1, kMaxRuns = 10000;
inline constexpr int kMinWarmup = 0, kMaxWarmup = 1000;

// What reading the command line came to: options to run with, or a text to print and an exit
// code (help and version on stdout with 0; a bad argument on stderr with 2).
struct ParsedCommandLine {
    Options options;
    bool finished = false;  // nothing to run: print and exit
    int exit_code = 0;
    std::string out;  // UTF-8, for stdout
    std::string err;  // UTF-8, for stderr
};

ParsedCommandLine parse_command_line(int argc, const char* const* argv);

// The exit codes: 0 done; kExitFault a floating-point fault, a failed write, or (compare) a file
// that cannot be read or is no usable bench result; kExitUsage a bad command line (compare
// without a file among them); kExitSumMismatch a wrong sum.
inline constexpr int kExitFault = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitSumMismatch = 3;

}  // namespace varnok::cli
