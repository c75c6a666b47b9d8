#include "text/extended_parts.h"

#include <bit>

namespace varnok {

namespace {

constexpr int kFieldOfInfinity = 0x7FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
// The exponent of the last significand bit for exponent field 1 (and for field 0).
constexpr int kLowestExponent = 1 - kExtendedExponentBias - 63;

}  // namespace

ExtendedParts extended_parts(Extended value) {
    const std::uint16_t sign_and_exponent = extended_sign_and_exponent(value);
    const std::uint64_t significand = extended_significand(value);
    const int field = sign_and_exponent & 0x7FFF;

    ExtendedParts parts;
    parts.negative = (sign_and_exponent & 0x8000) != 0;
    if (field == kFieldOfInfinity) {
        parts.kind =
            significand == kIntegerBit ? ExtendedKind::kInfinity : ExtendedKind::kNotANumber;
    } else if (field == 0) {
        if (significand == 0) return parts;
        const int shift = std::countl_zero(significand);
        parts.kind = ExtendedKind::kFinite;
        parts.significand = significand << shift;
        parts.exponent = kLowestExponent - shift;
    } else if ((significand & kIntegerBit) == 0) {
        parts.kind = ExtendedKind::kNotANumber;
    } else {
        parts.kind = ExtendedKind::kFinite;
        parts.significand = significand;
        parts.exponent = field - kExtendedExponentBias - 63;
    }
    return parts;
}

}  // namespace varnok
