#pragma once

#include "report/cpuid_x86.h"
#include "report/system_probe.h"

namespace varnok {

// The processor's part of a real machine's probe, the same on every system: the identification
// instructions themselves. The systems add the clock measurement, the OS and the memory.
class X86SystemProbe : public SystemProbe {
  public:
    bool CPUIDAvailable() override { return varnok::CPUIDAvailable(); }
    void GetCPUIDSignature(TCPUIDRegs& regs) override { varnok::GetCPUIDSignature(regs); }
    void GetCPUVendor(VendorBuffer& vendor) override { varnok::GetCPUVendor(vendor); }
};

}  // namespace varnok
