// The workload of varnok-cli-slowed, a build for the benchmarks only: the product's own work,
// whose sums are checked as always, and after each e series a shorter e series of the same
// operations whose sum is thrown away. A comparison of this build with the product therefore
// has a known, real difference to find, made of the very instructions the product times.
#include "cli/linked_workload.h"
#include "text/number_types.h"

namespace varnok::cli {

namespace {

// An e series up to n! costs about n^2 / 2 multiplications, so the extra one adds
// (kExtraHighestFactorial / kHighestFactorial)^2 of an e series to each: about 3 % of a run
// with the pi series (docs/performance.md has the slowdown measured).
constexpr int kExtraHighestFactorial = 304;

Real slowed_e_series() {
    const Real sum = compute_e_series();
    // Kept in a volatile, so that no compiler drops the extra work as unused.
    keep_value(compute_e_series(kExtraHighestFactorial));
    return sum;
}

}  // namespace

const Workload& linked_workload() {
    static const Workload workload = [] {
        Workload w;
        w.e_series = slowed_e_series;
        return w;
    }();
    return workload;
}

}  // namespace varnok::cli
