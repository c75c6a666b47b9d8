// varnok-cli: the window's benchmark for the console. The same workload through the same code,
// timed repeatedly with the monotonic clock, summarised and ranked; text or JSON on stdout.
#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/argument_checks.h"
#include "cli/arguments.h"
#include "cli/bench_command.h"
#include "cli/coarse_clock.h"
#include "cli/command_line.h"
#include "cli/compare_files.h"
#include "cli/compare_text.h"
#include "cli/export/bench_exports.h"
#include "cli/export/compare_json.h"
#include "cli/export/file_clashes.h"
#include "cli/export/html_page.h"
#include "cli/export/json_document.h"
#include "cli/export/json_text.h"
#include "cli/export/output_file.h"
#include "cli/export/report_json.h"
#include "cli/export/text_file.h"
#include "cli/language/messages.h"
#include "cli/linked_workload.h"
#include "cli/measuring/parallel_series.h"
#include "cli/output/console.h"
#include "cli/output/progress.h"
#include "cli/output/terminal_width.h"
#include "cli/output/text_columns.h"
#include "cli/pooling_warnings.h"
#include "cli/report_command.h"
#include "cli/window_words.h"
#include "text/format_settings.h"
#include "x87/environment.h"

namespace varnok::cli {

namespace {

// The outcome of write_stdout or write_stdout_json, a failure named on stderr. When the reader
// went away the process ends quietly.
WriteOutcome deliver(WriteOutcome outcome) {
    if (outcome == WriteOutcome::kFailed) {
        write_stderr(
            "varnok-cli: " +
            filled(tr("writing to the standard output failed: {}"), {write_failure_reason()}) +
            "\n");
    }
    return outcome;
}

WriteOutcome worse(WriteOutcome a, WriteOutcome b) {
    return a == WriteOutcome::kFailed ? a : b;
}

int exit_code_of(WriteOutcome delivery) {
    return delivery == WriteOutcome::kFailed ? kExitFault : 0;
}

BenchReport measure(const Options& options, const FormatSettings& settings) {
    SeriesPlan plan;
    plan.warmup = options.warmup;
    plan.min_runs = options.runs;
    plan.min_time_ms = options.min_time_s * 1000.0;
    plan.max_runs = kMaxRuns;
    ProgressLine progress(!options.quiet && stderr_is_terminal(), settings);
    const int threads = options.threads == kAllProcessors
                            ? static_cast<int>(allowed_processors().size())
                            : options.threads;
    BenchReport report =
        run_bench(linked_workload(), plan, threads, options.raise_priority, read_machine_identity(),
                  [&progress](RunKind kind, int run, int runs, double elapsed_ms) {
                      progress.update(kind, run, runs, elapsed_ms);
                  });
    progress.erase();
    report.label = options.label;
    return report;
}

// The outputs a command names, each a new file made before anything is measured or read.
struct Outputs {
    std::unique_ptr<OutputFile> html, json, csv, markdown;
};

// Each output option with its file name and its place in `outputs`.
struct NamedOutput {
    const std::string& file;
    const char* option;
    std::unique_ptr<OutputFile>& output;
};
std::array<NamedOutput, 4> named_outputs(const Options& options, Outputs& outputs) {
    return {{{options.html_file, "--html", outputs.html},
             {options.export_json, "--export-json", outputs.json},
             {options.export_csv, "--export-csv", outputs.csv},
             {options.export_markdown, "--export-markdown", outputs.markdown}}};
}

void name_write_failure(const std::string& file, const std::string& reason) {
    write_stderr("varnok-cli: " +
                 filled(tr("file “{}” cannot be written: {}"), {shown_file_name(file), reason}) +
                 "\n");
}

// An output that would overwrite an input, another output of the command or its standard
// output, as the detail of a usage error.
std::optional<std::string> output_clash(const Options& options, Outputs& outputs) {
    std::vector<NamedFile> inputs, named;
    for (const std::string& file : options.files) inputs.push_back({file, {}});
    for (const NamedOutput& output : named_outputs(options, outputs))
        if (!output.file.empty()) named.push_back({output.file, output.option});
    return file_clash(inputs, named, file_identity, standard_output_identity());
}

// Every output made ready, or false with the first that cannot be written named on stderr.
bool prepare_outputs(const Options& options, Outputs& outputs) {
    for (const NamedOutput& named : named_outputs(options, outputs)) {
        if (named.file.empty()) continue;
        named.output = std::make_unique<OutputFile>(named.file);
        if (const std::optional<std::string> failure = named.output->prepare()) {
            name_write_failure(named.file, *failure);
            return false;
        }
    }
    return true;
}

// The prepared file given `text` and put in place; a failure named on stderr.
WriteOutcome write_output_file(OutputFile& file, std::string_view text) {
    const std::optional<std::string> failure = file.finish(text);
    if (!failure) return WriteOutcome::kWritten;
    name_write_failure(file.path(), *failure);
    return WriteOutcome::kFailed;
}

// The exports asked for, after the normal output; each failure named on stderr.
WriteOutcome export_files(Outputs& outputs, const BenchReport& report) {
    const struct {
        std::unique_ptr<OutputFile>& file;
        std::string (*text)(const BenchReport&);
    } exports[] = {
        {outputs.json, [](const BenchReport& r) { return json_text(bench_json(r)); }},
        {outputs.csv, bench_csv},
        {outputs.markdown, bench_markdown},
    };
    WriteOutcome outcome = WriteOutcome::kWritten;
    for (const auto& [file, text] : exports) {
        if (file) outcome = worse(write_output_file(*file, text(report)), outcome);
    }
    return outcome;
}

// The saved results ranked: the page first where asked for, then text or JSON on stdout. A file
// that cannot be read or used, or a page that cannot be written, ends it before anything goes to
// stdout.
int compare(const Options& options, Outputs& outputs, const FormatSettings& settings) {
    const auto warn = [](const std::string& warning) {
        write_stderr("varnok-cli: " + filled(tr("warning: {}"), {warning}) + "\n");
    };
    const ReadResults read =
        read_saved_results(options.files, warn, options.file_labels, options.baseline);
    Comparison comparison;
    try {
        comparison = compare_results(read.results, {options.baseline, read.baseline_result});
    } catch (const BaselineNotFound& unknown) {
        write_stderr(usage_error(unknown.what()));
        return kExitUsage;
    }
    for (const std::string& warning : coarse_clock_warnings(comparison, settings)) warn(warning);
    for (const std::string& warning : pooling_warnings(comparison, settings)) warn(warning);
    if (outputs.html &&
        write_output_file(*outputs.html, compare_html(comparison)) == WriteOutcome::kFailed)
        return kExitFault;
    return exit_code_of(deliver(
        options.json ? write_stdout_json(json_text(compare_json(comparison)))
                     : write_stdout(compare_text(comparison, settings, options.show_files))));
}

int run(const Options& options, Outputs& outputs) {
    const FormatSettings settings = read_user_format_settings();
    if (options.command == Command::kCompare) return compare(options, outputs, settings);
    const bool wants_report = options.command != Command::kBench;
    const bool wants_bench = options.command != Command::kReport;

    if (options.json) {
        nlohmann::ordered_json report, bench;
        if (wants_report) report = report_json(run_report(*machine_probe(), settings));
        std::optional<BenchReport> measured;
        if (wants_bench) {
            measured = measure(options, settings);
            bench = bench_json(*measured);
        }
        nlohmann::ordered_json out = wants_report ? report : bench;
        if (wants_report && wants_bench) {
            out = json_document({{"report", report}, {"bench", bench}});
        }
        const WriteOutcome delivery = deliver(write_stdout_json(json_text(out)));
        if (delivery == WriteOutcome::kReaderGone || !measured) return exit_code_of(delivery);
        return exit_code_of(worse(delivery, export_files(outputs, *measured)));
    }
    // Text goes out as soon as each part is ready: the report before the runs begin.
    if (wants_report) {
        const WriteOutcome delivery =
            deliver(write_stdout(report_text(run_report(*machine_probe(), settings), settings)));
        if (delivery != WriteOutcome::kWritten) return exit_code_of(delivery);
        if (wants_bench) {
            const WriteOutcome gap = deliver(write_stdout("\n"));
            if (gap != WriteOutcome::kWritten) return exit_code_of(gap);
        }
    }
    if (!wants_bench) return 0;
    const BenchReport measured = measure(options, settings);
    const WriteOutcome delivery = deliver(write_stdout(bench_text(measured, settings)));
    if (delivery == WriteOutcome::kReaderGone) return 0;
    return exit_code_of(worse(delivery, export_files(outputs, measured)));
}

}  // namespace

}  // namespace varnok::cli

