#include "cli/measuring/parallel_series.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "x87/environment.h"

namespace varnok::cli {

namespace {

// Holds every thread after its warm-up until all are ready, so that the timed runs overlap.
class StartGate {
  public:
    explicit StartGate(int expected) : waiting_for_(expected) {}

    void arrive_and_wait() {
        std::unique_lock lock(mutex_);
        if (--waiting_for_ == 0) {
            opened_.notify_all();
            return;
        }
        opened_.wait(lock, [this] { return waiting_for_ <= 0; });
    }

    // For threads that could not be started: the others need not wait for them.
    void stop_waiting_for(int count) {
        std::unique_lock lock(mutex_);
        waiting_for_ -= count;
        if (waiting_for_ <= 0) opened_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable opened_;
    int waiting_for_;
};

}  // namespace

std::vector<int> allowed_processors() {
    std::vector<int> processors = affinity_processors();
    if (processors.empty()) {
        const int count = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        for (int processor = 0; processor < count; ++processor) processors.push_back(processor);
    }
    return processors;
}

ParallelResult run_parallel_series(const Workload& workload, const SeriesPlan& plan, int threads,
                                   const std::function<double()>& now_ms,
                                   const RunStarted& run_started) {
    // The first thread's runs stand for all of them on the progress line.
    const RunStarted first_thread_started =
        run_started ? RunStarted([&run_started](RunKind kind, int run, int runs, double ms) {
            run_started(kind == RunKind::kWarmup ? RunKind::kThreadsWarmup : RunKind::kThreadsTimed,
                        run, runs, ms);
        })
                    : RunStarted();
    ParallelResult result;
    result.warmup = plan.warmup;
    result.threads.resize(static_cast<std::size_t>(threads));
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(threads));
    const std::uint16_t control_word = x87::control_word();
    // The warm-up before the gate, the timed runs after it.
    SeriesPlan warmup_only = plan;
    warmup_only.min_runs = 0;
    warmup_only.min_time_ms = 0.0;
    SeriesPlan timed_only = plan;
    timed_only.warmup = 0;
    const std::vector<int> processors = allowed_processors();
    StartGate gate(threads + 1);  // the threads and this one, which starts the clock
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(threads));
    std::exception_ptr start_failure;
    for (int index = 0; index < threads && !start_failure; ++index) {
        const auto work = [&, index] {
            const auto slot = static_cast<std::size_t>(index);
            x87::load_control_word(control_word);
            pin_to_processor(processors[slot % processors.size()]);
            bool warmed_up = false;
            try {
                run_series(workload, warmup_only, now_ms,
                           index == 0 ? first_thread_started : RunStarted());
                warmed_up = true;
            } catch (...) {
                failures[slot] = std::current_exception();
            }
            gate.arrive_and_wait();
            if (!warmed_up) return;
            try {
                result.threads[slot] = run_series(workload, timed_only, now_ms,
                                                  index == 0 ? first_thread_started : RunStarted());
            } catch (...) {
                failures[slot] = std::current_exception();
            }
        };
        try {
            workers.emplace_back(work);
        } catch (...) {  // the system would not start another thread
            start_failure = std::current_exception();
            gate.stop_waiting_for(threads - index);
        }
    }
    gate.arrive_and_wait();
    const double start = now_ms();
    for (std::thread& worker : workers) worker.join();
    result.wall_ms = now_ms() - start;
    if (start_failure) std::rethrow_exception(start_failure);
    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
    return result;
}

}  // namespace varnok::cli
