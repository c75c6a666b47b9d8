/*
 * Runs the workload by a plan: warm-up runs first, then timed runs until both the least count and
 * the time budget are met or the most runs are done. Every run, warm-up included, passes through
 * the same timing and the same bit check. One wrong sum throws out of the whole series, so a
 * result is returned only when every run gave the expected bits. The clock comes in as a function,
 * and all times are in its milliseconds.
 */
#include "cli/measuring/bench_series.h"

#include <algorithm>
#include <cmath>

#include "bench/benchmark_run.h"
#include "cli/language/messages.h"
#include "text/number_types.h"

namespace varnok::cli {

namespace {

struct RunSums {
    std::array<Real, kBenchmarkCycles> e{};
    Real pi = 0.0;
};

// The work between the two clock readings: nothing but the workload's calls and the stores of
// their results.
double timed_run(const Workload& workload, RunSums& sums, const std::function<double()>& now_ms) {
    const double start = now_ms();
    for (int cycle = 0; cycle < kBenchmarkCycles; ++cycle) sums.e[cycle] = workload.e_series();
    sums.pi = workload.pi_series();
    return now_ms() - start;
}

// Runs after the second clock reading, so neither the comparison nor the message's text counts as
// run time. Bits are compared, not values, so a difference in the last place is enough to throw.
void check_sums(const RunSums& sums, const std::string& which_run) {
    for (int cycle = 0; cycle < kBenchmarkCycles; ++cycle) {
        const std::uint64_t bits = double_bits(sums.e[cycle]);
        if (bits != kExpectedEBits)
            throw SumMismatch(filled(tr("{}, cycle {}: the sum e has the bits {} instead of {}"),
                                     {which_run, std::to_string(cycle + 1), bits_text(bits),
                                      bits_text(kExpectedEBits)}));
    }
    const std::uint64_t bits = double_bits(sums.pi);
    if (bits != kExpectedPiBits)
        throw SumMismatch(filled(tr("{}: the sum π has the bits {} instead of {}"),
                                 {which_run, bits_text(bits), bits_text(kExpectedPiBits)}));
}

}  // namespace

std::string bits_text(std::uint64_t bits) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text = "0x";
    // From the top four bits down, leading zeros kept: always 16 digits.
    for (int shift = 60; shift >= 0; shift -= 4) text += kDigits[(bits >> shift) & 0xF];
    return text;
}

int planned_runs(const SeriesPlan& plan, double elapsed_ms, int runs_done) {
    if (plan.min_time_ms <= 0.0 || runs_done == 0 || elapsed_ms <= 0.0)
        return std::max(plan.min_runs, runs_done);
    const double per_run = elapsed_ms / runs_done;
    const double fitting = std::ceil(plan.min_time_ms / per_run);
    // Compared as doubles before the cast, since a tiny time per run could give a count too large
    // for an int. With 1000 ms wanted and 3 runs done in 300 ms, a run takes 100 ms and 10 runs
    // fit.
    const int wanted = fitting >= plan.max_runs ? plan.max_runs : static_cast<int>(fitting);
    return std::max({plan.min_runs, wanted, runs_done});
}

SeriesResult run_series(const Workload& workload, const SeriesPlan& plan,
                        const std::function<double()>& now_ms, const RunStarted& run_started) {
    RunSums sums;
    const double warmup_start = now_ms();
    for (int run = 1; run <= plan.warmup; ++run) {
        if (run_started) {
            run_started(RunKind::kWarmup, run, plan.warmup, now_ms() - warmup_start);
        }
        timed_run(workload, sums, now_ms);
        check_sums(sums, filled(tr("warm-up run {}"), {std::to_string(run)}));
    }
    SeriesResult result;
    result.runs_ms.reserve(static_cast<std::size_t>(plan.min_runs));
    double measured_ms = 0.0;  // the timed runs alone, as the budget counts
    const double series_start = now_ms();
    for (int run = 1;; ++run) {
        const int done = run - 1;
        // The least count comes first, whatever the time. With 10 runs at least, 3000 ms wanted
        // and 250 ms a run, 10 runs make 2500 ms, so two more follow.
        const bool wanted =
            done < plan.min_runs || (measured_ms < plan.min_time_ms && done < plan.max_runs);
        if (!wanted) break;
        if (run_started) {
            // The callback gets the time since the series began, checks and callbacks included;
            // the forecast uses the timed work alone.
            run_started(RunKind::kTimed, run, planned_runs(plan, measured_ms, done),
                        now_ms() - series_start);
        }
        const double run_ms = timed_run(workload, sums, now_ms);
        result.runs_ms.push_back(run_ms);
        measured_ms += run_ms;
        check_sums(sums, filled(tr("run {}"), {std::to_string(run)}));
    }
    result.stopped_short_of_min_time = measured_ms < plan.min_time_ms;
    result.e_sum_bits = double_bits(sums.e.back());
    result.pi_sum_bits = double_bits(sums.pi);
    return result;
}

}  // namespace varnok::cli
