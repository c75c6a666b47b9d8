#include "text/decimal_digits.h"

#include <cmath>

#include "text/number_types.h"
#include "text/power_of_ten.h"

namespace varnok {

namespace {

constexpr std::uint64_t kPastEighteenDigits = 1'000'000'000'000'000'000u;  // 10^18

// |value| < 10^d, exactly. Both sides are 64-bit-significand values with the top bit set, so
// they order by exponent and then significand; only when the magnitude equals the rounded power
// does it matter on which side the exact power lies.
bool below_power_of_ten(const ExtendedParts& magnitude, int d) {
    const PowerOfTen& power = nearest_power_of_ten(d);
    if (magnitude.exponent != power.exponent) return magnitude.exponent < power.exponent;
    if (magnitude.significand != power.significand)
        return magnitude.significand < power.significand;
    return power.exact_side > 0;
}

int decimal_exponent(const ExtendedParts& magnitude) {
    // The magnitude lies in [2^b, 2^(b+1)); floor(b * log10(2)) starts the search at most one off.
    int d = decimal_exponent_of_power_of_two(magnitude.exponent + 63);
    while (below_power_of_ten(magnitude, d)) --d;
    while (!below_power_of_ten(magnitude, d + 1)) ++d;
    return d;
}

// The magnitude times the extended value nearest to 10^k, rounded once to 64 bits by the x87
// unit, then rounded to an integer ties to even. The power's binary exponent is moved onto the
// magnitude, so that both factors are normal even where 10^k itself is out of the extended
// range; a power of two changes nothing in the rounding of a normal product.
std::uint64_t scaled_to_integer(const ExtendedParts& magnitude, int k) {
    const PowerOfTen& power = nearest_power_of_ten(k);
    // power = power.significand * 2^-63 (in [1, 2)) times 2^(power.exponent + 63).
    const int moved_exponent = magnitude.exponent + power.exponent + 63;
    const Extended factor =
        extended_from_bits(static_cast<std::uint16_t>(moved_exponent + 63 + kExtendedExponentBias),
                           magnitude.significand);
    const Extended unit_power = extended_from_bits(kExtendedExponentBias, power.significand);
    const Extended product = factor * unit_power;
    // The process rounds to nearest, ties to even; the product is below 2^60.
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::rint(product)));
}

}  // namespace

DecimalDigits eighteen_digits(const ExtendedParts& finite) {
    DecimalDigits result;
    result.exponent = decimal_exponent(finite);
    result.digits = scaled_to_integer(finite, 17 - result.exponent);
    if (result.digits >= kPastEighteenDigits) {
        result.digits = kLowestEighteenDigits;
        ++result.exponent;
    } else if (result.digits < kLowestEighteenDigits) {
        // Not reached: the magnitude is at least 10^(17-k) exactly, the rounded power is within
        // 2^-64 of 10^k, and 10^17 is an extended value, so the product rounds to 10^17 at least.
        // Should it ever fall short, one more decimal place keeps 18 digits.
        --result.exponent;
        result.digits = scaled_to_integer(finite, 17 - result.exponent);
    }
    return result;
}

}  // namespace varnok
