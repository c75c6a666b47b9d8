#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/bench_command.h"
#include "cli/export/bench_exports.h"
#include "cli/measuring/bench_series.h"
#include "cli/output/progress.h"
#include "cli/output/text_columns.h"
#include "message_language_scope.h"

namespace varnok::cli {
namespace {

// A workload that records its calls and gives the right sums, or a wrong one where asked; a
// clock that each workload call moves on by a known amount.
struct FakeMachine {
    static inline std::vector<std::string> calls;
    static inline double clock_ms = 0.0;
    // Calls are counted from 1, so -1 matches none and the sums stay right until a test sets a
    // number.
    static inline int wrong_e_at_call = -1;
    static inline int wrong_pi_at_call = -1;
    static inline int e_calls = 0, pi_calls = 0;

    static void reset() {
        calls.clear();
        // The clock starts away from zero, so code that took a reading for an elapsed time would
        // report 1000 ms too much.
        clock_ms = 1000.0;
        wrong_e_at_call = wrong_pi_at_call = -1;
        e_calls = pi_calls = 0;
    }
    static Real e_series() {
        calls.push_back("e");
        clock_ms += 2.0;
        // The counter is raised before it is compared. Adding one to the bits gives the
        // neighbouring double, so the check has to notice a difference in the last bit: 576a at
        // the end becomes 576b.
        return double_from_bits(++e_calls == wrong_e_at_call ? kExpectedEBits + 1 : kExpectedEBits);
    }
    static Real pi_series() {
        calls.push_back("pi");
        // Reads pi_calls before the next line raises it, so the first run adds 5 ms, the second 6
        // and the third 7. Swapping the two lines would shift the expected durations by 1 ms.
        clock_ms += 5.0 + pi_calls;  // each run a millisecond longer than the one before
        return double_from_bits(++pi_calls == wrong_pi_at_call ? 0 : kExpectedPiBits);
    }
    static double now() { return clock_ms; }
};

class BenchSeries : public testing::Test {
  protected:
    void SetUp() override { FakeMachine::reset(); }
    static SeriesPlan plan(int warmup, int runs, double min_time_ms = 0.0) {
        // The last value caps the number of runs. 10000 is far above what these tests reach; only
        // the test that builds its own plan meets the cap.
        return SeriesPlan{warmup, runs, min_time_ms, 10000};
    }
    Workload workload{FakeMachine::e_series, FakeMachine::pi_series};
};

TEST_F(BenchSeries, WarmUpRunsFirstThenTimedRunsOfTenESeriesAndOnePiSeries) {
    std::vector<std::string> progress;
    // The callback comes before a run starts and carries the time spent so far: the timed runs
    // show 0, 27 and 27 + 28 = 55, and the last run's 29 ms does not appear.
    const SeriesResult result =
        run_series(workload, plan(2, 3), FakeMachine::now,
                   [&](RunKind kind, int run, int runs, double elapsed) {
                       progress.push_back(std::string(kind == RunKind::kWarmup ? "warm-up " : "") +
                                          std::to_string(run) + "/" + std::to_string(runs) + " " +
                                          std::to_string(static_cast<int>(elapsed)));
                   });
    // Five runs in all, each ten e series and then the pi series.
    ASSERT_EQ(FakeMachine::calls.size(), 55u);
    // A run is 11 calls, so the pi series sits at index 10, 21, 32, 43 and 54.
    for (std::size_t i = 0; i < FakeMachine::calls.size(); ++i)
        EXPECT_EQ(FakeMachine::calls[i], i % 11 == 10 ? "pi" : "e") << i;
    // Only the timed runs count: 20 ms of e series plus 5 + (warm-ups before) ms of pi.
    EXPECT_EQ(result.runs_ms, (std::vector<double>{27.0, 28.0, 29.0}));
    // The warm-ups' time from the first warm-up, the timed runs' from the first timed run.
    EXPECT_EQ(progress, (std::vector<std::string>{"warm-up 1/2 0", "warm-up 2/2 25", "1/3 0",
                                                  "2/3 27", "3/3 55"}));
    EXPECT_EQ(result.e_sum_bits, kExpectedEBits);
    EXPECT_EQ(result.pi_sum_bits, kExpectedPiBits);
}

TEST_F(BenchSeries, AWrongSumEndsTheSeriesNamingTheRunAndTheBits) {
    FakeMachine::wrong_e_at_call = 10 + 10 + 4;  // the fourth cycle of the second timed run
    try {
        run_series(workload, plan(1, 3), FakeMachine::now, nullptr);
        // Reached only when nothing was thrown; without it a series that overlooked the wrong sum
        // would pass.
        FAIL() << "no mismatch reported";
    } catch (const SumMismatch& mismatch) {
        const std::string what = mismatch.what();
        // The number counts timed runs alone: with the warm-up this is the third run, yet it is
        // named "běh 2".
        EXPECT_NE(what.find("běh 2"), std::string::npos) << what;
        EXPECT_NE(what.find("cyklus 4"), std::string::npos) << what;
        EXPECT_NE(what.find("0x4005bf0a8b14576b"), std::string::npos) << what;
        EXPECT_NE(what.find("0x4005bf0a8b14576a"), std::string::npos) << what;
    }
    // The three are those of the warm-up and of the first two timed runs: the run with the wrong e
    // sum still finishes its pi series, and the third timed run is not started.
    EXPECT_EQ(FakeMachine::pi_calls, 3);  // nothing runs after the wrong run

    FakeMachine::reset();
    FakeMachine::wrong_pi_at_call = 1;  // the warm-up's pi series
    try {
        run_series(workload, plan(1, 3), FakeMachine::now, nullptr);
        FAIL() << "no mismatch reported";
    } catch (const SumMismatch& mismatch) {
        const std::string what = mismatch.what();
        EXPECT_NE(what.find("zahřívací běh 1"), std::string::npos) << what;
        EXPECT_NE(what.find("0x0000000000000000"), std::string::npos) << what;
    }
}

TEST_F(BenchSeries, ATimeBudgetAddsRunsUntilItIsSpentButNeverFewerThanAsked) {
    // Runs of 27, 28, 29 ... ms: 100 ms of budget are spent after four runs (27+28+29+30).
    std::vector<int> planned;
    // Without warm-ups the fake's runs take 25, 26, 27 and 28 ms. After three of them 78 ms is
    // short of the 100 asked for; after four, 106 ms ends the series. One run of 25 ms is already
    // enough for the forecast of 100 / 25 = 4.
    const SeriesResult budget =
        run_series(workload, plan(0, 2, 100.0), FakeMachine::now,
                   [&](RunKind, int, int runs, double) { planned.push_back(runs); });
    EXPECT_EQ(budget.runs_ms.size(), 4u);
    // Before the first run the plan is the least count; then the time so far says how many fit.
    EXPECT_EQ(planned, (std::vector<int>{2, 4, 4, 4}));

    FakeMachine::reset();
    // Two runs, 25 + 26 ms, already spend the budget of 50, yet all six runs asked for are made.
    EXPECT_EQ(run_series(workload, plan(0, 6, 50.0), FakeMachine::now, nullptr).runs_ms.size(), 6u);
    FakeMachine::reset();
    // One run is asked for, with a budget of 1e9 ms that the fake does not come near, so the cap
    // of 3 ends the series.
    const SeriesPlan capped{0, 1, 1e9, 3};
    EXPECT_EQ(run_series(workload, capped, FakeMachine::now, nullptr).runs_ms.size(), 3u);
}

// The series says when the most runs came before the time asked for was spent, and only then.
TEST_F(BenchSeries, SaysWhenTheMostRunsCutTheTimeBudgetShort) {
    const struct {
        SeriesPlan plan;
        bool short_of_min_time;
    } cases[] = {
        {SeriesPlan{0, 1, 1e9, 3}, true},         // the most runs, 3, long before 1e9 ms
        {SeriesPlan{0, 2, 100.0, 10000}, false},  // four runs spend the 100 ms
        {SeriesPlan{0, 3, 0.0, 3}, false},  // no budget: the most runs are just the runs asked for
    };
    for (const auto& [plan, short_of_min_time] : cases) {
        FakeMachine::reset();
        EXPECT_EQ(run_series(workload, plan, FakeMachine::now, nullptr).stopped_short_of_min_time,
                  short_of_min_time)
            << plan.min_time_ms << " ms, at most " << plan.max_runs;
    }
}

// Stands for a finished bench with one warm-up run, whose time is not among those given. The sums,
// the machine and the moment are fixed so that the outputs can be compared literally; callers vary
// the times and the processor's name.
BenchReport sample_report(std::vector<double> times, const std::string& processor = "Test CPU") {
    SeriesResult series{std::move(times), kExpectedEBits, kExpectedPiBits};
    MachineIdentity machine;
    machine.processor = processor;
    machine.signature.family = 6;
    machine.signature.model = 14;
    machine.signature.stepping = 10;
    machine.logical_processors = 8;
    machine = machine_identity_from(
        CpuFacts{"TestVendor", processor, {0, 6, 14, 10}, 8, true, true, false},
        OsFacts{"Testix", "1.0", true});
    return bench_report(1, std::move(series), "nice -10 (předtím 0)", machine,
                        "2026-12-16T09:20:00Z");
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    // The last line may lack its line break: end is then set to the size and the next start lies
    // beyond it, which ends the loop. A final line break adds no empty line.
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

TEST(BenchOutput, TextHasTheWindowsLinesTheStatisticsAndTheRankingInTheUsersForms) {
    FormatSettings czech;
    czech.decimal_separator = ',';
    // The mean and the median are 100. The squared deviations 0, 4, 4 and 0 add up to 8, and the
    // root of 8 / 3 is 1.63: a sample's deviation, divided by one less than the count. The
    // distances from the median, 0, 0, 2 and 2, have the median 1, which is the MAD. The total of
    // 5 runs includes the warm-up.
    const std::string text = bench_text(sample_report({100.0, 102.0, 98.0, 100.0}), czech);
    for (const char* expected :
         {"e  = 2,71828182845905\n", "Pí = 3,14159265358979\n", "min 98,00 ms", "medián 100,00 ms",
          "průměr 100,00 ms", "max 102,00 ms", "směrodatná odchylka 1,63 ms", "MAD 1,00 ms",
          "Kontrola součtů: v pořádku, běhů celkem: 5\n",
          "Součty: e 0x4005bf0a8b14576a, π 0x400921f6161da961\n",
          "Běhy měřené: 4, zahřívací: 1; priorita: nice -10 (předtím 0)",
          " ► tento počítač: Test CPU"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    EXPECT_EQ(text.find("Varování"), std::string::npos);
    // The ranking: this machine (100 ms) first, the 486 at 66 MHz last with the full bar.
    const std::size_t first = text.find("   1 ► tento počítač");
    const std::size_t last = text.find("  11   486 66MHz, 66MHz");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(last, std::string::npos) << text;
    // The slowest machine's bar is whole blocks to the end of its row.
    const std::string slowest = text.substr(last, text.find('\n', last) - last);
    const std::size_t bar = slowest.find("123,33×  ");
    ASSERT_NE(bar, std::string::npos) << slowest;
    const std::string blocks = slowest.substr(bar + std::string("123,33×  ").size());
    ASSERT_FALSE(blocks.empty());
    // A full block takes three bytes in UTF-8, hence the step. A partial block at the end would
    // have other bytes and fail the comparison.
    for (std::size_t at = 0; at < blocks.size(); at += std::string("█").size())
        EXPECT_EQ(blocks.substr(at, std::string("█").size()), "█") << slowest;
}

TEST(BenchOutput, EveryLineFitsEightyColumnsWithTheLongestProcessorName) {
    // CPUID gives a brand of up to 48 characters.
    const std::string brand = "Intel(R) Xeon(R) Platinum 8380HLE CPU @ 2.900GHz";
    ASSERT_EQ(brand.size(), 48u);
    for (const std::vector<double>& times :
         {std::vector<double>{100.0, 102.0, 98.0}, std::vector<double>{3.0, 3.1, 2.9},
          std::vector<double>{2170.0, 2180.0}}) {
        const std::string text = bench_text(sample_report(times, brand), FormatSettings{});
        for (const std::string& line : lines_of(text))
            EXPECT_LT(display_width(line), kTextColumns) << line;
        // The name shortened, its beginning kept, the row's figures whole.
        EXPECT_NE(text.find(" ► tento počítač: Intel(R) Xeon(R)"), std::string::npos) << text;
        EXPECT_NE(text.find("…  "), std::string::npos) << text;
        EXPECT_EQ(text.find(brand), std::string::npos) << text;
    }
}

TEST(BenchOutput, TheWarningsFitEightyColumnsInEachLanguage) {
    for (const MessageLanguage language : {MessageLanguage::kEnglish, MessageLanguage::kCzech}) {
        const MessageLanguageInScope scope(language);
        for (const std::vector<double>& times :
             {std::vector<double>{100.0, 110.0, 90.0},                              // unsteady
              std::vector<double>{160, 150, 100, 101, 99, 100, 102, 100, 98, 101},  // slow start
              std::vector<double>{100, 101, 99, 100, 180, 100, 98, 101, 100, 99}}) {
            const std::string text = bench_text(sample_report(times), FormatSettings{});
            const char* warning =
                language == MessageLanguage::kEnglish ? "\nWarning: " : "\nVarování: ";
            EXPECT_NE(text.find(warning), std::string::npos) << text;
            for (const std::string& line : lines_of(text))
                EXPECT_LT(display_width(line), kTextColumns) << line;
        }
    }
}

TEST(BenchOutput, AWarningWhenTheCoefficientOfVariationExceedsFivePercent) {
    // The mean is 100 in both sets. Deviations of 4 give a coefficient of 4 %, deviations of 10
    // give 10 %, so there is one set on each side of the limit.
    const std::string steady = bench_text(sample_report({100.0, 104.0, 96.0}), FormatSettings{});
    EXPECT_EQ(steady.find("Varování"), std::string::npos) << steady;  // 4 %
    const std::string unsteady = bench_text(sample_report({100.0, 110.0, 90.0}), FormatSettings{});
    EXPECT_NE(unsteady.find("Varování: variační koeficient 10.00 %"), std::string::npos)
        << unsteady;
    EXPECT_NE(unsteady.find("Zavřete ostatní programy"), std::string::npos) << unsteady;
}

// A time budget the most runs cut short, and more threads than the process has processors, are
// said in the text (with the figures) and in the JSON; a budget spent and threads within the
// processors are not warned of.
TEST(BenchOutput, ABudgetCutShortAndThreadsTakingTurnsAreSaidInTextAndJson) {
    BenchReport cut = sample_report({100.0, 101.0, 99.0});
    cut.min_time_s = 300.0;
    cut.series.stopped_short_of_min_time = true;
    BenchReport spent = cut;
    spent.series.stopped_short_of_min_time = false;
    ParallelReport parallel;
    parallel.threads = 20;
    parallel.runs_per_thread = 1;
    parallel.median_ms = std::vector<double>(20, 100.0);
    parallel.workloads_per_second = parallel.single_thread_workloads_per_second = parallel.scaling =
        1.0;
    parallel.allowed_processors = 5;
    BenchReport crowded = sample_report({100.0, 101.0, 99.0});
    crowded.parallel = parallel;
    BenchReport within = crowded;
    within.parallel->threads = 5;
    within.parallel->median_ms.resize(5);

    const std::string cut_text = bench_text(cut, FormatSettings{});
    EXPECT_NE(cut_text.find("Varování: měření skončilo u nejvyššího počtu běhů, 3, po 0.30 s\n"
                            "měřených běhů; zadaných 300.00 s (--min-time) nebylo dosaženo."),
              std::string::npos)
        << cut_text;
    EXPECT_EQ(bench_json(cut)["min_time"],
              nlohmann::ordered_json::parse(R"({"seconds": 300.0, "reached": false})"));
    EXPECT_EQ(bench_text(spent, FormatSettings{}).find("Varování"), std::string::npos);
    EXPECT_EQ(bench_json(spent)["min_time"]["reached"], true);
    EXPECT_FALSE(bench_json(sample_report({100.0})).contains("min_time"));

    const std::string crowded_text = bench_text(crowded, FormatSettings{});
    EXPECT_NE(crowded_text.find("Varování: vláken je víc (20) než logických procesorů, které "
                                "tento proces smí\npoužívat (5)"),
              std::string::npos)
        << crowded_text;
    EXPECT_EQ(bench_json(crowded)["threads"]["allowed_processors"], 5);
    EXPECT_EQ(bench_json(crowded)["threads"]["more_threads_than_processors"], true);
    EXPECT_EQ(bench_text(within, FormatSettings{}).find("Varování"), std::string::npos);
    EXPECT_EQ(bench_json(within)["threads"]["more_threads_than_processors"], false);
    for (const MessageLanguage language : {MessageLanguage::kEnglish, MessageLanguage::kCzech}) {
        const MessageLanguageInScope scope(language);
        for (const BenchReport* report : {&cut, &crowded})
            for (const std::string& line : lines_of(bench_text(*report, FormatSettings{})))
                EXPECT_LT(display_width(line), kTextColumns) << line;
    }
}

// Digits, the decimal mark and two decimals: "30,88".
bool is_figure(std::string_view text, char mark) {
    const std::size_t at = text.find(mark);
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return at != std::string_view::npos && digits(text.substr(0, at)) && text.size() - at == 3 &&
           digits(text.substr(at + 1));
}

// The Markdown is for people: every number of its table with the decimal mark of its language.
TEST(BenchOutput, TheMarkdownsNumbersHaveTheDecimalMarkOfItsLanguage) {
    const struct {
        MessageLanguage language;
        const char* row;  // this computer's
        char mark;
    } cases[] = {
        {MessageLanguage::kCzech, "| 1 | **tento počítač: Test CPU** | 30,88 | 1,00 |", ','},
        {MessageLanguage::kEnglish, "| 1 | **this computer: Test CPU** | 30.88 | 1.00 |", '.'},
    };
    for (const auto& [language, row, mark] : cases) {
        const MessageLanguageInScope scope(language);
        const std::vector<std::string> lines =
            lines_of(bench_markdown(sample_report({30.25, 31.5})));
        ASSERT_EQ(lines.size(), 2u + 11u);  // the heading, its rule, the rows
        EXPECT_EQ(lines[2], row);
        for (std::size_t at = 2; at < 13; ++at) {
            // "| place | name | ms | factor |": the last two cells
            const std::string& line = lines[at];
            const std::size_t factor = line.rfind(" | ", line.size() - 3);
            const std::size_t ms = line.rfind(" | ", factor - 1);
            EXPECT_TRUE(is_figure(line.substr(ms + 3, factor - ms - 3), mark)) << line;
            EXPECT_TRUE(is_figure(line.substr(factor + 3, line.size() - factor - 5), mark)) << line;
        }
    }
}

struct OutlierAdviceCase {
    // Becomes part of the test's name, where gtest accepts only letters, digits and underscores.
    const char* name;
    std::vector<double> times;
    std::vector<const char*> warning;  // what the text says; empty: no outlier warning
};

class OutlierAdvice : public testing::TestWithParam<OutlierAdviceCase> {};

TEST_P(OutlierAdvice, CountsTheOutliersAndAdvisesWhatHelps) {
    const std::string text = bench_text(sample_report(GetParam().times), FormatSettings{});
    if (GetParam().warning.empty()) {
        EXPECT_EQ(text.find("odlehlé hodnoty"), std::string::npos) << text;
        return;
    }
    for (const char* part : GetParam().warning) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
    EXPECT_EQ(text.find("--runs"), std::string::npos) << "more runs do not help\n" << text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutlierAdvice,
    testing::Values(OutlierAdviceCase{"steady", {100, 101, 99, 100, 102, 100, 98, 101}, {}},
                    // The first two runs slow: the machine was still settling.
                    OutlierAdviceCase{"slow_start",
                                      {160, 150, 100, 101, 99, 100, 102, 100, 98, 101},
                                      {"Varování: 2 z 10 běhů se od ostatních výrazně liší",
                                       "zvyšte počet zahřívacích běhů (--warmup)"}},
                    // A slow third run after two ordinary ones: the machine had settled.
                    OutlierAdviceCase{"slow_third_run",
                                      {100, 101, 150, 99, 100, 102, 100, 98, 101, 100},
                                      {"Varování: 1 z 10 běhů se od ostatních výrazně liší",
                                       "zavřete ostatní programy"}},
                    // The first and the third slow, the second not: no slow start either.
                    OutlierAdviceCase{"first_and_third_slow",
                                      {150, 101, 150, 99, 100, 102, 100, 98, 101, 100},
                                      {"Varování: 2 z 10 běhů se od ostatních výrazně liší",
                                       "zavřete ostatní programy"}},
                    // A slow run in the middle: other work on the machine.
                    OutlierAdviceCase{"interrupted",
                                      {100, 101, 99, 100, 180, 100, 98, 101, 100, 99},
                                      {"Varování: 1 z 10 běhů se od ostatních výrazně liší",
                                       "zavřete ostatní programy"}}),
    [](const testing::TestParamInfo<OutlierAdviceCase>& info) {
        return std::string(info.param.name);
    });

TEST(BenchOutput, ASingleRunShowsItsSpreadAsNotAvailable) {
    const std::string text = bench_text(sample_report({100.0}), FormatSettings{});
    // The sample deviation divides by the count less one, which is 0 here, so there is no value to
    // print; 0.00 % would claim perfectly steady runs.
    EXPECT_NE(text.find("směrodatná odchylka nelze určit (jediný běh)"), std::string::npos) << text;
    EXPECT_NE(text.find("Variační koeficient: nelze určit"), std::string::npos) << text;
    EXPECT_EQ(text.find("0.00 %"), std::string::npos) << text;
    // Const matters for the null checks: on a non-const object [] adds a missing key as null, and
    // is_null would then pass for a key that was not written.
    const nlohmann::ordered_json json = bench_json(sample_report({100.0}));
    EXPECT_TRUE(json["stdev_ms"].is_null());
    EXPECT_TRUE(json["coefficient_of_variation"].is_null());
    EXPECT_EQ(json["run_count"], 1);
}

TEST(BenchOutput, JsonHasEveryRunThePointFormsAndTheBits) {
    // Both times and their median 30.875 are exact in binary, so they can be compared for
    // equality.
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
    // When and on what: enough to tell machines apart when results are compared.
    EXPECT_EQ(json["measured_at"], "2026-12-16T09:20:00Z");
    // Objects of ordered_json are equal only when their keys come in the same order, so this pins
    // the order too.
    EXPECT_EQ(json["machine"], nlohmann::ordered_json::parse(R"({"processor": "Test CPU",
        "signature": {"type": 0, "family": 6, "model": 14, "stepping": 10},
        "logical_processors": 8, "os": "Testix 1.0", "system": "Testix", "kernel": "1.0"})"));
    EXPECT_EQ(json["run_count"], 2);
    // A plain ratio, not the percentage that the text shows.
    EXPECT_DOUBLE_EQ(json["coefficient_of_variation"].get<double>(),
                     json["stdev_ms"].get<double>() / json["mean_ms"].get<double>());
    EXPECT_EQ(json["outliers"], 0);
    // The priority for programs beside the Czech words; in the CSV too.
    BenchReport raised = sample_report({30.25, 31.5});
    raised.priority_setting = {"raised", "nice 0", "nice -10"};
    EXPECT_EQ(bench_json(raised)["priority_setting"],
              nlohmann::ordered_json::parse(R"({"outcome": "raised", "before": "nice 0",
                                        "during": "nice -10"})"));
    EXPECT_EQ(json["priority_setting"]["outcome"], "not_asked");
    const std::string csv = bench_csv(raised);
    EXPECT_NE(csv.find(",outliers,priority,priority_before,priority_during\n"), std::string::npos)
        << csv;
    EXPECT_NE(csv.find(",0,raised,nice 0,nice -10\n"), std::string::npos) << csv;
}

// A label is saved where the result goes and shown where this machine is named; without one,
// the JSON says null and nothing else changes.
TEST(BenchOutput, TheLabelAndTheClocksStepInEveryOutput) {
    const BenchReport plain = sample_report({30.25, 31.5});
    EXPECT_EQ(bench_json(plain)["label"], nullptr);
    EXPECT_EQ(bench_json(plain)["clock_resolution_ms"], nullptr);  // the system told none
    EXPECT_EQ(bench_text(plain, FormatSettings{}).find("Označení"), std::string::npos);
    EXPECT_EQ(bench_markdown(plain).find("„"), std::string::npos);

    BenchReport labelled = sample_report({30.25, 31.5});
    labelled.label = "turbo, \"off\" | *pinned*";
    labelled.clock_resolution_ms = 1e-6;
    const nlohmann::ordered_json json = bench_json(labelled);
    EXPECT_EQ(json["label"], "turbo, \"off\" | *pinned*");
    EXPECT_EQ(json["clock_resolution_ms"], 1e-6);
    const std::string csv = bench_csv(labelled);
    EXPECT_TRUE(csv.starts_with("program,version,measured_at,label,processor,")) << csv;
    EXPECT_NE(csv.find(",2026-12-16T09:20:00Z,\"turbo, \"\"off\"\" | *pinned*\",Test CPU,"),
              std::string::npos)
        << csv;
    EXPECT_NE(bench_markdown(labelled).find(
                  "**tento počítač: Test CPU „turbo, \"off\" \\| \\*pinned\\*“**"),
              std::string::npos)
        << bench_markdown(labelled);
    const std::string text = bench_text(labelled, FormatSettings{});
    EXPECT_TRUE(text.starts_with("Označení: turbo, \"off\" | *pinned*\n")) << text;
    EXPECT_NE(text.find("1 ► tento počít… „turbo, \"off\" | *pinned*“  "), std::string::npos)
        << text;
}

struct ProgressCase {
    RunKind kind;
    int run, runs;
    double elapsed_ms;
    std::size_t columns;
    const char* expected;
};

TEST(Progress, RunOfNWithElapsedAndTimeLeftInTheColumnsThereAre) {
    // The time given is that of the runs already done. Before run 3 of 4 two runs took 1000 ms, so
    // the two left need about 1.0 s; the first run has nothing to reckon from and shows no time
    // left. The bar has 20 cells, rounded down: 1 of 3 done fills 6. The full line takes 58
    // characters, so 57 columns drop the bar; without it 37 are needed, so 36 drop the time left.
    // At 12 the ellipsis counts in the width.
    const ProgressCase cases[] = {
        {RunKind::kTimed, 1, 4, 0.0, 79, "běh 1/4 ░░░░░░░░░░░░░░░░░░░░ uplynulo 0.0 s"},
        {RunKind::kTimed, 3, 4, 1000.0, 79,
         "běh 3/4 ██████████░░░░░░░░░░ uplynulo 1.0 s, zbývá ≈ 1.0 s"},
        {RunKind::kWarmup, 2, 3, 500.0, 79,
         "zahřívání 2/3 ██████░░░░░░░░░░░░░░ uplynulo 0.5 s, zbývá ≈ 1.0 s"},
        // Narrower: the bar goes first, then the time left, then the line is cut.
        {RunKind::kTimed, 3, 4, 1000.0, 58,
         "běh 3/4 ██████████░░░░░░░░░░ uplynulo 1.0 s, zbývá ≈ 1.0 s"},
        {RunKind::kTimed, 3, 4, 1000.0, 57, "běh 3/4 uplynulo 1.0 s, zbývá ≈ 1.0 s"},
        {RunKind::kTimed, 3, 4, 1000.0, 36, "běh 3/4 uplynulo 1.0 s"},
        {RunKind::kTimed, 3, 4, 1000.0, 12, "běh 3/4 upl…"},
        {RunKind::kTimed, 3, 4, 1000.0, 0, ""},
        // The threads at once have a progress of their own.
        {RunKind::kThreadsWarmup, 1, 2, 0.0, 79,
         "vlákna: zahřívání 1/2 ░░░░░░░░░░░░░░░░░░░░ uplynulo 0.0 s"},
        {RunKind::kThreadsTimed, 2, 4, 500.0, 79,
         "vlákna: běh 2/4 █████░░░░░░░░░░░░░░░ uplynulo 0.5 s, zbývá ≈ 1.5 s"},
    };
    for (const ProgressCase& c : cases) {
        const std::string text =
            progress_text(c.kind, c.run, c.runs, c.elapsed_ms, c.columns, FormatSettings{});
        EXPECT_EQ(text, c.expected) << c.columns << " columns";
        // The line may fill its columns exactly, as it does at 58 and at 12.
        EXPECT_LE(display_width(text), c.columns) << text;
    }
}

TEST(Progress, SecondsWithTheUsersDecimalSeparator) {
    FormatSettings czech;
    czech.decimal_separator = ',';
    EXPECT_EQ(progress_text(RunKind::kTimed, 3, 4, 1000.0, 79, czech),
              "běh 3/4 ██████████░░░░░░░░░░ uplynulo 1,0 s, zbývá ≈ 1,0 s");
}

}  // namespace
}  // namespace varnok::cli
