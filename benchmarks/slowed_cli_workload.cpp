// The workload of varnok-cli-slowed, a build for the benchmarks only: the product's own work,
// whose sums are checked as always, and after each series a shorter series of the same
// operations whose sum is thrown away. A comparison of this build with the product therefore
// has a known, real difference to find, made of the very instructions the product times.
#include "cli/linked_workload.h"
#include "text/number_types.h"

namespace varnok::cli {

namespace {

// Both series are lengthened by about the same share, so that the build is some ten per cent
// slower whichever of them takes the larger share of a run: natively the e series'
// multiplications, under an emulator's software x87 more of the pi series' divisions. Ten per
// cent is twice the floor below which compare calls no difference between single processes,
// which the noise between processes of a shared machine (some 2 %) rarely bridges.
//
// An e series up to n! costs about n^2 / 2 multiplications: up to 555! adds (555 / 1754)^2,
// 10.0 % of an e series.
constexpr int kExtraHighestFactorial = 555;
// A pi series costs about the same per term, a little less for the early terms, whose
// exponents have fewer bits to raise -1 by: a tenth of its terms adds somewhat under 10 %.
// The slowdown measured over real runs is in docs/performance.md.
constexpr int kExtraPiTerms = kPiTerms / 10;

Real slowed_e_series() {
    const Real sum = compute_e_series();
    // Kept in a volatile, so that no compiler drops the extra work as unused.
    keep_value(compute_e_series(kExtraHighestFactorial));
    return sum;
}

Real slowed_pi_series() {
    const Real sum = compute_pi_series();
    keep_value(compute_pi_series(kExtraPiTerms));
    return sum;
}

}  // namespace

const Workload& linked_workload() {
    static const Workload workload = [] {
        Workload w;
        w.e_series = slowed_e_series;
        w.pi_series = slowed_pi_series;
        return w;
    }();
    return workload;
}

}  // namespace varnok::cli
