/*
 * Takes the Linux system and memory facts from the system's own text files.
 */
#include "cli/machine_facts.h"
#include "report/linux_system_text.h"
#include "report/system_probe_linux.h"

namespace varnok::cli {

OsFacts read_os_facts() {
    return {linux_pretty_name(), linux_kernel_release(), true};
}

MemoryFacts read_memory_facts() {
    // Read once, so that total and free come from the same moment. Kernels without MemAvailable
    // fall back to MemFree, and a missing figure counts as 0.
    const std::string meminfo = read_text_file("/proc/meminfo");
    return {whole_megabytes(proc_kilobytes(meminfo, "MemTotal").value_or(0)),
            whole_megabytes(proc_kilobytes(meminfo, "MemAvailable")
                                .value_or(proc_kilobytes(meminfo, "MemFree").value_or(0)))};
}

std::unique_ptr<SystemProbe> machine_probe() {
    return std::make_unique<LinuxSystemProbe>();
}

}  // namespace varnok::cli
