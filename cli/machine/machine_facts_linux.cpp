#include "cli/machine/machine_facts.h"
#include "report/machine_probe.h"
#include "report/system_files_linux.h"

namespace varnok::cli {

OsFacts read_os_facts() {
    return {linux_pretty_name(), linux_kernel_release(), true};
}

MemoryFacts read_memory_facts() {
    // The physical figures the report's memory line is made from, here in whole megabytes.
    const MemoryFigures memory = MachineProbe().memory_status();
    return memory_facts(memory.total_physical, memory.available_physical);
}

}  // namespace varnok::cli
