#include "cli/arguments.h"

#include <CLI/CLI.hpp>

#include <array>
#include <cerrno>
#include <cstdlib>

#include "cli/argument_checks.h"
#include "cli/output/help_formatter.h"
#include "cli/version.h"

namespace varnok::cli {

namespace {

// The widest column of option names in the help: less on a narrow terminal.
constexpr std::size_t kHelpNameColumns = 30;
constexpr std::string_view kReport = "report", kBench = "bench", kCompare = "compare";
constexpr std::array<std::string_view, 3> kCommands = {kReport, kBench, kCompare};
constexpr std::array<KnownOption, 14> kKnownOptions = {{
    {"--json", false, ""},
    {"--quiet", false, ""},
    {"--help", false, ""},
    {"-h", false, ""},
    {"--version", false, ""},
    {"--runs", true, kBench, "10"},
    {"--warmup", true, kBench, "3"},
    {"--min-time", true, kBench, "2,5"},
    {"--no-priority", false, kBench},
    {"--threads", true, kBench, "all"},
    {"--export-json", true, kBench, "vysledek.json"},
    {"--export-csv", true, kBench, "vysledek.csv"},
    {"--export-markdown", true, kBench, "vysledek.md"},
    {"--html", true, kCompare, "stranka.html"},
}};

// The number's text without the blanks around it and a leading "+", as people type and quote.
std::string trimmed_number(std::string text) {
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.erase(0, 1);
    return text;
}

// A whole number within [low, high], checked on the text so that the message can name both the
// argument and what it should have been.
CLI::Validator whole_number_in(int low, int high) {
    const std::string range = std::to_string(low) + " až " + std::to_string(high);
    return CLI::Validator(
        [low, high, range](std::string& text) -> std::string {
            const std::string shown = shown_argument(text);
            text = trimmed_number(text);
            const bool digits =
                !text.empty() && text.find_first_not_of("-0123456789") == std::string::npos;
            errno = 0;
            char* end = nullptr;
            const long long value = digits ? std::strtoll(text.c_str(), &end, 10) : 0;
            if (!digits || end != text.c_str() + text.size())
                return "„" + shown + "“ není celé číslo (čeká se " + range + ")";
            if (errno == ERANGE || value < low || value > high)
                return "hodnota " + shown + " je mimo rozsah " + range;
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
            if (!error.empty()) error += "; nebo all, jedno vlákno na povolený logický procesor";
            return error;
        },
        "1 až " + std::to_string(kMaxThreads));
}

// Seconds above 0 up to `high`, with a decimal point or comma.
CLI::Validator seconds_up_to(double high) {
    return CLI::Validator(
        [high](std::string& text) -> std::string {
            const std::string shown = shown_argument(text);
            text = trimmed_number(text);
            std::replace(text.begin(), text.end(), ',', '.');
            const bool number = !text.empty() &&
                                text.find_first_not_of("0123456789.") == std::string::npos &&
                                std::count(text.begin(), text.end(), '.') <= 1 && text != ".";
            const double value = number ? std::strtod(text.c_str(), nullptr) : 0.0;
            if (!number) return "„" + shown + "“ není počet sekund (například 2 nebo 0,5)";
            if (value <= 0.0 || value > high)
                return "hodnota " + shown + " je mimo rozsah (více než 0 až " +
                       std::to_string(static_cast<int>(high)) + " s)";
            return {};
        },
        "do " + std::to_string(static_cast<int>(high)));
}

// A file name: anything but an empty one, which names no file.
CLI::Validator file_name() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return text.empty() ? "prázdný název souboru" : "";
        },
        "");
}

// CLI11 names the argument in its own English words; ours are Czech.
std::string czech_detail(const CLI::ParseError& error) {
    const std::string what = error.what();
    const std::size_t colon = what.find(':');
    const std::string named = shown_argument(what.substr(0, colon));
    if (dynamic_cast<const CLI::ValidationError*>(&error)) return "chybný argument " + what;
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        const auto option =
            std::find_if(kKnownOptions.begin(), kKnownOptions.end(),
                         [&named](const KnownOption& o) { return o.name == named; });
        const std::string example =
            option == kKnownOptions.end()
                ? ""
                : ", například " + named + " " + std::string(option->example);
        return "volba " + named + " potřebuje hodnotu" + example;
    }
    return "chybný příkazový řádek; zkontrolujte pořadí příkazu a voleb";
}

