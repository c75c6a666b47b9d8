#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/bench_command.h"
#include "cli/language/version.h"
#include "cli/output/terminal_width.h"
#include "cli/output/text_columns.h"

namespace varnok::cli {
namespace {

// Leaves the help width at the default of parse_command_line; tests that care about the width call
// that function themselves with a second argument.
ParsedCommandLine parse(const std::vector<std::string>& args) {
    return parse_command_line(args);
}

// A row states all four options even where its arguments leave them alone, so the table also pins
// the defaults: 10 timed runs, 1 warm-up run and no JSON.
struct GoodCase {
    std::vector<std::string> args;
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

// No command at all selects kReportAndBench, and --json may stand on either side of the command.
// The row with 10000 and 1000 holds the upper limits: their neighbours 10001 and 1001 are refused
// in the table of bad cases.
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
        GoodCase{{"bench", "--runs", "1", "--json"}, Command::kBench, 1, 1, true},
        // Blanks around a number and a plus sign, as quoting and habit leave them.
        GoodCase{{"bench", "--runs", " 3 ", "--warmup", "+2"}, Command::kBench, 3, 2, false},
        GoodCase{{"bench", "--runs=007"}, Command::kBench, 7, 1, false}));

// The checks before parsing know the options from the command line's declarations: a value
// option without an example would leave its message with a gap, a flag with one would offer a
// value it refuses.
TEST(CommandLine, EveryOptionThatTakesAValueHasAnExampleAndNoFlagHasOne) {
    const std::vector<KnownOption> options = known_options();
    ASSERT_FALSE(options.empty());
    // Only the first character of the example is read, so an option without one needs an empty
    // string there, not a null pointer.
    for (const KnownOption& option : options)
        EXPECT_EQ(option.takes_value, *option.example != '\0') << option.name;
}

TEST(CommandLine, TheBenchOptionsBeyondTheCounts) {
    const ParsedCommandLine parsed =
        parse({"--quiet", "bench", "--no-priority", "--min-time", "2,5", "--export-json", "a.json",
               "--export-csv=b.csv", "--export-markdown", "c č.md"});
    ASSERT_FALSE(parsed.finished) << parsed.err;
    const Options& o = parsed.options;
    EXPECT_TRUE(o.quiet);
    // --no-priority is a negative flag stored as a positive option: giving it makes raise_priority
    // false, while the default checked below is true.
    EXPECT_FALSE(o.raise_priority);
    EXPECT_DOUBLE_EQ(o.min_time_s, 2.5);
    EXPECT_EQ(o.export_json, "a.json");
    EXPECT_EQ(o.export_csv, "b.csv");
    EXPECT_EQ(o.export_markdown, "c č.md");

    const Options defaults = parse({"bench"}).options;
    EXPECT_FALSE(defaults.quiet);
    EXPECT_TRUE(defaults.raise_priority);
    EXPECT_EQ(defaults.min_time_s, 0.0);
    EXPECT_TRUE(defaults.export_json.empty());
    EXPECT_DOUBLE_EQ(parse({"bench", "--min-time", "0.25"}).options.min_time_s, 0.25);
}

struct BadCase {
    std::vector<std::string> args;
    std::string named;  // the argument the message must name
};

class BadCommandLines : public testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLines, OneLineNamingTheArgumentAndPointingToHelpWithCodeTwo) {
    const ParsedCommandLine parsed = parse(GetParam().args);
    // Finished alone does not mean an error, since help and version finish too. The exit code and
    // the empty out are what set a refused command line apart.
    EXPECT_TRUE(parsed.finished);
    EXPECT_EQ(parsed.exit_code, kExitUsage);
    EXPECT_TRUE(parsed.out.empty());
    EXPECT_NE(parsed.err.find(GetParam().named), std::string::npos) << parsed.err;
    EXPECT_NE(parsed.err.find("--help"), std::string::npos) << parsed.err;
    // One line, ended.
    EXPECT_EQ(std::count(parsed.err.begin(), parsed.err.end(), '\n'), 1) << parsed.err;
    // With the count of one above, this puts the only line break at the very end, so the message
    // cannot run on into a second line.
    EXPECT_EQ(parsed.err.back(), '\n');
    // The limit is in bytes. The row with 100000 letters x puts it to the test: the message quotes
    // 40 of them and an ellipsis.
    EXPECT_LT(parsed.err.size(), 400u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLines,
    testing::Values(
        BadCase{{"frobnicate"}, "frobnicate"}, BadCase{{"bench", "--fast"}, "--fast"},
        BadCase{{"--runs", "3"}, "--runs"},  // an option of bench, not of the program
        BadCase{{"bench", "--runs"}, "--runs potřebuje hodnotu, například --runs 10"},
        BadCase{{"bench", "--export-csv"}, "například --export-csv vysledek.csv"},
        BadCase{{"bench", "--runs", "abc"}, "abc"}, BadCase{{"bench", "--runs", "2.5"}, "2.5"},
        BadCase{{"bench", "--runs", "0"}, "--runs"}, BadCase{{"bench", "--runs", "10001"}, "10001"},
        BadCase{{"bench", "--runs", "99999999999999999999"}, "--runs"},
        BadCase{{"bench", "--warmup", "-1"}, "--warmup"},
        BadCase{{"bench", "--warmup", "1001"}, "1001"}, BadCase{{"report", "bench"}, "bench"},
        BadCase{{"bench", "--runs", "3", "--runs", "4"}, "--runs je zadána víckrát"},
        BadCase{{"--json", "bench", "--json"}, "--json je zadána víckrát"},
        BadCase{{"--warmup", "2", "bench"}, "--warmup patří k příkazu bench: varnok-cli bench"},
        BadCase{{"report", "--min-time", "2"}, "--min-time patří k příkazu bench"},
        BadCase{{"bench", "", "--runs", "3"}, "prázdný argument (2. v pořadí)"},
        BadCase{{"bench", "--runs", "3 x"}, "„3 x“ není celé číslo"},
        BadCase{{"bench", "--min-time", "0"}, "--min-time"},
        BadCase{{"bench", "--min-time", "1.2.3"}, "„1.2.3“ není počet sekund"},
        BadCase{{"bench", "--min-time", "3601"}, "3601"},
        BadCase{{"bench", "--fast", "--slow", "x"}, "neznámá volba „--fast“, a 2 další"},
        BadCase{{"a", "b", "c", "d", "e", "f"},
                "„a“ (příkazy jsou report, bench a compare), a 5 dalších"},
        // Bytes that are not text come out escaped, never raw.
        BadCase{{"bench", "--runs", "\x1b[2J\xff"}, "„\\x1b[2J\\xff“"},
        // A right-to-left override would reorder the line; an overlong "/" is no character.
        BadCase{{"bench", "--runs", "a\u202Eb\xC0\xAF"}, "„a\\xe2\\x80\\xaeb\\xc0\\xaf“"},
        BadCase{{std::string(100000, 'x')}, "„" + std::string(40, 'x') + "…“"},
        BadCase{{"compare"}, "compare potřebuje aspoň jeden soubor"},
        BadCase{{"--json", "compare"}, "compare potřebuje"},
        BadCase{{"compare", "a.json", "--html"}, "--html"},
        BadCase{{"compare", "a.json", "--html", ""}, "--html: prázdný název souboru"},
        BadCase{{"compare", "a.json", "--runs", "3"}, "--runs patří k příkazu bench"},
        BadCase{{"bench", "--html", "a.html"}, "--html patří k příkazu compare"},
        // An empty file name names no file, whichever option it is given to and however.
        BadCase{{"bench", "--export-json", ""}, "--export-json: prázdný název souboru"},
        BadCase{{"bench", "--export-csv", ""}, "--export-csv: prázdný název souboru"},
        BadCase{{"bench", "--export-markdown", ""}, "--export-markdown: prázdný název souboru"},
        BadCase{{"bench", "--export-json=", "--runs", "1"}, "--export-json má prázdnou hodnotu"},
        BadCase{{"compare", "a.json", "--html="}, "--html má prázdnou hodnotu"},
        // A flag takes no value; one command at a time; after "--" only compare's files.
        BadCase{{"bench", "--no-priority=banana"},
                "--no-priority nemá hodnotu: „--no-priority=banana“"},
        BadCase{{"--json=1", "report"}, "--json nemá hodnotu"},
        BadCase{{"bench", "report"}, "jen jeden příkaz: „bench“ i „report“"},
        BadCase{{"bench", "--", "--runs", "3"},
                "po „--“ mohou být jen soubory příkazu compare: „--runs“"},
        BadCase{{"compare", "--"}, "compare potřebuje aspoň jeden soubor"},
        // An empty name names no file, after "--" too.
        BadCase{{"compare", "--", ""}, "prázdný argument (3. v pořadí)"},
        BadCase{{"compare", "a.json", "--", "b.json", ""}, "prázdný argument (5. v pořadí)"},
        BadCase{{"--help", "compare", "--", "a.json", ""}, "prázdný argument (5. v pořadí)"},
        // A label names a setting: not blank, within its length, once to a bench, and in
        // compare before the files it names.
        BadCase{{"bench", "--label", " \u00a0\t"}, "je prázdné nebo nic neukazuje"},
        BadCase{{"bench", "--label", std::string(65, 'x')}, "je delší než 64 znaků"},
        BadCase{{"bench", "--label", "a\x1b[2Jb"}, "„a\\x1b[2Jb“ nelze použít: obsahuje řídicí"},
        BadCase{{"bench", "--label=", "--runs", "1"}, "--label má prázdnou hodnotu"},
        BadCase{{"bench", "--label", "a", "--label", "b"}, "--label je zadána víckrát"},
        BadCase{{"compare", "--label", "\u200b", "a.json"}, "nic neukazuje"},
        BadCase{{"compare", "a.json", "--label", "x"}, "označení „x“ nepatří žádnému souboru"},
        BadCase{{"compare", "--label", "x", "--label", "y", "a.json"},
                "označení „x“ nepatří žádnému souboru"},
        BadCase{{"compare", "--label"}, "--label potřebuje hodnotu"},
        // Help of a command that is not there, a version with more after it, the standard
        // input read twice: refused, not answered with something else.
        BadCase{{"--help", "nope"}, "neznámý příkaz „nope“"},
        BadCase{{"nope", "--help"}, "neznámý příkaz „nope“"},
        BadCase{{"-h", "bench", "nope"}, "„nope“"},
        BadCase{{"--version", "extra"}, "za volbou --version nesmí nic být: „extra“"},
        BadCase{{"--version", "--json"}, "„--json“"},
        BadCase{{"compare", "-", "a.json", "-"}, "standardní vstup („-“) lze číst jen jednou"},
        BadCase{{"compare", "-", "--", "-"}, "standardní vstup („-“) lze číst jen jednou"}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::to_string(info.index); });

// "-" is a file of compare like any other, once; after "--" a "--version" is a file's name.
TEST(CommandLine, CompareTakesTheStandardInputAndAnyNameAfterTheMark) {
    EXPECT_EQ(parse({"compare", "-", "a.json"}).options.files,
              (std::vector<std::string>{"-", "a.json"}));
    const ParsedCommandLine marked = parse({"compare", "a.json", "--", "--version", "-"});
    ASSERT_FALSE(marked.finished) << marked.err;
    EXPECT_EQ(marked.options.files, (std::vector<std::string>{"a.json", "--version", "-"}));
}

// A label of 64 characters, wide ones counted as one each, is whole in the options.
TEST(CommandLine, BenchTakesOneLabelOfUpToSixtyFourCharacters) {
    EXPECT_EQ(parse({"bench"}).options.label, std::nullopt);
    EXPECT_EQ(parse({"bench", "--label", "turbo off"}).options.label, "turbo off");
    std::string longest;
    for (int i = 0; i < 64; ++i) longest += "ž";
    EXPECT_EQ(parse({"bench", "--label=" + longest}).options.label, longest);
    EXPECT_EQ(parse({"--json", "bench", "--label", "x"}).options.label, "x");
}

struct FileLabelsCase {
    std::vector<std::string> args;
    std::vector<std::string> files;
    std::vector<std::optional<std::string>> labels;
};

// Each --label names the files after it up to the next one; files before the first keep their
// own; the files after "--" take the last.
TEST(CommandLine, CompareGivesEachFileTheLabelBeforeIt) {
    const std::optional<std::string> none;
    const FileLabelsCase cases[] = {
        {{"compare", "a.json", "b.json"}, {"a.json", "b.json"}, {none, none}},
        {{"compare", "--label", "turbo off", "a.json", "b.json", "--label", "turbo on", "c.json"},
         {"a.json", "b.json", "c.json"},
         {"turbo off", "turbo off", "turbo on"}},
        {{"compare", "a.json", "--label=x", "b.json", "--html", "p.html", "c.json"},
         {"a.json", "b.json", "c.json"},
         {none, "x", "x"}},
        {{"compare", "--label", "x", "a.json", "--label", "y", "--", "-b.json", "--label"},
         {"a.json", "-b.json", "--label"},
         {"x", "y", "y"}},
        {{"--json", "compare", "--label", "x", "--", "a.json"}, {"a.json"}, {"x"}},
    };
    for (const FileLabelsCase& c : cases) {
        const ParsedCommandLine parsed = parse(c.args);
        ASSERT_FALSE(parsed.finished) << parsed.err;
        EXPECT_EQ(parsed.options.files, c.files) << c.args.size();
        EXPECT_EQ(parsed.options.file_labels, c.labels) << c.args.size();
    }
}

TEST(CommandLine, NoEnglishFromTheParser) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"bench", "--runs"}, {"bench", "--runs=x"}, {"zzz"}, {"bench", "--export-csv"}}) {
        const ParsedCommandLine parsed = parse(args);
        EXPECT_EQ(parsed.exit_code, kExitUsage) << args.front();
        // Fragments of English sentences about a wrong command line; finding one would mean that a
        // message reached the user without being put into Czech.
        for (const char* english : {"required", "missing", "Expected", " not ", "The following",
                                    "Could not", "argument was"})
            EXPECT_EQ(parsed.err.find(english), std::string::npos) << english << ": " << parsed.err;
    }
}

