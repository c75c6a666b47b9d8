/*
 * Checks run_benchmark through a fake pane and a fake host, and the computing and formatting
 * beneath it by direct calls. Both fakes write to one Recorder, which a test creates first and
 * hands to each, so its log gives the order of calls across the two. Times come from fixed values
 * in the host and the series from a Workload, which makes the report's text exact. The later tests
 * call the real series and the arithmetic functions and compare results without a tolerance.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "bench/benchmark_run.h"
#include "bench/power.h"
#include "bench/workload.h"
#include "tests/unit/cp1250_text.h"
#include "text/cp1250.h"
#include "x87/environment.h"

namespace varnok {
namespace {

// Keeps the pane's lines and a log of every operation made on the pane and on the host.
struct Recorder {
    std::vector<std::string> log;
    // What the pane would show now: remove_first() and clear() take lines away here, while log
    // keeps the history.
    std::vector<std::string> lines;
};

class RecordingPane : public ReportPane {
  public:
    // Only a reference is kept, so the Recorder must outlive the pane.
    explicit RecordingPane(Recorder& r) : r_(r) {}
    void append(std::string_view line) override {
        r_.lines.emplace_back(line);
        r_.log.push_back("append " + std::string(line));
    }
    void remove_first() override {
        // Logged before the erase, while the text still exists. The pane must hold a line, since
        // front() of an empty vector is undefined.
        r_.log.push_back("remove " + r_.lines.front());
        r_.lines.erase(r_.lines.begin());
    }
    void clear() override {
        r_.lines.clear();
        r_.log.push_back("clear");
    }

  private:
    Recorder& r_;
};

class FakeHost : public BenchmarkHost {
  public:
    explicit FakeHost(Recorder& r) : r_(r) {}
    void set_buttons_enabled(bool enabled) override {
        r_.log.push_back(enabled ? "buttons on" : "buttons off");
    }
    void set_busy_cursor(bool busy) override {
        r_.log.push_back(busy ? "hourglass" : "default cursor");
    }
    void repaint_now() override { r_.log.push_back("repaint"); }
    std::uint32_t tick_count() override {
        r_.log.push_back("tick");
        // at() throws on a reading beyond the list, so a run that reads the counter a third time
        // fails.
        return ticks.at(next_tick++);
    }
    std::uint64_t uptime_milliseconds() override {
        r_.log.push_back("uptime");
        return uptime;
    }
    DateTime local_time() override {
        r_.log.push_back("local time");
        // The last two values come out as 09:05 in the report's date line, the 5 before them as
        // Friday.
        return {2002, 7, 19, 5, 9, 5};
    }

    // Start and end of the run: 1290 - 1000 gives the reported 290 milliseconds.
    std::vector<std::uint32_t> ticks{1000, 1290};
    std::size_t next_tick = 0;
    // 303 seconds, which is 5 * 60 + 3 and reads 0h 5m 3s.
    std::uint64_t uptime = 303'000;

  private:
    Recorder& r_;
};

// At namespace scope, so that lambdas without captures can count here.
int e_series_calls = 0;
int pi_series_calls = 0;

// Built from its bits, so that no decimal literal has to round to it. To 15 digits it reads
// 2.71828182845905.
const Real kE = double_from_bits(0x4005BF0A8B14576Au);

Workload counting_workload() {
    // Reset here, so that the counts belong to the run that gets this workload.
    e_series_calls = pi_series_calls = 0;
    Workload w;
    w.e_series = [] {
        ++e_series_calls;
        return kE;
    };
    w.pi_series = [] {
        ++pi_series_calls;
        // The report must show 3.14159265358979 all the same, so its pi line cannot be a print of
        // this result.
        return 3.0;
    };
    return w;
}

TEST(BenchmarkRun, WritesTheSevenLinesInOrder) {
    Recorder r;
    RecordingPane pane(r);
    FakeHost host(r);
    run_benchmark(pane, host, FormatSettings{}, counting_workload());
    // Byte 0x97 is the em dash in code page 1250, so the fifth line is a rule of fifteen dashes.
    const std::vector<std::string> expected = {
        cp("Výpočet Eulerova a Ludolfova čísla"),
        "e  = 2.71828182845905",
        cp("Pí = 3.14159265358979"),
        cp("Výpočet trval 290 milisekund"),
        std::string(15, '\x97'),
        "19. July 2002, Friday, 09:05  hodin",
        cp("Od startu systému uběhlo 0h 5m 3s"),
    };
    EXPECT_EQ(r.lines, expected);
    // Ten cycles with one e series each, but a single pi series for the whole run.
    EXPECT_EQ(e_series_calls, 10);
    EXPECT_EQ(pi_series_calls, 1);
}

TEST(BenchmarkRun, EachCycleShowsItsProgressLineAndRemovesIt) {
    Recorder r;
    RecordingPane pane(r);
    FakeHost host(r);
    run_benchmark(pane, host, FormatSettings{}, counting_workload());
    // Five opening entries, two for each of the ten cycles and the heading make 26.
    std::vector<std::string> head(r.log.begin(), r.log.begin() + 26);
    std::vector<std::string> expected = {"buttons off", "hourglass", "clear", "repaint", "tick"};
    // The cycle about to run counts as remaining, so the number goes from 10 down to 1 and never
    // reaches 0.
    for (int n = 10; n >= 1; --n) {
        const std::string line =
            cp("Probíhá výpočet 1754!, zbývá ") + std::to_string(n) + cp(" cyklů");
        expected.push_back("append " + line);
        expected.push_back("remove " + line);
    }
    expected.push_back("append " + cp("Výpočet Eulerova a Ludolfova čísla"));
    EXPECT_EQ(head, expected);
    // The end tick is read after the pi line, the uptime before the date and time, and the
    // buttons and cursor come back last.
    const std::vector<std::string> tail(r.log.end() - 12, r.log.end());
    const std::vector<std::string> expected_tail = {
        "append e  = 2.71828182845905",
        "append " + cp("Pí = 3.14159265358979"),
        "tick",
        "append " + cp("Výpočet trval 290 milisekund"),
        "append " + std::string(15, '\x97'),
        "uptime",
        "local time",
        "append 19. July 2002, Friday, 09:05  hodin",
        "append " + cp("Od startu systému uběhlo 0h 5m 3s"),
        "buttons on",
        "default cursor",
    };
    // The twelfth entry from the end is the heading, already checked as the last of head, so only
    // the 11 after it are compared.
    EXPECT_EQ(std::vector<std::string>(tail.begin() + 1, tail.end()), expected_tail);
}

TEST(BenchmarkRun, ElapsedTimeIsTrueAcrossAWrapOfTheTickCounter) {
    Recorder r;
    RecordingPane pane(r);
    FakeHost host(r);
    // The counter wraps at 2^32 = 4294967296: 296 ms up to the wrap and 704 after it make 1000. A
    // difference taken modulo 2^32 gives that; a wider one would come out negative.
    host.ticks = {4'294'967'000u, 704u};
    run_benchmark(pane, host, FormatSettings{}, counting_workload());
    EXPECT_EQ(r.lines[3], cp("Výpočet trval 1000 milisekund"));
    EXPECT_EQ(elapsed_milliseconds(4'294'967'295u, 0u), 1u);
}

TEST(BenchmarkRun, DecimalCommaSettingsShowInTheNumberLines) {
    Recorder r;
    RecordingPane pane(r);
    FakeHost host(r);
    FormatSettings czech;
    // Each separator has its own place: the comma in the e and pi lines, the dot between hour and
    // minute.
    czech.decimal_separator = ',';
    czech.time_separator = '.';
    run_benchmark(pane, host, czech, counting_workload());
    EXPECT_EQ(r.lines[1], "e  = 2,71828182845905");
    EXPECT_EQ(r.lines[2], cp("Pí = 3,14159265358979"));
    EXPECT_EQ(r.lines[5], "19. July 2002, Friday, 09.05  hodin");
}

// A fault in the middle of the fifth cycle: the run stops there, its progress line stays, the
// error goes on to the error box, and the buttons and cursor are given back.
TEST(BenchmarkRun, AFaultEndsTheRunButLeavesTheToolUsable) {
    Recorder r;
    RecordingPane pane(r);
    FakeHost host(r);
    Workload faulty;
    static int calls;
    // A static keeps its value if the test is repeated in one process, and the fault must again
    // fall on the fifth call.
    calls = 0;
    faulty.e_series = [] { return ++calls == 5 ? compute_e_series(1755) : kE; };
    // Stays empty when nothing is thrown, and the comparison below then fails.
    std::string message;
    try {
        run_benchmark(pane, host, FormatSettings{}, faulty);
    } catch (const x87::FloatingPointError& error) {
        message = error.what();
    }
    EXPECT_EQ(message, "Floating point overflow");
    // In cycle 5 of 10 the line counts 10 - 4 = 6 as remaining, itself included; the four lines
    // before it are gone.
    EXPECT_EQ(r.lines, std::vector<std::string>{cp("Probíhá výpočet 1754!, zbývá 6 cyklů")});
    // Ends the test here if the log is too short for the indexing below.
    ASSERT_GE(r.log.size(), 2u);
    EXPECT_EQ(r.log[r.log.size() - 2], "buttons on");
    EXPECT_EQ(r.log.back(), "default cursor");
    // Later runs compute on the same unit, so the fault may not leave it with other settings.
    EXPECT_TRUE(x87::environment_in_force());
}

struct UptimeCase {
    std::uint64_t milliseconds;
    const char* text;
};

class Uptime : public testing::TestWithParam<UptimeCase> {};

TEST_P(Uptime, RoundsToTheNearestSecondTiesToEven) {
    EXPECT_EQ(uptime_text(GetParam().milliseconds), GetParam().text);
}

// Rounding must come before the split into hours, minutes and seconds: 3599.5 s becomes 3600 and
// so 1h 0m 0s, not 0h 59m 60s. Ties go to the even second, so 0.5 gives 0, while 1.5 and 2.5 both
// give 2. The last case is 2^32 whole seconds, so even the count of seconds needs more than 32
// bits.
INSTANTIATE_TEST_SUITE_P(
    TickCounts, Uptime,
    testing::Values(UptimeCase{0, "0h 0m 0s"}, UptimeCase{499, "0h 0m 0s"},
                    UptimeCase{500, "0h 0m 0s"}, UptimeCase{1'500, "0h 0m 2s"},
                    UptimeCase{2'500, "0h 0m 2s"}, UptimeCase{303'000, "0h 5m 3s"},
                    UptimeCase{3'599'500, "1h 0m 0s"}, UptimeCase{4'294'967'295, "1193h 2m 47s"},
                    // Past the 32-bit wrap (49.7 days) the 64-bit count keeps the text true.
                    UptimeCase{5'184'000'000, "1440h 0m 0s"},
                    UptimeCase{4'294'967'296'000, "1193046h 28m 16s"}));

TEST(SelfCheck, TheFixedValueConvertsToItsText) {
    EXPECT_TRUE(self_check_passes());
}

// Pins the rounding of the summation: the result is one unit in the last place above the double
// nearest e, so even a more accurate sum would fail.
TEST(Workload, TheESeriesGivesTheDoubleNextToE) {
    EXPECT_EQ(double_bits(compute_e_series()), 0x4005BF0A8B14576Au);
}

TEST(Workload, ThePiSeriesSumsAllTermsAsDoubles) {
    // The sum lies about 0.00001 below pi and is expected to the last bit; a value closer to pi
    // would be wrong here.
    EXPECT_EQ(compute_pi_series(), 3.1415826537897122);
    // Fewer terms give another sum: the work cannot silently shrink.
    EXPECT_NE(compute_pi_series(kPiTerms - 1), compute_pi_series());
}

// The series may carry nothing over from one call to the next.
TEST(Workload, EveryCycleComputesTheSameValue) {
    EXPECT_EQ(double_bits(compute_e_series()), double_bits(compute_e_series()));
}

struct PowerCase {
    Extended base, exponent, expected;
};

class Power : public testing::TestWithParam<PowerCase> {};

// Exact comparison works because the expected values are exact in binary: 1.5^7 is 2187 / 128 =
// 17.0859375.
TEST_P(Power, FollowsTheRulesOfTheGeneralPowerFunction) {
    EXPECT_EQ(power(GetParam().base, GetParam().exponent), GetParam().expected);
}

// A negative base has no real logarithm, so -1 and -2 depend on the exponent being recognized as
// whole. Its parity then decides the sign: (-2)^10 is 1024 and (-2)^9 is -512. A zero exponent
// gives 1 for either sign of the zero, and for base 0 too.
INSTANTIATE_TEST_SUITE_P(
    Cases, Power,
    testing::Values(PowerCase{-1.0L, 0.0L, 1.0L}, PowerCase{-1.0L, 1.0L, -1.0L},
                    PowerCase{-1.0L, 100001.0L, -1.0L}, PowerCase{-1.0L, 100000.0L, 1.0L},
                    PowerCase{0.0L, 3.0L, 0.0L}, PowerCase{2.0L, -2.0L, 0.25L},
                    PowerCase{3.0L, 5.0L, 243.0L}, PowerCase{0.0L, 0.0L, 1.0L},
                    PowerCase{4.0L, 0.5L, 2.0L}, PowerCase{-1.0L, -0.0L, 1.0L},
                    PowerCase{-1.0L, 2147483647.0L, -1.0L}, PowerCase{-1.0L, -2147483647.0L, -1.0L},
                    PowerCase{2.0L, -3.0L, 0.125L},
                    // Exponents whose bits take only the multiplying or both steps.
                    PowerCase{1.5L, 7.0L, 17.0859375L}, PowerCase{-2.0L, 10.0L, 1024.0L},
                    PowerCase{-2.0L, 9.0L, -512.0L},
                    // Not whole, or beyond 2147483647: exp(x * ln(base)).
                    PowerCase{4.0L, -0.5L, 0.5L}, PowerCase{1.0L, 2147483648.0L, 1.0L}));

// The whole-exponent loop's products overflow like any other: the fault is the run's fault, and
// the unit works on afterwards. (An emulator without traps leaves it in the status word.)
TEST(Power, AnOverflowInItsLoopIsTheOverflowFault) {
    // 10^10000 is far beyond the extended range, which ends near 1.19 * 10^4932, though base and
    // exponent themselves are ordinary values.
    const Extended base = 10.0L;
    const Extended exponent = 10000.0L;
    std::string caught;
    try {
        keep_value(store_double(power(base, exponent)));
        x87::raise_pending_fault();
    } catch (const x87::FloatingPointError& error) {
        caught = error.what();
    }
    EXPECT_EQ(caught, "Floating point overflow");
    EXPECT_TRUE(x87::environment_in_force()) << std::hex << x87::control_word();
    EXPECT_EQ(power(base, 2.0L), 100.0L);
}

TEST(AssignWhole, WritesTheSameBitsAsTheUnitsConversion) {
    // The lowest value is written as a difference because 2147483648 does not fit an int, and the
    // list needs one type throughout. It is also the one value whose magnitude has no positive
    // int32 counterpart.
    for (const std::int32_t whole :
         {0, 1, -1, 2, 3, -3, 100001, 1 << 30, 2147483647, -2147483647 - 1}) {
        Extended written;
        assign_whole(written, whole);
        const Extended converted = whole;
        // Sign with exponent and significand are compared apart, which leaves out the padding
        // bytes an Extended has in memory.
        EXPECT_EQ(extended_sign_and_exponent(written), extended_sign_and_exponent(converted))
            << whole;
        EXPECT_EQ(extended_significand(written), extended_significand(converted)) << whole;
    }
}

struct WholeExponentCase {
    Extended exponent;
    // nullopt does not only mean a fraction: zero, values out of range, infinity and NaN are
    // expected to give it too.
    std::optional<std::int32_t> whole;
};

class WholeExponent : public testing::TestWithParam<WholeExponentCase> {};

TEST_P(WholeExponent, IsReadFromTheBitsExactly) {
    EXPECT_EQ(whole_exponent(GetParam().exponent), GetParam().whole);
}

// The bit patterns give sign and exponent first, the exponent biased by 0x3FFF, then the
// significand with its explicit integer bit on top. With exponent 30 the value is the significand
// * 2^-33, so 0x8000000200000000 is 2^30 + 1, while a lowest bit set adds only 2^-33 and must
// still be noticed.
INSTANTIATE_TEST_SUITE_P(
    Exponents, WholeExponent,
    testing::Values(
        WholeExponentCase{1.0L, 1}, WholeExponentCase{-1.0L, -1},
        WholeExponentCase{100001.0L, 100001}, WholeExponentCase{1073741824.0L, 1 << 30},
        WholeExponentCase{2147483647.0L, 2147483647},
        WholeExponentCase{-2147483647.0L, -2147483647},
        // 2^31 is beyond the integer range the rule allows, of either sign.
        WholeExponentCase{2147483648.0L, std::nullopt},
        WholeExponentCase{-2147483648.0L, std::nullopt}, WholeExponentCase{0.0L, std::nullopt},
        WholeExponentCase{0.5L, std::nullopt}, WholeExponentCase{1.5L, std::nullopt},
        // Near 2^30 the significand's bit 33 is the ones and bit 32 the halves;
        // any bit below the ones makes a fraction.
        WholeExponentCase{extended_from_bits(0x3FFF + 30, 0x8000000200000000u), (1 << 30) + 1},
        WholeExponentCase{extended_from_bits(0x3FFF + 30, 0x8000000100000000u), std::nullopt},
        WholeExponentCase{extended_from_bits(0x3FFF + 30, 0x8000000000000001u), std::nullopt},
        WholeExponentCase{extended_from_bits(0x0000, 0x0000000000000001u),
                          std::nullopt},  // the smallest denormal
        WholeExponentCase{extended_from_bits(0x7FFF, 0x8000000000000000u),
                          std::nullopt},  // infinity
        WholeExponentCase{extended_from_bits(0x7FFF, 0xC000000000000000u), std::nullopt},  // a NaN
        WholeExponentCase{extended_from_bits(0x3FFF, 0x0000000000000000u),
                          std::nullopt}));  // an unnormal: no integer bit

}  // namespace
}  // namespace varnok
