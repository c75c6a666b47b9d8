/*
 * Turns the words after the program's name into a ParsedCommandLine: either filled options to act
 * on, or a finished outcome with its text. parse_command_line sets aside what follows "--", moves
 * a help option behind its command, builds a CLI11 App whose options write straight into the
 * result, checks the raw text, lets CLI11 parse, and then checks what only the parsed whole can
 * show, such as files and their labels. The same declarations feed known_options and
 * completion_table, so an option declared once reaches the checks and the completions too.
 */
#include "cli/arguments.h"

#include <CLI/CLI.hpp>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <utility>

#include "cli/argument_checks.h"
#include "cli/language/messages.h"
#include "cli/language/version.h"
#include "cli/output/help_formatter.h"
#include "cli/output/measurement_label.h"
#include "cli/output/terminal_width.h"

namespace varnok::cli {

namespace {

// The widest column of option names in the help: less on a narrow terminal.
constexpr std::size_t kHelpNameColumns = 30;
constexpr std::string_view kReport = "report", kBench = "bench", kCompare = "compare";
constexpr std::string_view kLabel = "--label";
constexpr std::array<std::string_view, 3> kCommands = {kReport, kBench, kCompare};
// A value for each option that takes one, shown where it is missing (looked up with tr).
constexpr std::pair<std::string_view, const char*> kValueExamples[] = {
    {"--runs", "10"},
    {"--warmup", "3"},
    {"--min-time", tr_later("2.5")},
    {"--threads", "all"},
    {"--export-json", tr_later("result.json")},
    {"--export-csv", tr_later("result.csv")},
    {"--export-markdown", tr_later("result.md")},
    {"--html", tr_later("page.html")},
    {"--label", tr_later("\"turbo off\"")},
    {"--baseline", tr_later("a.json")},
};

// The number's text without the blanks around it and a leading "+", as people type and quote.
std::string trimmed_number(std::string text) {
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    // Text of nothing but blanks has no first character to start from and becomes empty, which the
    // validators then reject. Otherwise both ends are kept: " +10 " has first 1 and last 3, so
    // three characters remain, "+10".
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    // A plus before a minus stays, so "+-5" still holds a character that the digit test refuses
    // instead of passing as -5. A lone "+" stays for the same reason.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.erase(0, 1);
    return text;
}

// A whole number within [low, high], checked on the text so that the message can name both the
// argument and what it should have been.
CLI::Validator whole_number_in(int low, int high) {
    // Built once and captured by the lambda; it serves both the messages and the validator's
    // description, which CLI11 adds to the value's name in the help.
    const std::string range = filled(tr("{} to {}"), {std::to_string(low), std::to_string(high)});
    return CLI::Validator(
        [low, high, range](std::string& text) -> std::string {
            // Taken before the trimming, so that the message quotes what was typed.
            const std::string shown = shown_argument(text);
            text = trimmed_number(text);
            // The character test lets a minus stand anywhere; strtoll then stops at a misplaced
            // one. "5-3" is read up to the 5, `end` falls short of the text's end, and the text is
            // refused as no whole number, while "-5" goes on to the range test.
            const bool digits =
                !text.empty() && text.find_first_not_of("-0123456789") == std::string::npos;
            // strtoll sets errno on overflow but does not clear it on success, so a leftover
            // ERANGE would condemn a good number. With it cleared, a number of thirty digits is
            // reported as out of range, not as something other than a number.
            errno = 0;
            char* end = nullptr;
            const long long value = digits ? std::strtoll(text.c_str(), &end, 10) : 0;
            if (!digits || end != text.c_str() + text.size())
                return filled(tr("“{}” is not a whole number (expected {})"), {shown, range});
            if (errno == ERANGE || value < low || value > high)
                return filled(tr("the value {} is out of the range {}"), {shown, range});
            // CLI11 converts this rewritten text, so "+007" reaches it as "7". It works because
            // the options install this validator with transform; check would pass it a copy and
            // drop the change.
            text = std::to_string(value);
            return {};
        },
        range);
}

// "all", or a whole number of threads.
CLI::Validator thread_count() {
    const CLI::Validator whole_number = whole_number_in(1, kMaxThreads);
    return CLI::Validator(
        [whole_number](std::string& text) -> std::string {
            if (trimmed_number(text) == "all") {
                text = std::to_string(kAllProcessors);
                return {};
            }
            std::string error = whole_number(text);
            if (!error.empty())
                error += tr("; or all, one thread to each allowed logical processor");
            return error;
        },
        filled(tr("{} to {}"), {"1", std::to_string(kMaxThreads)}));
}

// Seconds above 0 up to `high`, with a decimal point or comma.
CLI::Validator seconds_up_to(double high) {
    return CLI::Validator(
        [high](std::string& text) -> std::string {
            const std::string shown = shown_argument(text);
            text = trimmed_number(text);
            // "2,5" becomes "2.5". A comma is thus a decimal sign and never groups thousands:
            // "1,000" means one second.
            std::replace(text.begin(), text.end(), ',', '.');
            // strtod alone would also take a sign, an exponent, hexadecimal digits, "inf" and
            // "nan"; the allowed characters rule these out first. "1.2.3" fails on its two points.
            // A negative value is therefore reported as no number of seconds, while "0" is one and
            // fails the range test below.
            const bool number = !text.empty() &&
                                text.find_first_not_of("0123456789.") == std::string::npos &&
                                std::count(text.begin(), text.end(), '.') <= 1 && text != ".";
            const double value = number ? std::strtod(text.c_str(), nullptr) : 0.0;
            if (!number)
                return filled(tr("“{}” is not a number of seconds (2 or 0.5, say)"), {shown});
            if (value <= 0.0 || value > high)
                return filled(tr("the value {} is out of the range (above 0 up to {} s)"),
                              {shown, std::to_string(static_cast<int>(high))});
            return {};
        },
        filled(tr("up to {}"), {std::to_string(static_cast<int>(high))}));
}

// A file name: anything but an empty one, which names no file. The completions offer file names
// to each option that checks its value with it.
constexpr const char* kFileNameCheck = "file name";
// The empty description adds nothing to the value's name in the help. The last argument names the
// validator, which is how completed_option finds it again through get_validator; a file option
// without this check is recognised only by its value's name.
CLI::Validator file_name() {
    return CLI::Validator(
        [](std::string& text) -> std::string { return text.empty() ? tr("empty file name") : ""; },
        "", kFileNameCheck);
}

// A label of a measurement: see cli/output/measurement_label.h.
CLI::Validator measurement_label() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::optional<std::string> problem = label_problem(text);
            return problem ? filled(tr("the label “{}” cannot be used: {}"),
                                    {shown_argument(text), *problem})
                           : "";
        },
        "");
}

