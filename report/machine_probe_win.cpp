#include "report/machine_probe.h"

#include <windows.h>

#include <cstring>

#include "report/clock_measurement.h"
#include "report/cpuid_x86.h"
#include "report/startup_version_win.h"

namespace varnok {

namespace {

OsVersionValues read_os_version() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    static_assert(sizeof(OSVERSIONINFOA) == 148);
    OsVersionValues values;
    if (!GetVersionExA(&info)) return values;  // zeros and an empty text
    values.platform_id = static_cast<std::int32_t>(info.dwPlatformId);
    values.major = static_cast<std::int32_t>(info.dwMajorVersion);
    values.minor = static_cast<std::int32_t>(info.dwMinorVersion);
    values.build = static_cast<std::int32_t>(info.dwBuildNumber);
    // At most the 128 characters of the field, also when it holds no zero byte.
    values.service_pack.assign(info.szCSDVersion,
                               strnlen(info.szCSDVersion, sizeof info.szCSDVersion));
    return values;
}

const OsVersionValues kStartupVersion = read_os_version();

}  // namespace

const OsVersionValues& startup_os_version() {
    return kStartupVersion;
}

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

std::optional<std::uint64_t> MachineProbe::MeasureCPUTicks(const TCPUIDRegs& regs) {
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