TEST(CommandLine, CompareTakesItsFilesInOrderAndThePage) {
    const ParsedCommandLine plain = parse({"compare", "a.json"});
    ASSERT_FALSE(plain.finished) << plain.err;
    EXPECT_EQ(plain.options.command, Command::kCompare);
    EXPECT_EQ(plain.options.files, std::vector<std::string>{"a.json"});
    EXPECT_EQ(plain.options.html_file, "");
    EXPECT_FALSE(plain.options.json);

    // --html and its value may stand before or after the files, and --json before the command or
    // between two files, but the files keep the order they were typed in.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"compare", "a.json", "b c.json", "--html", "page.html"},
          std::vector<std::string>{"compare", "--html=page.html", "a.json", "b c.json"},
          std::vector<std::string>{"--json", "compare", "--html", "page.html", "a.json",
                                   "b c.json"},
          std::vector<std::string>{"compare", "a.json", "--json", "b c.json", "--html",
                                   "page.html"}}) {
        const ParsedCommandLine parsed = parse(args);
        ASSERT_FALSE(parsed.finished) << parsed.err;
        EXPECT_EQ(parsed.options.command, Command::kCompare);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments; the comparison with a single file above needs none.
        EXPECT_EQ(parsed.options.files, (std::vector<std::string>{"a.json", "b c.json"}));
        EXPECT_EQ(parsed.options.html_file, "page.html");
    }
    EXPECT_TRUE(parse({"compare", "a.json", "--json"}).options.json);
}