// CLI11 names the argument in its own words; ours come from the catalogs.
std::string parse_error_detail(const CLI::ParseError& error,
                               const std::vector<KnownOption>& known) {
    const std::string what = error.what();
    // CLI11 begins these messages with the option's name and a colon, so the part before the colon
    // is the name. Without a colon find gives npos and the whole text is taken.
    const std::size_t colon = what.find(':');
    const std::string named = shown_argument(what.substr(0, colon));
    // The text after the name comes from the validators here, already translated, so CLI11's
    // message is passed on whole.
    if (dynamic_cast<const CLI::ValidationError*>(&error))
        return filled(tr("wrong argument {}"), {what});
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        const auto option = std::find_if(
            known.begin(), known.end(), [&named](const KnownOption& o) { return o.name == named; });
        // An option that is not among the known ones has no example to offer, so the message does
        // without.
        if (option == known.end()) return filled(tr("the option {} needs a value"), {named});
        return filled(tr("the option {} needs a value, {} {} for example"),
                      {named, named, tr(option->example)});
    }
    return tr("wrong command line; check the order of the command and the options");
}

constexpr const char* kLabelOfNoFile = tr_later(
    "the label “{}” is given to no file: name the files after it, as in varnok-cli "
    "compare --label \"turbo off\" a.json b.json");

