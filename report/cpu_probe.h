// The processor section of the start-up report: the identification calls it makes, and the
// clock line and the signature line made from what they return, so that tests can feed the
// register values of real processors.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "report/cpu_identity.h"
#include "text/format_settings.h"
#include "text/number_types.h"

namespace varnok {

// What the processor section asks of the processor, in the window's own terms: the real one
// executes the instructions (cpuid_x86.h); tests stand in for processors they do not have (one
// without CPUID, say).
class ProcessorProbe {
  public:
    virtual ~ProcessorProbe() = default;
    virtual bool CPUIDAvailable() = 0;
    virtual void GetCPUIDSignature(TCPUIDRegs& regs) = 0;
    virtual void GetCPUVendor(VendorBuffer& vendor) = 0;
};

// Time-stamp counter ticks across the nominal 500 ms, in megahertz (extended division, stored).
Real clock_rate_mhz(std::uint64_t tick_difference);

// "CPU:  2793.46 MHz  GenuineIntel"
std::string clock_line(Real mhz, const VendorBuffer& vendor, const FormatSettings& settings);
// The clock line when the time-stamp counter cannot be read: no figure is invented.
std::string unmeasured_clock_line(const VendorBuffer& vendor);
// "Typ: 0  Family: 6  Model: 3  Stepping: 2" from the signature; bits 14-31 are not shown.
inline constexpr std::string_view kTypeLabel = "Typ: ";
std::string signature_line(const SignatureFields& fields);
std::string signature_line(std::uint32_t signature);

}  // namespace varnok
