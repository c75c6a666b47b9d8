/*
 * Reduces the processor and system facts to the fields that identify a machine, without measuring
 * the counter's frequency.
 */
#include "cli/machine/machine_identity.h"

namespace varnok::cli {

MachineIdentity machine_identity_from(const CpuFacts& cpu, const OsFacts& os) {
    MachineIdentity identity;
    identity.processor = cpu.brand.value_or(cpu.vendor);
    // A processor without CPUID (a 386 or an early 486) names neither.
    if (identity.processor.empty()) identity.processor = "(procesor bez CPUID)";
    identity.signature = cpu.signature;
    identity.logical_processors = cpu.logical_processors;
    // The space is added only with a version: "Windows 10 Pro" and "10.0.19045" join as "Windows
    // 10 Pro 10.0.19045".
    identity.os = os.version.empty() ? os.name : os.name + " " + os.version;
    identity.system = os.name;
    identity.kernel = os.version;
    return identity;
}

MachineIdentity read_machine_identity() {
    return machine_identity_from(read_cpu_facts(), read_os_facts());
}

}  // namespace varnok::cli