// The label compare was given for each file, in the files' order: the last --label before it
// (before "--" for the files after it); none for the files before the first. The index of a
// label that no file follows, if there is one.
struct FileLabels {
    std::vector<std::optional<std::string>> labels;
    // An index into the results of the --label option, from which the caller quotes the label.
    std::optional<std::size_t> unused;
};
// CLI11 never sees the files after "--", so they are missing from parse_order and only their
// number comes in. For "--label A a.json b.json --label B -- c.json" the walk yields A and A, and
// the one file after the mark then takes the current label, B.
FileLabels labels_of_files(const CLI::App& compare, std::size_t files_after_mark) {
    const CLI::Option* label_option = compare.get_option(std::string(kLabel));
    const std::vector<std::string>& given = label_option->results();
    FileLabels found;
    std::optional<std::string> current;
    std::size_t next = 0;
    bool followed = true;  // by a file, since the last label
    for (const CLI::Option* option : compare.parse_order()) {
        if (option == label_option) {
            // A new label arrives before any file took the last one. `next` has not moved on yet,
            // so next - 1 is the earlier label: "--label A --label B a.json" gives 0, which is A.
            if (!followed) found.unused = next - 1;
            // parse_order and results() both follow the command line, so the counter pairs each
            // --label met with its own text.
            current = given.at(next++);
            followed = false;
        } else if (option->get_positional()) {
            found.labels.push_back(current);
            followed = true;
        }
    }
    found.labels.insert(found.labels.end(), files_after_mark, current);
    // The last label has no successor in the loop to expose it. Files after "--" count as
    // following it.
    if (!followed && files_after_mark == 0 && !found.unused) found.unused = next - 1;
    return found;
}

constexpr const char* kVersionAlone =
    tr_later("the option --version takes nothing after it: “{}”; give just --version");
constexpr const char* kStandardInputTwice =
    tr_later("the standard input (“-”) can be read once only; give “-” once");

// What follows --version, which has nothing to go with: the first such argument.
// After "--" a "--version" is a file's name.
std::optional<std::string> after_version(const std::vector<std::string>& given) {
    const auto mark = std::find(given.begin(), given.end(), "--");
    // The search ends at the mark, but what follows is looked for in the whole list: "--version --
    // x" returns "--" itself. Words before it do not count, so "--json --version" returns nothing
    // and "--version --json" returns "--json".
    const auto version = std::find(given.begin(), mark, "--version");
    if (version == mark || version + 1 == given.end()) return std::nullopt;
    return *(version + 1);
}

constexpr const char* kNoFiles =
    tr_later("the compare command needs one file at least: varnok-cli compare a.json b.json");
constexpr const char* kOnlyFilesAfterTheMark =
    tr_later("only the compare command's files may follow “--”: “{}”");

// "and 1 more unknown argument", "and 3 more unknown arguments"
std::string more_unknown(std::size_t count) {
    return filled(trn("and {} more unknown argument", "and {} more unknown arguments", count),
                  {std::to_string(count)});
}

// What CLI11 left unread, in the order given: the first named, the rest counted.
std::string unknown_arguments(const std::vector<std::string>& unknown) {
    // The list must not be empty; both callers test that first. With three unknown words the first
    // is quoted and the others become "and 2 more".
    const std::string& first = unknown.front();
    std::string detail =
        filled(first.starts_with("-")
                   ? tr("unknown option “{}”")
                   : tr("unknown command “{}” (the commands are report, bench and compare)"),
               {shown_argument(first)});
    if (unknown.size() > 1) detail += ", " + more_unknown(unknown.size() - 1);
    return detail;
}

