#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/bench_command.h"
#include "cli/bench_series.h"
#include "cli/progress.h"

namespace varnok::cli {
namespace {

// A workload that records its calls and gives the right sums, or a wrong one where asked; a
// clock that each workload call moves on by a known amount.
struct FakeMachine {
    static inline std::vector<std::string> calls;
    static inline double clock_ms = 0.0;
    static inline int wrong_e_at_call = -1;
    static inline int wrong_pi_at_call = -1;
    static inline int e_calls = 0, pi_calls = 0;

    static void reset() {
        calls.clear();
        clock_ms = 1000.0;
        wrong_e_at_call = wrong_pi_at_call = -1;
        e_calls = pi_calls = 0;
    }
    static Real e_series() {
        calls.push_back("e");
        clock_ms += 2.0;
        return double_from_bits(++e_calls == wrong_e_at_call ? kExpectedEBits + 1 : kExpectedEBits);
    }
    static Real pi_series() {
        calls.push_back("pi");
        clock_ms += 5.0 + pi_calls;  // each run a millisecond longer than the one before
        return double_from_bits(++pi_calls == wrong_pi_at_call ? 0 : kExpectedPiBits);
    }
    static double now() { return clock_ms; }
};

class BenchSeries : public testing::Test {
  protected:
    void SetUp() override { FakeMachine::reset(); }
    Workload workload{FakeMachine::e_series, FakeMachine::pi_series};
};

TEST_F(BenchSeries, WarmUpRunsFirstThenTimedRunsOfTenESeriesAndOnePiSeries) {
    std::vector<std::string> progress;
    const SeriesResult result =
        run_series(workload, 2, 3, FakeMachine::now, [&](int run, int runs, double elapsed) {
            progress.push_back(std::to_string(run) + "/" + std::to_string(runs) + " " +
                               std::to_string(static_cast<int>(elapsed)));
        });
    // Five runs in all, each ten e series and then the pi series.
    ASSERT_EQ(FakeMachine::calls.size(), 55u);
    for (std::size_t i = 0; i < FakeMachine::calls.size(); ++i)
        EXPECT_EQ(FakeMachine::calls[i], i % 11 == 10 ? "pi" : "e") << i;
    // Only the timed runs count: 20 ms of e series plus 5 + (warm-ups before) ms of pi.
    EXPECT_EQ(result.runs_ms, (std::vector<double>{27.0, 28.0, 29.0}));
    EXPECT_EQ(progress, (std::vector<std::string>{"1/3 0", "2/3 27", "3/3 55"}));
    EXPECT_EQ(result.e_sum_bits, kExpectedEBits);
    EXPECT_EQ(result.pi_sum_bits, kExpectedPiBits);
}

TEST_F(BenchSeries, AWrongSumEndsTheSeriesNamingTheRunAndTheBits) {
    FakeMachine::wrong_e_at_call = 10 + 10 + 4;  // the fourth cycle of the second timed run
    try {
        run_series(workload, 1, 3, FakeMachine::now, nullptr);
        FAIL() << "no mismatch reported";
    } catch (const SumMismatch& mismatch) {
        const std::string what = mismatch.what();
        EXPECT_NE(what.find("běh 2"), std::string::npos) << what;
        EXPECT_NE(what.find("cyklus 4"), std::string::npos) << what;
        EXPECT_NE(what.find("0x4005bf0a8b14576b"), std::string::npos) << what;
        EXPECT_NE(what.find("0x4005bf0a8b14576a"), std::string::npos) << what;
    }
    EXPECT_EQ(FakeMachine::pi_calls, 3);  // nothing runs after the wrong run

    FakeMachine::reset();
    FakeMachine::wrong_pi_at_call = 1;  // the warm-up's pi series
    try {
        run_series(workload, 1, 3, FakeMachine::now, nullptr);
        FAIL() << "no mismatch reported";
    } catch (const SumMismatch& mismatch) {
        const std::string what = mismatch.what();
        EXPECT_NE(what.find("zahřívací běh 1"), std::string::npos) << what;
        EXPECT_NE(what.find("0x0000000000000000"), std::string::npos) << what;
    }
}

BenchReport sample_report(std::vector<double> times) {
    SeriesResult series{std::move(times), kExpectedEBits, kExpectedPiBits};
    return bench_report(1, std::move(series), "nice -10 (předtím 0)", "Test CPU");
}

TEST(BenchOutput, TextHasTheWindowsLinesTheStatisticsAndTheRankingInTheUsersForms) {
    FormatSettings czech;
    czech.decimal_separator = ',';
    const std::string text = bench_text(sample_report({100.0, 102.0, 98.0, 100.0}), czech);
    for (const char* expected :
         {"e  = 2,71828182845905\n", "Pí = 3,14159265358979\n", "min 98,00 ms", "medián 100,00 ms",
          "průměr 100,00 ms", "max 102,00 ms", "směrodatná odchylka 1,63 ms", "MAD 1,00 ms",
          "běhů celkem: 5", "Běhy měřené: 4, zahřívací: 1; priorita: nice -10 (předtím 0)",
          " ► tento počítač: Test CPU"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    EXPECT_EQ(text.find("Varování"), std::string::npos);
    // The ranking: this machine (100 ms) first, the 486 at 66 MHz last with the full bar.
    const std::size_t first = text.find("   1 ► tento počítač");
    const std::size_t last = text.find("  11   486 66MHz, 66MHz");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(last, std::string::npos) << text;
    std::string full_bar;
    for (int i = 0; i < 40; ++i) full_bar += "█";
    EXPECT_NE(text.find("123,33×  " + full_bar + "\n"), std::string::npos) << text;
}

TEST(BenchOutput, AWarningWhenTheCoefficientOfVariationExceedsFivePercent) {
    const std::string steady = bench_text(sample_report({100.0, 104.0, 96.0}), FormatSettings{});
    EXPECT_EQ(steady.find("Varování"), std::string::npos) << steady;  // 4 %
    const std::string unsteady = bench_text(sample_report({100.0, 110.0, 90.0}), FormatSettings{});
    EXPECT_NE(unsteady.find("Varování: variační koeficient 10.00 %"), std::string::npos)
        << unsteady;
}

TEST(BenchOutput, JsonHasEveryRunThePointFormsAndTheBits) {
    const nlohmann::ordered_json json = bench_json(sample_report({30.25, 31.5}));
    EXPECT_EQ(json["runs_ms"], nlohmann::json({30.25, 31.5}));
    EXPECT_EQ(json["median_ms"], 30.875);
    EXPECT_EQ(json["e"], "2.71828182845905");
    EXPECT_EQ(json["pi"], "3.14159265358979");
    EXPECT_EQ(json["e_sum_bits"], "4005bf0a8b14576a");
    EXPECT_EQ(json["pi_sum_bits"], "400921f6161da961");
    ASSERT_EQ(json["ranking"].size(), 11u);
    EXPECT_EQ(json["ranking"][0]["this_machine"], true);
    EXPECT_EQ(json["ranking"][0]["memory"], nullptr);
    EXPECT_EQ(json["ranking"][10]["processor"], "486 66MHz");
    EXPECT_DOUBLE_EQ(json["ranking"][10]["speedup"].get<double>(), 12333.0 / 30.875);
}

TEST(Progress, RunOfNWithElapsedAndTimeLeftOnceARunHasEnded) {
    EXPECT_EQ(progress_text(1, 4, 0.0), "běh 1/4 ░░░░░░░░░░░░░░░░░░░░ uplynulo 0.0 s");
    EXPECT_EQ(progress_text(3, 4, 1000.0),
              "běh 3/4 ██████████░░░░░░░░░░ uplynulo 1.0 s, zbývá ≈ 1.0 s");
}

}  // namespace
}  // namespace varnok::cli
