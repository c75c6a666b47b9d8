#include "cli/arguments.h"

#include <CLI/CLI.hpp>

#include "cli/help_formatter.h"
#include "cli/version.h"

namespace varnok::cli {

namespace {

// A whole number within [low, high], checked on the text so that the message can name both the
// argument and what it should have been.
CLI::Validator whole_number_in(int low, int high) {
    const std::string range = std::to_string(low) + " až " + std::to_string(high);
    return CLI::Validator(
        [low, high, range](std::string& text) -> std::string {
            std::size_t used = 0;
            long long value = 0;
            try {
                value = std::stoll(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used == 0 || used != text.size())
                return "„" + text + "“ není celé číslo (čeká se " + range + ")";
            if (value < low || value > high) return "hodnota " + text + " je mimo rozsah " + range;
            return {};
        },
        range);
}

std::string usage_error(const std::string& detail) {
    return "varnok-cli: " + detail + " (nápověda: varnok-cli --help)\n";
}

// CLI11 names the argument in its own English words; ours are Czech.
std::string czech_detail(const CLI::ParseError& error, const CLI::App& app) {
    const std::string what = error.what();
    if (dynamic_cast<const CLI::ValidationError*>(&error)) return "chybný argument " + what;
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
        const std::size_t colon = what.find(": ");
        return "neznámý příkaz nebo volba: " +
               (colon == std::string::npos ? what : what.substr(colon + 2));
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        const std::size_t colon = what.find(':');
        return "chybí hodnota argumentu " + what.substr(0, colon);
    }
    (void)app;
    return "chybný příkazový řádek: " + what;
}

}  // namespace

ParsedCommandLine parse_command_line(int argc, const char* const* argv) {
    ParsedCommandLine parsed;
    Options& options = parsed.options;

    CLI::App app(
        "Varnok: měří, jak rychle tento počítač počítá pevnou sadu operací x87 "
        "(desetkrát e z 1/1754!, jednou π ze 100 002 členů řady), a řadí jej mezi "
        "referenční počítače. Bez příkazu vypíše zprávu o počítači a jedno měření.",
        "varnok-cli");
    app.formatter(help_formatter());
    app.get_formatter()->label("Usage", "Použití");
    app.get_formatter()->label("OPTIONS", "VOLBY");
    app.option_defaults()->group("Volby");
    app.footer(
        "Statistika: medián, průměr, směrodatná odchylka výběru a MAD (medián absolutních "
        "odchylek od mediánu, bez přepočtu) časů měřených běhů podle monotónních hodin.\n"
        "Návratové kódy: 0 v pořádku, 1 chyba výpočtu nebo výstupu, 2 chybný příkazový "
        "řádek, 3 chybný součet (počítač počítá špatně).");
    app.get_formatter()->label("SUBCOMMANDS", "PŘÍKAZY");
    app.get_formatter()->label("SUBCOMMAND", "PŘÍKAZ");
    app.get_formatter()->label("INT", "ČÍSLO");
    app.set_help_flag("-h,--help", "vypíše tuto nápovědu");
    app.set_version_flag("--version", std::string("varnok-cli ") + kVersion,
                         "vypíše verzi programu");
    app.add_flag("--json", options.json,
                 "místo textu jeden objekt JSON (UTF-8, klíče anglicky); před příkazem i po něm");
    app.require_subcommand(0, 1);
    app.fallthrough();

    CLI::App* report =
        app.add_subcommand("report", "zpráva o počítači: řádky okna Varnok a co okno neukáže");
    CLI::App* bench = app.add_subcommand(
        "bench", "měření: zahřívací běhy, pak měřené běhy se statistikou a pořadím");
    bench->add_option("--runs", options.runs, "počet měřených běhů (výchozí 10)")
        ->check(whole_number_in(kMinRuns, kMaxRuns))
        ->type_name("ČÍSLO");
    bench->add_option("--warmup", options.warmup, "počet neměřených zahřívacích běhů (výchozí 1)")
        ->check(whole_number_in(kMinWarmup, kMaxWarmup))
        ->type_name("ČÍSLO");
    for (CLI::App* command : {report, bench}) {
        command->group("Příkazy");
        command->set_help_flag("-h,--help", "vypíše nápovědu");
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        parsed.finished = true;
        parsed.out = app.help();
        return parsed;
    } catch (const CLI::CallForAllHelp&) {
        parsed.finished = true;
        parsed.out = app.help("", CLI::AppFormatMode::All);
        return parsed;
    } catch (const CLI::CallForVersion&) {
        parsed.finished = true;
        parsed.out = std::string("varnok-cli ") + kVersion + "\n";
        return parsed;
    } catch (const CLI::ParseError& error) {
        parsed.finished = true;
        parsed.exit_code = kExitUsage;
        parsed.err = usage_error(czech_detail(error, app));
        return parsed;
    }
    if (report->parsed()) options.command = Command::kReport;
    if (bench->parsed()) options.command = Command::kBench;
    return parsed;
}

}  // namespace varnok::cli
