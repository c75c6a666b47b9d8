/*
 * Tests each file whose median lies far from the typical file's and keeps those whose
 * Holm-adjusted p-value is still significant.
 */
#include "cli/measuring/pooling.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "cli/measuring/mann_whitney.h"
#include "cli/measuring/statistics.h"
#include "cli/measuring/verdict.h"

namespace varnok::cli {

PoolingCheck check_pooling(std::span<const std::span<const double>> files) {
    if (files.size() < 2) return {};
    std::vector<double> medians;
    for (const std::span<const double> runs : files) medians.push_back(median_of(runs));
    std::vector<std::size_t> by_median(files.size());
    std::iota(by_median.begin(), by_median.end(), std::size_t{0});
    // Stable, so files with equal medians keep their order and the same input always gives the
    // same typical file.
    std::stable_sort(by_median.begin(), by_median.end(),
                     [&medians](std::size_t a, std::size_t b) { return medians[a] < medians[b]; });
    const std::size_t typical = by_median[(files.size() - 1) / 2];

    std::vector<std::size_t> far;  // beyond the ratio: the family of the tests
    std::vector<double> p_values;
    for (std::size_t f = 0; f < files.size(); ++f) {
        if (f == typical) continue;
        const double ratio = medians[f] / medians[typical];
        // Written as a negation so that a ratio that is not a number also counts as close.
        if (!(std::fabs(ratio - 1.0) > kPoolingDisagreement)) continue;
        far.push_back(f);
        p_values.push_back(mann_whitney_u(files[f], files[typical]).p);
    }
    // Holm over every file tested against the typical one, those close to it included: each
    // could have been called.
    const std::size_t tests = files.size() - 1;
    // The padding goes after the far files, so adjusted[i] still belongs to far[i]. With four
    // files and one far at p = 0.02, Holm multiplies by 3: 0.06, not called.
    p_values.resize(tests, 1.0);
    const std::vector<double> adjusted = holm_adjusted(p_values);
    PoolingCheck check{typical, {}};
    // far was filled by ascending index, the order that the binary search in disagrees() relies
    // on.
    for (std::size_t i = 0; i < far.size(); ++i)
        if (adjusted[i] < kSignificance) check.disagreeing.push_back(far[i]);
    return check;
}

}  // namespace varnok::cli
