#include "shell/benchmark_host_win.h"

#include <windows.h>

#include "forms/screen.h"
#include "system/windows_family.h"

namespace varnok {

void MainWindowBenchmarkHost::set_buttons_enabled(bool enabled) {
    // "Test", then "Výsledky".
    test_button_.set_enabled(enabled);
    results_button_.set_enabled(enabled);
}

void MainWindowBenchmarkHost::set_busy_cursor(bool busy) {
    forms::Screen.set_cursor(busy ? forms::Cursor::kHourGlass : forms::Cursor::kDefault);
}

void MainWindowBenchmarkHost::repaint_now() {
    window_.repaint_now();
}

std::uint32_t MainWindowBenchmarkHost::tick_count() {
    // Wine's tick count is the time of the last request any thread made to its server, not of
    // the moment it is read: after milliseconds of arithmetic without one it lags by that much
    // (a run read several milliseconds short). A request that returns at once makes the reading
    // current; on Windows it costs a few microseconds and changes nothing.
    WaitForSingleObject(GetCurrentProcess(), 0);
    return GetTickCount();
}

std::uint64_t MainWindowBenchmarkHost::uptime_milliseconds() {
    // The 32-bit count wraps after 49.7 days; Vista and later also count in 64 bits.
    using TickCount64 = ULONGLONG WINAPI();
    static auto* const tick_count64 =
        system_function<TickCount64>("kernel32.dll", "GetTickCount64");
    return tick_count64 ? tick_count64() : GetTickCount();
}

DateTime MainWindowBenchmarkHost::local_time() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wDayOfWeek, now.wHour, now.wMinute};
}

}  // namespace varnok
