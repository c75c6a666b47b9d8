#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/clock_measurement.h"

namespace varnok {
namespace {

// Records every call in order; the counter advances by a fixed step per half-second sleep.
class RecordingCalls : public ClockMeasurementCalls {
  public:
    std::uint32_t priority_class() override {
        record("get class");
        return 0x20;  // the normal class
    }
    void set_priority_class(std::uint32_t priority_class) override {
        record("set class " + std::to_string(priority_class));
    }
    int thread_priority() override {
        record("get thread");
        return -1;  // below normal
    }
    void set_thread_priority(int priority) override {
        record("set thread " + std::to_string(priority));
    }
    void sleep(std::uint32_t milliseconds) override {
        record("sleep " + std::to_string(milliseconds));
        counter_ += milliseconds * 2'000'000ull;
    }
    std::uint64_t time_stamp_counter() override {
        record("counter");
        return counter_;
    }

    std::vector<std::string> calls;

  private:
    void record(std::string call) { calls.push_back(std::move(call)); }
    std::uint64_t counter_ = 1'000'000'007ull;
};

TEST(ClockMeasurement, RaisesMeasuresAndRestoresInThisOrder) {
    RecordingCalls calls;
    const std::uint64_t ticks = measure_clock_ticks(calls);
    // The 500 ms between the two readings, at 2 GHz; the 10 ms before the first do not count.
    EXPECT_EQ(ticks, 1'000'000'000u);
    const std::vector<std::string> expected = {
        "get class", "get thread", "set class 256", "set thread 15", "sleep 10",
        "counter",   "sleep 500",  "counter",       "set thread -1", "set class 32"};
    EXPECT_EQ(calls.calls, expected);
}

}  // namespace
}  // namespace varnok
