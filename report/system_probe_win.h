#pragma once

#include "report/x86_system_probe.h"

namespace varnok {

// The machine itself: CPUID and the time-stamp counter, the version values read at start-up
// and GlobalMemoryStatus.
class WindowsSystemProbe : public X86SystemProbe {
  public:
    std::optional<std::uint64_t> MeasureCPUTicks(const TCPUIDRegs& regs) override;
    std::string os_text() override;
    MemoryFigures memory_status() override;
};

// The five version values, read once when the process starts (before any window exists).
const OsVersionValues& startup_os_version();

}  // namespace varnok