TEST(CommandLine, AfterTheMarkEveryArgumentIsAFileOfCompare) {
    // After "--" a leading hyphen no longer makes an option: -b.json is taken as a file and so is
    // --html, which is why html_file stays empty.
    const ParsedCommandLine parsed = parse({"compare", "a.json", "--", "-b.json", "--html"});
    ASSERT_FALSE(parsed.finished) << parsed.err;
    EXPECT_EQ(parsed.options.files, (std::vector<std::string>{"a.json", "-b.json", "--html"}));
    EXPECT_EQ(parsed.options.html_file, "");
    // "report" after compare is a file's name.
    EXPECT_EQ(parse({"compare", "report"}).options.files, std::vector<std::string>{"report"});
}

TEST(CommandLine, HelpAndVersionGoToStdoutWithCodeZero) {
    const ParsedCommandLine version = parse({"--version"});
    EXPECT_TRUE(version.finished);
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.out, std::string("varnok-cli ") + kVersion + "\n");
    EXPECT_TRUE(version.err.empty());

    const ParsedCommandLine help = parse({"--help"});
    EXPECT_TRUE(help.finished);
    EXPECT_EQ(help.exit_code, 0);
    for (const char* word : {"report", "bench", "compare", "--json", "--version"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;

    const ParsedCommandLine bench_help = parse({"bench", "--help"});
    EXPECT_NE(bench_help.out.find("--warmup"), std::string::npos) << bench_help.out;

    const ParsedCommandLine compare_help = parse({"compare", "--help"});
    EXPECT_EQ(compare_help.exit_code, 0);
    for (const char* word : {"--html", "SOUBOR"})
        EXPECT_NE(compare_help.out.find(word), std::string::npos) << compare_help.out;
}

// The column, in characters, where the description of the option line starting with `name`
// begins: after the name and its value and at least two spaces (what help2man goes by, too).
std::size_t description_column(const std::string& help, const std::string& name) {
    // The result is 0 both when no line starts with the name and when that line has no
    // description, so a caller must rule out 0 before comparing two results.
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test; a name mentioned later in a line is not taken for its option line.
        if (line.rfind("  " + name, 0) != 0) continue;
        // The search starts past the two spaces of indentation, which would match at once. The
        // single space between a name and its value does not count as a gap, so "--runs ČÍSLO" is
        // passed over whole.
        const std::size_t gap = line.find("  ", 2);
        if (gap == std::string::npos) return 0;
        // The part before the description is cut by bytes but measured in characters. A line "
        // -h,--help   Text" has its gap at 11 and its text at 14, which gives 14. In "ČÍSLO" two
        // letters take two bytes each, so a byte index would come out 2 too high.
        return display_width(line.substr(0, line.find_first_not_of(' ', gap)));
    }
    return 0;
}

