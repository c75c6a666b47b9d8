#include "report/machine_probe.h"

#include <sys/resource.h>
#include <time.h>

#include "report/clock_measurement.h"
#include "report/cpuid_x86.h"
#include "report/linux_system_text.h"
#include "report/system_files_linux.h"

namespace varnok {

namespace {

void sleep_milliseconds(long milliseconds) {
    timespec wait{milliseconds / 1000, (milliseconds % 1000) * 1'000'000};
    while (nanosleep(&wait, &wait) != 0) {
    }
}

// The top of the user address space of an x86-64 process with four-level paging (47 bits, less
// the guard page), or the address-space limit when one is set.
std::uint64_t address_space_bytes() {
    std::uint64_t total = (std::uint64_t{1} << 47) - 4096;
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        limit.rlim_cur < total)
        total = limit.rlim_cur;
    return total;
}

// The measurement's calls under Linux. The process's nice value stands for the priority class:
// the real-time class asks for the lowest nice value, which the system grants only with the
// right to lower it (otherwise the value stays); the results are not checked, as on Windows. A
// thread has no priority of its own to raise here.
class LinuxClockCalls : public ClockMeasurementCalls {
  public:
    std::uint32_t priority_class() override {
        return static_cast<std::uint32_t>(getpriority(PRIO_PROCESS, 0));
    }
    void set_priority_class(std::uint32_t priority_class) override {
        constexpr int kLowestNice = -20;
        setpriority(PRIO_PROCESS, 0,
                    priority_class == kRealTimePriorityClass ? kLowestNice
                                                             : static_cast<int>(priority_class));
    }
    int thread_priority() override { return 0; }
    void set_thread_priority(int) override {}
    void sleep(std::uint32_t milliseconds) override { sleep_milliseconds(milliseconds); }
    std::uint64_t time_stamp_counter() override { return read_time_stamp_counter(); }
};

}  // namespace

std::optional<std::uint64_t> MachineProbe::measure_cpu_ticks(const TCPUIDRegs& regs) {
    if (!has_time_stamp_counter(regs)) return std::nullopt;
    LinuxClockCalls calls;
    return measure_clock_ticks(calls);
}

std::string MachineProbe::os_text() {
    return linux_os_text(linux_pretty_name(), linux_kernel_release());
}

MemoryFigures MachineProbe::memory_status() {
    const std::string meminfo = read_text_file("/proc/meminfo");
    const std::string status = read_text_file("/proc/self/status");
    MemoryFigures memory;
    memory.total_physical = proc_kilobytes(meminfo, "MemTotal").value_or(0);
    // What can be had without swapping, as Windows counts its available memory; kernels before
    // 3.14 do not say, and then the free memory stands in.
    memory.available_physical = proc_kilobytes(meminfo, "MemAvailable")
                                    .value_or(proc_kilobytes(meminfo, "MemFree").value_or(0));
    memory.total_virtual = address_space_bytes();
    const std::uint64_t mapped = proc_kilobytes(status, "VmSize").value_or(0);
    memory.available_virtual = mapped < memory.total_virtual ? memory.total_virtual - mapped : 0;
    return memory;
}

}  // namespace varnok
