#include "text/decimal_digits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace varnok {
namespace {

// 2^b for b = 0, 1, 2, ... in exact decimal: limbs of nine digits, the lowest first.
class PowerOfTwoInDecimal {
  public:
    void double_it() {
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint32_t doubled = limb * 2 + carry;
            limb = doubled % kLimb;
            carry = doubled / kLimb;
        }
        if (carry != 0) limbs_.push_back(carry);
    }

    int digit_count() const {
        int count = 9 * static_cast<int>(limbs_.size() - 1);
        for (std::uint32_t top = limbs_.back(); top != 0; top /= 10) ++count;
        return count;
    }

  private:
    static constexpr std::uint32_t kLimb = 1'000'000'000;
    std::vector<std::uint32_t> limbs_{1};
};

// The binary exponents of the magnitudes of every finite extended value: from the smallest
// denormal, 2^-16445, to the top of the largest normal's binade, 2^16383.
constexpr int kLowestBinary = -16445;
constexpr int kHighestBinary = 16383;

// floor(b * log10(2)) and floor(-b * log10(2)) exactly, for b >= 0, from the n digits of 2^b:
// 10^(n-1) <= 2^b < 10^n, so 10^-n < 2^-b <= 10^(1-n), where only b = 0 meets the bound.
struct ExactExponents {
    int positive;
    int negative;
};
ExactExponents exact_exponents(int b, const PowerOfTwoInDecimal& power_b) {
    const int n = power_b.digit_count();
    return {n - 1, b == 0 ? 0 : -n};
}

TEST(DecimalExponentOfPowerOfTwo, ExactOverItsRangeAndAtMostOneOffOverTheExtendedOnes) {
    PowerOfTwoInDecimal power;
    for (int b = 0; b <= -kLowestBinary; power.double_it(), ++b) {
        const ExactExponents exact = exact_exponents(b, power);
        const int positive_estimate = decimal_exponent_of_power_of_two(b);
        const int negative_estimate = decimal_exponent_of_power_of_two(-b);
        if (b <= kExactDecimalExponentOfPowerOfTwo) {
            ASSERT_EQ(positive_estimate, exact.positive) << b;
            ASSERT_EQ(negative_estimate, exact.negative) << -b;
            continue;
        }
        if (b <= kHighestBinary) {
            ASSERT_TRUE(positive_estimate == exact.positive ||
                        positive_estimate == exact.positive - 1)
                << b;
        }
        ASSERT_TRUE(negative_estimate == exact.negative || negative_estimate == exact.negative + 1)
            << -b;
    }
}

TEST(DecimalExponentOfPowerOfTwo, TheExactRangeIsTheWidest) {
    constexpr int kFirstOff = kExactDecimalExponentOfPowerOfTwo + 1;
    PowerOfTwoInDecimal power;
    for (int b = 0; b < kFirstOff; ++b) power.double_it();
    const ExactExponents exact = exact_exponents(kFirstOff, power);
    EXPECT_EQ(decimal_exponent_of_power_of_two(kFirstOff), exact.positive - 1);
    EXPECT_EQ(decimal_exponent_of_power_of_two(-kFirstOff), exact.negative + 1);
}

}  // namespace
}  // namespace varnok
