// An extended value taken apart from its bits, before any arithmetic touches it: the process
// traps on invalid operations, so infinities and NaNs must be recognised without computing.
#pragma once

#include <cstdint>

#include "text/number_types.h"

namespace varnok {

enum class ExtendedKind { kZero, kFinite, kInfinity, kNotANumber };

struct ExtendedParts {
    ExtendedKind kind = ExtendedKind::kZero;
    bool negative = false;
    // For finite values: the magnitude is significand * 2^exponent, the significand normalised
    // (top bit set) even for denormals, so that magnitudes compare by (exponent, significand).
    std::uint64_t significand = 0;
    int exponent = 0;
};

// Pseudo-denormals (exponent field 0, integer bit set) stand for the value the unit reads them
// as, the same as exponent field 1. Unnormals, pseudo-infinities and pseudo-NaNs are operands the
// unit refuses as invalid; they count as NaN.
ExtendedParts extended_parts(Extended value);

}  // namespace varnok