// "--help bench" asks for bench's help, as "bench --help" does: the help option after the
// command it comes before.
std::vector<std::string> help_after_its_command(std::vector<std::string> arguments) {
    const auto help = std::find_if(arguments.begin(), arguments.end(),
                                   [](const std::string& a) { return a == "--help" || a == "-h"; });
    if (help == arguments.end()) return arguments;
    const auto command = std::find_if(help + 1, arguments.end(), [](const std::string& a) {
        return std::find(kCommands.begin(), kCommands.end(), a) != kCommands.end();
    });
    // Moves the help option just behind the command and shifts what lay between one place forward:
    // "--help --json bench --runs 3" becomes "--json bench --help --runs 3". Left in front, it
    // would bring up the program's help instead of the command's.
    if (command != arguments.end()) std::rotate(help, help + 1, command + 1);
    return arguments;
}

// The command line as CLI11 reads it: the options write into `options`, the help is wrapped
// to `help_columns`.
// The program itself: its description, the help's words and columns, and the options that go
// before any command.
void declare_program(CLI::App& app, Options& options, std::size_t help_columns) {
    // Comes first, since the width and the labels below are set on whichever formatter the App
    // holds at that moment.
    app.formatter(help_formatter());
    // On 80 columns or more this is 30; on 60 it is 60 * 3 / 8 = 22, which leaves the descriptions
    // the larger share of the line.
    app.get_formatter()->column_width(std::min(kHelpNameColumns, help_columns * 3 / 8));
    const std::string number = tr("NUMBER"), file = tr("FILE");
    app.get_formatter()->label("Usage", tr("Usage"));
    app.get_formatter()->label("OPTIONS", tr("OPTIONS"));
    // Applies to options declared from here on, so it stands before the flags.
    app.option_defaults()->group(tr("Options"));
    app.footer(
        tr("Statistics: median, mean, sample standard deviation and MAD (median absolute "
           "deviation from the median, unscaled) of the measured runs' times by the monotonic "
           "clock. Outlying runs: modified z-score from the MAD above 3.5 and a deviation "
           "from the median over 3 % (on quiet runs the MAD is so small that the score alone "
           "flags ordinary noise).\n"
           "Exit codes: 0 fine, 1 a fault of the calculation or the output or a file that "
           "cannot be read or compared, 2 a wrong command line, 3 a wrong sum (the computer "
           "calculates wrongly)."));
    app.get_formatter()->label("SUBCOMMANDS", tr("COMMANDS"));
    app.get_formatter()->label("SUBCOMMAND", tr("COMMAND"));
    // The keys are CLI11's own words for the types of values, the second arguments what the help
    // shows for them.
    app.get_formatter()->label("INT", number);
    app.get_formatter()->label("TEXT", file);
    app.get_formatter()->label("Positionals", tr("Arguments"));
    app.set_help_flag("-h,--help", tr("writes this help"));
    app.set_version_flag("--version", std::string("varnok-cli ") + kVersion,
                         tr("writes the program's version"));
    app.add_flag("--json", options.json,
                 tr("one JSON object instead of text (UTF-8, English keys); before the command "
                    "or after it"));
    app.add_flag("--quiet", options.quiet, tr("without the line of the measurement's progress"));
    // No command at all is allowed; options.command then keeps its default value.
    app.require_subcommand(0, 1);
    // Lets an option that a command does not know go up to the program, which is what makes "bench
    // --json" work like "--json bench".
    app.fallthrough();
    // Words nobody knows are collected instead of thrown as an error, so that parse_command_line
    // can name them in its own words through remaining.
    app.allow_extras();
}

