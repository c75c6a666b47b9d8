#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/bench_command.h"

namespace varnok::cli {
namespace {

ParsedCommandLine parse(std::vector<const char*> args) {
    args.insert(args.begin(), "varnok-cli");
    return parse_command_line(static_cast<int>(args.size()), args.data());
}

struct GoodCase {
    std::vector<const char*> args;
    Command command;
    int runs;
    int warmup;
    bool json;
};

class GoodCommandLines : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodCommandLines, GiveTheirOptions) {
    const ParsedCommandLine parsed = parse(GetParam().args);
    ASSERT_FALSE(parsed.finished) << parsed.err;
    EXPECT_EQ(parsed.options.command, GetParam().command);
    EXPECT_EQ(parsed.options.runs, GetParam().runs);
    EXPECT_EQ(parsed.options.warmup, GetParam().warmup);
    EXPECT_EQ(parsed.options.json, GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoodCommandLines,
    testing::Values(
        GoodCase{{}, Command::kReportAndBench, 10, 1, false},
        GoodCase{{"report"}, Command::kReport, 10, 1, false},
        GoodCase{{"bench"}, Command::kBench, 10, 1, false},
        GoodCase{{"--json", "bench"}, Command::kBench, 10, 1, true},
        GoodCase{{"bench", "--json"}, Command::kBench, 10, 1, true},
        GoodCase{{"report", "--json"}, Command::kReport, 10, 1, true},
        GoodCase{{"--json"}, Command::kReportAndBench, 10, 1, true},
        GoodCase{{"bench", "--runs", "3", "--warmup", "0"}, Command::kBench, 3, 0, false},
        GoodCase{{"bench", "--runs=10000", "--warmup=1000"}, Command::kBench, 10000, 1000, false},
        GoodCase{{"bench", "--runs", "1", "--json"}, Command::kBench, 1, 1, true}));

struct BadCase {
    std::vector<const char*> args;
    const char* named;  // the argument the message must name
};

class BadCommandLines : public testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLines, OneLineNamingTheArgumentAndPointingToHelpWithCodeTwo) {
    const ParsedCommandLine parsed = parse(GetParam().args);
    EXPECT_TRUE(parsed.finished);
    EXPECT_EQ(parsed.exit_code, kExitUsage);
    EXPECT_TRUE(parsed.out.empty());
    EXPECT_NE(parsed.err.find(GetParam().named), std::string::npos) << parsed.err;
    EXPECT_NE(parsed.err.find("--help"), std::string::npos) << parsed.err;
    // One line, ended.
    EXPECT_EQ(std::count(parsed.err.begin(), parsed.err.end(), '\n'), 1) << parsed.err;
    EXPECT_EQ(parsed.err.back(), '\n');
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLines,
    testing::Values(
        BadCase{{"frobnicate"}, "frobnicate"}, BadCase{{"bench", "--fast"}, "--fast"},
        BadCase{{"--runs", "3"}, "--runs"},  // an option of bench, not of the program
        BadCase{{"bench", "--runs"}, "--runs"}, BadCase{{"bench", "--runs", "abc"}, "abc"},
        BadCase{{"bench", "--runs", "2.5"}, "2.5"}, BadCase{{"bench", "--runs", "0"}, "--runs"},
        BadCase{{"bench", "--runs", "10001"}, "10001"},
        BadCase{{"bench", "--runs", "99999999999999999999"}, "--runs"},
        BadCase{{"bench", "--warmup", "-1"}, "--warmup"},
        BadCase{{"bench", "--warmup", "1001"}, "1001"}, BadCase{{"report", "bench"}, "bench"}));

TEST(CommandLine, HelpAndVersionGoToStdoutWithCodeZero) {
    const ParsedCommandLine version = parse({"--version"});
    EXPECT_TRUE(version.finished);
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.out, "varnok-cli 1.2.0\n");
    EXPECT_TRUE(version.err.empty());

    const ParsedCommandLine help = parse({"--help"});
    EXPECT_TRUE(help.finished);
    EXPECT_EQ(help.exit_code, 0);
    for (const char* word : {"report", "bench", "--json", "--version"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;

    const ParsedCommandLine bench_help = parse({"bench", "--help"});
    EXPECT_NE(bench_help.out.find("--warmup"), std::string::npos) << bench_help.out;
}

// The column, in characters, where the description of the option line starting with `name`
// begins: after the name and its value and at least two spaces (what help2man goes by, too).
std::size_t description_column(const std::string& help, const std::string& name) {
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  " + name, 0) != 0) continue;
        const std::size_t gap = line.find("  ", 2);
        if (gap == std::string::npos) return 0;
        return display_width(line.substr(0, line.find_first_not_of(' ', gap)));
    }
    return 0;
}

// The value names are Czech, whose letters take two bytes in UTF-8; the descriptions still line
// up with that of the ASCII-only help option.
TEST(CommandLine, HelpDescriptionsStartInOneColumnOfCharacters) {
    const std::string help = parse({"bench", "--help"}).out;
    const std::size_t column = description_column(help, "-h,--help");
    ASSERT_GT(column, 0u) << help;
    EXPECT_EQ(description_column(help, "--runs ČÍSLO"), column) << help;
    EXPECT_EQ(description_column(help, "--warmup ČÍSLO"), column) << help;
}

}  // namespace
}  // namespace varnok::cli
