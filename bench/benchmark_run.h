#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bench/benchmark_host.h"
#include "bench/workload.h"
#include "text/cp1250.h"
#include "text/format_settings.h"
#include "text/report_pane.h"

namespace varnok {

inline constexpr int kBenchmarkCycles = 10;

// The work of the "Test" button: times ten e series and one pi series and writes the result
// lines into the pane. An error (a floating-point fault) ends the run where it happens; the
// buttons and the cursor are given back all the same, so the tool stays usable.
void run_benchmark(ReportPane& pane, BenchmarkHost& host, const FormatSettings& settings,
                   const Workload& workload = {});

// The extended number nearest to pi: what the pi line shows, whatever the series gives.
Extended shown_pi();
// "e  = 2.71828182845905" and "Pí = 3.14159265358979", CP1250.
std::string e_line(Real e_sum, const FormatSettings& settings);
std::string pi_line(const FormatSettings& settings);
inline constexpr std::string_view kPiLabel = "Pí = "_cp1250;

// "Xh Ym Zs" for a tick count, the seconds rounded to nearest with ties to even.
std::string uptime_text(std::uint64_t milliseconds);

// Milliseconds between two 32-bit tick readings; true across a wrap of the counter.
std::uint32_t elapsed_milliseconds(std::uint32_t start_tick, std::uint32_t end_tick);

// True when the floating-point unit turns the fixed self-check value into the right text.
bool self_check_passes();

}  // namespace varnok
