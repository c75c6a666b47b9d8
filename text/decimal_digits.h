// The 18-digit decimal intermediate that every number text form starts from.
#pragma once

#include <cstdint>

#include "text/extended_parts.h"

namespace varnok {

inline constexpr std::uint64_t kLowestEighteenDigits = 100'000'000'000'000'000u;  // 10^17

struct DecimalDigits {
    // 18 digits, in [10^17, 10^18).
    std::uint64_t digits = kLowestEighteenDigits;
    // The power of ten of the first digit: the magnitude is about digits * 10^(exponent - 17).
    int exponent = 0;
};

// The magnitude of a finite, non-zero value as 18 digits. The decimal exponent d comes exactly
// from the magnitude (10^d <= |value| < 10^(d+1)); then, with k = 17 - d, one rounding x87
// multiplication by the extended value nearest to 10^k, rounded to an integer ties to even. A
// result of 10^18 becomes 10^17 with the exponent one higher.
DecimalDigits eighteen_digits(const ExtendedParts& finite);

}  // namespace varnok
