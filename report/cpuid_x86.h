// The processor's identification instructions, as the report uses them.
#pragma once

#include <cstdint>

#include "report/cpu_identity.h"
#include "report/cpu_probe.h"

namespace varnok {

// True when the ID flag (bit 21) of EFLAGS can be changed: the processor has CPUID.
bool CPUIDAvailable();
// Any leaf (subleaf 0), EAX to EDX; the caller checks that the leaf exists. Every reading of
// the processor's identification goes through here.
TCPUIDRegs cpuid_leaf(std::uint32_t leaf);
// Leaf 1 into the record, EAX to EDX.
void GetCPUIDSignature(TCPUIDRegs& regs);
// Leaf 0: EBX, EDX, ECX into the twelve bytes.
void GetCPUVendor(VendorBuffer& vendor);
std::uint64_t read_time_stamp_counter();

// This processor, as the processor section asks it.
class ProcessorInstructions : public ProcessorProbe {
  public:
    bool CPUIDAvailable() override { return varnok::CPUIDAvailable(); }
    void GetCPUIDSignature(TCPUIDRegs& regs) override { varnok::GetCPUIDSignature(regs); }
    void GetCPUVendor(VendorBuffer& vendor) override { varnok::GetCPUVendor(vendor); }
};

// This processor's leaves, for decode(); only where CPUIDAvailable() says it has them.
class ProcessorLeaves : public LeafReader {
  public:
    TCPUIDRegs leaf(std::uint32_t number) const override { return cpuid_leaf(number); }
};

}  // namespace varnok
