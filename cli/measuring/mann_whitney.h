// The two-sided Mann–Whitney U test of two samples of run times, and Holm's adjustment of the
// p-values of several such tests. The figures are SciPy's (scipy.stats.mannwhitneyu with
// alternative "two-sided" and use_continuity=True): the reference test compares them.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace varnok::cli {

enum class UTestMethod { kExact, kAsymptotic };

struct UTest {
    double u = 0.0;  // U of the first sample: the pairs in which its value is the larger, ties half
    double p = 1.0;  // two-sided
    UTestMethod method = UTestMethod::kAsymptotic;
};

// The exact distribution of U is used where both samples have at most this many values and no
// value occurs twice in the two together: there the normal approximation is coarsest, and the
// distribution, m·n + 1 probabilities worked out for every smaller pair of sizes, costs about
// (m·n)² / 4 additions, a fraction of a millisecond. Elsewhere (a tie, or a larger sample) the
// normal approximation with the correction for ties and for continuity.
inline constexpr std::size_t kExactSampleSize = 50;

// Both samples must hold at least one value.
UTest mann_whitney_u(std::span<const double> x, std::span<const double> y);

// P(U = k) for k = 0 … m·n, U of m values against n, every order of the m + n values equally
// likely (no ties); only up to k = up_to where the lower tail is all that is needed (the
// distribution is symmetric, and its lower half costs less than half of it).
std::vector<double> u_distribution(std::size_t m, std::size_t n,
                                   std::size_t up_to = static_cast<std::size_t>(-1));

// Holm's step-down adjustment, in the order given: the smallest p times the number of tests, the
// next times one less, each at least the one before it, none above 1. A result is significant
// at a level where its adjusted p is below it, with the chance of any false call among all the
// tests kept at that level.
std::vector<double> holm_adjusted(std::span<const double> p_values);

}  // namespace varnok::cli
