#pragma once

#include "report/x86_system_probe.h"

namespace varnok {

// The machine itself under Linux: CPUID and the time-stamp counter as on Windows; the OS line
// from os-release and the kernel release; memory from /proc (physical total and available; the
// process's address space total and what it has not mapped).
class LinuxSystemProbe : public X86SystemProbe {
  public:
    std::optional<std::uint64_t> MeasureCPUTicks(const TCPUIDRegs& regs) override;
    std::string os_text() override;
    MemoryFigures memory_status() override;
};

// Contents of a small text file, empty when it cannot be read.
std::string read_text_file(const char* path);
// PRETTY_NAME of /etc/os-release (or /usr/lib/os-release) and the kernel release.
std::string linux_pretty_name();
std::string linux_kernel_release();

}  // namespace varnok
