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

// floor(b * log10(2)): the power of ten of the first decimal digit of 2^b, or for b >= 0 one less
// than the number of its decimal digits, as (b * 78913) >> 18 (78913 / 2^18 is a hair below
// log10(2); the shift rounds towards minus infinity). Exact for b in
// [-kExactDecimalExponentOfPowerOfTwo, kExactDecimalExponentOfPowerOfTwo]. Over the binary
// exponents of every finite extended value, [-16445, 16383], at most one off: one too low above
// that range, one too high below it.
inline constexpr int kExactDecimalExponentOfPowerOfTwo = 1650;
constexpr int decimal_exponent_of_power_of_two(int b) {
    return (b * 78913) >> 18;
}

// The magnitude of a finite, non-zero value as 18 digits. The decimal exponent d comes exactly
// from the magnitude (10^d <= |value| < 10^(d+1)); then, with k = 17 - d, one rounding x87
// multiplication by the extended value nearest to 10^k, rounded to an integer ties to even. A
// result of 10^18 becomes 10^17 with the exponent one higher.
DecimalDigits eighteen_digits(const ExtendedParts& finite);

}  // namespace varnok
