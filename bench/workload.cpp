/*
 * Computes two series as plain loops that share no state. Terms are formed in extended precision,
 * and the running sum goes back to a double after each one.
 */
#include "bench/workload.h"

#include "bench/power.h"
#include "x87/environment.h"

namespace varnok {

Real compute_e_series(int highest_factorial) {
    constexpr float kNumerator = 1.0f;
    Real e_sum = 2.0;
    for (int i = 2; i <= highest_factorial; ++i) {
        Extended factorial = i;
        // For i = 4 the product goes 4, 12, 24, 24.
        for (int j = i - 1; j >= 1; --j) factorial *= j;
        const Extended term = kNumerator / factorial;
        store_double_to(e_sum, term + e_sum);
    }
    x87::raise_pending_fault();
    return e_sum;
}

Real compute_pi_series(int terms) {
    constexpr Extended kSignBase = -1.0L;
    constexpr float kFactor = 4.0f;
    Real pi_sum = 0.0;
    Extended exponent;
    for (int k = 0; k < terms; ++k) {
        // The exponent k, written straight where power reads it.
        assign_whole(exponent, k);
        const Extended sign = power(kSignBase, exponent);
        // k = 0 gives 4, k = 1 gives -4/3, k = 2 gives 4/5.
        const Extended term = (sign * kFactor) / (2 * k + 1);
        store_double_to(pi_sum, term + pi_sum);
    }
    x87::raise_pending_fault();
    return pi_sum;
}

}  // namespace varnok
