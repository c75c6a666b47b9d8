// The parts of the test-only varnok_faulty.exe; VARNOK_FAULT chooses the fault (see
// faulting_workload.h) and VARNOK_HOLD_DIR whether a run waits for the test (run_hold.h).
#include "report/machine_probe.h"
#include "shell/linked_parts.h"
#include "shell/oprg.h"
#include "tests/faulty/faulting_workload.h"
#include "tests/faulty/run_hold.h"

namespace varnok {

namespace {

class FaultingProbe : public MachineProbe {
  public:
    std::string os_text() override {
        if (chosen_fault() == "startup") keep_value(store_double(faulting_divide(1.0L, 0.0L)));
        return MachineProbe::os_text();
    }
};

Real held_e_series() {
    static int series = 0;
    hold_if_chosen(++series);
    return faulting_workload().e_series();
}

}  // namespace

const Workload& benchmark_workload() {
    static const Workload workload = [] {
        Workload w = faulting_workload();
        w.e_series = held_e_series;
        return w;
    }();
    return workload;
}

std::unique_ptr<SystemProbe> startup_probe() {
    return std::make_unique<FaultingProbe>();
}

std::unique_ptr<TOPrgFrm> create_results_window() {
    static int displays = 0;
    auto window = forms::make_form<TOPrgFrm>();
    if (chosen_fault() == "results" && ++displays == 1) {
        window->on_show = [] { keep_value(store_double(faulting_divide(1.0L, 0.0L))); };
    }
    return window;
}

}  // namespace varnok
