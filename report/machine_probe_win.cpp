#include "report/machine_probe.h"

#include <windows.h>

#include "report/clock_measurement.h"
#include "report/cpuid_x86.h"
#include "report/startup_version_win.h"

namespace varnok {

namespace {

static_assert(kRealTimePriorityClass == REALTIME_PRIORITY_CLASS);
static_assert(kTimeCriticalThreadPriority == THREAD_PRIORITY_TIME_CRITICAL);

class WindowsClockCalls : public ClockMeasurementCalls {
  public:
    std::uint32_t priority_class() override { return GetPriorityClass(process_); }
    void set_priority_class(std::uint32_t priority_class) override {
        SetPriorityClass(process_, priority_class);
    }
    int thread_priority() override { return GetThreadPriority(thread_); }
    void set_thread_priority(int priority) override { SetThreadPriority(thread_, priority); }
    void sleep(std::uint32_t milliseconds) override { Sleep(milliseconds); }
    std::uint64_t time_stamp_counter() override { return read_time_stamp_counter(); }

  private:
    const HANDLE process_ = GetCurrentProcess();
    const HANDLE thread_ = GetCurrentThread();
};

}  // namespace

std::optional<std::uint64_t> MachineProbe::measure_cpu_ticks(const TCPUIDRegs& regs) {
    // A processor without the counter would fault on RDTSC: report no figure instead.
    if (!has_time_stamp_counter(regs)) return std::nullopt;
    WindowsClockCalls calls;
    return measure_clock_ticks(calls);
}

std::string MachineProbe::os_text() {
    return os_version_text(startup_os_version());
}

MemoryFigures MachineProbe::memory_status() {
    MEMORYSTATUS status{};
    status.dwLength = sizeof status;
    GlobalMemoryStatus(&status);
    return {static_cast<std::uint32_t>(status.dwTotalPhys),
            static_cast<std::uint32_t>(status.dwAvailPhys),
            static_cast<std::uint32_t>(status.dwTotalVirtual),
            static_cast<std::uint32_t>(status.dwAvailVirtual)};
}

}  // namespace varnok
