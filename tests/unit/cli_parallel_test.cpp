#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>

#include "cli/bench_command.h"
#include "cli/export/bench_exports.h"
#include "cli/measuring/parallel_series.h"
#include "x87/environment.h"
#include "x87_control_word_scope.h"

namespace varnok::cli {
namespace {

// A workload safe to call from several threads: it counts its calls, notes the control word
// each caller computes with, and gives a wrong pi sum at the call asked for.
struct SharedMachine {
    static inline std::atomic<int> e_calls{0}, pi_calls{0}, wrong_pi_at_call{-1};
    static inline std::mutex words_mutex;
    static inline std::set<std::uint16_t> control_words;

    static void reset() {
        e_calls = pi_calls = 0;
        wrong_pi_at_call = -1;
        control_words.clear();
    }
    static Real e_series() {
        ++e_calls;
        return double_from_bits(kExpectedEBits);
    }
    static Real pi_series() {
        {
            const std::lock_guard lock(words_mutex);
            control_words.insert(x87::control_word());
        }
        return double_from_bits(++pi_calls == wrong_pi_at_call ? 0 : kExpectedPiBits);
    }
};

double steady_ms() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class ParallelSeries : public testing::Test {
  protected:
    void SetUp() override { SharedMachine::reset(); }
    Workload workload{SharedMachine::e_series, SharedMachine::pi_series};
};

TEST_F(ParallelSeries, EveryThreadRunsTheWholePlanWithTheCallersControlWord) {
    // A word no system starts a thread with: rounding up, every exception masked. It keeps the
    // 64-bit significand, so the workload's doubles pass through the x87 stack exactly even where
    // an emulator applies the precision to loads and stores as well.
    constexpr std::uint16_t kCallersWord = x87::kRoundUp | x87::kPrecisionExtended | 0x3F;
    std::uint16_t callers = 0;
    ParallelResult result;
    {
        const x87::ControlWordScope scope(kCallersWord);
        result = run_parallel_series(workload, SeriesPlan{1, 4, 0.0, 10000}, 3, steady_ms);
        callers = x87::control_word();
    }
    EXPECT_EQ(callers & 0x1F3F, kCallersWord) << std::hex << callers;  // bit 6 is reserved
    EXPECT_TRUE(x87::environment_in_force()) << std::hex << x87::control_word();

    ASSERT_EQ(result.threads.size(), 3u);
    for (const SeriesResult& thread : result.threads) {
        EXPECT_EQ(thread.runs_ms.size(), 4u);
        EXPECT_EQ(thread.e_sum_bits, kExpectedEBits);
        EXPECT_EQ(thread.pi_sum_bits, kExpectedPiBits);
    }
    EXPECT_EQ(SharedMachine::pi_calls, 3 * (1 + 4));
    EXPECT_EQ(SharedMachine::e_calls, 3 * (1 + 4) * 10);
    EXPECT_EQ(SharedMachine::control_words, std::set<std::uint16_t>{callers});
    EXPECT_GE(result.wall_ms, 0.0);
}

TEST_F(ParallelSeries, AWrongSumInAnyThreadIsReportedOnceAllHaveEnded) {
    SharedMachine::wrong_pi_at_call = 5;
    EXPECT_THROW(run_parallel_series(workload, SeriesPlan{0, 3, 0.0, 10000}, 2, steady_ms),
                 SumMismatch);
    // Each thread ends its own series at a wrong sum; the other ran its three runs to the end
    // before the error came back: two runs plus three, or three plus three, and no more after.
    const int calls_at_return = SharedMachine::pi_calls;
    EXPECT_TRUE(calls_at_return == 5 || calls_at_return == 6) << calls_at_return;
    EXPECT_EQ(SharedMachine::e_calls, calls_at_return * 10);
}

TEST(ParallelReport, ThroughputOfAllThreadsAgainstTheSingleThreadsMedian) {
    ParallelResult result;
    result.threads = {SeriesResult{{10.0, 20.0, 30.0}, kExpectedEBits, kExpectedPiBits},
                      SeriesResult{{20.0, 20.0, 20.0}, kExpectedEBits, kExpectedPiBits}};
    result.wall_ms = 100.0;
    const ParallelReport report = parallel_report(result, 40.0);
    EXPECT_EQ(report.threads, 2);
    EXPECT_EQ(report.runs_per_thread, 3);
    EXPECT_EQ(report.median_ms, (std::vector<double>{20.0, 20.0}));
    EXPECT_DOUBLE_EQ(report.workloads_per_second, 60.0);  // six runs in a tenth of a second
    EXPECT_DOUBLE_EQ(report.single_thread_workloads_per_second, 25.0);
    EXPECT_DOUBLE_EQ(report.scaling, 2.4);
}

TEST(ParallelReport, TextAndJsonShowEachThreadAndTheScaling) {
    SeriesResult single{{40.0, 40.0}, kExpectedEBits, kExpectedPiBits};
    BenchReport report = bench_report(0, single, "beze změny", MachineIdentity{}, "");
    ParallelResult result;
    for (int thread = 0; thread < 12; ++thread)
        result.threads.push_back(SeriesResult{{41.0 + thread}, kExpectedEBits, kExpectedPiBits});
    result.wall_ms = 60.0;
    report.parallel = parallel_report(result, report.summary.median);
    FormatSettings czech;
    czech.decimal_separator = ',';
    const std::string text = bench_text(report, czech);
    for (const char* expected : {"Vlákna: 12 najednou", "  1: 41,00 ms", "  12: 52,00 ms",
                                 "Propustnost: 200,00 běhů za sekundu (jedno vlákno 25,00)",
                                 "Škálování proti jednomu vláknu: 8,00× (účinnost 66,67 %)"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    const nlohmann::ordered_json json = bench_json(report);
    EXPECT_EQ(json["threads"]["count"], 12);
    EXPECT_EQ(json["threads"]["median_ms"].size(), 12u);
    EXPECT_DOUBLE_EQ(json["threads"]["scaling"].get<double>(), 8.0);
    EXPECT_FALSE(
        bench_json(bench_report(0, single, "", MachineIdentity{}, "")).contains("threads"));
}

}  // namespace
}  // namespace varnok::cli
