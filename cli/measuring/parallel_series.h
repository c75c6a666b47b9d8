// The same series on several threads at once, one per logical processor, each run's sums checked
// bit for bit: what the machine does with all its processors busy.
#pragma once

#include <functional>
#include <vector>

#include "bench/workload.h"
#include "cli/measuring/bench_series.h"

namespace varnok::cli {

struct ParallelResult {
    std::vector<SeriesResult> threads;  // in thread order
    double wall_ms = 0.0;               // from the common start to the last thread's end
    int warmup = 0;                     // per thread, run before the common start
};

// Starts `threads` threads, each pinned to its own logical processor among those the process
// may run on (in turn, when there are more threads than processors) where the system allows,
// with the calling thread's x87 control word. Each does the plan's warm-up, waits for the others,
// then its timed runs; the first failure of any thread (a wrong sum, a float fault) is thrown
// here once all have ended. `run_started` (may be empty) is told of the first thread's runs, as
// kThreadsWarmup and kThreadsTimed, on that thread while this one waits for all.
ParallelResult run_parallel_series(const Workload& workload, const SeriesPlan& plan, int threads,
                                   const std::function<double()>& now_ms,
                                   const RunStarted& run_started = nullptr);

// Keeps the calling thread on one logical processor (0-based); false where the system has no
// such call or refuses.
bool pin_to_processor(int processor);

// The logical processors the process may run on, by number, ascending: its affinity as the
// user left it (taskset, start /affinity). Where the system cannot tell, every processor
// there is. Never empty.
std::vector<int> allowed_processors();
// The same as the system tells it; empty where it cannot.
std::vector<int> affinity_processors();

}  // namespace varnok::cli
