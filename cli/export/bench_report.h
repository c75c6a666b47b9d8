// What `varnok-cli bench` found: the series, their statistics, the priority it ran at and this
// machine's place among the reference machines. Its text and its exports are written from it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/machine/machine_identity.h"
#include "cli/measuring/bench_series.h"
#include "cli/measuring/priority.h"
#include "cli/measuring/ranking.h"
#include "cli/measuring/statistics.h"

namespace varnok::cli {

// The series on every thread at once, against the single thread's median.
struct ParallelReport {
    int threads = 0;
    int runs_per_thread = 0;
    std::vector<double> median_ms;      // each thread's, in thread order
    double workloads_per_second = 0.0;  // the runs of all threads over the time they took
    double single_thread_workloads_per_second = 0.0;  // 1000 / the single thread's median
    double scaling = 0.0;                             // the first over the second
    // The logical processors the process was allowed: more threads than these take turns, and
    // the throughput and the scaling then tell of the turns rather than of the computer.
    int allowed_processors = 0;
    bool more_threads_than_processors() const { return threads > allowed_processors; }
};

struct BenchReport {
    std::string measured_at;  // UTC, ISO 8601: "2026-12-16T09:20:00Z"
    MachineIdentity machine;
    // What the user called this measurement (bench --label: "turbo off"), so that settings of
    // one machine stay apart when compared; none when not given.
    std::optional<std::string> label;
    // The monotonic clock's smallest step: 0 where the system does not tell it.
    double clock_resolution_ms = 0.0;
    int warmup = 0;
    double min_time_s = 0.0;  // bench --min-time: the time the timed runs were to take; 0: none
    SeriesResult series;
    Summary summary;
    std::string priority;  // what the process got while it measured (UTF-8), for the text
    std::string priority_in_english;   // the same for the JSON, in every language
    PrioritySetting priority_setting;  // the same for other programs
    std::vector<RankedEntry> ranking;
    std::optional<ParallelReport> parallel;  // with --threads
};

}  // namespace varnok::cli
