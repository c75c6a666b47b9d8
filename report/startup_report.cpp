#include "report/startup_report.h"

#include "report/precision_demo.h"
#include "text/cp1250.h"
#include "text/separator.h"

namespace varnok {

void write_processor_section(ReportPane& pane, SystemProbe& probe, const FormatSettings& settings) {
    if (!probe.CPUIDAvailable()) {
        pane.append(kNoCpuidLine);
        return;
    }
    TCPUIDRegs regs;
    probe.GetCPUIDSignature(regs);
    const auto ticks = probe.MeasureCPUTicks(regs);
    VendorBuffer vendor{};
    probe.GetCPUVendor(vendor);
    pane.append(ticks ? clock_line(clock_rate_mhz(*ticks), vendor, settings)
                      : unmeasured_clock_line(vendor));
    pane.append(signature_line(regs.EAX));
}

void write_startup_report(ReportPane& pane, SystemProbe& probe, const FormatSettings& settings) {
    pane.append(kPrecisionHeading);
    pane.append(subtract_thirds_line(settings));
    pane.append(two_thirds_minus_half_line(settings));
    pane.append(smallest_visible_half_line(settings));
    pane.append(kSeparatorLine);
    write_processor_section(pane, probe, settings);
    pane.append(kSeparatorLine);
    pane.append("OS: " + probe.os_text());
    const MemoryFigures memory = probe.memory_status();
    pane.append(physical_memory_line(memory, settings));
    pane.append(virtual_memory_line(memory, settings));
}

}  // namespace varnok
