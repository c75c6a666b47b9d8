// The processor's identification instructions, as the report uses them.
#pragma once

#include <cstdint>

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

}  // namespace varnok
