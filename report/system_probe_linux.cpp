#include "report/system_probe_linux.h"

#include <sys/resource.h>
#include <sys/utsname.h>
#include <time.h>

#include <fstream>
#include <sstream>

#include "report/cpuid_x86.h"
#include "report/linux_system_text.h"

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

}  // namespace

std::string read_text_file(const char* path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string linux_pretty_name() {
    std::string os_release = read_text_file("/etc/os-release");
    if (os_release.empty()) os_release = read_text_file("/usr/lib/os-release");
    return os_release_pretty_name(os_release);
}

std::string linux_kernel_release() {
    utsname names{};
    return uname(&names) == 0 ? names.release : "?";
}

std::optional<std::uint64_t> LinuxSystemProbe::MeasureCPUTicks(const TCPUIDRegs& regs) {
    if (!has_time_stamp_counter(regs)) return std::nullopt;
    // The highest priority the system grants for the measurement (the lowest nice value; without
    // the right to lower it the value stays), restored afterwards. The results are not checked,
    // as on Windows.
    const int saved_nice = getpriority(PRIO_PROCESS, 0);
    setpriority(PRIO_PROCESS, 0, -20);
    sleep_milliseconds(10);
    const std::uint64_t start = read_time_stamp_counter();
    sleep_milliseconds(500);
    const std::uint64_t difference = read_time_stamp_counter() - start;
    setpriority(PRIO_PROCESS, 0, saved_nice);
    return difference;
}

std::string LinuxSystemProbe::os_text() {
    return linux_os_text(linux_pretty_name(), linux_kernel_release());
}

MemoryFigures LinuxSystemProbe::memory_status() {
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