// A terminal said to be wider than any (COLUMNS=6148914691236517206 on a 64-bit system) is laid
// out as the widest one: the names' column stays where it is.
TEST(CommandLine, HelpOfAnyTerminalWidthKeepsItsColumns) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"}, {"bench", "--help"}}) {
        const std::string widest = parse_command_line(args, kWidestTerminal).out;
        // Three times the first wraps round to 2.
        for (const std::size_t columns : {SIZE_MAX / 3 + 1, SIZE_MAX}) {
            const ParsedCommandLine parsed = parse_command_line(args, columns);
            EXPECT_EQ(parsed.exit_code, 0) << parsed.err;
            EXPECT_EQ(parsed.out, widest) << columns;
        }
    }
    EXPECT_EQ(
        description_column(parse_command_line({"bench", "--help"}, SIZE_MAX).out, "-h,--help"),
        description_column(parse({"bench", "--help"}).out, "-h,--help"));
}

// The value names are Czech, whose letters take two bytes in UTF-8; the descriptions still line
// up with that of the ASCII-only help option.
TEST(CommandLine, HelpDescriptionsStartInOneColumnOfCharacters) {
    const std::string help = parse({"bench", "--help"}).out;
    const std::size_t column = description_column(help, "-h,--help");
    // Two lines that were not found would both give 0 and compare equal, so the column to compare
    // with must be a real one.
    ASSERT_GT(column, 0u) << help;
    EXPECT_EQ(description_column(help, "--runs ČÍSLO"), column) << help;
    EXPECT_EQ(description_column(help, "--warmup ČÍSLO"), column) << help;
}

}  // namespace
}  // namespace varnok::cli

