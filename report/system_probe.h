// What the start-up report asks of the machine. The real probe executes CPUID and RDTSC and
// calls the system; tests stand in for machines they do not have (one without CPUID, say).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "report/cpu_probe.h"
#include "report/os_memory.h"

namespace varnok {

class SystemProbe {
  public:
    virtual ~SystemProbe() = default;
    virtual bool CPUIDAvailable() = 0;
    virtual void GetCPUIDSignature(TCPUIDRegs& regs) = 0;
    // Ticks of the time-stamp counter across the half-second sleep; none when it cannot be read.
    virtual std::optional<std::uint64_t> MeasureCPUTicks(const TCPUIDRegs& regs) = 0;
    virtual void GetCPUVendor(VendorBuffer& vendor) = 0;
    // The operating-system text of the report, without the "OS: " prefix.
    virtual std::string os_text() = 0;
    virtual MemoryFigures memory_status() = 0;
};

}  // namespace varnok
