#pragma once

#include <string_view>

#include "report/cpu_probe.h"
#include "report/system_probe.h"
#include "text/cp1250.h"
#include "text/format_settings.h"
#include "text/report_pane.h"

namespace varnok {

// The report's own words, as the window writes them.
inline constexpr std::string_view kPrecisionHeading = "Přesnost typu Real"_cp1250;
inline constexpr std::string_view kNoCpuidLine = "CPUID not available";

// Writes the start-up report: the precision demonstration, the processor section, the
// operating-system line and the memory lines, divided by separator lines.
void write_startup_report(ReportPane& pane, ProcessorProbe& processor, SystemProbe& system,
                          const FormatSettings& settings);
// The same of this processor.
void write_startup_report(ReportPane& pane, SystemProbe& system, const FormatSettings& settings);

// The processor section alone: clock and signature lines, or "CPUID not available".
void write_processor_section(ReportPane& pane, ProcessorProbe& processor, SystemProbe& system,
                             const FormatSettings& settings);

}  // namespace varnok
