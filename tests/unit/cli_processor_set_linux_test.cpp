#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <set>

#include "cli/measuring/bench_series.h"
#include "cli/measuring/parallel_series.h"

namespace varnok::cli {
namespace {

// The processors the workload ran on, noted at each pi series.
struct ProcessorNotingMachine {
    static inline std::mutex mutex;
    static inline std::set<int> processors;
    static Real e_series() { return double_from_bits(kExpectedEBits); }
    static Real pi_series() {
        const std::lock_guard lock(mutex);
        processors.insert(sched_getcpu());
        return double_from_bits(kExpectedPiBits);
    }
};

double steady_ms() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The process's set of processors narrowed for a test, and given back after it.
class NarrowedAffinity {
  public:
    explicit NarrowedAffinity(const cpu_set_t& narrowed) {
        sched_getaffinity(0, sizeof saved_, &saved_);
        sched_setaffinity(0, sizeof narrowed, &narrowed);
    }
    ~NarrowedAffinity() { sched_setaffinity(0, sizeof saved_, &saved_); }
    NarrowedAffinity(const NarrowedAffinity&) = delete;
    NarrowedAffinity& operator=(const NarrowedAffinity&) = delete;

  private:
    cpu_set_t saved_{};
};

// As under `taskset -c N`: the threads count and stay within the one processor left, the
// last one the process was given (processor 0 is where pinning by thread number would go).
TEST(ProcessorSet, ThreadsStayWithinTheProcessorsTheProcessMayUse) {
    cpu_set_t given;
    ASSERT_EQ(sched_getaffinity(0, sizeof given, &given), 0);
    int last = -1;
    for (int processor = 0; processor < CPU_SETSIZE; ++processor)
        if (CPU_ISSET(processor, &given)) last = processor;
    ASSERT_GE(last, 0);
    cpu_set_t only_last;
    CPU_ZERO(&only_last);
    CPU_SET(last, &only_last);
    const NarrowedAffinity narrowed(only_last);

    EXPECT_EQ(allowed_processors(), std::vector<int>{last});
    ProcessorNotingMachine::processors.clear();
    const Workload workload{ProcessorNotingMachine::e_series, ProcessorNotingMachine::pi_series};
    const ParallelResult result =
        run_parallel_series(workload, SeriesPlan{1, 3, 0.0, 10000}, 3, steady_ms);
    EXPECT_EQ(result.threads.size(), 3u);
    EXPECT_EQ(ProcessorNotingMachine::processors, std::set<int>{last});
}

}  // namespace
}  // namespace varnok::cli
