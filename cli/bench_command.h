// `varnok-cli bench`: warm-up runs, timed runs, their statistics and this machine's place among
// the reference machines.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/workload.h"
#include "cli/bench_series.h"
#include "cli/ranking.h"
#include "cli/statistics.h"
#include "text/format_settings.h"

namespace varnok::cli {

struct BenchReport {
    int warmup = 0;
    SeriesResult series;
    Summary summary;
    std::string priority;  // what the process got while it measured (UTF-8)
    std::vector<RankedEntry> ranking;
};

// Runs the series at the raised priority and ranks this machine (named `this_processor`).
BenchReport run_bench(const Workload& workload, int warmup, int runs,
                      const std::string& this_processor, const RunStarted& run_started);

// The assembled parts, for a series already measured.
BenchReport bench_report(int warmup, SeriesResult series, std::string priority,
                         const std::string& this_processor);

std::string bench_text(const BenchReport& report, const FormatSettings& settings);
nlohmann::ordered_json bench_json(const BenchReport& report);

}  // namespace varnok::cli
