// The U test, Holm's adjustment, the interval of the ratio and the verdict built on them. The
// p-values of many more samples are checked against SciPy by the reference test
// (tests/reference/compare_mann_whitney.py); these are the cases worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cli/measuring/mann_whitney.h"
#include "cli/measuring/median_ratio.h"
#include "cli/measuring/statistics.h"
#include "cli/measuring/verdict.h"
#include "seeded_noise.h"

namespace varnok::cli {
namespace {

struct UTestCase {
    const char* name;
    std::vector<double> x;
    std::vector<double> y;
    double u;
    double p;
    UTestMethod method;
};

class UTests : public testing::TestWithParam<UTestCase> {};

TEST_P(UTests, StatisticPValueAndMethod) {
    const UTest test = mann_whitney_u(GetParam().x, GetParam().y);
    EXPECT_DOUBLE_EQ(test.u, GetParam().u);
    EXPECT_NEAR(test.p, GetParam().p, 1e-12);
    EXPECT_EQ(test.method, GetParam().method);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UTests,
    testing::Values(
        // Apart: 1 of the C(6, 3) = 20 orders is as extreme on each side.
        UTestCase{"apart", {1, 2, 3}, {4, 5, 6}, 0.0, 0.1, UTestMethod::kExact},
        UTestCase{"apart_the_other_way", {4, 5, 6}, {1, 2, 3}, 9.0, 0.1, UTestMethod::kExact},
        // U = 2 of 30: P(U <= 2) = 4 of C(11, 5) = 462 orders, twice.
        UTestCase{"unequal_sizes",
                  {10, 11, 12, 13, 14},
                  {12.5, 15, 16, 17, 18, 19},
                  2.0,
                  8.0 / 462.0,
                  UTestMethod::kExact},
        // A tie: ranks 1, 3, 3, 5 of x; U = 12 - 10 = 2 of 12, the normal approximation with
        // tie term 3³ - 3 = 24: sd √(12 / 12 · (8 - 24 / 42)), z = (10 - 6 - 0.5) / sd.
        UTestCase{
            "ties", {1, 2, 2, 3}, {2, 4, 5}, 2.0, 0.19908985214820463, UTestMethod::kAsymptotic},
        UTestCase{"all_equal", {5, 5, 5, 5}, {5, 5, 5}, 6.0, 1.0, UTestMethod::kAsymptotic},
        // Past the exact sizes: 51 against 1, the one value in the middle.
        UTestCase{
            "large", std::vector<double>(51, 0.0), {0.0}, 25.5, 1.0, UTestMethod::kAsymptotic}),
    [](const testing::TestParamInfo<UTestCase>& info) { return std::string(info.param.name); });

TEST(UDistribution, SumsToOneAndIsSymmetric) {
    for (const auto& [m, n] : std::vector<std::pair<std::size_t, std::size_t>>{
             {1, 1}, {3, 3}, {4, 7}, {50, 50}, {1, 50}}) {
        const std::vector<double> p = u_distribution(m, n);
        ASSERT_EQ(p.size(), m * n + 1);
        double total = 0.0;
        for (std::size_t k = 0; k < p.size(); ++k) {
            total += p[k];
            EXPECT_NEAR(p[k], p[p.size() - 1 - k], 1e-15) << m << " " << n << " " << k;
        }
        EXPECT_NEAR(total, 1.0, 1e-12) << m << " " << n;
    }
    // 2 against 2: the 6 orders give U = 0, 1, 2, 2, 3, 4.
    const std::vector<double> p = u_distribution(2, 2);
    const std::vector<double> expected = {1 / 6.0, 1 / 6.0, 2 / 6.0, 1 / 6.0, 1 / 6.0};
    for (std::size_t k = 0; k < p.size(); ++k) EXPECT_NEAR(p[k], expected[k], 1e-15) << k;
    // The lower tail alone is the whole distribution's beginning.
    const std::vector<double> whole = u_distribution(12, 9);
    const std::vector<double> lower = u_distribution(12, 9, 40);
    ASSERT_EQ(lower.size(), 41u);
    for (std::size_t k = 0; k < lower.size(); ++k) EXPECT_EQ(lower[k], whole[k]) << k;
}

TEST(Holm, StepsDownFromTheSmallestKeepingTheOrder) {
    // 0.01 · 3, then 0.03 · 2, then 0.04 · 1 raised to the 0.06 before it.
    const std::vector<double> adjusted = holm_adjusted(std::vector<double>{0.01, 0.04, 0.03});
    ASSERT_EQ(adjusted.size(), 3u);
    EXPECT_NEAR(adjusted[0], 0.03, 1e-15);
    EXPECT_NEAR(adjusted[1], 0.06, 1e-15);
    EXPECT_NEAR(adjusted[2], 0.06, 1e-15);
    EXPECT_EQ(holm_adjusted(std::vector<double>{0.5, 0.9}), (std::vector<double>{1.0, 1.0}));
    EXPECT_EQ(holm_adjusted(std::vector<double>{0.2}), (std::vector<double>{0.2}));
    EXPECT_TRUE(holm_adjusted({}).empty());
}

struct IntervalCase {
    const char* name;
    std::vector<double> entry;
    std::vector<double> baseline;
    double ratio;
    double hodges_lehmann;
    std::optional<RatioInterval> interval;
};

class Intervals : public testing::TestWithParam<IntervalCase> {};

TEST_P(Intervals, RatioEstimateAndInterval) {
    const MedianRatio r = median_ratio(GetParam().entry, GetParam().baseline);
    EXPECT_NEAR(r.ratio, GetParam().ratio, 1e-12);
    EXPECT_NEAR(r.hodges_lehmann, GetParam().hodges_lehmann, 1e-12);
    ASSERT_EQ(r.interval.has_value(), GetParam().interval.has_value());
    if (r.interval) {
        EXPECT_NEAR(r.interval->low, GetParam().interval->low, 1e-12);
        EXPECT_NEAR(r.interval->high, GetParam().interval->high, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Intervals,
    testing::Values(
        // 3 against 3: even the widest interval, all 9 ratios, holds only 1 - 2/20 = 90 %.
        IntervalCase{"too_small", {20, 22, 24}, {10, 11, 12}, 2.0, 2.0, std::nullopt},
        // 4 against 4: P(U = 0) = 1/70 <= 2.5 % < P(U <= 1): from the smallest ratio to the
        // largest. Of the 16 ratios the 8th and 9th, 120/100 and 130/103, give the estimate.
        IntervalCase{"four_each",
                     {110, 120, 130, 140},
                     {100, 101, 102, 103},
                     125.0 / 101.5,
                     std::sqrt(120.0 / 100.0 * 130.0 / 103.0),
                     RatioInterval{110.0 / 103.0, 140.0 / 100.0}},
        // 2 against 8: 45 orders, 1/45 <= 2.5 %, the widest interval; against 7, 36 orders.
        IntervalCase{"two_against_eight",
                     {110, 120},
                     {100, 101, 102, 103, 104, 105, 106, 107},
                     115.0 / 103.5,
                     std::sqrt(110.0 / 100.0 * 120.0 / 107.0),
                     RatioInterval{110.0 / 107.0, 120.0 / 100.0}},
        IntervalCase{"two_against_seven",
                     {110, 120},
                     {100, 101, 102, 103, 104, 105, 106},
                     115.0 / 103.0,
                     std::sqrt(110.0 / 100.0 * 120.0 / 106.0),
                     std::nullopt},
        // One machine against itself: every ratio 1.
        IntervalCase{"equal_times", std::vector<double>(10, 50.0), std::vector<double>(12, 50.0),
                     1.0, 1.0, RatioInterval{1.0, 1.0}}),
    [](const testing::TestParamInfo<IntervalCase>& info) { return std::string(info.param.name); });

// Shifted samples of a known ratio, 1,000 of each size: the interval holds it in about 95 % of
// them, at the exact distribution's sizes and at the normal approximation's.
TEST(Intervals, CoverAKnownRatioInAbout95PercentOfSamples) {
    constexpr double kRatio = 1.03;
    for (const auto& [entry_runs, baseline_runs] :
         std::vector<std::pair<std::size_t, std::size_t>>{{10, 10}, {9, 25}, {51, 60}}) {
        SeededNoise noise(entry_runs * 1000 + baseline_runs);
        int covered = 0;
        constexpr int kTrials = 1000;
        for (int trial = 0; trial < kTrials; ++trial) {
            std::vector<double> entry = noise.times(entry_runs, 100.0, 0.005);
            for (double& t : entry) t *= kRatio;
            const std::vector<double> baseline = noise.times(baseline_runs, 100.0, 0.005);
            const MedianRatio r = median_ratio(entry, baseline);
            ASSERT_TRUE(r.interval.has_value());
            ASSERT_LE(r.interval->low, r.hodges_lehmann);
            ASSERT_GE(r.interval->high, r.hodges_lehmann);
            if (r.interval->low <= kRatio && kRatio <= r.interval->high) ++covered;
        }
        EXPECT_GE(covered, 920) << entry_runs << " against " << baseline_runs;
        EXPECT_LE(covered, 980) << entry_runs << " against " << baseline_runs;
    }
}

// Of more pairs than are listed, the k-th difference is found by passes over the samples: the
// estimate is still the median of all the pairs' log differences, and the bounds are two of them,
// also where many are equal.
TEST(Intervals, ManyPairsWithTiesFoundWithoutListingThem) {
    SeededNoise noise(70);
    std::vector<double> entry = noise.times(100, 101.0, 0.005);
    std::vector<double> baseline = noise.times(120, 100.0, 0.005);
    for (std::vector<double>* sample : {&entry, &baseline})
        for (double& t : *sample) t = std::round(t * 4.0) / 4.0;  // a 0.25 ms clock
    std::vector<double> differences;
    for (double e : entry)
        for (double b : baseline) differences.push_back(std::log(e) - std::log(b));
    std::sort(differences.begin(), differences.end());
    const double middle = (differences[5999] + differences[6000]) / 2.0;
    const MedianRatio r = median_ratio(entry, baseline);
    EXPECT_NEAR(std::log(r.hodges_lehmann), middle, 1e-12);
    ASSERT_TRUE(r.interval.has_value());
    for (const double bound : {r.interval->low, r.interval->high}) {
        const auto nearest =
            std::lower_bound(differences.begin(), differences.end(), std::log(bound) - 1e-12);
        ASSERT_NE(nearest, differences.end());
        EXPECT_NEAR(*nearest, std::log(bound), 1e-12);
    }
    EXPECT_LT(r.interval->low, r.hodges_lehmann);
    EXPECT_GT(r.interval->high, r.hodges_lehmann);
    const std::vector<double> same(100, 50.0);
    const MedianRatio equal = median_ratio(same, std::vector<double>(120, 50.0));
    EXPECT_EQ(equal.hodges_lehmann, 1.0);
    EXPECT_EQ(equal.interval->low, 1.0);
    EXPECT_EQ(equal.interval->high, 1.0);
}

TEST(Intervals, TenThousandRunsEachAreQuick) {
    SeededNoise noise(7);
    const std::vector<double> entry = noise.times(10000, 102.0, 0.005);
    const std::vector<double> baseline = noise.times(10000, 100.0, 0.005);
    const MedianRatio r = median_ratio(entry, baseline);
    ASSERT_TRUE(r.interval.has_value());
    EXPECT_LT(r.interval->low, 1.02);
    EXPECT_GT(r.interval->high, 1.02);
    EXPECT_LT(r.interval->high - r.interval->low, 0.001);
}

// Runs 100.5, 102.5, ... 118.5, and the same later by `shift` ms: no ties.
std::vector<double> spaced_runs(double shift) {
    std::vector<double> runs;
    for (int i = 0; i < 10; ++i) runs.push_back(100.5 + 2 * i + shift);
    return runs;
}

std::vector<double> steady_runs(double first, std::size_t count = 10) {
    std::vector<double> runs;
    for (std::size_t i = 0; i < count; ++i) runs.push_back(first + 0.1 * static_cast<double>(i));
    return runs;
}

struct VerdictCase {
    const char* name;
    std::vector<std::vector<double>> runs;  // entries[0] is the baseline
    std::vector<std::vector<double>> file_medians;
    std::vector<Verdict> verdicts;
    double threshold;  // of the last entry
};

class Verdicts : public testing::TestWithParam<VerdictCase> {};

TEST_P(Verdicts, SignificantAndBeyondWhatProcessesDifferBy) {
    const VerdictCase& c = GetParam();
    std::vector<ComparedSide> sides;
    for (std::size_t e = 0; e < c.runs.size(); ++e)
        sides.push_back(
            {c.runs[e], e < c.file_medians.size() ? c.file_medians[e] : std::vector<double>{}});
    const std::vector<Judgement> judgements = judge_against_baseline(sides, 0);
    ASSERT_EQ(judgements.size(), c.verdicts.size());
    for (std::size_t e = 0; e < judgements.size(); ++e)
        EXPECT_EQ(judgements[e].verdict, c.verdicts[e]) << e;
    EXPECT_NEAR(judgements.back().threshold, c.threshold, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Verdicts,
    testing::Values(VerdictCase{"slower",
                                {steady_runs(100), steady_runs(110)},
                                {},
                                {Verdict::kBaseline, Verdict::kSlower},
                                kProcessFloor},
                    VerdictCase{"faster",
                                {steady_runs(100), steady_runs(90)},
                                {},
                                {Verdict::kBaseline, Verdict::kFaster},
                                kProcessFloor},
                    // p = 2 / C(20, 10), but 1 % apart: below what two processes differ by.
                    VerdictCase{"within_the_floor",
                                {steady_runs(100), steady_runs(101)},
                                {},
                                {Verdict::kBaseline, Verdict::kNoClearDifference},
                                kProcessFloor},
                    VerdictCase{"eight_runs",
                                {steady_runs(100), steady_runs(110, 8)},
                                {},
                                {Verdict::kBaseline, Verdict::kTooFewRuns},
                                kProcessFloor},
                    VerdictCase{"eight_baseline_runs",
                                {steady_runs(100, 8), steady_runs(110)},
                                {},
                                {Verdict::kBaseline, Verdict::kTooFewRuns},
                                kProcessFloor},
                    // Files of the baseline 7 % apart: a 6 % slower entry is within them, and the
                    // threshold is the baseline's spread, beyond the entry's one file's floor.
                    VerdictCase{"within_the_files_spread",
                                {steady_runs(100), steady_runs(106)},
                                {{97.5, 104.325}},
                                {Verdict::kBaseline, Verdict::kNoClearDifference},
                                0.07},
                    // Files of both sides within 0.4 %: a 1 % difference is beyond them.
                    VerdictCase{"beyond_steady_files",
                                {steady_runs(100), steady_runs(101)},
                                {{100.2, 100.6}, {101.3, 101.5}},
                                {Verdict::kBaseline, Verdict::kSlower},
                                100.6 / 100.2 - 1.0},
                    // p = 0.029 alone is significant ...
                    VerdictCase{"one_entry",
                                {spaced_runs(0), spaced_runs(7)},
                                {},
                                {Verdict::kBaseline, Verdict::kSlower},
                                kProcessFloor},
                    // ... but not as one of three tests: Holm's 3 · 0.029.
                    VerdictCase{"three_entries",
                                {spaced_runs(0), spaced_runs(7), spaced_runs(7), spaced_runs(7)},
                                {},
                                {Verdict::kBaseline, Verdict::kNoClearDifference,
                                 Verdict::kNoClearDifference, Verdict::kNoClearDifference},
                                kProcessFloor}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

TEST(Verdicts, EachPValueIsAdjustedForTheOthers) {
    const std::vector<double> base = spaced_runs(0);
    const std::vector<double> entry = spaced_runs(7);
    const std::vector<ComparedSide> sides = {{base, {}}, {entry, {}}, {entry, {}}, {entry, {}}};
    const std::vector<Judgement> judgements = judge_against_baseline(sides, 0);
    for (std::size_t e = 1; e < judgements.size(); ++e) {
        EXPECT_NEAR(judgements[e].test->p, 0.028805559765312086, 1e-12) << e;
        EXPECT_NEAR(*judgements[e].adjusted_p, 3 * 0.028805559765312086, 1e-12) << e;
    }
}

TEST(Verdicts, TheFiguresBesideTheVerdict) {
    const std::vector<double> base = spaced_runs(7);
    const std::vector<double> entry = spaced_runs(0);
    const std::vector<double> other = steady_runs(200, 5);
    const std::vector<ComparedSide> sides = {{entry, {}}, {base, {}}, {other, {}}};
    const std::vector<Judgement> judgements = judge_against_baseline(sides, 1);
    const Judgement& baseline = judgements[1];
    EXPECT_EQ(baseline.verdict, Verdict::kBaseline);
    EXPECT_FALSE(baseline.ratio || baseline.test || baseline.adjusted_p);
    const Judgement& faster = judgements[0];
    EXPECT_EQ(faster.verdict, Verdict::kFaster);
    EXPECT_NEAR(faster.ratio->ratio, 109.5 / 116.5, 1e-12);
    ASSERT_TRUE(faster.ratio->interval.has_value());
    EXPECT_LT(faster.ratio->interval->high, 1.0);
    EXPECT_NEAR(faster.test->p, 0.028805559765312086, 1e-12);
    // Alone in Holm's family: the entry with too few runs is not in it.
    EXPECT_NEAR(*faster.adjusted_p, faster.test->p, 1e-15);
    const Judgement& too_few = judgements[2];
    EXPECT_EQ(too_few.verdict, Verdict::kTooFewRuns);
    EXPECT_TRUE(too_few.ratio && too_few.test);
    EXPECT_FALSE(too_few.adjusted_p);
}

// Processes of one shared machine: each with an offset of its own (2 % between processes, as
// measured natively) and its runs about it (0.5 %).
std::vector<double> process_runs(SeededNoise& noise, double median, std::size_t runs) {
    return noise.times(runs, median * (1.0 + 0.02 * noise.normal()), 0.005);
}

struct Rate {
    int called = 0;
    int trials = 0;
};

Rate rate_of(Verdict wanted, std::uint64_t seed, double variation, double entry_median,
             bool between_processes) {
    SeededNoise noise(seed);
    Rate rate;
    for (rate.trials = 0; rate.trials < 1000; ++rate.trials) {
        std::vector<double> base, entry;
        if (between_processes) {
            base = process_runs(noise, 100.0, 15);
            entry = process_runs(noise, entry_median, 15);
        } else {
            base = noise.times(20, 100.0, variation);
            entry = noise.times(20, entry_median, variation);
        }
        const std::vector<ComparedSide> sides = {{base, {}}, {entry, {}}};
        if (judge_against_baseline(sides, 0)[1].verdict == wanted) ++rate.called;
    }
    return rate;
}

TEST(Verdicts, OneDistributionAgainstItselfIsNoClearDifferenceIn95Percent) {
    // Wide runs (20 %), where the floor hardly ever decides: the test's own 5 %.
    const Rate wide = rate_of(Verdict::kNoClearDifference, 1, 0.2, 100.0, false);
    EXPECT_GE(wide.called, 930);
    EXPECT_LE(wide.called, 980);
    // Separate processes of one machine: the runs alone would be called different in about
    // half of them, the floor keeps it to the few pairs of processes furthest apart.
    const Rate processes = rate_of(Verdict::kNoClearDifference, 2, 0.0, 100.0, true);
    EXPECT_GE(processes.called, 900);
}

// Ten per cent slower: beyond the floor by more than twice the noise between processes.
TEST(Verdicts, AKnownSlowdownIsCalledSlower) {
    const Rate slower = rate_of(Verdict::kSlower, 3, 0.0, 110.0, true);
    EXPECT_GE(slower.called, 930);
}

}  // namespace
}  // namespace varnok::cli
