// The command line of varnok-cli, read with CLI11.
#pragma once

#include <string>

namespace varnok::cli {

enum class Command { kReportAndBench, kReport, kBench };

struct Options {
    Command command = Command::kReportAndBench;
    int runs = 10;
    int warmup = 1;
    bool json = false;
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

inline constexpr int kExitFault = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitSumMismatch = 3;

}  // namespace varnok::cli
