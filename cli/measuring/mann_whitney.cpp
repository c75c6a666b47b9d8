#include "cli/measuring/mann_whitney.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace varnok::cli {

namespace {

struct RankedSamples {
    double rank_sum_of_x = 0.0;
    double tie_term = 0.0;  // the sum of t³ - t over the groups of t equal values
};

// Average ranks, 1-based, of the values of both samples together.
RankedSamples rank(std::span<const double> x, std::span<const double> y) {
    std::vector<std::pair<double, bool>> values;  // the value, whether it is of x
    values.reserve(x.size() + y.size());
    for (double v : x) values.emplace_back(v, true);
    for (double v : y) values.emplace_back(v, false);
    std::sort(values.begin(), values.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    RankedSamples ranked;
    for (std::size_t first = 0; first < values.size();) {
        std::size_t end = first + 1;
        while (end < values.size() && values[end].first == values[first].first) ++end;
        const double average_rank = (static_cast<double>(first + 1 + end)) / 2.0;
        const double t = static_cast<double>(end - first);
        ranked.tie_term += t * t * t - t;
        for (std::size_t i = first; i < end; ++i)
            if (values[i].second) ranked.rank_sum_of_x += average_rank;
        first = end;
    }
    return ranked;
}

// The chance that a standard normal value lies above z.
double normal_upper_tail(double z) {
    return 0.5 * std::erfc(z / std::sqrt(2.0));
}

}  // namespace

std::vector<double> u_distribution(std::size_t m, std::size_t n, std::size_t up_to) {
    // The number of orders with U = k is the coefficient of q^k in the Gaussian binomial
    // [m + n over m], the product of (1 - q^(n + i)) / (1 - q^i) for i = 1 … m: m · (m·n) steps
    // rather than the (m·n)² / 4 of the recursion over every smaller pair of sizes. After each
    // factor the counts are those of [n + i over i], whole and not negative, none smaller than
    // after the factor before, so the rounding of the large ones stays within a few units of the
    // largest and the small counts of the tails, below 2^53, are exact. A count of k takes only
    // counts of k and below: the list may end at up_to.
    const std::size_t top = std::min(m * n, up_to);
    std::vector<double> counts(top + 1, 0.0);
    counts[0] = 1.0;
    double orders = 1.0;  // C(m + n, m)
    for (std::size_t i = 1; i <= m; ++i) {
        for (std::size_t k = top; k >= n + i; --k) counts[k] -= counts[k - n - i];
        for (std::size_t k = i; k <= top; ++k) counts[k] += counts[k - i];
        orders = orders * static_cast<double>(n + i) / static_cast<double>(i);
    }
    for (double& count : counts) count /= orders;
    return counts;
}

UTest mann_whitney_u(std::span<const double> x, std::span<const double> y) {
    if (x.empty() || y.empty()) throw std::invalid_argument("U test of an empty sample");
    const double m = static_cast<double>(x.size());
    const double n = static_cast<double>(y.size());
    const RankedSamples ranked = rank(x, y);
    UTest test;
    test.u = ranked.rank_sum_of_x - m * (m + 1.0) / 2.0;
    const double larger_u = std::max(test.u, m * n - test.u);
    if (ranked.tie_term == 0.0 && x.size() <= kExactSampleSize && y.size() <= kExactSampleSize) {
        test.method = UTestMethod::kExact;
        // P(U >= larger_u) = P(U <= m·n - larger_u), the smallest terms first.
        const std::vector<double> p =
            u_distribution(x.size(), y.size(), static_cast<std::size_t>(m * n - larger_u));
        double tail = 0.0;
        for (double term : p) tail += term;
        test.p = std::min(1.0, 2.0 * tail);
        return test;
    }
    test.method = UTestMethod::kAsymptotic;
    const double total = m + n;
    const double spread =
        std::sqrt(m * n / 12.0 * ((total + 1.0) - ranked.tie_term / (total * (total - 1.0))));
    if (spread <= 0.0) return test;  // every value the same: p = 1
    const double z = (larger_u - m * n / 2.0 - 0.5) / spread;
    test.p = std::min(1.0, 2.0 * normal_upper_tail(z));
    return test;
}

std::vector<double> holm_adjusted(std::span<const double> p_values) {
    std::vector<std::size_t> order(p_values.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return p_values[a] < p_values[b]; });
    std::vector<double> adjusted(p_values.size());
    double running = 0.0;
    for (std::size_t step = 0; step < order.size(); ++step) {
        const double factor = static_cast<double>(order.size() - step);
        running = std::max(running, std::min(1.0, factor * p_values[order[step]]));
        adjusted[order[step]] = running;
    }
    return adjusted;
}

}  // namespace varnok::cli
