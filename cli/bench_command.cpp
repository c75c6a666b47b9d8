/*
 * Runs the benchmark, turns the measured times into a report and puts that report into words.
 * run_bench measures one thread first and then, if asked, several at once. The raw series go
 * through bench_report and parallel_report, which derive the summary, the ranking and the scaling,
 * and the parallel part needs the single-thread median from the first. bench_text works from a
 * finished report and measures nothing; the helpers above it each give one block of the text, and
 * the two for warnings give an empty string when there is nothing to warn of.
 */
#include "cli/bench_command.h"

#include "bench/benchmark_run.h"
#include "cli/language/messages.h"
#include "cli/measuring/clock.h"
#include "cli/measuring/priority.h"
#include "cli/measuring/utc_time.h"
#include "cli/output/measurement_label.h"
#include "cli/output/ranking_rows.h"
#include "cli/output/text_columns.h"
#include "cli/output/utf8_forms.h"
#include "cli/window_words.h"
#include "text/cp1250.h"
#include "text/text_forms.h"

namespace varnok::cli {

namespace {

// Outliers that are the first runs (the first, the first two, ... up to this many, none between
// them left out), all slower than the median, mean too little warm-up. A slow third run after two
// ordinary ones does not: the machine had settled, and something else took its time.
constexpr std::size_t kSettlingRuns = 3;

// The outliers' run numbers count from 0 and must be exactly 0, 1, 2... in ascending order, each
// slower than the median. So {0, 1} can pass, while {2} and {0, 2} fail at their first gap, and
// four outliers fail at once. An empty list would give true, which is why the caller asks only
// when there are outliers.
bool slow_start(const Summary& s, const std::vector<double>& runs) {
    if (s.outlier_runs.size() > kSettlingRuns) return false;
    for (std::size_t i = 0; i < s.outlier_runs.size(); ++i) {
        const int run = s.outlier_runs[i];
        // The position is compared first, so runs is indexed only with a number already known to
        // equal i. A fast first run is an outlier too, but more warm-up would not explain it,
        // hence the test against the median.
        if (run != static_cast<int>(i) || runs[run] <= s.median) return false;
    }
    return true;
}

// The rows keep the order of the ranking passed in; nothing is sorted here. The label goes on this
// computer's row alone, since it names this measurement and not the reference machines.
std::string ranking_text(const std::vector<RankedEntry>& ranking,
                         const std::optional<std::string>& label, const FormatSettings& settings) {
    std::vector<RankingRow> rows;
    for (const RankedEntry& entry : ranking) {
        rows.push_back({entry.this_machine,
                        entry.this_machine ? filled(tr("this computer: {}"), {entry.processor})
                                           : entry.processor + ", " + entry.memory.value_or(""),
                        entry.this_machine ? label_tail(label) : "", entry.ms,
                        fixed2_utf8(entry.speedup, settings) + "×", entry.this_machine});
    }
    return tr("Ranking by time (factor: how many times longer than this computer):") + "\n" +
           ranking_rows(rows, FigureAlignment::kRight, settings);
}

// Where the runs disagree, why the figures may mislead and what helps. Slow first runs mean the
// machine was still settling (caches, the clock's power states): more warm-up. Anything else came
// from other work on the machine.
std::string unsteadiness_warnings(const BenchReport& report, const FormatSettings& settings) {
    const Summary& s = report.summary;
    std::string text;
    const std::optional<double> variation = s.coefficient_of_variation();
    // The variation is a share, multiplied by 100 for display, and it is absent when it cannot be
    // found, in which case there is no warning. The message spells out its limit of 5 % as plain
    // text, so it does not follow a change of kUnsteadyVariation.
    if (variation && *variation > kUnsteadyVariation) {
        text += filled(tr("Warning: the coefficient of variation {} % is above 5 %; the times "
                          "differ\ntoo much to compare computers. Close the other programs and "
                          "measure again.\n"),
                       {fixed2_utf8(*variation * 100, settings)});
    }
    if (!s.outlier_runs.empty()) {
        const std::vector<double>& runs = report.series.runs_ms;
        // The number of outliers picks the singular or plural form. Both forms take the same two
        // values in the same order, and a translation has to keep that.
        text += filled(trn("Warning: {} of {} runs differs clearly from the others (outliers).\n",
                           "Warning: {} of {} runs differ clearly from the others (outliers).\n",
                           s.outlier_runs.size()),
                       {std::to_string(s.outlier_runs.size()), std::to_string(runs.size())});
        text += slow_start(s, runs)
                    ? tr("The first runs were slow: raise the number of warm-up runs "
                         "(--warmup).\n")
                    : tr("Other work ran while measuring: close the other programs and "
                         "measure again.\n");
    }
    return text;
}

// A time budget the most runs cut short: the user asked for more time than was measured.
std::string time_budget_warning(const BenchReport& report, const FormatSettings& settings) {
    if (!report.series.stopped_short_of_min_time) return {};
    // The sum covers the measured runs without the warm-up, in milliseconds: 1000 runs of 2.5 ms
    // are shown as 2.50 s. The time asked for is already in seconds.
    double measured_ms = 0.0;
    for (const double run_ms : report.series.runs_ms) measured_ms += run_ms;
    return filled(
        tr("Warning: the measurement stopped at the most runs, {}, after {} s of\n"
           "measured runs; the {} s asked for with --min-time were not reached.\n"),
        {std::to_string(report.series.runs_ms.size()), fixed2_utf8(measured_ms / 1000.0, settings),
         fixed2_utf8(report.min_time_s, settings)});
}

// The threads' figures: each median (as many to a line as fit), the throughput and the scaling.
std::string parallel_text(const ParallelReport& parallel, const FormatSettings& settings) {
    const auto fixed2 = [&settings](double value) { return fixed2_utf8(value, settings); };
    std::string text =
        filled(tr("Threads: {} at once, measured runs: {} to a thread, the sums "
                  "of all fine\n"),
               {std::to_string(parallel.threads), std::to_string(parallel.runs_per_thread)});
    // This comes before the figures so that the reader meets the caveat first; the figures are
    // still printed.
    if (parallel.more_threads_than_processors()) {
        text +=
            filled(tr("Warning: more threads ({}) than logical processors this process may "
                      "use\n({}); they take turns, so the throughput and the scaling show the "
                      "turns, not\nthe computer.\n"),
                   {std::to_string(parallel.threads), std::to_string(parallel.allowed_processors)});
    }
    text += tr("The median of each thread:\n");
    std::string line;
    for (std::size_t thread = 0; thread < parallel.median_ms.size(); ++thread) {
        // Threads are numbered from 1 for the reader, though the vector counts from 0.
        const std::string entry =
            "  " + std::to_string(thread + 1) + ": " + fixed2(parallel.median_ms[thread]) + " ms";
        // The width is measured in display columns, with the new entry included, before it is
        // added. The test for an empty line lets an entry wider than the limit stand alone instead
        // of putting a blank line before it.
        if (!line.empty() && display_width(line + entry) > kLineColumns) {
            text += line + "\n";
            line.clear();
        }
        line += entry;
    }
    // The loop writes a line out only when the next entry does not fit, so the last one is still
    // waiting here.
    text += line + "\n";
    text += filled(tr("Throughput: {} runs a second (one thread {})\n"),
                   {fixed2(parallel.workloads_per_second),
                    fixed2(parallel.single_thread_workloads_per_second)});
    // Efficiency is the scaling shared among the threads: a scaling of 3 on 4 threads gives 75 %.
    // With no threads it is shown as 0 instead of dividing by zero.
    text +=
        filled(tr("Scaling against one thread: {}× (efficiency {} %)\n"),
               {fixed2(parallel.scaling),
                fixed2(parallel.threads > 0 ? parallel.scaling / parallel.threads * 100 : 0.0)});
    return text;
}

}  // namespace

BenchReport bench_report(int warmup, SeriesResult series, std::string priority,
                         MachineIdentity machine, std::string measured_at) {
    BenchReport report;
    report.measured_at = std::move(measured_at);
    report.warmup = warmup;
    // The summary and the ranking read series and machine, so both must be worked out before those
    // two are moved into the report below. The ranking also needs the median just computed.
    report.summary = summarize(series.runs_ms);
    report.ranking = rank_machines(machine.processor, report.summary.median);
    report.machine = std::move(machine);
    report.series = std::move(series);
    report.priority = std::move(priority);
    return report;
}

// Example: 4 threads with 10 runs each in 2000 ms of wall time make 40 * 1000 / 2000 = 20 runs a
// second. A single-thread median of 100 ms is 10 a second, so the scaling is 2. Throughput comes
// from the wall time of the whole series, not from the threads' medians.
ParallelReport parallel_report(const ParallelResult& result, double single_thread_median_ms) {
    ParallelReport report;
    report.threads = static_cast<int>(result.threads.size());
    int runs = 0;
    for (const SeriesResult& thread : result.threads) {
        report.median_ms.push_back(median_of(thread.runs_ms));
        runs += static_cast<int>(thread.runs_ms.size());
    }
    // Whole-number division: the figure is exact when every thread made the same number of runs,
    // and is otherwise rounded down.
    report.runs_per_thread = report.threads > 0 ? runs / report.threads : 0;
    if (result.wall_ms > 0.0) report.workloads_per_second = runs * 1000.0 / result.wall_ms;
    // Without a positive median there is no rate to compare with, so the single-thread rate and
    // the scaling keep their initial values.
    if (single_thread_median_ms > 0.0) {
        report.single_thread_workloads_per_second = 1000.0 / single_thread_median_ms;
        report.scaling = report.workloads_per_second / report.single_thread_workloads_per_second;
    }
    return report;
}

// The order matters: the start time is taken before any run, and the priority object lives through
// both series. The label is not set here; bench_text prints one only if the report has been given
// it.
BenchReport run_bench(const Workload& workload, const SeriesPlan& plan, int threads,
                      bool raise_priority, MachineIdentity machine, const RunStarted& run_started) {
    const std::string measured_at = utc_now_text();
    std::optional<MeasuringPriority> measuring;
    if (raise_priority) measuring.emplace();
    // The text is marked for translation here but kept in English, so the report can carry it both
    // translated and as it stands.
    constexpr const char* kLeftAlone = tr_later("unchanged (--no-priority)");
    const std::string priority = measuring ? measuring->description() : tr(kLeftAlone);
    const std::string priority_in_english =
        measuring ? measuring->english_description() : kLeftAlone;
    // The descriptions and the setting are copied out while the object exists, because it is gone
    // by the time the report is filled in.
    const PrioritySetting setting = measuring ? measuring->setting() : PrioritySetting{};
    SeriesResult series = run_series(workload, plan, monotonic_ms, run_started);
    std::optional<ParallelResult> parallel;
    // Zero means no parallel series. kAllProcessors is negative and would skip it too, so it has
    // to be turned into a real count before the call.
    if (threads > 0)
        parallel = run_parallel_series(workload, plan, threads, monotonic_ms, run_started);
    // Ends the priority object as soon as the last run is over, before the statistics are worked
    // out.
    measuring.reset();
    BenchReport report =
        bench_report(plan.warmup, std::move(series), priority, std::move(machine), measured_at);
    report.priority_setting = setting;
    report.priority_in_english = priority_in_english;
    report.clock_resolution_ms = clock_resolution_ms();
    report.min_time_s = plan.min_time_ms / 1000.0;
    if (parallel) {
        // Needs the summary that bench_report has just filled in: its median is the one-thread
        // basis of the scaling.
        report.parallel = parallel_report(*parallel, report.summary.median);
        report.parallel->allowed_processors = static_cast<int>(allowed_processors().size());
    }
    return report;
}

std::string bench_text(const BenchReport& report, const FormatSettings& settings) {
    const auto fixed2 = [&settings](double value) { return fixed2_utf8(value, settings); };
    const auto ms = [&fixed2](double value) { return fixed2(value) + " ms"; };
    // With a single run some figures do not exist. This shows the value through the given
    // formatter, or says in words that it cannot be found, so no made-up zero appears.
    const auto or_undefined = [](const std::optional<double>& value, const auto& shown) {
        return value ? shown(*value) : tr("cannot be found (a single run)");
    };
    const auto percent = [&fixed2](double share) { return fixed2(share * 100) + " %"; };
    const Summary& s = report.summary;
    const int runs = static_cast<int>(report.series.runs_ms.size());
    const std::optional<double> variation = s.coefficient_of_variation();
    std::string text;
    if (report.label) text += filled(tr("Label: {}\n"), {*report.label});
    // The sum is kept as its bits and turned back into a double for this line. e_line gives CP1250
    // text, which must be converted before it joins the UTF-8 around it.
    text += cp1250_to_utf8(e_line(double_from_bits(report.series.e_sum_bits), settings)) + "\n";
    text += in_message_language(pi_line(settings)) + "\n";
    // Counts the warm-up with the measured runs, so 10 runs and 1 warm-up give 11. The parallel
    // runs are not included; parallel_text reports those.
    text += filled(tr("Check of the sums: fine, runs in all: {}\n"),
                   {std::to_string(runs + report.warmup)});
    text += filled(tr("Sums: e {}, π {}\n"),
                   {bits_text(report.series.e_sum_bits), bits_text(report.series.pi_sum_bits)});
    text += filled(tr("Measured runs: {}, warm-up: {}; priority: {}\n"),
                   {std::to_string(runs), std::to_string(report.warmup), report.priority});
    text += filled(tr("Run time: median {}, mean {}\n"), {ms(s.median), ms(s.mean)});
    text += filled(tr("Extreme runs: min {}, max {}\n"), {ms(s.min), ms(s.max)});
    text += filled(tr("Spread: standard deviation {}, MAD {}\n"),
                   {or_undefined(s.stdev, ms), ms(s.mad)});
    text += filled(tr("Coefficient of variation: {}; outlying runs: {}\n"),
                   {or_undefined(variation, percent), std::to_string(s.outlier_runs.size())});
    // The warnings follow the figures they qualify and come before the ranking, which rests on the
    // same median.
    text += unsteadiness_warnings(report, settings);
    text += time_budget_warning(report, settings);
    if (report.parallel) text += parallel_text(*report.parallel, settings);
    text += "\n" + ranking_text(report.ranking, report.label, settings);
    return text;
}

}  // namespace varnok::cli
