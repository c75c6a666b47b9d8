// Harness breakdown: what a run spends besides its arithmetic, measured inside one process with
// the performance counter. Makes the program's own main window (shown, without its start-up
// report) and calls the program's own run_benchmark on it, as the "Test" button does, with two
// instruments: the host reads the performance counter whenever the run reads its tick count
// (so the timed stretch is known exactly), and the workload is the program's, wrapped so that
// the time inside the arithmetic is known too. What is left is the progress lines, the pane
// updates and the formatting that the run's own figure includes; the pane is wrapped as well,
// to tell its updates (text set and window repainted) from the rest.
//
//     harness_breakdown [RUNS]      (default 15, after one run that is not counted)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "bench/benchmark_run.h"
#include "bench/workload.h"
#include "benchmarks/measuring.h"
#include "forms/application.h"
#include "shell/benchmark_host_win.h"
#include "shell/unit1.h"
#include "text/format_settings.h"

using varnok::measuring::median;
using varnok::measuring::ms_now;
using varnok::measuring::seconds_now;

namespace {

// Time spent inside the arithmetic during the current run.
double arithmetic_ms = 0;

varnok::Real timed_e_series() {
    const double start = ms_now();
    const varnok::Real sum = varnok::compute_e_series();
    arithmetic_ms += ms_now() - start;
    return sum;
}

varnok::Real timed_pi_series() {
    const double start = ms_now();
    const varnok::Real sum = varnok::compute_pi_series();
    arithmetic_ms += ms_now() - start;
    return sum;
}

// The main window's host, which also notes the performance counter at each tick reading: the
// run reads the tick count exactly twice, at the start and at the end of what it reports.
class InstrumentedHost : public varnok::MainWindowBenchmarkHost {
  public:
    using MainWindowBenchmarkHost::MainWindowBenchmarkHost;
    std::uint32_t tick_count() override {
        const std::uint32_t tick = MainWindowBenchmarkHost::tick_count();
        readings.push_back({ms_now(), tick});
        return tick;
    }
    struct Reading {
        double ms;
        std::uint32_t tick;
    };
    std::vector<Reading> readings;
};

// The main window's pane, with the performance counter read around every change.
class TimedPane : public varnok::ReportPane {
  public:
    explicit TimedPane(varnok::ReportPane& pane) : pane_(pane) {}
    void append(std::string_view line) override {
        const double start = ms_now();
        pane_.append(line);
        changes.push_back({start, ms_now()});
    }
    void remove_first() override {
        const double start = ms_now();
        pane_.remove_first();
        changes.push_back({start, ms_now()});
    }
    void clear() override {
        const double start = ms_now();
        pane_.clear();
        changes.push_back({start, ms_now()});
    }
    struct Change {
        double start, end;
    };
    std::vector<Change> changes;

    // Time in the changes made between the two moments, and how many they were.
    double ms_between(double from, double to, int& count) const {
        double sum = 0;
        count = 0;
        for (const Change& c : changes) {
            if (c.start >= from && c.end <= to) {
                sum += c.end - c.start;
                ++count;
            }
        }
        return sum;
    }

  private:
    varnok::ReportPane& pane_;
};

void pump_messages(double for_ms) {
    const double until = ms_now() + for_ms;
    MSG message;
    do {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(1);
    } while (ms_now() < until);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    if (runs < 1) {
        std::fprintf(stderr, "usage: harness_breakdown [RUNS]\n");
        return 64;
    }
    using varnok::forms::Application;
    Application.initialize();
    Application.set_title(L"Varnok");
    // Made directly, not through Application.create_form: that would also write the start-up
    // report, with its half-second clock measurement, which is not part of a run.
    varnok::TForm1 form;
    form.create_window();
    form.show();
    pump_messages(500);

    const varnok::Workload workload{timed_e_series, timed_pi_series};
    std::vector<double> windows, arithmetic, overheads, pane_times;
    for (int run = -1; run < runs; ++run) {
        InstrumentedHost host(form.Button6, form.Button7, form);
        TimedPane pane(form.report_pane());
        arithmetic_ms = 0;
        const double start = ms_now();
        varnok::run_benchmark(pane, host, varnok::current_format_settings(), workload);
        const double whole = ms_now() - start;
        if (host.readings.size() != 2) {
            std::printf("error text=the run read the tick count %zu times, not twice\n",
                        host.readings.size());
            return 1;
        }
        const double window = host.readings[1].ms - host.readings[0].ms;
        const auto reported = static_cast<long>(host.readings[1].tick - host.readings[0].tick);
        int pane_changes = 0;
        const double pane_ms =
            pane.ms_between(host.readings[0].ms, host.readings[1].ms, pane_changes);
        std::printf(
            "run index=%d counted=%d reported_ms=%ld timed_ms=%.3f arithmetic_ms=%.3f "
            "overhead_ms=%.3f pane_ms=%.3f pane_changes=%d rest_ms=%.3f whole_call_ms=%.3f\n",
            run, run >= 0 ? 1 : 0, reported, window, arithmetic_ms, window - arithmetic_ms, pane_ms,
            pane_changes, window - arithmetic_ms - pane_ms, whole);
        // Each change of the timed stretch, in order: which kind of change costs what.
        std::printf("changes index=%d ms=", run);
        for (const auto& c : pane.changes) {
            if (c.start >= host.readings[0].ms && c.end <= host.readings[1].ms) {
                std::printf("%.3f,", c.end - c.start);
            }
        }
        std::printf("\n");
        std::fflush(stdout);
        if (run >= 0) {
            windows.push_back(window);
            arithmetic.push_back(arithmetic_ms);
            overheads.push_back(window - arithmetic_ms);
            pane_times.push_back(pane_ms);
        }
        pump_messages(200);
    }
    const double overhead = median(overheads);
    std::printf(
        "breakdown runs=%d timed_median_ms=%.3f arithmetic_median_ms=%.3f "
        "overhead_median_ms=%.3f overhead_min_ms=%.3f overhead_max_ms=%.3f overhead_percent=%.2f "
        "pane_median_ms=%.3f\n",
        runs, median(windows), median(arithmetic), overhead,
        *std::min_element(overheads.begin(), overheads.end()),
        *std::max_element(overheads.begin(), overheads.end()), overhead / median(windows) * 100,
        median(pane_times));
    return 0;
}
