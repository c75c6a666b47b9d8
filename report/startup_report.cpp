#include "report/startup_report.h"

#include "report/cpuid_x86.h"
#include "report/precision_demo.h"
#include "text/cp1250.h"
#include "text/separator.h"

namespace varnok {

void write_processor_section(ReportPane& pane, ProcessorProbe& processor, SystemProbe& system,
                             const FormatSettings& settings) {
    if (!processor.CPUIDAvailable()) {
        pane.append(kNoCpuidLine);
        return;
    }
    TCPUIDRegs regs;
    processor.GetCPUIDSignature(regs);
    const auto ticks = system.measure_cpu_ticks(regs);
    VendorBuffer vendor{};
    processor.GetCPUVendor(vendor);
    const CpuIdentity identity = basic_identity(vendor, regs);
    pane.append(ticks ? clock_line(clock_rate_mhz(*ticks), identity.vendor, settings)
                      : unmeasured_clock_line(identity.vendor));
    pane.append(signature_line(identity.signature));
}

void write_startup_report(ReportPane& pane, ProcessorProbe& processor, SystemProbe& system,
                          const FormatSettings& settings) {
    pane.append(kPrecisionHeading);
    pane.append(subtract_thirds_line(settings));
    pane.append(two_thirds_minus_half_line(settings));
    pane.append(smallest_visible_half_line(settings));
    pane.append(kSeparatorLine);
    write_processor_section(pane, processor, system, settings);
    pane.append(kSeparatorLine);
    pane.append("OS: " + system.os_text());
    const MemoryFigures memory = system.memory_status();
    pane.append(physical_memory_line(memory, settings));
    pane.append(virtual_memory_line(memory, settings));
}

void write_startup_report(ReportPane& pane, SystemProbe& system, const FormatSettings& settings) {
    ProcessorInstructions processor;
    write_startup_report(pane, processor, system, settings);
}

}  // namespace varnok
