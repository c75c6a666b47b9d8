// Linked with the x87 layer built as on Windows 95, 98, ME and NT 4.0, which have no vectored
// handlers: the translation of x87 faults is the top-level filter. Real traps of the program's
// own code, on the main thread and on one of its own, must each become the FloatingPointError
// of its fault. Under an emulator that delivers no x87 trap the program says so and is skipped
// (exit code 77).
#include <windows.h>

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <thread>

#include "x87/environment.h"
#include "x87/traps_win.h"

namespace {

using varnok::x87::Fault;

struct FaultCase {
    const char* name;
    long double left, right;
    bool divide;  // else multiply
    Fault fault;
};

const FaultCase kCases[] = {
    {"1 / 0", 1.0L, 0.0L, true, Fault::kDivisionByZero},
    {"0 / 0", 0.0L, 0.0L, true, Fault::kInvalidOperation},
    {"max * max", LDBL_MAX, LDBL_MAX, false, Fault::kOverflow},
};

enum class Outcome { kTranslated, kWrongFault, kNoTrap, kNoError };

// The operation, then one more x87 instruction, where the trap of the operation is taken.
__attribute__((noinline)) Outcome run(const FaultCase& fault_case) {
    volatile long double left = fault_case.left, right = fault_case.right, result = 0.0L;
    volatile bool trapped = true;
    try {
        result = fault_case.divide ? left / right : left * right;
        trapped = false;
        // Reached only where no trap was delivered: the flag is still set.
        varnok::x87::raise_pending_fault();
    } catch (const varnok::x87::FloatingPointError& error) {
        if (!trapped) return Outcome::kNoTrap;
        return error.fault() == fault_case.fault ? Outcome::kTranslated : Outcome::kWrongFault;
    }
    (void)result;
    return Outcome::kNoError;
}

const char* outcome_text(Outcome outcome) {
    switch (outcome) {
        case Outcome::kTranslated:
            return "translated";
        case Outcome::kWrongFault:
            return "WRONG FAULT";
        case Outcome::kNoTrap:
            return "no trap delivered";
        case Outcome::kNoError:
            return "NO ERROR";
    }
    return "?";
}

}  // namespace

int main() {
    const std::uint16_t kept = varnok::x87::control_word();
    // The start-up installed the filter: it is the one in force.
    const LPTOP_LEVEL_EXCEPTION_FILTER in_force =
        SetUnhandledExceptionFilter(varnok::x87::traps::on_unhandled_exception);
    if (in_force != varnok::x87::traps::on_unhandled_exception) {
        std::printf("the x87 translation is not the top-level filter\n");
        return 1;
    }
    int failures = 0, untrapped = 0;
    for (const FaultCase& fault_case : kCases) {
        for (const bool own_thread : {false, true}) {
            Outcome outcome;
            const auto on_this_thread = [&] {
                varnok::x87::reset();
                outcome = run(fault_case);
                varnok::x87::load_control_word(kept);
            };
            if (own_thread) {
                std::thread(on_this_thread).join();
            } else {
                on_this_thread();
            }
            std::printf("%-9s on the %s thread: %s\n", fault_case.name,
                        own_thread ? "program's own" : "main", outcome_text(outcome));
            if (outcome == Outcome::kNoTrap) ++untrapped;
            if (outcome == Outcome::kWrongFault || outcome == Outcome::kNoError) ++failures;
        }
    }
    std::fflush(stdout);
    if (failures) return 1;
    if (untrapped) {
        std::printf("no x87 traps here (an emulator): the filter was not reached\n");
        return 77;
    }
    return 0;
}
