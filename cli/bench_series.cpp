/*
 * Runs the workload for the warm-up and then for the timed series, checking the sums after every
 * run. run_series drives both phases: it reports the run to the callback, lets timed_run do the
 * work between two clock readings, then calls check_sums. A wrong sum throws SumMismatch out of
 * the whole series, so a result that is returned holds only checked runs.
 */
#include "cli/bench_series.h"

#include "bench/benchmark_run.h"
#include "text/number_types.h"

namespace varnok::cli {

namespace {

// One object serves all runs; timed_run overwrites every element, so check_sums sees the latest
// run only.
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

// Compares bit patterns, so a difference in the last bit already counts as wrong.
void check_sums(const RunSums& sums, const std::string& which_run) {
    for (int cycle = 0; cycle < kBenchmarkCycles; ++cycle) {
        const std::uint64_t bits = double_bits(sums.e[cycle]);
        if (bits != kExpectedEBits)
            throw SumMismatch(which_run + ", cyklus " + std::to_string(cycle + 1) +
                              ": součet e má bity " + bits_text(bits) + " místo " +
                              bits_text(kExpectedEBits));
    }
    const std::uint64_t bits = double_bits(sums.pi);
    if (bits != kExpectedPiBits)
        throw SumMismatch(which_run + ": součet π má bity " + bits_text(bits) + " místo " +
                          bits_text(kExpectedPiBits));
}

}  // namespace

// Always sixteen digits, highest first, leading zeros kept: 31 gives fourteen zeros and then 1f.
std::string bits_text(std::uint64_t bits) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text = "0x";
    for (int shift = 60; shift >= 0; shift -= 4) text += kDigits[(bits >> shift) & 0xF];
    return text;
}

SeriesResult run_series(const Workload& workload, int warmup, int runs,
                        const std::function<double()>& now_ms, const RunStarted& run_started) {
    RunSums sums;
    const double warmup_start = now_ms();
    for (int run = 1; run <= warmup; ++run) {
        // Called before timed_run reads the clock, so the callback's own time stays out of the
        // run's figure.
        if (run_started) run_started(RunKind::kWarmup, run, warmup, now_ms() - warmup_start);
        timed_run(workload, sums, now_ms);
        check_sums(sums, "zahřívací běh " + std::to_string(run));
    }
    SeriesResult result;
    // Room for all results is made beforehand, so storing one never reallocates between runs. A
    // negative `runs` would become a huge size here.
    result.runs_ms.reserve(static_cast<std::size_t>(runs));
    const double series_start = now_ms();
    for (int run = 1; run <= runs; ++run) {
        if (run_started) run_started(RunKind::kTimed, run, runs, now_ms() - series_start);
        result.runs_ms.push_back(timed_run(workload, sums, now_ms));
        check_sums(sums, "běh " + std::to_string(run));
    }
    result.e_sum_bits = double_bits(sums.e.back());
    result.pi_sum_bits = double_bits(sums.pi);
    return result;
}

}  // namespace varnok::cli
