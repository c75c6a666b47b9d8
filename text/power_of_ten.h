// Powers of ten as the extended values nearest to them: 64-bit significand, ties to even, each
// rounded once from the exact power (a product of rounded factors would drift). The exponent range
// is not bounded: values below about 1E-4916 need scale factors beyond the largest extended.
#pragma once

#include <cstdint>

namespace varnok {

struct PowerOfTen {
    std::uint64_t significand = 0;  // top bit set
    int exponent = 0;               // the value is significand * 2^exponent
    // Where the exact power lies: -1 below the value (rounded up), 0 on it, +1 above it.
    int exact_side = 0;
};

// Wide enough for every finite extended value, denormals included, plus one step either way.
inline constexpr int kLowestPowerOfTen = -4960;
inline constexpr int kHighestPowerOfTen = 4980;

// The nearest value to 10^k, for k in [kLowestPowerOfTen, kHighestPowerOfTen]. The table is
// worked out exactly in integers as far as it is asked for: the powers near 10^0, which every
// ordinary figure needs, cost microseconds; the whole table several milliseconds. Not for use
// from more than one thread (the program has one).
PowerOfTen nearest_power_of_ten(int k);

}  // namespace varnok
