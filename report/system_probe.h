// What the start-up report asks of the system it runs under: the clock measurement with the
// system's own priority calls, the system's text and its memory figures. The real probe is
// MachineProbe (machine_probe.h); tests stand in for machines they do not have.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "report/cpu_identity.h"
#include "report/os_memory.h"

namespace varnok {

class SystemProbe {
  public:
    virtual ~SystemProbe() = default;
    // Ticks of the time-stamp counter across the half-second sleep; none when the processor
    // (leaf 1 as GetCPUIDSignature returned it) has no counter to read.
    virtual std::optional<std::uint64_t> measure_cpu_ticks(const TCPUIDRegs& regs) = 0;
    // The operating-system text of the report, without the "OS: " prefix.
    virtual std::string os_text() = 0;
    virtual MemoryFigures memory_status() = 0;
};

}  // namespace varnok
