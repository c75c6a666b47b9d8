#include "text/power_of_ten.h"

#include <bit>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace varnok {

namespace {

// An unsigned integer of any size, 32-bit limbs, least significant first, no zero limb on top.
using Limbs = std::vector<std::uint32_t>;

// 10^-n is 2^-n / 5^n; the quotient floor(2^kReciprocalBits / 5^n) must keep 66 bits (64, the
// rounding bit and one more) up to the lowest power. log2(5) < 2.322.
constexpr int kReciprocalBits = 32 * 366;
static_assert(kReciprocalBits >= 66 + -kLowestPowerOfTen * 2322 / 1000 + 1);

int bit_length(const Limbs& x) {
    if (x.empty()) return 0;
    return 32 * static_cast<int>(x.size() - 1) + std::bit_width(x.back());
}

bool bit(const Limbs& x, int index) {
    return ((x[index / 32] >> (index % 32)) & 1u) != 0;
}

bool any_bit_below(const Limbs& x, int index) {
    const int whole = index / 32;
    for (int i = 0; i < whole; ++i) {
        if (x[i] != 0) return true;
    }
    const std::uint32_t part_mask = (std::uint32_t{1} << (index % 32)) - 1;
    return index % 32 != 0 && (x[whole] & part_mask) != 0;
}

void multiply_by_five(Limbs& x) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : x) {
        const std::uint64_t product = std::uint64_t{limb} * 5 + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) x.push_back(static_cast<std::uint32_t>(carry));
}

void divide_by_five(Limbs& x) {
    std::uint64_t remainder = 0;
    for (std::size_t i = x.size(); i-- > 0;) {
        const std::uint64_t part = (remainder << 32) | x[i];
        x[i] = static_cast<std::uint32_t>(part / 5);
        remainder = part % 5;
    }
    while (!x.empty() && x.back() == 0) x.pop_back();
}

// The nearest 64-bit-significand value to (x + t) * 2^scale, where t is 0 when nothing was cut
// off below x and some fraction in (0, 1) when something was (inexact_below).
PowerOfTen rounded(const Limbs& x, int scale, bool inexact_below) {
    const int length = bit_length(x);
    const int cut = length - 64;  // bits of x below the significand
    PowerOfTen result;
    if (cut <= 0) {
        std::uint64_t low = 0;
        for (std::size_t i = x.size(); i-- > 0;) low = (low << 32) | x[i];
        result.significand = low << -cut;
        result.exponent = scale + cut;
        result.exact_side = inexact_below ? 1 : 0;
        return result;
    }
    std::uint64_t top = 0;
    for (int i = length - 1; i >= cut; --i) top = (top << 1) | (bit(x, i) ? 1u : 0u);
    const bool half = bit(x, cut - 1);
    const bool rest = inexact_below || any_bit_below(x, cut - 1);
    int exponent = scale + cut;
    int side = half || rest ? 1 : 0;
    if (half && (rest || (top & 1u) != 0)) {
        side = -1;
        if (++top == 0) {  // 2^64: one more binary place
            top = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    result.significand = top;
    result.exponent = exponent;
    result.exact_side = side;
    return result;
}

// 10^k = 5^k * 2^k, and 10^-n = floor(2^B / 5^n) * 2^(-n-B) plus a non-zero rest (2^B is never
// a multiple of 5). Each side is extended one power at a time from where it stands.
class PowerTable {
  public:
    PowerTable() : quotient_(kReciprocalBits / 32 + 1, 0) { quotient_.back() = 1; }

    PowerOfTen at(int k) {
        if (k >= 0) {
            while (static_cast<int>(positive_.size()) <= k) {
                positive_.push_back(
                    rounded(five_power_, static_cast<int>(positive_.size()), false));
                multiply_by_five(five_power_);
            }
            return positive_[static_cast<std::size_t>(k)];
        }
        while (static_cast<int>(negative_.size()) < -k) {
            const int n = static_cast<int>(negative_.size()) + 1;
            divide_by_five(quotient_);
            negative_.push_back(rounded(quotient_, -n - kReciprocalBits, true));
        }
        return negative_[static_cast<std::size_t>(-k - 1)];
    }

  private:
    std::vector<PowerOfTen> positive_;  // 10^0, 10^1, ...
    std::vector<PowerOfTen> negative_;  // 10^-1, 10^-2, ...
    Limbs five_power_{1};               // 5^positive_.size()
    Limbs quotient_;                    // floor(2^B / 5^negative_.size())
};

}  // namespace

PowerOfTen nearest_power_of_ten(int k) {
    static PowerTable table;
    if (k < kLowestPowerOfTen || k > kHighestPowerOfTen) {
        throw std::out_of_range("power of ten outside the table");
    }
    return table.at(k);
}

}  // namespace varnok
