// The machine itself, under either system: the clock measurement with the system's priority
// calls, the system's text and its memory figures. machine_probe_win.cpp and
// machine_probe_linux.cpp are its two parts, one linked into each build.
#pragma once

#include "report/system_probe.h"

namespace varnok {

// Under Windows: the version values read at start-up and GlobalMemoryStatus. Under Linux: the
// OS line from os-release and the kernel release; memory from /proc (physical total and
// available; the process's address space total and what it has not mapped).
class MachineProbe : public SystemProbe {
  public:
    std::optional<std::uint64_t> measure_cpu_ticks(const TCPUIDRegs& regs) override;
    std::string os_text() override;
    MemoryFigures memory_status() override;
};

}  // namespace varnok
