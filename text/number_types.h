// The two number types of the program: every real value it keeps is a 64-bit double, every
// intermediate is an 80-bit x87 extended value. Where a value is kept, store_double makes the
// rounding to double explicit: the compiler would otherwise carry the extended value on in a
// register and the program's figures would change.
#pragma once

#include <cstdint>
#include <cstring>

namespace varnok {

using Real = double;
using Extended = long double;

static_assert(sizeof(Extended) >= 10, "needs the x87 80-bit extended type (GCC, not MSVC)");

// The bias of the extended type's 15-bit exponent field.
inline constexpr int kExtendedExponentBias = 16383;

// Rounds an extended value to double into the variable that keeps it: one FSTP straight into
// its memory (to nearest, ties to even, under the program's control word). The rounding happens
// exactly here, once, and cannot be optimised away; a sum kept this way is read back from the
// same memory by the next addition, with no copy in between.
inline void store_double_to(Real& kept, Extended value) {
    __asm__ volatile("fstpl %0" : "=m"(kept) : "t"(value) : "st");
}

// The same for a value that is returned rather than kept.
inline Real store_double(Extended value) {
    Real stored;
    store_double_to(stored, value);
    return stored;
}

// Keeps the compiler from folding or dropping a computation whose result the program does not use.
inline void keep_value(Real value) {
    volatile Real sink = value;
    (void)sink;
}

// Writes the parts of an 80-bit value straight into a variable's memory with integer stores:
// sign and 15-bit biased exponent, then the 64-bit significand with its explicit integer bit.
inline void write_extended_bits(Extended& target, std::uint16_t sign_and_exponent,
                                std::uint64_t significand) {
    auto* bytes = reinterpret_cast<unsigned char*>(&target);
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &sign_and_exponent, 2);
}

// The 80-bit value from its parts.
inline Extended extended_from_bits(std::uint16_t sign_and_exponent, std::uint64_t significand) {
    Extended value{};
    write_extended_bits(value, sign_and_exponent, significand);
    return value;
}

// Writes a whole number into an extended variable, put together from its bits with integer
// stores: exact (every int is an extended value), and an integer read of the same bits right
// after gets them at once (after an x87 store of ten bytes the processor makes such a read wait
// until the store has gone out).
inline void assign_whole(Extended& target, std::int32_t whole) {
    std::uint16_t head = 0;
    std::uint64_t significand = 0;
    if (whole != 0) {
        const std::uint32_t magnitude =
            whole < 0 ? 0u - static_cast<std::uint32_t>(whole) : static_cast<std::uint32_t>(whole);
        const int top_bit = 31 - __builtin_clz(magnitude);
        head =
            static_cast<std::uint16_t>((whole < 0 ? 0x8000 : 0) + kExtendedExponentBias + top_bit);
        significand = std::uint64_t{magnitude} << (63 - top_bit);
    }
    write_extended_bits(target, head, significand);
}

// The parts of an 80-bit value, read from its memory with integer loads: a value that lies in
// memory is never loaded onto the x87 stack and stored again to get at its bits.
inline std::uint16_t extended_sign_and_exponent(const Extended& value) {
    std::uint16_t se;
    std::memcpy(&se, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
    return se;
}

inline std::uint64_t extended_significand(const Extended& value) {
    std::uint64_t m;
    std::memcpy(&m, &value, 8);
    return m;
}

inline Real double_from_bits(std::uint64_t bits) {
    Real value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline std::uint64_t double_bits(Real value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace varnok