// bench's options: how many runs, on how many threads, what the measurement is called and the
// files it is saved to.
void declare_bench_options(CLI::App* bench, Options& options) {
    const std::string number = tr("NUMBER"), file = tr("FILE");
    // With transform the validator's rewritten text is what gets converted into the number; the
    // same holds for the warm-up runs and threads below.
    bench
        ->add_option("--runs", options.runs,
                     tr("the number of measured runs (10 by default; with --min-time the "
                        "least number)"))
        ->transform(whole_number_in(kMinRuns, kMaxRuns))
        ->type_name(number);
    bench
        ->add_option("--warmup", options.warmup,
                     tr("the number of unmeasured warm-up runs (1 by default)"))
        ->transform(whole_number_in(kMinWarmup, kMaxWarmup))
        ->type_name(number);
    // Here too the rewriting matters: "2,5" would not convert to a number until its comma has
    // become a point.
    bench
        ->add_option("--min-time", options.min_time_s,
                     tr("measures until the measured runs take this many seconds at least (at "
                        "most 10\u00a0000 runs)"))
        ->transform(seconds_up_to(kMaxMinTimeSeconds))
        ->type_name(tr("SECONDS"));
    bench
        ->add_option("--threads", options.threads,
                     tr("after the measurement on one thread the same on N threads at once "
                        "(all: one to each logical processor the process may run on); the "
                        "median of each, the throughput and the scaling"))
        ->transform(thread_count())
        ->type_name("N|all");
    // The flag switches something off, so it runs a callback in place of setting a bool. The
    // lambda keeps a reference to `options`, as the bound fields do.
    bench->add_flag_callback(
        "--no-priority", [&options] { options.raise_priority = false; },
        tr("leaves the process's priority as it is (otherwise raises it where the system "
           "allows)"));
    bench
        ->add_option_function<std::string>(
            "--label", [&options](const std::string& label) { options.label = label; },
            filled(tr("names this measurement (turbo off, say) in its results, so that compare "
                      "keeps it apart from other settings of this computer; at most {} "
                      "characters"),
                   {std::to_string(kLongestLabel)}))
        ->transform(measurement_label())
        ->type_name(tr("LABEL"));
    // The name is only looked at, not changed, so check is enough for the three export files.
    bench
        ->add_option("--export-json", options.export_json,
                     tr("saves the result also to a JSON file (as bench --json)"))
        ->check(file_name())
        ->type_name(file);
    bench
        ->add_option("--export-csv", options.export_csv,
                     tr("saves the result also to a CSV file (a header and a summary line)"))
        ->check(file_name())
        ->type_name(file);
    bench
        ->add_option("--export-markdown", options.export_markdown,
                     tr("saves the ranking of the computers also as a Markdown table"))
        ->check(file_name())
        ->type_name(file);
}

// compare's files and options, and the footer that tells how it judges.
void declare_compare_options(CLI::App* compare, Options& options) {
    const std::string file = tr("FILE");
    // A name without dashes makes this a positional argument. CLI11 is not told that it is
    // required: a compare without files parses, and parse_command_line reports it after adding the
    // files that follow "--".
    compare
        ->add_option(file, options.files,
                     tr("a result of varnok-cli bench --json or varnok-cli --json (one or more)"))
        ->option_text("...");
    compare
        ->add_option("--html", options.html_file,
                     tr("writes also an HTML page with a table and a chart (without scripts and "
                        "links)"))
        ->check(file_name())
        ->option_text(file);
    // Bound to no field: the texts stay in the option's results, where labels_of_files pairs them
    // with the files. expected(1) makes each --label take one word and leave the next ones to be
    // files. TakeAll keeps the repeated ones, and options_of reads that same policy to mark the
    // option as repeatable for argument_mistake.
    compare->add_option(std::string(kLabel))
        ->description(tr("labels the files that follow it, up to the next --label, in place of "
                         "their own labels: compare --label \"turbo off\" a.json b.json --label "
                         "\"turbo on\" c.json; files of one computer with different labels are "
                         "ranked apart"))
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->transform(measurement_label())
        ->type_name(tr("LABEL"));
    // Has no file name check, because a label is valid here as well; the completions learn from
    // the FILE in the value's name that files may be offered.
    compare
        ->add_option("--baseline", options.baseline,
                     tr("judges the others against this computer: one of the files (any of its "
                        "computer's files) or a label; the fastest measured by default"))
        ->type_name(tr("FILE|LABEL"));
    compare->add_flag("--show-files", options.show_files,
                      tr("names each measured computer's files and when they were measured"));
    compare->footer(
        tr("Verdict: each measured computer against the baseline by the ratio of the medians, "
           "its confidence interval (95 %; Hodges–Lehmann on the logarithms of the times: no "
           "distribution "
           "assumed and no random numbers, so the same files always give the same figures) "
           "and the two-sided Mann–Whitney U test of the runs (exact up to 50 runs a side "
           "without ties, else the normal approximation with the tie and continuity "
           "corrections), its p adjusted by Holm's method over all the computers judged. A "
           "difference is called only where p < 0.05 and the ratio differs from 1 by more than "
           "separate processes of one computer differ: the spread of the medians of a "
           "computer's files where it has several, else 5 % (nine in ten pairs of separate "
           "processes of one shared computer differed by less; docs/performance.md). With fewer "
           "than 9 runs on a side there are too few runs to tell. A sharper verdict: several "
           "files for each setting, made at different times (bench --label keeps settings "
           "apart). Files of one computer that disagree (medians differing by over 10 %, and the U "
           "test says so) are pooled with a warning.\n"
           "Exit codes: 0 fine, 1 a file that cannot be read or compared or an output that "
           "cannot be written, 2 a wrong command line."));
}

