// Linked with the winpthreads whose fallbacks are forced (as on Windows 95, 98 and ME, which
// have no TryEnterCriticalSection): waiters and notifiers on one condition variable, every
// notification sent after the mutex is unlocked, and half of the waits timed. Every item must
// be taken and every thread must end; a watchdog of the system's own, outside the locks under
// test, ends the program with a failure if they have not after kDeadlockAfterMs.
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kWaiters = 4;
constexpr int kNotifiers = 4;
constexpr int kItemsPerNotifier = 20000;
// Far beyond what the work needs even emulated: only a deadlock reaches it.
constexpr DWORD kDeadlockAfterMs = 240000;

std::mutex mutex;
std::condition_variable ready;
int items = 0;
bool produced_all = false;
volatile LONG taken = 0;

void wait_for_items(int waiter) {
    for (int wait = 0;; ++wait) {
        std::unique_lock lock(mutex);
        while (items == 0 && !produced_all) {
            if ((wait + waiter) % 2 == 0) {
                ready.wait(lock);
            } else {
                ready.wait_for(lock, std::chrono::milliseconds(1));
            }
        }
        if (items == 0) return;
        --items;
        InterlockedIncrement(&taken);
    }
}

void notify_items() {
    for (int item = 1; item <= kItemsPerNotifier; ++item) {
        {
            const std::lock_guard lock(mutex);
            ++items;
        }
        // After the unlock; now and then to all.
        if (item % 64 == 0) {
            ready.notify_all();
        } else {
            ready.notify_one();
        }
    }
}

DWORD WINAPI watchdog(void* finished) {
    if (WaitForSingleObject(static_cast<HANDLE>(finished), kDeadlockAfterMs) == WAIT_OBJECT_0) {
        return 0;
    }
    std::printf("DEADLOCK: %ld of %d items taken after %lu ms\n", static_cast<long>(taken),
                kNotifiers * kItemsPerNotifier, static_cast<unsigned long>(kDeadlockAfterMs));
    std::fflush(stdout);
    ExitProcess(1);
}

}  // namespace

int main() {
    const HANDLE finished = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    const HANDLE guard = CreateThread(nullptr, 0, watchdog, finished, 0, nullptr);
    if (!finished || !guard) return 2;
    std::vector<std::thread> waiters, notifiers;
    for (int index = 0; index < kWaiters; ++index) waiters.emplace_back(wait_for_items, index);
    for (int index = 0; index < kNotifiers; ++index) notifiers.emplace_back(notify_items);
    for (std::thread& notifier : notifiers) notifier.join();
    {
        const std::lock_guard lock(mutex);
        produced_all = true;
    }
    ready.notify_all();
    for (std::thread& waiter : waiters) waiter.join();
    SetEvent(finished);
    WaitForSingleObject(guard, INFINITE);
    const int expected = kNotifiers * kItemsPerNotifier;
    std::printf("%ld of %d items taken by %d waiters\n", static_cast<long>(taken), expected,
                kWaiters);
    return taken == expected ? 0 : 1;
}
