// Exact rationals for the text forms' target, in GMP's integers, so that nothing in the check
// rounds: the value of an 80-bit pattern, the value of a decimal text, powers of ten and the
// decimal exponent of a magnitude. Apart from the program's code, which it checks.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <gmpxx.h>

namespace varnok::fuzz {

enum class PatternKind { kZero, kFinite, kInfinity, kNotANumber };

struct ExactPattern {
    PatternKind kind = PatternKind::kZero;
    bool negative = false;
    mpq_class magnitude;  // finite values only
};

// As the x87 unit reads the pattern: denormals and pseudo-denormals with the exponent of field
// 1, unnormals, pseudo-infinities and pseudo-NaNs as the invalid operands they are (NaN).
ExactPattern exact_pattern(std::uint16_t sign_and_exponent, std::uint64_t significand);

// "-123.45", "0.0001", "1.5E-5", "7": an optional "-", digits with at most one "." among them
// (one digit at least on either side of it), an optional "E" and a whole exponent. None for any
// other text.
std::optional<mpq_class> decimal_text_value(std::string_view text);

mpq_class power_of_ten(int exponent);

// d with 10^d <= magnitude < 10^(d+1); the magnitude above 0.
int decimal_exponent(const mpq_class& magnitude);

}  // namespace varnok::fuzz
