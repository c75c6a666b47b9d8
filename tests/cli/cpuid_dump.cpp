// Prints CPUID leaves 0 and 1 as the processor returns them, for the tests to derive what the
// report must show: "leaf eax ebx ecx edx" in hexadecimal, one leaf a line. Written apart from
// the program's own probe on purpose.
#include <cpuid.h>
#include <cstdio>

int main() {
    for (unsigned leaf = 0; leaf <= 1; ++leaf) {
        unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
        __cpuid(leaf, eax, ebx, ecx, edx);
        std::printf("%u %08x %08x %08x %08x\n", leaf, eax, ebx, ecx, edx);
    }
    return 0;
}
