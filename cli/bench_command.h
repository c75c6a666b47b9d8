// `varnok-cli bench`: warm-up runs, timed runs, their statistics and this machine's place among
// the reference machines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/workload.h"
#include "cli/machine_identity.h"
#include "cli/measuring/bench_series.h"
#include "cli/measuring/parallel_series.h"
#include "cli/measuring/priority.h"
#include "cli/measuring/statistics.h"
#include "cli/ranking.h"
#include "text/format_settings.h"

namespace varnok::cli {

// The series on every thread at once, against the single thread's median.
struct ParallelReport {
    int threads = 0;
    int runs_per_thread = 0;
    std::vector<double> median_ms;      // each thread's, in thread order
    double workloads_per_second = 0.0;  // the runs of all threads over the time they took
    double single_thread_workloads_per_second = 0.0;  // 1000 / the single thread's median
    double scaling = 0.0;                             // the first over the second
};

ParallelReport parallel_report(const ParallelResult& result, double single_thread_median_ms);

struct BenchReport {
    std::string measured_at;  // UTC, ISO 8601: "2026-12-16T09:20:00Z"
    MachineIdentity machine;
    int warmup = 0;
    SeriesResult series;
    Summary summary;
    std::string priority;              // what the process got while it measured (UTF-8)
    PrioritySetting priority_setting;  // the same for other programs
    std::vector<RankedEntry> ranking;
    std::optional<ParallelReport> parallel;  // with --threads
};

// Runs the series, at the raised priority unless told not to, and ranks this machine. With
// `threads` above 0 the same plan then runs on that many threads at once.
BenchReport run_bench(const Workload& workload, const SeriesPlan& plan, int threads,
                      bool raise_priority, MachineIdentity machine, const RunStarted& run_started);

// The assembled parts, for a series already measured.
BenchReport bench_report(int warmup, SeriesResult series, std::string priority,
                         MachineIdentity machine, std::string measured_at);

std::string bench_text(const BenchReport& report, const FormatSettings& settings);
nlohmann::ordered_json bench_json(const BenchReport& report);

}  // namespace varnok::cli
