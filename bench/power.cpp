#include "bench/power.h"

#include <math.h>
#include <cstdint>

namespace varnok {

namespace {

Extended whole_power(Extended base, std::int32_t exponent) {
    std::uint32_t remaining = exponent < 0 ? 0u - static_cast<std::uint32_t>(exponent)
                                           : static_cast<std::uint32_t>(exponent);
    Extended result = 1.0L;
    while (remaining > 0) {
        while ((remaining & 1u) == 0) {
            remaining >>= 1;
            base *= base;
        }
        --remaining;
        result *= base;
    }
    return exponent < 0 ? 1.0L / result : result;
}

// A whole value to an integer with FISTP: no switch of the control word to truncation as a C++
// conversion would make (the value is whole, so the rounding mode does not matter).
std::int32_t to_int32(Extended whole) {
    std::int32_t result;
    __asm__("fistpl %0" : "=m"(result) : "t"(whole) : "st");
    return result;
}

}  // namespace

Extended power(Extended base, Extended exponent) {
    if (exponent == 0.0L) return 1.0L;
    if (base == 0.0L && exponent > 0.0L) return 0.0L;
    constexpr Extended kLargestWhole = 2147483647.0L;
    // rintl rounds in place on the unit (FRNDINT); truncl would switch the control word twice.
    if (__builtin_rintl(exponent) == exponent && __builtin_fabsl(exponent) <= kLargestWhole) {
        return whole_power(base, to_int32(exponent));
    }
    return expl(exponent * logl(base));
}

}  // namespace varnok
