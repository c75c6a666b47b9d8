// The parts of the test-only varnok_faulty.exe. The environment variable VARNOK_FAULT chooses
// the fault:
//   overflow (the default), zero-divide, invalid: the fifth e series of the first run faults,
//     overflow by computing 1755!, one factorial past the extended range; later runs compute
//     normally, so the tool must stay usable;
//   startup: the start-up report faults after its processor section;
//   results: the first display of the results window faults once the window is on the
//     screen; later displays work.
#include <windows.h>

#include <string>

#include "compare/oprg.h"
#include "report/system_probe_win.h"
#include "shell/linked_parts.h"
#include "text/x87_environment.h"

namespace varnok {

namespace {

std::wstring chosen_fault() {
    wchar_t value[32] = {};
    const DWORD length = GetEnvironmentVariableW(L"VARNOK_FAULT", value, 32);
    return length > 0 && length < 32 ? value : L"overflow";
}

__attribute__((noinline)) Extended divide(Extended numerator, Extended denominator) {
    volatile Extended a = numerator;
    volatile Extended b = denominator;
    const Extended quotient = a / b;
    x87::raise_pending_fault();
    return quotient;
}

Real faulting_e_series() {
    static int calls = 0;
    if (++calls != 5) return compute_e_series();
    const std::wstring fault = chosen_fault();
    if (fault == L"zero-divide") return store_double(divide(1.0L, 0.0L));
    if (fault == L"invalid") return store_double(divide(0.0L, 0.0L));
    if (fault == L"overflow") return compute_e_series(kHighestFactorial + 1);
    return compute_e_series();
}

class FaultingProbe : public WindowsSystemProbe {
  public:
    OsVersionValues os_version() override {
        if (chosen_fault() == L"startup") keep_value(store_double(divide(1.0L, 0.0L)));
        return WindowsSystemProbe::os_version();
    }
};

}  // namespace

const Workload& benchmark_workload() {
    static const Workload workload = [] {
        Workload w;
        w.e_series = faulting_e_series;
        return w;
    }();
    return workload;
}

std::unique_ptr<SystemProbe> startup_probe() {
    return std::make_unique<FaultingProbe>();
}

std::unique_ptr<TOPrgFrm> create_results_window() {
    static int displays = 0;
    auto window = std::make_unique<TOPrgFrm>();
    if (chosen_fault() == L"results" && ++displays == 1) {
        window->on_show = [] { keep_value(store_double(divide(1.0L, 0.0L))); };
    }
    return window;
}

}  // namespace varnok