namespace varnok::cli {
namespace {

std::vector<std::string> help_lines(const std::string& help) {
    std::vector<std::string> lines;
    std::istringstream stream(help);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// Every help, in a terminal of the usual width and in narrow ones: no line reaches the last
// column, and no value name is written twice ("SEKUNDY:SEKUNDY").
TEST(CommandLine, HelpFitsTheTerminalWithEachValueNamedOnce) {
    for (const std::size_t columns : {80u, 62u, 40u}) {
        for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
                 {"--help"}, {"bench", "--help"}, {"compare", "--help"}, {"report", "--help"}}) {
            const ParsedCommandLine parsed = parse_command_line(args, columns);
            ASSERT_EQ(parsed.exit_code, 0) << parsed.err;
            for (const std::string& line : help_lines(parsed.out))
                EXPECT_LT(display_width(line), columns)
                    << columns << " " << args[0] << ": " << line;
            for (const char* doubled : {"SEKUNDY:SEKUNDY", "N|all:N|all", "ČÍSLO:ČÍSLO"})
                EXPECT_EQ(parsed.out.find(doubled), std::string::npos) << parsed.out;
        }
    }
    // Nothing of the text is lost to the wrapping.
    const auto words = [](const std::string& text) {
        // Splitting at whitespace makes line breaks and indentation disappear, so only the words
        // and their order are compared; a word cut in two by the wrapping would still show as a
        // difference.
        std::istringstream stream(text);
        std::vector<std::string> all;
        for (std::string word; stream >> word;) all.push_back(word);
        return all;
    };
    EXPECT_EQ(words(parse_command_line({"bench", "--help"}, 40).out),
              words(parse_command_line({"bench", "--help"}, 200).out));
}

TEST(CommandLine, HelpBeforeTheCommandGivesTheCommandsHelp) {
    EXPECT_EQ(parse({"--help", "bench"}).out, parse({"bench", "--help"}).out);
    EXPECT_EQ(parse({"-h", "compare"}).out, parse({"compare", "--help"}).out);
    // Without this check the two equalities above would also hold if each form gave the general
    // help.
    EXPECT_NE(parse({"--help", "bench"}).out, parse({"--help"}).out);
}

}  // namespace
}  // namespace varnok::cli
