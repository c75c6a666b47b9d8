// varnok-cli: the window's benchmark for the console. The same workload through the same code,
// timed repeatedly with the monotonic clock, summarised and ranked; text or JSON on stdout.
#include <exception>
#include <string>

#include "cli/arguments.h"
#include "cli/bench_command.h"
#include "cli/compare_files.h"
#include "cli/compare_text.h"
#include "cli/console.h"
#include "cli/html_page.h"
#include "cli/linked_workload.h"
#include "cli/progress.h"
#include "cli/report_command.h"
#include "cli/version.h"
#include "text/error_text.h"
#include "text/x87_environment.h"

#ifdef _WIN32
#include "text/format_settings_win.h"
#else
#include "text/format_settings_linux.h"
#endif

namespace varnok::cli {

namespace {

// What the output came to: written, or the reader went away (then the process ends quietly).
enum class Delivery { kDelivered, kStop, kFailed };

Delivery deliver(const std::string& text) {
    switch (write_stdout(text)) {
        case WriteOutcome::kWritten:
            return Delivery::kDelivered;
        case WriteOutcome::kReaderGone:
            return Delivery::kStop;
        case WriteOutcome::kFailed:
            break;
    }
    write_stderr("varnok-cli: zápis na standardní výstup selhal: " + write_failure_reason() + "\n");
    return Delivery::kFailed;
}

int exit_code_of(Delivery delivery) {
    return delivery == Delivery::kFailed ? kExitFault : 0;
}

std::string this_processor_name() {
    const CpuFacts cpu = read_cpu_facts();
    return cpu.brand.value_or(cpu.vendor);
}

BenchReport measure(const Options& options) {
    ProgressLine progress(stderr_is_terminal());
    BenchReport report =
        run_bench(linked_workload(), options.warmup, options.runs, this_processor_name(),
                  [&progress](int run, int runs, double elapsed_ms) {
                      progress.update(run, runs, elapsed_ms);
                  });
    progress.erase();
    return report;
}

std::string json_text(const nlohmann::ordered_json& object) {
    // Every text in it is valid UTF-8 already; a stray byte would still not stop the output.
    return object.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// The saved results ranked: the page first where asked for, then text or JSON on stdout. A file
// that cannot be read or used ends it before anything is written.
int compare(const Options& options, const FormatSettings& settings) {
    const Comparison comparison = compare_results(read_saved_results(options.files));
    if (!options.html_file.empty())
        write_file(options.html_file, compare_html(comparison, settings));
    return exit_code_of(deliver(options.json ? json_text(compare_json(comparison))
                                             : compare_text(comparison, settings)));
}

int run(const Options& options) {
    const FormatSettings settings = read_user_format_settings();
    if (options.command == Command::kCompare) return compare(options, settings);
    const bool wants_report = options.command != Command::kBench;
    const bool wants_bench = options.command != Command::kReport;

    if (options.json) {
        nlohmann::ordered_json report, bench;
        if (wants_report) report = report_json(run_report(*machine_probe(), settings));
        if (wants_bench) bench = bench_json(measure(options));
        if (wants_report && wants_bench) {
            return exit_code_of(deliver(json_text({{"program", "varnok-cli"},
                                                   {"version", kVersion},
                                                   {"report", report},
                                                   {"bench", bench}})));
        }
        return exit_code_of(deliver(json_text(wants_report ? report : bench)));
    }
    // Text goes out as soon as each part is ready: the report before the runs begin.
    if (wants_report) {
        const Delivery delivery =
            deliver(report_text(run_report(*machine_probe(), settings), settings));
        if (delivery != Delivery::kDelivered) return exit_code_of(delivery);
        if (wants_bench) {
            const Delivery gap = deliver("\n");
            if (gap != Delivery::kDelivered) return exit_code_of(gap);
        }
    }
    if (wants_bench) return exit_code_of(deliver(bench_text(measure(options), settings)));
    return 0;
}

}  // namespace

}  // namespace varnok::cli

int main(int argc, char** argv) {
    using namespace varnok::cli;
    prepare_console();
    const ParsedCommandLine parsed = parse_command_line(argc, argv);
    if (parsed.finished) {
        if (!parsed.err.empty()) write_stderr(parsed.err);
        if (!parsed.out.empty() && deliver(parsed.out) == Delivery::kFailed) return kExitFault;
        return parsed.exit_code;
    }
    try {
        return run(parsed.options);
    } catch (const varnok::x87::FloatingPointError& error) {
        // The message the window's error box would show.
        write_stderr(varnok::error_box_text(error.what()) + "\n");
        return kExitFault;
    } catch (const SumMismatch& error) {
        write_stderr(std::string("varnok-cli: chybný výsledek: ") + error.what() + "\n");
        return kExitSumMismatch;
    } catch (const std::exception& error) {
        write_stderr(std::string("varnok-cli: ") + error.what() + "\n");
        return kExitFault;
    }
}