constexpr std::string_view kNoFiles =
    "příkaz compare potřebuje aspoň jeden soubor: varnok-cli compare a.json b.json";
constexpr std::string_view kOnlyFilesAfterTheMark =
    "po „--“ mohou být jen soubory příkazu compare: ";

// "a 1 další neznámý argument", "a 3 další neznámé argumenty", "a 7 dalších neznámých argumentů"
std::string more_unknown(std::size_t count) {
    const std::string number = std::to_string(count);
    if (count == 1) return "a 1 další neznámý argument";
    if (count <= 4) return "a " + number + " další neznámé argumenty";
    return "a " + number + " dalších neznámých argumentů";
}

// What CLI11 left unread, in the order given: the first named, the rest counted.
std::string unknown_arguments(const std::vector<std::string>& unknown) {
    const std::string& first = unknown.front();
    std::string detail = first.starts_with("-") ? "neznámá volba „" + shown_argument(first) + "“"
                                                : "neznámý příkaz „" + shown_argument(first) +
                                                      "“ (příkazy jsou report, bench a compare)";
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
    if (command != arguments.end()) std::rotate(help, help + 1, command + 1);
    return arguments;
}

}  // namespace

ParsedCommandLine parse_command_line(const std::vector<std::string>& given,
                                     std::size_t help_columns) {
    // "--" ends the options: what follows it are file names, whatever they begin with.
    const auto mark = std::find(given.begin(), given.end(), "--");
    const std::vector<std::string> after_mark(mark == given.end() ? mark : mark + 1, given.end());
    const std::vector<std::string> arguments =
        help_after_its_command(std::vector<std::string>(given.begin(), mark));
    ParsedCommandLine parsed;
    Options& options = parsed.options;
    const auto fail = [&parsed](const std::string& detail) {
        parsed.finished = true;
        parsed.exit_code = kExitUsage;
        parsed.err = usage_error(detail);
        return parsed;
    };
    if (const auto mistake = argument_mistake(arguments, kKnownOptions, kCommands))
        return fail(*mistake);

    CLI::App app(
        "Varnok: měří, jak rychle tento počítač počítá pevnou sadu operací x87 "
        "(desetkrát e z 1/1754!, jednou π ze 100\u00a0002 členů řady), a řadí jej mezi "
        "referenční počítače. Bez příkazu vypíše zprávu o počítači a jedno měření.",
        "varnok-cli");
    app.formatter(help_formatter());
    app.get_formatter()->column_width(std::min(kHelpNameColumns, help_columns * 3 / 8));
    app.get_formatter()->label("Usage", "Použití");
    app.get_formatter()->label("OPTIONS", "VOLBY");
    app.option_defaults()->group("Volby");
    app.footer(
        "Statistika: medián, průměr, směrodatná odchylka výběru a MAD (medián absolutních "
        "odchylek od mediánu, bez přepočtu) časů měřených běhů podle monotónních hodin. Odlehlé "
        "běhy: modifikované z-skóre z MAD nad 3,5.\n"
        "Návratové kódy: 0 v pořádku, 1 chyba výpočtu nebo výstupu nebo soubor, který "
        "nelze číst či porovnat, 2 chybný příkazový řádek, 3 chybný součet (počítač počítá "
        "špatně).");
    app.get_formatter()->label("SUBCOMMANDS", "PŘÍKAZY");
    app.get_formatter()->label("SUBCOMMAND", "PŘÍKAZ");
    app.get_formatter()->label("INT", "ČÍSLO");
    app.get_formatter()->label("TEXT", "SOUBOR");
    app.get_formatter()->label("Positionals", "Argumenty");
    app.set_help_flag("-h,--help", "vypíše tuto nápovědu");
    app.set_version_flag("--version", std::string("varnok-cli ") + kVersion,
                         "vypíše verzi programu");
    app.add_flag("--json", options.json,
                 "místo textu jeden objekt JSON (UTF-8, klíče anglicky); před příkazem i po něm");
    app.add_flag("--quiet", options.quiet, "bez řádku s průběhem měření");
    app.require_subcommand(0, 1);
    app.fallthrough();
    app.allow_extras();

    CLI::App* report =
        app.add_subcommand("report", "zpráva o počítači: řádky okna Varnok a co okno neukáže");
    CLI::App* bench = app.add_subcommand(
        "bench", "měření: zahřívací běhy, pak měřené běhy se statistikou a pořadím");
    bench
        ->add_option("--runs", options.runs,
                     "počet měřených běhů (výchozí 10; s --min-time nejmenší počet)")
        ->transform(whole_number_in(kMinRuns, kMaxRuns))
        ->type_name("ČÍSLO");
    bench->add_option("--warmup", options.warmup, "počet neměřených zahřívacích běhů (výchozí 1)")
        ->transform(whole_number_in(kMinWarmup, kMaxWarmup))
        ->type_name("ČÍSLO");
    bench
        ->add_option(
            "--min-time", options.min_time_s,
            "měří, dokud měřené běhy netrvají aspoň tolik sekund (nejvýše 10\u00a0000 běhů)")
        ->transform(seconds_up_to(kMaxMinTimeSeconds))
        ->type_name("SEKUNDY");
    bench
        ->add_option("--threads", options.threads,
                     "po měření jedním vláknem totéž na N vláknech najednou (all: jedno na "
                     "každý logický procesor, na kterém proces smí běžet); medián každého, "
                     "propustnost a škálování")
        ->transform(thread_count())
        ->type_name("N|all");
    bench->add_flag_callback(
        "--no-priority", [&options] { options.raise_priority = false; },
        "ponechá prioritu procesu, jak je (jinak ji zvýší, kde systém dovolí)");
    bench
        ->add_option("--export-json", options.export_json,
                     "uloží výsledek i do souboru JSON (jako bench --json)")
        ->check(file_name())
        ->type_name("SOUBOR");
    bench
        ->add_option("--export-csv", options.export_csv,
                     "uloží výsledek i do souboru CSV (hlavička a řádek souhrnu)")
        ->check(file_name())
        ->type_name("SOUBOR");
    bench
        ->add_option("--export-markdown", options.export_markdown,
                     "uloží pořadí počítačů i jako tabulku Markdown")
        ->check(file_name())
        ->type_name("SOUBOR");
    CLI::App* compare = app.add_subcommand(
        "compare",
        "porovnání: uložené výsledky bench --json z libovolných počítačů seřadí spolu s "
        "referenčními počítači; soubory téhož počítače sloučí (medián všech jejich běhů)");
    compare
        ->add_option("SOUBOR", options.files,
                     "výsledek varnok-cli bench --json nebo varnok-cli --json (jeden či více)")
        ->option_text("...");
    compare
        ->add_option("--html", options.html_file,
                     "zapíše také stránku HTML s tabulkou a grafem (bez skriptů a odkazů)")
        ->check(file_name())
        ->option_text("SOUBOR");
    for (CLI::App* command : {report, bench, compare}) {
        command->group("Příkazy");
        command->set_help_flag("-h,--help", "vypíše nápovědu");
        command->allow_extras();
    }

    try {
        app.parse(std::vector<std::string>(arguments.rbegin(), arguments.rend()));
    } catch (const CLI::CallForHelp&) {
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
        return fail(czech_detail(error));
    }
    const std::vector<std::string> unknown = app.remaining(true);
    if (!unknown.empty()) return fail(unknown_arguments(unknown));
    if (report->parsed()) options.command = Command::kReport;
    if (bench->parsed()) options.command = Command::kBench;
    if (compare->parsed()) options.command = Command::kCompare;
    if (!after_mark.empty()) {
        if (options.command != Command::kCompare)
            return fail(std::string(kOnlyFilesAfterTheMark) + "„" +
                        shown_argument(after_mark.front()) + "“");
        options.files.insert(options.files.end(), after_mark.begin(), after_mark.end());
    }
    if (options.command == Command::kCompare && options.files.empty())
        return fail(std::string(kNoFiles));
    return parsed;
}

}  // namespace varnok::cli