int main(int argc, char** argv) {
    using namespace varnok::cli;
    choose_message_language();
    prepare_console();
    const ParsedCommandLine parsed =
        parse_command_line(utf8_arguments(argc, argv), terminal_columns());
    if (parsed.finished) {
        if (!parsed.err.empty()) write_stderr(parsed.err);
        if (!parsed.out.empty() && deliver(write_stdout(parsed.out)) == WriteOutcome::kFailed) {
            return kExitFault;
        }
        return parsed.exit_code;
    }
    // Before anything is measured or written: no output may overwrite an input or another
    // output, and each must take a file, so that a bad path costs no measurement.
    Outputs outputs;
    if (const auto clash = output_clash(parsed.options, outputs)) {
        write_stderr(usage_error(*clash));
        return kExitUsage;
    }
    if (!prepare_outputs(parsed.options, outputs)) return kExitFault;
    try {
        return run(parsed.options, outputs);
    } catch (const varnok::x87::FloatingPointError& error) {
        // The message the window's error box would show, in the user's language.
        write_stderr(fault_text(error.fault()) + "\n");
        return kExitFault;
    } catch (const SumMismatch& error) {
        write_stderr("varnok-cli: " + filled(tr("wrong result: {}"), {error.what()}) + "\n");
        return kExitSumMismatch;
    } catch (const std::exception& error) {
        write_stderr(std::string("varnok-cli: ") + error.what() + "\n");
        return kExitFault;
    }
}
