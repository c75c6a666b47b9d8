/*
 * Runs a timed benchmark and writes its results as text lines into a pane. run_benchmark takes the
 * busy state first, then brackets the workload's series with two tick readings, so the progress
 * lines and the formatting between them count in the reported time. The small functions above it
 * turn sums and tick values into text. The self-check and the system's times come after the second
 * reading.
 */
#include "bench/benchmark_run.h"

#include <cmath>

#include "text/cp1250.h"
#include "text/separator.h"
#include "text/text_forms.h"
#include "x87/environment.h"

namespace varnok {

namespace {

// The double 18.666651972968115, stored as a constant so that only its conversion to text is
// checked (the Pentium's division flaw once made such conversions go wrong).
constexpr std::uint64_t kSelfCheckBits = 0x4032AAA9B425B641u;
constexpr std::string_view kSelfCheckText = "18.66665197";

std::string progress_line(int remaining_cycles) {
    return std::string("Probíhá výpočet 1754!, zbývá "_cp1250) +
           decimal_integer_text(remaining_cycles) + std::string(" cyklů"_cp1250);
}

// Gives the buttons and the cursor back however the run ends.
class BusyState {
  public:
    explicit BusyState(BenchmarkHost& host) : host_(host) {
        host_.set_buttons_enabled(false);
        host_.set_busy_cursor(true);
    }
    ~BusyState() {
        host_.set_buttons_enabled(true);
        host_.set_busy_cursor(false);
    }
    // A copy's destructor would enable the buttons while the run still goes on.
    BusyState(const BusyState&) = delete;
    BusyState& operator=(const BusyState&) = delete;

  private:
    BenchmarkHost& host_;
};

}  // namespace

// Exponent field 0x4000 is 16383 + 1, so the value is the significand, read as 1.5707963..., times
// 2.
Extended shown_pi() {
    return extended_from_bits(0x4000, 0xC90FDAA22168C235u);
}

std::string e_line(Real e_sum, const FormatSettings& settings) {
    return "e  = " + general_real_text(e_sum, settings);
}

std::string pi_line(const FormatSettings& settings) {
    return std::string(kPiLabel) + general_real_text(shown_pi(), settings);
}

// Unsigned subtraction works modulo 2^32: from 0xFFFFFFF0 to 0x10 gives 32.
std::uint32_t elapsed_milliseconds(std::uint32_t start_tick, std::uint32_t end_tick) {
    return end_tick - start_tick;
}

std::string uptime_text(std::uint64_t milliseconds) {
    constexpr float kTicksPerSecond = 1000.0f;
    const Extended seconds_real =
        static_cast<Extended>(static_cast<std::int64_t>(milliseconds)) / kTicksPerSecond;
    // The unit's rounding: to nearest, ties to even (1500 ms -> 2 s, 2500 ms -> 2 s).
    const auto seconds = static_cast<std::uint64_t>(std::llrintl(seconds_real));
    // 3725000 ms are 3725 s: 1 hour with 125 s left, shown as 1h 2m 5s.
    const std::uint64_t hours = seconds / 3600;
    const std::uint64_t rest = seconds % 3600;
    return decimal_integer_text(static_cast<std::int64_t>(hours)) + "h " +
           decimal_integer_text(static_cast<std::int64_t>(rest / 60)) + "m " +
           decimal_integer_text(static_cast<std::int64_t>(rest % 60)) + "s";
}

bool self_check_passes() {
    const Extended value = double_from_bits(kSelfCheckBits);
    return fixed11_text(value) == kSelfCheckText;
}

void run_benchmark(ReportPane& pane, BenchmarkHost& host, const FormatSettings& settings,
                   const Workload& workload) {
    BusyState busy(host);
    // Every run computes in the program's environment, whatever code of the system ran before.
    x87::reset();
    pane.clear();
    // Done before the first tick reading, so that repaints already pending stay out of the
    // reported time.
    host.repaint_now();

    const std::uint32_t start_tick = host.tick_count();
    Real e_sum = 0.0;
    for (int remaining = kBenchmarkCycles; remaining >= 1; --remaining) {
        pane.append(progress_line(remaining));
        e_sum = workload.e_series();
        // The pane was cleared before the loop, so its first line is the progress line just added.
        pane.remove_first();
    }
    pane.append("Výpočet Eulerova a Ludolfova čísla"_cp1250);
    pane.append(e_line(e_sum, settings));
    // This sum reaches no line, since pi_line shows a constant; the call is here for its time.
    keep_value(workload.pi_series());
    pane.append(pi_line(settings));
    const std::uint32_t elapsed = elapsed_milliseconds(start_tick, host.tick_count());

    // The signed 64-bit step keeps counts above 2147483647 positive.
    pane.append(
        std::string("Výpočet trval "_cp1250) +
        general_real_text(static_cast<Extended>(static_cast<std::int64_t>(elapsed)), settings) +
        " milisekund");
    pane.append(kSeparatorLine);
    if (!self_check_passes()) pane.append("Chyba Pentia při výpočtu !"_cp1250);
    const std::uint64_t uptime = host.uptime_milliseconds();
    pane.append(long_date_time_text(host.local_time(), settings));
    pane.append(std::string("Od startu systému uběhlo "_cp1250) + uptime_text(uptime));
}

}  // namespace varnok
