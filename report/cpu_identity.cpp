/*
 * Turns CPUID registers into a CpuIdentity by shifts and masks. decode puts GuardedLeaves in front
 * of the reader, which first learns the highest leaf of each range and then checks every later
 * read against it. basic_identity fills in what leaves 0 and 1 tell; decode adds the brand and the
 * invariant counter flag.
 */
#include "report/cpu_identity.h"

#include <algorithm>

namespace varnok {

namespace {

constexpr std::uint32_t kSignatureLeaf = 1;
constexpr std::uint32_t kExtendedRange = 0x80000000u;
constexpr std::uint32_t kBrandFirstLeaf = 0x80000002u;
constexpr std::uint32_t kBrandLastLeaf = 0x80000004u;
constexpr std::uint32_t kPowerLeaf = 0x80000007u;
constexpr std::uint32_t kInvariantTscBit = 1u << 8;  // leaf 0x80000007, EDX
constexpr std::uint32_t kHypervisorBit = 1u << 31;   // leaf 1, ECX

// The leaves of the reader that the processor says it has, the others all zero.
class GuardedLeaves {
  public:
    // These two leaves are read without a check, since they supply the limits for the others. The
    // reader is kept by reference and must outlive this object.
    explicit GuardedLeaves(const LeafReader& leaves)
        : leaves_(leaves),
          leaf0_(leaves.leaf(0)),
          highest_extended_(leaves.leaf(kExtendedRange).EAX) {}

    const TCPUIDRegs& leaf0() const { return leaf0_; }
    // With 0x80000004 as the highest extended leaf, the brand leaves are there but 0x80000007 is
    // not. An answer below 0x80000000 means there are no extended leaves.
    bool has(std::uint32_t number) const {
        return number < kExtendedRange
                   ? number <= leaf0_.EAX
                   : highest_extended_ >= kExtendedRange && number <= highest_extended_;
    }
    TCPUIDRegs leaf(std::uint32_t number) const {
        return has(number) ? leaves_.leaf(number) : TCPUIDRegs{};
    }

  private:
    const LeafReader& leaves_;
    const TCPUIDRegs leaf0_;
    const std::uint32_t highest_extended_;
};

}  // namespace

// 0x632 gives type 0, family 6, model 3 and stepping 2.
SignatureFields signature_fields(std::uint32_t signature) {
    return {(signature >> 12) & 0x3u, (signature >> 8) & 0xFu, (signature >> 4) & 0xFu,
            signature & 0xFu};
}

VendorBuffer vendor_buffer(std::uint32_t ebx, std::uint32_t edx, std::uint32_t ecx) {
    return register_bytes(std::array<std::uint32_t, 3>{ebx, edx, ecx});
}

std::string vendor_text(const VendorBuffer& vendor) {
    return std::string(vendor.begin(), std::find(vendor.begin(), vendor.end(), '\0'));
}

std::string brand_text(const std::array<TCPUIDRegs, 3>& leaves) {
    std::array<std::uint32_t, 12> words{};
    for (std::size_t leaf = 0; leaf < leaves.size(); ++leaf) {
        const TCPUIDRegs& regs = leaves[leaf];
        // r runs on through the four registers, so ECX of the second leaf lands in word 1 * 4 + 2
        // = 6.
        for (std::size_t r = 0; const std::uint32_t word : {regs.EAX, regs.EBX, regs.ECX, regs.EDX})
            words[leaf * 4 + r++] = word;
    }
    const auto bytes = register_bytes(words);
    std::string brand(bytes.begin(), std::find(bytes.begin(), bytes.end(), '\0'));
    const std::size_t first = brand.find_first_not_of(' ');
    // A brand of blanks alone ends here; substr would throw on npos.
    if (first == std::string::npos) return {};
    return brand.substr(first, brand.find_last_not_of(' ') - first + 1);
}

CpuIdentity basic_identity(const VendorBuffer& vendor, const TCPUIDRegs& leaf1) {
    CpuIdentity identity;
    identity.vendor = vendor;
    identity.signature = signature_fields(leaf1.EAX);
    identity.time_stamp_counter = has_time_stamp_counter(leaf1);
    identity.hypervisor = (leaf1.ECX & kHypervisorBit) != 0;
    return identity;
}

CpuIdentity decode(const LeafReader& reader) {
    const GuardedLeaves leaves(reader);
    const TCPUIDRegs& leaf0 = leaves.leaf0();
    CpuIdentity identity =
        basic_identity(vendor_buffer(leaf0.EBX, leaf0.EDX, leaf0.ECX), leaves.leaf(kSignatureLeaf));
    // The last brand leaf stands for all three, as has() compares with an upper limit.
    if (leaves.has(kBrandLastLeaf)) {
        std::string brand =
            brand_text({leaves.leaf(kBrandFirstLeaf), leaves.leaf(kBrandFirstLeaf + 1),
                        leaves.leaf(kBrandLastLeaf)});
        // A blank brand leaves the optional empty, just as missing leaves do.
        if (!brand.empty()) identity.brand = std::move(brand);
    }
    identity.invariant_tsc = (leaves.leaf(kPowerLeaf).EDX & kInvariantTscBit) != 0;
    return identity;
}

}  // namespace varnok
