#include "cli/measuring/median_ratio.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <vector>

#include "cli/measuring/mann_whitney.h"
#include "cli/measuring/statistics.h"
#include "text/number_types.h"

namespace varnok::cli {

namespace {

// The quantile of the standard normal distribution at 1 - (1 - kConfidence) / 2.
constexpr double kNormalQuantile = 1.959963984540054;

// The differences y[j] - x[i] of two ascending samples, each rounded to a double in one place,
// so that counting them and returning one of them agree on every compiler and unit.
class PairDifferences {
  public:
    PairDifferences(std::vector<double> x, std::vector<double> y)
        : x_(std::move(x)), y_(std::move(y)) {
        if (count() > kListedPairs) return;
        for (double b : y_)
            for (double a : x_) listed_.push_back(difference(b, a));
        std::sort(listed_.begin(), listed_.end());
    }

    std::size_t count() const { return x_.size() * y_.size(); }

    // The k-th smallest, k from 1. Of few pairs from the sorted list; of more by bisection on
    // the value, each step a pass that counts the differences not above it, then the last few
    // distinct values one by one.
    double kth_smallest(std::size_t k) const {
        if (!listed_.empty()) return listed_[std::clamp<std::size_t>(k, 1, count()) - 1];
        double low = difference(y_.front(), x_.back());  // the smallest
        if (k <= 1) return low;
        if (at_most(low).count >= k) return low;          // equal differences at the bottom
        double high = difference(y_.back(), x_.front());  // the largest: count(high) >= k
        // Invariant: fewer than k differences are <= low, at least k are <= high.
        for (int step = 0; step < 100; ++step) {
            const double middle = low + (high - low) / 2.0;
            if (middle <= low || middle >= high) break;
            (at_most(middle).count >= k ? high : low) = middle;
        }
        for (;;) {
            const double next = at_most(low).next_above;
            if (at_most(next).count >= k) return next;
            low = next;
        }
    }

  private:
    struct Pass {
        std::size_t count = 0;                                        // differences <= the value
        double next_above = std::numeric_limits<double>::infinity();  // the smallest above it
    };

    static double difference(double a, double b) {
        return store_double(static_cast<Extended>(a) - static_cast<Extended>(b));
    }

    // y[j] - x[i] falls as i grows and rises as j grows: for each j the first i at which the
    // difference is at most the value only moves right.
    Pass at_most(double value) const {
        Pass pass;
        std::size_t i = 0;
        for (double y : y_) {
            while (i < x_.size() && difference(y, x_[i]) > value) ++i;
            pass.count += x_.size() - i;
            if (i > 0) pass.next_above = std::min(pass.next_above, difference(y, x_[i - 1]));
        }
        return pass;
    }

    // Up to this many differences are listed and sorted once, quicker than the passes.
    static constexpr std::size_t kListedPairs = 10000;

    std::vector<double> x_;
    std::vector<double> y_;
    std::vector<double> listed_;
};

std::vector<double> sorted_logarithms(std::span<const double> times) {
    std::vector<double> logs;
    logs.reserve(times.size());
    for (double t : times) {
        if (!(t > 0.0)) throw std::invalid_argument("a ratio of times needs positive times");
        logs.push_back(std::log(t));
    }
    std::sort(logs.begin(), logs.end());
    return logs;
}

// How many differences the interval leaves out at each end: the largest c with
// P(U <= c) <= (1 - kConfidence) / 2, plus one; 0 where no interval holds.
std::size_t differences_left_out(std::size_t m, std::size_t n) {
    const double tail = (1.0 - kConfidence) / 2.0;
    if (m <= kExactSampleSize && n <= kExactSampleSize) {
        const std::vector<double> p = u_distribution(m, n, m * n / 2);
        double below = 0.0;
        std::size_t c = 0;
        while (c < p.size() && below + p[c] <= tail) below += p[c++];
        return c;
    }
    // The normal approximation with its continuity correction, as the test makes it.
    const double pairs = static_cast<double>(m) * static_cast<double>(n);
    const double spread = std::sqrt(pairs * static_cast<double>(m + n + 1) / 12.0);
    const double c = std::floor(pairs / 2.0 - 0.5 - kNormalQuantile * spread);
    return c < 0.0 ? 0 : static_cast<std::size_t>(c) + 1;
}

}  // namespace

MedianRatio median_ratio(std::span<const double> entry, std::span<const double> baseline) {
    if (entry.empty() || baseline.empty()) throw std::invalid_argument("ratio of no runs");
    const PairDifferences differences(sorted_logarithms(baseline), sorted_logarithms(entry));
    MedianRatio result;
    result.ratio = median_of(entry) / median_of(baseline);
    const std::size_t pairs = differences.count();
    const double middle =
        pairs % 2
            ? differences.kth_smallest(pairs / 2 + 1)
            : (differences.kth_smallest(pairs / 2) + differences.kth_smallest(pairs / 2 + 1)) / 2.0;
    result.hodges_lehmann = std::exp(middle);
    const std::size_t left_out = differences_left_out(baseline.size(), entry.size());
    if (left_out > 0 && 2 * left_out <= pairs) {
        result.interval = RatioInterval{std::exp(differences.kth_smallest(left_out)),
                                        std::exp(differences.kth_smallest(pairs + 1 - left_out))};
    }
    return result;
}

}  // namespace varnok::cli
