// Who the processor is, decoded once from its CPUID leaves: the vendor, the brand, the fields
// of its signature and the flags the programs look at. The window's processor lines and the
// companion's facts are both made from it; the leaves come through a reader, so that tests feed
// those of real processors.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace varnok {

// CPUID leaf 1 as it returns its registers (and any other leaf, EAX to EDX).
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

// The four fields of leaf 1's signature (EAX) that the programs show; bits 14-31 are not. Wide
// enough for whatever whole numbers a saved result holds in their place.
struct SignatureFields {
    std::int64_t type = 0, family = 0, model = 0, stepping = 0;
    bool operator==(const SignatureFields&) const = default;
};
SignatureFields signature_fields(std::uint32_t signature);

// Leaf 0's vendor identification: EBX, EDX, ECX, each least significant byte first; no zero.
using VendorBuffer = std::array<char, 12>;

VendorBuffer vendor_buffer(std::uint32_t ebx, std::uint32_t edx, std::uint32_t ecx);
// The bytes up to the first zero byte, or all twelve.
std::string vendor_text(const VendorBuffer& vendor);

// The 48 bytes of leaves 0x80000002-0x80000004, up to the first zero byte, blanks trimmed.
std::string brand_text(const std::array<TCPUIDRegs, 3>& leaves);

// The time-stamp-counter flag of leaf 1 (EDX bit 4).
inline bool has_time_stamp_counter(const TCPUIDRegs& leaf1) {
    return (leaf1.EDX & 0x10u) != 0;
}

// Where the leaves come from: the processor itself (cpuid_x86.h) or a test's table.
class LeafReader {
  public:
    virtual ~LeafReader() = default;
    // The leaf's EAX to EDX (subleaf 0). Asked only for leaves that the processor has.
    virtual TCPUIDRegs leaf(std::uint32_t number) const = 0;
};

struct CpuIdentity {
    VendorBuffer vendor{};
    std::optional<std::string> brand;  // leaves 0x80000002-4, where the processor has them
    SignatureFields signature;
    bool time_stamp_counter = false;  // leaf 1 EDX bit 4: the counter can be read at all
    bool invariant_tsc = false;       // leaf 0x80000007 EDX bit 8
    bool hypervisor = false;          // leaf 1 ECX bit 31
};

// What leaves 0 and 1 tell, as the window reads them: leaf 1 whatever the highest leaf says.
CpuIdentity basic_identity(const VendorBuffer& vendor, const TCPUIDRegs& leaf1);

// Every leaf the identity needs, each only when the highest leaf of its range (leaf 0's or
// 0x80000000's EAX) says the processor has it; a leaf beyond it counts as all zero.
CpuIdentity decode(const LeafReader& leaves);

}  // namespace varnok
