// `varnok-cli bench`: warm-up runs, timed runs, their statistics and this machine's place among
// the reference machines.
#pragma once

#include <string>

#include "bench/workload.h"
#include "cli/export/bench_report.h"
#include "cli/machine/machine_identity.h"
#include "cli/measuring/bench_series.h"
#include "cli/measuring/parallel_series.h"
#include "text/format_settings.h"

namespace varnok::cli {

ParallelReport parallel_report(const ParallelResult& result, double single_thread_median_ms);

// Runs the series, at the raised priority unless told not to, and ranks this machine. With
// `threads` above 0 the same plan then runs on that many threads at once.
BenchReport run_bench(const Workload& workload, const SeriesPlan& plan, int threads,
                      bool raise_priority, MachineIdentity machine, const RunStarted& run_started);

// The assembled parts, for a series already measured.
BenchReport bench_report(int warmup, SeriesResult series, std::string priority,
                         MachineIdentity machine, std::string measured_at);

std::string bench_text(const BenchReport& report, const FormatSettings& settings);

}  // namespace varnok::cli
