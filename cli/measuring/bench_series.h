// Repeated runs of the window's workload, each timed with the monotonic clock and its sums
// checked bit for bit.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/workload.h"

namespace varnok::cli {

// The sums every run must give: the e sum of every cycle and the pi series' sum.
inline constexpr std::uint64_t kExpectedEBits = 0x4005BF0A8B14576Au;
inline constexpr std::uint64_t kExpectedPiBits = 0x400921F6161DA961u;  // 3.1415826537897122

// A sum that came out other than the workload defines: the machine computed wrongly.
class SumMismatch : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct SeriesResult {
    std::vector<double> runs_ms;
    std::uint64_t e_sum_bits = 0;
    std::uint64_t pi_sum_bits = 0;
    // The most runs were done before the timed runs took the time asked for: the budget was
    // not spent, and the figures come from less time than the user wanted.
    bool stopped_short_of_min_time = false;
};

// The single thread's warm-up and timed runs, then (with --threads) those of the first of the
// threads that run at once.
enum class RunKind { kWarmup, kTimed, kThreadsWarmup, kThreadsTimed };

// Told before each run how far its kind has come: run `run` (1-based) of `runs` warm-up or timed
// runs, `elapsed_ms` since the first of them began.
using RunStarted = std::function<void(RunKind kind, int run, int runs, double elapsed_ms)>;

// The fewest and the most timed runs a series has: bench takes no more, and a saved result of
// more runs is none of bench's.
inline constexpr int kMinRuns = 1, kMaxRuns = 10000;

// How many runs: `warmup` untimed ones, then at least `min_runs` timed ones, and more while the
// timed runs have taken less than `min_time_ms`, up to `max_runs`.
struct SeriesPlan {
    int warmup = 1;
    int min_runs = 10;
    double min_time_ms = 0.0;
    int max_runs = 10000;
};

// The timed runs the plan comes to, judged by the runs done so far and the time they took: what
// the progress line counts towards.
int planned_runs(const SeriesPlan& plan, double elapsed_ms, int runs_done);

// Runs the plan. Each run is exactly the window's timed work: ten e series, then the pi series.
// Throws SumMismatch naming the run and the bits.
SeriesResult run_series(const Workload& workload, const SeriesPlan& plan,
                        const std::function<double()>& now_ms, const RunStarted& run_started);

// "0x4005bf0a8b14576a"
std::string bits_text(std::uint64_t bits);

}  // namespace varnok::cli
