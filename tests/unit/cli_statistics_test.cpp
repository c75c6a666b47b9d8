#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/measuring/ranking.h"
#include "cli/measuring/statistics.h"
#include "seeded_noise.h"

namespace varnok::cli {
namespace {

struct SummaryCase {
    const char* name;
    std::vector<double> times;
    Summary expected;
};

class Summaries : public testing::TestWithParam<SummaryCase> {};

TEST_P(Summaries, MinMedianMeanMaxStdevMad) {
    const Summary s = summarize(GetParam().times);
    const Summary& e = GetParam().expected;
    EXPECT_DOUBLE_EQ(s.min, e.min);
    EXPECT_DOUBLE_EQ(s.median, e.median);
    EXPECT_DOUBLE_EQ(s.mean, e.mean);
    EXPECT_DOUBLE_EQ(s.max, e.max);
    ASSERT_EQ(s.stdev.has_value(), e.stdev.has_value());
    if (e.stdev) {
        EXPECT_NEAR(*s.stdev, *e.stdev, 1e-12);
    }
    EXPECT_DOUBLE_EQ(s.mad, e.mad);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Summaries,
    testing::Values(
        // One run: its spread is not defined.
        SummaryCase{"single", {34.5}, {34.5, 34.5, 34.5, 34.5, std::nullopt, 0.0, {}}},
        // Equal times: no spread either, and the coefficient of variation is 0.
        SummaryCase{"equal", {40.0, 40.0, 40.0, 40.0}, {40.0, 40.0, 40.0, 40.0, 0.0, 0.0, {}}},
        // Odd count, unsorted: the middle value; deviations 1, 0, 7 -> MAD 1. Sample stdev of
        // 2, 3, 10: mean 5, squares 9 + 4 + 25 = 38, / 2 = 19.
        SummaryCase{"odd", {3.0, 10.0, 2.0}, {2.0, 3.0, 5.0, 10.0, 4.358898943540674, 1.0, {}}},
        // Even count: the mean of the two middle values (2.5); deviations 1.5, 0.5, 0.5, 1.5 ->
        // MAD 1.0; squares 2.25 + 0.25 + 0.25 + 2.25 = 5, / 3.
        SummaryCase{
            "even", {4.0, 1.0, 3.0, 2.0}, {1.0, 2.5, 2.5, 4.0, 1.2909944487358056, 1.0, {}}},
        // One outlier moves the mean and the deviation, hardly the median and the MAD.
        SummaryCase{"outlier",
                    {10.0, 10.0, 11.0, 10.0, 100.0},
                    {10.0, 10.0, 28.2, 100.0, 40.13975585376672, 0.0, {4}}}),
    [](const testing::TestParamInfo<SummaryCase>& info) { return std::string(info.param.name); });

TEST(Summaries, CoefficientOfVariationIsStdevOverMean) {
    const double times[] = {90.0, 110.0};
    const Summary s = summarize(times);
    EXPECT_NEAR(*s.coefficient_of_variation(), 14.142135623730951 / 100.0, 1e-12);
    EXPECT_GT(*s.coefficient_of_variation(), kUnsteadyVariation);
    EXPECT_FALSE(Summary{}.coefficient_of_variation().has_value());
    const double one[] = {12.0};
    EXPECT_FALSE(summarize(one).coefficient_of_variation().has_value());
}

struct OutlierCase {
    const char* name;
    std::vector<double> times;
    std::vector<int> outliers;  // 0-based runs
};

class Outliers : public testing::TestWithParam<OutlierCase> {};

TEST_P(Outliers, ModifiedZScoreAboveThreeAndAHalf) {
    EXPECT_EQ(summarize(GetParam().times).outlier_runs, GetParam().outliers);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Outliers,
    testing::Values(
        OutlierCase{"none_in_a_steady_series", {100, 101, 99, 100, 102, 98}, {}},
        // Median 100, MAD 1: 0.6745 * 5 = 3.37 stays, 0.6745 * 6 = 4.05 is out; both sides.
        OutlierCase{"both_sides", {100, 101, 99, 100, 105, 94, 100}, {5}},
        OutlierCase{"far_slow_runs", {100, 101, 99, 100, 150, 100, 160}, {4, 6}},
        // More than half equal (MAD 0): the mean absolute deviation decides.
        OutlierCase{"mad_zero", {50, 50, 50, 50, 80}, {4}},
        OutlierCase{"all_equal", {50, 50, 50}, {}}, OutlierCase{"single", {50}, {}},
        // Quiet runs: the 1 % slow run scores 0.6745 · 0.975 / 0.05 = 13, but is within 3 % of
        // the median.
        OutlierCase{"close_despite_its_score", {100, 100.1, 99.9, 100, 100.05, 101}, {}},
        // Just beyond 3 % and far beyond by its score; the 2.9 % run stays.
        OutlierCase{"beyond_the_minimum_deviation", {100, 100.1, 99.9, 100, 103.2, 102.9}, {4}}),
    [](const testing::TestParamInfo<OutlierCase>& info) { return std::string(info.param.name); });

// The share of series, of 2,000 seeded ones, that the rule finds an outlier in.
double flagged_share(std::size_t runs, bool one_slow_run, std::uint64_t seed) {
    SeededNoise noise(seed);
    constexpr int kTrials = 2000;
    int flagged = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        std::vector<double> times = noise.times(runs, 100.0, 0.005);
        const std::size_t slow = noise.below(runs);
        if (one_slow_run) times[slow] *= 1.2;
        const Summary s = summarize(times);
        if (one_slow_run ? s.outlier_runs == std::vector<int>{static_cast<int>(slow)}
                         : !s.outlier_runs.empty())
            ++flagged;
    }
    return flagged / static_cast<double>(kTrials);
}

TEST(Outliers, QuietRunsRarelyWarnAndOneSlowRunIsFound) {
    // Gaussian noise of a quiet machine, a coefficient of variation of 0.5 %.
    EXPECT_LE(flagged_share(10, false, 10), 0.05);
    EXPECT_LE(flagged_share(3, false, 3), 0.05);
    // One run of ten 20 % slow, anywhere: that run and no other.
    EXPECT_GE(flagged_share(10, true, 20), 0.99);
}

TEST(Summaries, NoValuesIsAnError) {
    EXPECT_THROW(summarize({}), std::invalid_argument);
}

TEST(Ranking, ElevenEntriesFastestFirstWithFactorsAgainstThisMachine) {
    const std::vector<RankedEntry> ranking = rank_machines("Test CPU", 500.0);
    ASSERT_EQ(ranking.size(), 11u);
    // 290, 445, 455, then this machine's 500, then 570 ...; the table's own order has 2 260
    // before 2 170, the ranking puts them by time.
    const std::vector<double> times = {290, 445, 455, 500, 570, 685, 715, 2170, 2260, 7470, 12333};
    for (std::size_t i = 0; i < ranking.size(); ++i) {
        EXPECT_EQ(ranking[i].ms, times[i]) << i;
        EXPECT_DOUBLE_EQ(ranking[i].speedup, times[i] / 500.0) << i;
        EXPECT_EQ(ranking[i].this_machine, i == 3) << i;
    }
    EXPECT_EQ(ranking[3].processor, "Test CPU");
    EXPECT_FALSE(ranking[3].memory.has_value());
    EXPECT_EQ(ranking[0].processor, "PIII 866MHz");
    EXPECT_EQ(ranking[0].memory, "DDR 133MHz");
    EXPECT_EQ(ranking[7].processor, "P 133MHz");
}

TEST(Ranking, AnEqualTimeKeepsThisMachineAfterTheReferenceMachine) {
    const std::vector<RankedEntry> ranking = rank_machines("Test CPU", 290.0);
    EXPECT_FALSE(ranking[0].this_machine);
    EXPECT_TRUE(ranking[1].this_machine);
    EXPECT_DOUBLE_EQ(ranking[0].speedup, 1.0);
    // No figure is divided by a time of zero.
    for (const RankedEntry& entry : rank_machines("Test CPU", 0.0)) EXPECT_EQ(entry.speedup, 0.0);
}

struct BarCase {
    double ms;
    double longest;
    int width;
    const char* bar;
};

class Bars : public testing::TestWithParam<BarCase> {};

TEST_P(Bars, ProportionalInEighthsOfAColumn) {
    EXPECT_EQ(time_bar(GetParam().ms, GetParam().longest, GetParam().width), GetParam().bar);
}

INSTANTIATE_TEST_SUITE_P(Cases, Bars,
                         testing::Values(BarCase{100, 100, 4, "████"}, BarCase{50, 100, 4, "██"},
                                         BarCase{10, 100, 4, "▍"},      // 3.2 eighths -> 3
                                         BarCase{1, 100000, 40, "▏"},   // never invisible
                                         BarCase{0, 100, 40, ""},       // nothing measured
                                         BarCase{37.5, 100, 2, "▊"}));  // 6 eighths

}  // namespace
}  // namespace varnok::cli
