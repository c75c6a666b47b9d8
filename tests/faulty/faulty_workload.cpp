// The workload of the test-only varnok_faulty.exe: the fifth e series of the first run computes
// up to 1755!, one factorial past the extended range, so that run ends in a floating-point
// overflow in the middle of a cycle. Later runs compute normally: the tool must stay usable.
#include "shell/benchmark_workload.h"

namespace varnok {

namespace {

int e_series_calls = 0;

Real faulting_e_series() {
    return ++e_series_calls == 5 ? compute_e_series(kHighestFactorial + 1) : compute_e_series();
}

}  // namespace

const Workload& benchmark_workload() {
    static const Workload workload = [] {
        Workload w;
        w.e_series = faulting_e_series;
        return w;
    }();
    return workload;
}

}  // namespace varnok