// The App holds references to the fields of `options`, so `options` must outlive it, even where a
// caller wants only the declarations and never parses.
std::unique_ptr<CLI::App> declared_command_line(Options& options, std::size_t help_columns) {
    auto declared = std::make_unique<CLI::App>(
        tr("Varnok: measures how fast this computer works through a fixed set of x87 "
           "operations (e from 1/1754! ten times, π from a series of 100\u00a0002 terms once), "
           "and ranks it among the reference computers. Without a command it writes the "
           "report on the computer and one measurement."),
        "varnok-cli");
    CLI::App& app = *declared;
    // Must run before the commands are added: CLI11 copies the formatter, the option defaults, the
    // footer and the fallthrough setting into a subcommand when it is created. Settings made
    // afterwards would not reach the commands.
    declare_program(app, options, help_columns);

    CLI::App* report =
        app.add_subcommand("report", tr("the report on the computer: the Varnok window's lines "
                                        "and what the window does not show"));
    CLI::App* bench = app.add_subcommand(
        "bench", tr("measurement: warm-up runs, then measured runs with statistics and ranking"));
    declare_bench_options(bench, options);
    CLI::App* compare = app.add_subcommand(
        "compare",
        tr("comparison: ranks saved results of bench --json from any computers together with "
           "the reference computers; merges the files of one computer and label (the median of "
           "all their runs)"));
    declare_compare_options(compare, options);
    for (CLI::App* command : {report, bench, compare}) {
        command->group(tr("Commands"));
        command->set_help_flag("-h,--help", tr("writes the help"));
        command->allow_extras();
    }

    return declared;
}

// Every option's name (each long and short one) with whether it takes a value and the command
// it belongs to, as declared; the program's own options first.
std::vector<KnownOption> options_of(const CLI::App& app) {
    std::vector<KnownOption> known;
    const auto add = [&known](const CLI::App& owner, const std::string& command) {
        for (const CLI::Option* option : owner.get_options()) {
            std::vector<std::string> names;
            for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
            for (const std::string& name : option->get_snames()) names.push_back("-" + name);
            // A flag expects no values, so its maximum is 0. Positional arguments have neither
            // long nor short names and so add no entry at all.
            const bool takes_value = option->get_expected_max() > 0;
            for (const std::string& name : names) {
                const auto example =
                    std::find_if(std::begin(kValueExamples), std::end(kValueExamples),
                                 [&name](const auto& e) { return e.first == name; });
                known.push_back(
                    {name, takes_value, command,
                     example == std::end(kValueExamples) ? "" : example->second,
                     option->get_multi_option_policy() == CLI::MultiOptionPolicy::TakeAll});
            }
        }
    };
    add(app, "");
    // The empty filter selects all declared commands; get_subcommands without an argument would
    // give only those already parsed, which is none before a parse.
    for (const CLI::App* command : app.get_subcommands({})) add(*command, command->get_name());
    return known;
}

