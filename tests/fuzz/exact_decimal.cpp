/*
 * Builds each value as a GMP integer first and scales it afterwards: a pattern's significand by a
 * power of two, a text's digits by a power of ten. Every result is thus an exact fraction. The
 * decimal exponent works the other way, from a fraction to the power of ten below it, starting
 * from an estimate and correcting it against exact powers. No state is kept between calls.
 */
#include "tests/fuzz/exact_decimal.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace varnok::fuzz {

namespace {

constexpr int kExponentBias = 16383;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// Imported as one 8-byte word in native byte order, because unsigned long, which GMP's own
// constructors take, may have only 32 bits.
mpz_class whole(std::uint64_t value) {
    mpz_class z;
    mpz_import(z.get_mpz_t(), 1, 1, sizeof value, 0, 0, &value);
    return z;
}

// value * 2^exponent
mpq_class times_power_of_two(const mpz_class& value, long exponent) {
    mpq_class q(value);
    if (exponent >= 0)
        mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(exponent));
    else
        mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(-exponent));
    return q;
}

bool all_digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

ExactPattern exact_pattern(std::uint16_t sign_and_exponent, std::uint64_t significand) {
    ExactPattern pattern;
    pattern.negative = (sign_and_exponent & 0x8000) != 0;
    const int field = sign_and_exponent & 0x7FFF;
    if (field == 0x7FFF) {
        pattern.kind =
            significand == kIntegerBit ? PatternKind::kInfinity : PatternKind::kNotANumber;
        return pattern;
    }
    // The kind is still kZero here, and the sign is already set, so a negative zero keeps its
    // sign.
    if (field == 0 && significand == 0) return pattern;
    if (field != 0 && (significand & kIntegerBit) == 0) {
        pattern.kind = PatternKind::kNotANumber;
        return pattern;
    }
    pattern.kind = PatternKind::kFinite;
    // The exponent of the significand's lowest bit, not of its integer bit, hence the 63. For 1.0
    // the field is 16383 and the significand 2^63: the exponent is -63, and 2^63 * 2^-63 gives 1.
    const int unit_exponent = (field == 0 ? 1 : field) - kExponentBias - 63;
    pattern.magnitude = times_power_of_two(whole(significand), unit_exponent);
    return pattern;
}

std::optional<mpq_class> decimal_text_value(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    long exponent = 0;
    if (const std::size_t e = text.find('E'); e != std::string_view::npos) {
        std::string_view power = text.substr(e + 1);
        const bool below_one = power.starts_with('-');
        if (below_one) power.remove_prefix(1);
        // Six digits at most, leading zeros counted, keep strtol within a long and the power of
        // ten affordable. A second "E" fails here as a non-digit.
        if (!all_digits(power) || power.size() > 6) return std::nullopt;
        exponent = std::strtol(std::string(power).c_str(), nullptr, 10) * (below_one ? -1 : 1);
        text = text.substr(0, e);
    }
    std::string digits(text);
    if (const std::size_t point = text.find('.'); point != std::string_view::npos) {
        if (!all_digits(text.substr(0, point)) || !all_digits(text.substr(point + 1)))
            return std::nullopt;
        digits.erase(point, 1);
        // Each digit after the point lowers the exponent by one: "1.5E-5" becomes the digits 15
        // and the exponent -6.
        exponent -= static_cast<long>(text.size() - point - 1);
    } else if (!all_digits(text)) {
        return std::nullopt;
    }
    // The base is stated because GMP would otherwise read leading zeros, as in the "00001" left of
    // "0.0001", as octal.
    mpq_class value(mpz_class(digits, 10));
    const mpq_class scale = power_of_ten(static_cast<int>(std::labs(exponent)));
    if (exponent >= 0)
        value *= scale;
    else
        value /= scale;
    return negative ? mpq_class(-value) : value;
}

mpq_class power_of_ten(int exponent) {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(exponent)));
    return exponent >= 0 ? mpq_class(power) : mpq_class(1, power);
}

int decimal_exponent(const mpq_class& magnitude) {
    // log10 from the bit lengths is at most a few off; the comparisons make it exact.
    const long bits = static_cast<long>(mpz_sizeinbase(magnitude.get_num_mpz_t(), 2)) -
                      static_cast<long>(mpz_sizeinbase(magnitude.get_den_mpz_t(), 2));
    // For 1000 the lengths are 10 and 1 bits, and 9 * 0.301 gives 2; the second loop then raises
    // it to 3. A magnitude of 0 would keep the first loop running for ever.
    int d = static_cast<int>(std::floor(static_cast<double>(bits) * 0.30102999566398120));
    while (power_of_ten(d) > magnitude) --d;
    while (power_of_ten(d + 1) <= magnitude) ++d;
    return d;
}

}  // namespace varnok::fuzz
