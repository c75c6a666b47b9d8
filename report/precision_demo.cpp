#include "report/precision_demo.h"

#include "text/text_forms.h"

namespace varnok {

namespace {

// The constants are read through volatile so that the compiler cannot fold the demonstrations:
// they must run on the floating-point unit, under the program's control word.

// (2^65 + 1) / (3 * 2^65), the extended number nearest to 1/3: it is not a double.
Extended one_third() {
    static volatile const std::uint64_t significand = 0xAAAAAAAAAAAAAAABu;
    return extended_from_bits(0x3FFD, significand);
}

// 1/6 - 1/(3 * 2^55): the double nearest to 1/6.
Real one_sixth() {
    static volatile const std::uint64_t bits = 0x3FC5555555555555u;
    return double_from_bits(bits);
}

Real loaded(Real value) {
    volatile Real v = value;
    return v;
}

}  // namespace

Real subtract_thirds() {
    Real x = loaded(3.0);
    const Extended third = one_third();
    for (int step = 0; step < 9; ++step) x = store_double(static_cast<Extended>(x) - third);
    return x;
}

Extended two_thirds_minus_half() {
    const Extended x = one_sixth();
    return x + x + x - static_cast<Extended>(loaded(0.5));
}

Real smallest_visible_half() {
    const Extended one = loaded(1.0);
    const Extended two = loaded(2.0);
    Real x = loaded(1.0);
    while (one + static_cast<Extended>(x) > one) x = store_double(static_cast<Extended>(x) / two);
    return x;
}

std::string subtract_thirds_line(const FormatSettings& settings) {
    return "X=X-1/3      " + general_real_text(subtract_thirds(), settings);
}

std::string two_thirds_minus_half_line(const FormatSettings& settings) {
    return "X=2/3-1/2    " + general_real_text(two_thirds_minus_half(), settings);
}

std::string smallest_visible_half_line(const FormatSettings& settings) {
    return "X=X/2          " + general_real_text(smallest_visible_half(), settings);
}

}  // namespace varnok