// The values the completions offer for an option: a file name where its value is checked as
// one; the words its value's name spells out ("all" of "N|all"), the capitals being
// placeholders.
CompletedOption completed_option(CLI::Option& option) {
    CompletedOption completed;
    for (const std::string& name : option.get_lnames()) completed.names.push_back("--" + name);
    for (const std::string& name : option.get_snames()) completed.names.push_back("-" + name);
    completed.description = option.get_description();
    // A flag has no value to complete, so only its names and description are filled in.
    if (option.get_expected_max() == 0) return completed;
    // CLI11 offers no question whether a validator of that name exists; get_validator throws
    // OptionNotFound when there is none, and the exception serves as the answer no.
    try {
        option.get_validator(kFileNameCheck);
        completed.value = ValueKind::kFileName;
        return completed;
    } catch (const CLI::OptionNotFound&) {
        completed.value = ValueKind::kAnyWord;
    }
    // The value's name as declared, before what CLI11 adds of its checks (":1 to 1024"); one
    // that may be a file ("FILE|LABEL") is offered the files.
    const std::string type_name = option.get_type_name(), file = tr("FILE");
    // "N|all" with its range added after a colon is cut back to "N|all". The loop then takes "N",
    // which is no lower-case word and is passed over as a placeholder, and "all", which becomes a
    // fixed word.
    std::string_view alternatives = std::string_view(type_name).substr(0, type_name.find(':'));
    while (!alternatives.empty()) {
        const std::size_t bar = std::min(alternatives.find('|'), alternatives.size());
        const std::string_view word = alternatives.substr(0, bar);
        if (word == file) completed.value = ValueKind::kFileName;
        if (!word.empty() &&
            std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            completed.fixed_words.emplace_back(word);
        // The last word has no bar behind it, so bar equals the size and bar + 1 would go past the
        // end; the minimum removes just what is left and ends the loop.
        alternatives.remove_prefix(std::min(bar + 1, alternatives.size()));
    }
    return completed;
}

}  // namespace

std::vector<CompletedCommand> completion_table() {
    Options options;
    const std::unique_ptr<CLI::App> declared = declared_command_line(options, kTextColumns);
    // The first entry stays without a name and holds the program's own options; the commands
    // follow in the order they were declared.
    std::vector<CompletedCommand> table(1);
    for (CLI::Option* option : declared->get_options())
        table.front().options.push_back(completed_option(*option));
    for (CLI::App* command : declared->get_subcommands({})) {
        // The reference holds only until the next emplace_back, which may move the table's
        // entries; it is not used beyond this round.
        CompletedCommand& completed = table.emplace_back();
        completed.name = command->get_name();
        completed.description = command->get_description();
        for (CLI::Option* option : command->get_options()) {
            if (option->get_positional())
                completed.takes_files = true;
            else
                completed.options.push_back(completed_option(*option));
        }
    }
    return table;
}

std::vector<KnownOption> known_options() {
    Options options;
    // The App lives until the end of this statement, which is enough: the names are copied into
    // the result, and the examples point to text that lasts as long as the program.
    return options_of(*declared_command_line(options, kTextColumns));
}

