// The processor section of the start-up report: the clock line and the signature line, made
// from register values so that tests can feed those of real processors.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/format_settings.h"
#include "text/number_types.h"

namespace varnok {

// CPUID leaf 1 as it returns its registers.
struct TCPUIDRegs {
    std::uint32_t EAX = 0;
    std::uint32_t EBX = 0;
    std::uint32_t ECX = 0;
    std::uint32_t EDX = 0;
};

// The bytes of register values in the order given, each least significant byte first: how
// CPUID returns text (the vendor, the brand string).
template <std::size_t Words>
std::array<char, Words * 4> register_bytes(const std::array<std::uint32_t, Words>& words) {
    std::array<char, Words * 4> bytes{};
    for (std::size_t w = 0; w < Words; ++w) {
        for (std::size_t b = 0; b < 4; ++b)
            bytes[w * 4 + b] = static_cast<char>((words[w] >> (8 * b)) & 0xFF);
    }
    return bytes;
}

// The four fields of leaf 1's signature (EAX) that the program shows; bits 14-31 are not.
struct SignatureFields {
    unsigned type = 0, family = 0, model = 0, stepping = 0;
};
inline SignatureFields signature_fields(std::uint32_t signature) {
    return {(signature >> 12) & 0x3u, (signature >> 8) & 0xFu, (signature >> 4) & 0xFu,
            signature & 0xFu};
}

// Leaf 0's vendor identification: EBX, EDX, ECX, each least significant byte first; no zero.
using VendorBuffer = std::array<char, 12>;

VendorBuffer vendor_buffer(std::uint32_t ebx, std::uint32_t edx, std::uint32_t ecx);
// The bytes up to the first zero byte, or all twelve.
std::string vendor_text(const VendorBuffer& vendor);

// Time-stamp counter ticks across the nominal 500 ms, in megahertz (extended division, stored).
Real clock_rate_mhz(std::uint64_t tick_difference);

// "CPU:  2793.46 MHz  GenuineIntel"
std::string clock_line(Real mhz, const VendorBuffer& vendor, const FormatSettings& settings);
// The clock line when the time-stamp counter cannot be read: no figure is invented.
std::string unmeasured_clock_line(const VendorBuffer& vendor);
// "Typ: 0  Family: 6  Model: 3  Stepping: 2" from the signature; bits 14-31 are not shown.
inline constexpr std::string_view kTypeLabel = "Typ: ";
std::string signature_line(std::uint32_t signature);

// The time-stamp-counter flag of leaf 1 (EDX bit 4).
inline bool has_time_stamp_counter(const TCPUIDRegs& regs) {
    return (regs.EDX & 0x10u) != 0;
}

}  // namespace varnok
