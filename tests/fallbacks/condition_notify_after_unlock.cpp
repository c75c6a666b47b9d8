// Linked with the winpthreads whose fallbacks are forced (as on Windows 95, 98 and ME, which
// have no TryEnterCriticalSection): waiters that wait on one condition variable again as soon
// as they are woken, and notifiers that move it on and notify after the mutex is unlocked, so
// that waits begin while notifications are under way. Half of the waits are timed. Every waiter
// must see its many waits end; a watchdog of the system's own, outside the locks under test,
// ends the program with a failure once no wait has ended for kStalledMs.
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kWaiters = 6;
constexpr int kNotifiers = 3;
constexpr int kWaitsPerWaiter = 1000;
// Far beyond the longest pause between two waits' ends, even emulated: only a deadlock stays
// this long without one.
constexpr DWORD kStalledMs = 60000;
constexpr DWORD kLookEveryMs = 1000;

std::mutex mutex;
std::condition_variable moved_on;
unsigned generation = 0;
volatile LONG waits_done = 0;
volatile LONG waiters_done = 0;

void wait_again_and_again(int waiter) {
    for (int wait = 0; wait < kWaitsPerWaiter; ++wait) {
        std::unique_lock lock(mutex);
        const unsigned seen = generation;
        while (generation == seen) {
            if ((wait + waiter) % 2 == 0) {
                moved_on.wait(lock);
            } else {
                moved_on.wait_for(lock, std::chrono::milliseconds(1));
            }
        }
        InterlockedIncrement(&waits_done);
    }
    InterlockedIncrement(&waiters_done);
}

void move_on_until_all_are_done() {
    for (unsigned step = 1; waiters_done < kWaiters; ++step) {
        {
            const std::lock_guard lock(mutex);
            ++generation;
        }
        // After the unlock; now and then to all.
        if (step % 16 == 0) {
            moved_on.notify_all();
        } else {
            moved_on.notify_one();
        }
    }
}

DWORD WINAPI watchdog(void* finished) {
    LONG last = -1;
    DWORD stalled_ms = 0;
    while (WaitForSingleObject(static_cast<HANDLE>(finished), kLookEveryMs) == WAIT_TIMEOUT) {
        const LONG now = waits_done;
        stalled_ms = now == last ? stalled_ms + kLookEveryMs : 0;
        last = now;
        if (stalled_ms >= kStalledMs) {
            std::printf("DEADLOCK: %ld of %d waits ended, none for %lu ms\n",
                        static_cast<long>(now), kWaiters * kWaitsPerWaiter,
                        static_cast<unsigned long>(kStalledMs));
            std::fflush(stdout);
            ExitProcess(1);
        }
    }
    return 0;
}

}  // namespace

int main() {
    const HANDLE finished = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    const HANDLE guard = CreateThread(nullptr, 0, watchdog, finished, 0, nullptr);
    if (!finished || !guard) return 2;
    std::vector<std::thread> threads;
    for (int index = 0; index < kWaiters; ++index)
        threads.emplace_back(wait_again_and_again, index);
    for (int index = 0; index < kNotifiers; ++index)
        threads.emplace_back(move_on_until_all_are_done);
    for (std::thread& thread : threads) thread.join();
    SetEvent(finished);
    WaitForSingleObject(guard, INFINITE);
    const int expected = kWaiters * kWaitsPerWaiter;
    std::printf("%ld of %d waits ended, on %d waiters\n", static_cast<long>(waits_done), expected,
                kWaiters);
    return waits_done == expected ? 0 : 1;
}
