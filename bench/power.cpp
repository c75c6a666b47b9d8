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

}  // namespace

Extended power(Extended base, Extended exponent) {
    if (exponent == 0.0L) return 1.0L;
    if (base == 0.0L && exponent > 0.0L) return 0.0L;
    constexpr Extended kLargestWhole = 2147483647.0L;
    // rintl rounds in place on the unit (FRNDINT); truncl would switch the control word twice.
    if (__builtin_rintl(exponent) == exponent && __builtin_fabsl(exponent) <= kLargestWhole) {
        return whole_power(base, static_cast<std::int32_t>(exponent));
    }
    return expl(exponent * logl(base));
}

}  // namespace varnok
