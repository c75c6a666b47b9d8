// Start-up breakdown: where the program's start-up goes, phase by phase, inside one process
// with the performance counter. Does what the program's entry point does, in the same order and
// with the program's own code (application set-up, the main window with its controls, the
// start-up report as FormCreate writes it, showing the window), and times each phase; the
// report's pane changes and its clock measurement are timed apart through wrappers.
//
//     startup_breakdown        (one start; run it several times for a median)
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "benchmarks/measuring.h"
#include "forms/application.h"
#include "report/machine_probe.h"
#include "report/startup_report.h"
#include "shell/unit1.h"
#include "text/format_settings.h"
#include "text/report_pane.h"

using varnok::measuring::median;
using varnok::measuring::ms_now;
using varnok::measuring::seconds_now;

namespace {

class TimedPane : public varnok::ReportPane {
  public:
    explicit TimedPane(varnok::ReportPane& pane) : pane_(pane) {}
    void append(std::string_view line) override {
        timed([&] { pane_.append(line); });
    }
    void remove_first() override {
        timed([&] { pane_.remove_first(); });
    }
    void clear() override {
        timed([&] { pane_.clear(); });
    }
    double ms = 0;
    int changes = 0;

  private:
    template <class F>
    void timed(F change) {
        const double start = ms_now();
        change();
        ms += ms_now() - start;
        ++changes;
    }
    varnok::ReportPane& pane_;
};

// The program's probe, with its clock measurement (the half-second sleep) timed.
class TimedProbe : public varnok::MachineProbe {
  public:
    std::optional<std::uint64_t> measure_cpu_ticks(const varnok::TCPUIDRegs& regs) override {
        const double start = ms_now();
        auto ticks = MachineProbe::measure_cpu_ticks(regs);
        clock_ms = ms_now() - start;
        return ticks;
    }
    double clock_ms = 0;
};

// Milliseconds from the creation of this process (as the system noted it) until now.
double ms_since_process_creation() {
    FILETIME creation, exit_time, kernel, user, now;
    GetProcessTimes(GetCurrentProcess(), &creation, &exit_time, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    auto value = [](const FILETIME& t) {
        return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<double>(value(now) - value(creation)) / 1e4;
}

}  // namespace

int main() {
    const double entered = ms_now();
    const double since_creation = ms_since_process_creation();

    using varnok::forms::Application;
    Application.initialize();
    Application.set_title(L"Varnok");
    const double initialised = ms_now();

    varnok::TForm1 form;
    form.create_window();
    const double form_made = ms_now();

    // FormCreate's work, with the pane and the probe instrumented.
    SetPriorityClass(GetCurrentProcess(), REALTIME_PRIORITY_CLASS);
    TimedPane pane(form.report_pane());
    TimedProbe probe;
    {
        varnok::forms::TMemo::UpdateScope one_text(form.Memo1);
        varnok::write_startup_report(pane, probe, varnok::current_format_settings());
        // The lines go into the pane as the scope ends: timed with the pane's changes.
        pane.ms -= ms_now();
    }
    pane.ms += ms_now();
    const double reported = ms_now();

    form.show();
    const double shown = ms_now();

    const double report_ms = reported - form_made;
    const double own_ms = shown - entered - probe.clock_ms;
    std::printf(
        "startup main_after_creation_ms=%.1f initialise_ms=%.1f form_ms=%.1f report_ms=%.1f "
        "report_pane_ms=%.1f report_pane_changes=%d report_clock_ms=%.1f report_rest_ms=%.1f "
        "show_ms=%.1f own_ms=%.1f\n",
        since_creation, initialised - entered, form_made - initialised, report_ms, pane.ms,
        pane.changes, probe.clock_ms, report_ms - pane.ms - probe.clock_ms, shown - reported,
        own_ms);
    return 0;
}
