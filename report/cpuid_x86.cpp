#include "report/cpuid_x86.h"

#include <cpuid.h>
#include <x86intrin.h>

namespace varnok {

bool CPUIDAvailable() {
    // Read EFLAGS, write it back with the ID flag (bit 21) inverted, read it again; then put the
    // flags back as they were.
#if defined(__x86_64__)
    // Every 64-bit processor has CPUID. (Flipping the flag here would need a push below the
    // stack pointer, into the red zone where the compiler may keep values of this function.)
    return true;
#else
    std::uint32_t before, after;
    __asm__ volatile("pushfl\n\tpopl %0" : "=r"(before));
    const std::uint32_t flipped = before ^ (1u << 21);
    __asm__ volatile("pushl %1\n\tpopfl\n\tpushfl\n\tpopl %0" : "=r"(after) : "r"(flipped) : "cc");
    __asm__ volatile("pushl %0\n\tpopfl" : : "r"(before) : "cc");
    return after != before;
#endif
}

TCPUIDRegs cpuid_leaf(std::uint32_t leaf) {
    unsigned eax, ebx, ecx, edx;
    __cpuid_count(leaf, 0, eax, ebx, ecx, edx);
    return {eax, ebx, ecx, edx};
}

void GetCPUIDSignature(TCPUIDRegs& regs) {
    regs = cpuid_leaf(1);
}

void GetCPUVendor(VendorBuffer& vendor) {
    const TCPUIDRegs leaf0 = cpuid_leaf(0);
    vendor = vendor_buffer(leaf0.EBX, leaf0.EDX, leaf0.ECX);
}

std::uint64_t read_time_stamp_counter() {
    return __rdtsc();
}

}  // namespace varnok