ParsedCommandLine parse_command_line(const std::vector<std::string>& given,
                                     std::size_t help_columns) {
    help_columns = within_widest_terminal(help_columns);
    // "--" ends the options: what follows it are file names, whatever they begin with.
    const auto mark = std::find(given.begin(), given.end(), "--");
    // Only the first "--" divides the line, so a second one counts as a file's name. Without a
    // mark this list is empty.
    const std::vector<std::string> after_mark(mark == given.end() ? mark : mark + 1, given.end());
    // The help option is moved only among the words before the mark, so a file named bench after
    // it is not taken for the command.
    const std::vector<std::string> arguments =
        help_after_its_command(std::vector<std::string>(given.begin(), mark));
    ParsedCommandLine parsed;
    Options& options = parsed.options;
    // Each refusal goes through here, so it carries the usage exit code and one line for stderr.
    // It returns a copy of `parsed`, marked finished.
    const auto fail = [&parsed](const std::string& detail) {
        parsed.finished = true;
        parsed.exit_code = kExitUsage;
        parsed.err = usage_error(detail);
        return parsed;
    };
    const std::unique_ptr<CLI::App> declared = declared_command_line(options, help_columns);
    CLI::App& app = *declared;
    const std::vector<KnownOption> known = options_of(app);
    std::vector<std::string> checked = arguments;
    // argument_mistake gets the mark and the files back, because it needs "--" to know where
    // options end and also looks for empty names behind it.
    if (mark != given.end()) checked.insert(checked.end(), mark, given.end());
    if (const auto mistake = argument_mistake(checked, known, kCommands)) return fail(*mistake);
    // Looks at the words as given, before a help option was moved, so the message names what
    // really stood after --version. It runs before the parse, which would otherwise answer with
    // the version and pass over the rest.
    if (const auto extra = after_version(given))
        return fail(filled(tr(kVersionAlone), {shown_argument(*extra)}));

    // The requests for help and version are themselves kinds of ParseError in CLI11, so their
    // handlers stand before the general one; behind it they would be reported as wrong command
    // lines.
    try {
        // CLI11 takes a vector's arguments from its back, so they are handed over in reverse
        // order.
        app.parse(std::vector<std::string>(arguments.rbegin(), arguments.rend()));
    } catch (const CLI::CallForHelp&) {
        // The help of a command that is not there would answer another question.
        if (const std::vector<std::string> unknown = app.remaining(true); !unknown.empty())
            return fail(unknown_arguments(unknown));
        parsed.finished = true;
        parsed.out = wrapped_help(app.help(), help_columns);
        return parsed;
    } catch (const CLI::CallForAllHelp&) {
        parsed.finished = true;
        parsed.out = wrapped_help(app.help("", CLI::AppFormatMode::All), help_columns);
        return parsed;
    } catch (const CLI::CallForVersion&) {
        parsed.finished = true;
        parsed.out = std::string("varnok-cli ") + kVersion + "\n";
        return parsed;
    } catch (const CLI::ParseError& error) {
        return fail(parse_error_detail(error, known));
    }
    const std::vector<std::string> unknown = app.remaining(true);
    if (!unknown.empty()) return fail(unknown_arguments(unknown));
    // At most one of these three holds, since require_subcommand allows one command.
    if (app.get_subcommand(std::string(kReport))->parsed()) options.command = Command::kReport;
    if (app.get_subcommand(std::string(kBench))->parsed()) options.command = Command::kBench;
    if (app.get_subcommand(std::string(kCompare))->parsed()) options.command = Command::kCompare;
    if (!after_mark.empty()) {
        if (options.command != Command::kCompare)
            return fail(filled(tr(kOnlyFilesAfterTheMark), {shown_argument(after_mark.front())}));
        // These files come after the ones CLI11 parsed, the same order in which labels_of_files
        // appends their labels. They are added before the test for missing files, so "compare --
        // a.json" passes it.
        options.files.insert(options.files.end(), after_mark.begin(), after_mark.end());
    }
    if (options.command == Command::kCompare && options.files.empty()) return fail(tr(kNoFiles));
    // Counted over the joined list, so one "-" before the mark and another after it are caught as
    // well.
    if (std::count(options.files.begin(), options.files.end(), kStandardInput) > 1)
        return fail(tr(kStandardInputTwice));
    if (options.command == Command::kCompare) {
        const CLI::App& compare = *app.get_subcommand(std::string(kCompare));
        FileLabels labels = labels_of_files(compare, after_mark.size());
        if (labels.unused)
            return fail(filled(
                tr(kLabelOfNoFile),
                {shown_argument(
                    compare.get_option(std::string(kLabel))->results().at(*labels.unused))}));
        // The labels stand in the order of options.files, with an empty entry for a file that came
        // before any --label, so the two lists are read by the same index.
        options.file_labels = std::move(labels.labels);
    }
    return parsed;
}

}  // namespace varnok::cli
