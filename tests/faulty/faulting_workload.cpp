#include "tests/faulty/faulting_workload.h"

#include <cstdio>
#include <cstdlib>

#include "x87/environment.h"

namespace varnok {

namespace {

// VARNOK_CONTROL_WORD_LOG names a file: each e series appends the control word it starts with,
// so that a test sees what the run computes with after the system's own code has run.
void log_control_word() {
    const char* path = std::getenv("VARNOK_CONTROL_WORD_LOG");
    if (path == nullptr || *path == '\0') return;
    if (FILE* log = std::fopen(path, "a")) {
        std::fprintf(log, "0x%04x\n", static_cast<unsigned>(x87::control_word()));
        std::fclose(log);
    }
}

Real faulting_e_series() {
    log_control_word();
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
