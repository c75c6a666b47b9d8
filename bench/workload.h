// The timed arithmetic: Euler's number from the reciprocal factorials up to 1/1754!, and pi from
// 100,002 terms of the alternating series. Every operation is the one the run is meant to time:
// nothing is shared between terms, hoisted out of a loop or carried in another precision.
//
// A fault traps at the faulting instruction on a real processor. Where the unit only records it
// in its status word (an emulator without x87 traps), each series raises it once its loop is
// done, before it returns its sum: the loops themselves hold nothing but the arithmetic.
#pragma once

#include "text/number_types.h"

namespace varnok {

inline constexpr int kHighestFactorial = 1754;
inline constexpr int kPiTerms = 100002;

// One cycle: 2 + sum of 1/i! for i = 2..highest, each i! rebuilt from i downwards in extended
// precision, each addition stored as a double.
Real compute_e_series(int highest_factorial = kHighestFactorial);

// Sum of (-1)^k * 4 / (2k + 1) for k = 0..terms-1, each addition stored as a double.
Real compute_pi_series(int terms = kPiTerms);

// The computations a run times; a test-only build swaps in one that faults.
struct Workload {
    Real (*e_series)() = [] { return compute_e_series(); };
    Real (*pi_series)() = [] { return compute_pi_series(); };
};

}  // namespace varnok
