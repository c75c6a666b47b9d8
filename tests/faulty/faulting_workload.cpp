#include "tests/faulty/faulting_workload.h"

#include <cstdlib>

#include "text/x87_environment.h"

namespace varnok {

namespace {

Real faulting_e_series() {
    static int calls = 0;
    if (++calls != 5) return compute_e_series();
    const std::string fault = chosen_fault();
    if (fault == "zero-divide") return store_double(faulting_divide(1.0L, 0.0L));
    if (fault == "invalid") return store_double(faulting_divide(0.0L, 0.0L));
    if (fault == "overflow") return compute_e_series(kHighestFactorial + 1);
    return compute_e_series();
}

}  // namespace

std::string chosen_fault() {
    const char* value = std::getenv("VARNOK_FAULT");
    return value != nullptr && *value != '\0' ? value : "overflow";
}

__attribute__((noinline)) Extended faulting_divide(Extended numerator, Extended denominator) {
    volatile Extended a = numerator;
    volatile Extended b = denominator;
    const Extended quotient = a / b;
    x87::raise_pending_fault();
    return quotient;
}

const Workload& faulting_workload() {
    static const Workload workload = [] {
        Workload w;
        w.e_series = faulting_e_series;
        return w;
    }();
    return workload;
}

}  // namespace varnok
