#include "bench/power.h"

#include <math.h>

namespace varnok {

namespace {

// Repeated squaring and multiplying, written out for the x87 unit: the base stays on top of the
// register stack and the result under it, so neither product waits for a register exchange; the
// compiler's own loop keeps the result on top and exchanges twice around every squaring, which
// makes the whole pi series markedly slower. The loop starts on a 32-byte boundary.
Extended whole_power(const Extended& base, std::int32_t exponent) {
    std::uint32_t remaining = exponent < 0 ? 0u - static_cast<std::uint32_t>(exponent)
                                           : static_cast<std::uint32_t>(exponent);
    Extended result;
    __asm__(
        "fld1\n\t"          // result
        "fldt %[base]\n\t"  // base on top, result in st(1)
        "testl %[remaining], %[remaining]\n\t"
        "jz 3f\n\t"
        ".p2align 5\n"
        "1:\n\t"
        "testl $1, %[remaining]\n\t"
        "jnz 2f\n\t"
        "shrl %[remaining]\n\t"
        "fmul %%st(0), %%st\n\t"  // base *= base
        "jmp 1b\n"
        "2:\n\t"
        "subl $1, %[remaining]\n\t"
        "fmul %%st, %%st(1)\n\t"  // result *= base; the flags of the SUB survive it
        "jnz 1b\n"
        "3:\n\t"
        "fstp %%st(0)\n\t"  // the base goes, the result is left on top
        : "=t"(result), [remaining] "+r"(remaining)
        : [base] "m"(base)
        : "cc", "st(1)");
    return exponent < 0 ? 1.0L / result : result;
}

constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint16_t kExponentField = 0x7FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

bool is_zero(std::uint16_t sign_and_exponent, std::uint64_t significand) {
    return (sign_and_exponent & kExponentField) == 0 && significand == 0;
}

// Greater than zero: the sign clear and not a NaN (exponent field all ones with a fraction).
bool is_positive(std::uint16_t sign_and_exponent, std::uint64_t significand) {
    if (sign_and_exponent & kSignBit) return false;
    return sign_and_exponent != kExponentField || (significand << 1) == 0;
}

}  // namespace

std::optional<std::int32_t> whole_exponent(const Extended& exponent) {
    const std::uint16_t sign_and_exponent = extended_sign_and_exponent(exponent);
    const std::uint64_t significand = extended_significand(exponent);
    // A normal value 1.f * 2^scale is whole when the fraction bits below 2^0 are zero, and within
    // 2147483647 when scale <= 30 (2^31 itself is not).
    const int scale = (sign_and_exponent & kExponentField) - kExtendedExponentBias;
    if ((significand & kIntegerBit) == 0 || scale < 0 || scale > 30) return std::nullopt;
    const int fraction_bits = 63 - scale;
    if ((significand & ((std::uint64_t{1} << fraction_bits) - 1)) != 0) return std::nullopt;
    const auto magnitude = static_cast<std::int32_t>(significand >> fraction_bits);
    return (sign_and_exponent & kSignBit) ? -magnitude : magnitude;
}

Extended power(const Extended& base, const Extended& exponent) {
    // The arguments' tests on their bits: an integer load and compare each, no work for the
    // x87 unit, which is kept for the arithmetic the run times.
    const std::uint16_t exponent_head = extended_sign_and_exponent(exponent);
    const std::uint64_t exponent_significand = extended_significand(exponent);
    if (is_zero(exponent_head, exponent_significand)) return 1.0L;
    if (is_zero(extended_sign_and_exponent(base), extended_significand(base)) &&
        is_positive(exponent_head, exponent_significand)) {
        return 0.0L;
    }
    if (const auto whole = whole_exponent(exponent)) return whole_power(base, *whole);
    return expl(exponent * logl(base));
}

}  // namespace varnok
