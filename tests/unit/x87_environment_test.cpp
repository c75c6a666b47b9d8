#include <gtest/gtest.h>

#include <string>

#include "text/number_types.h"
#include "x87/environment.h"

namespace varnok {
namespace {

// Set by the destructor of a guard in the faulting frame: proves the clean-up ran.
bool guard_released = false;

// The faulting functions check the status word after their arithmetic: a processor traps at the
// faulting instruction before that, an emulator that does not trap is caught by the check.
struct Guard {
    ~Guard() { guard_released = true; }
};

__attribute__((noinline)) Extended factorial(int n) {
    Guard guard;
    volatile int top = n;
    Extended product = top;
    for (int j = top - 1; j >= 1; --j) product *= j;
    x87::raise_pending_fault();
    return product;
}

__attribute__((noinline)) Extended divide(Extended a, Extended b) {
    Guard guard;
    volatile Extended x = a;
    volatile Extended y = b;
    const Extended quotient = x / y;
    x87::raise_pending_fault();
    return quotient;
}

TEST(X87Environment, ControlWordIsSetAtProcessStart) {
    EXPECT_TRUE(x87::environment_in_force()) << std::hex << x87::control_word();
}

TEST(X87Environment, LargestFactorialFitsTheExtendedRange) {
    const Extended f = factorial(1754);
    EXPECT_GT(f, 1e4930L);
    EXPECT_TRUE(x87::environment_in_force()) << std::hex << x87::control_word();
}

struct FaultCase {
    const char* name;
    Extended (*compute)();
    const char* message;
};

class X87Fault : public testing::TestWithParam<FaultCase> {};

TEST_P(X87Fault, BecomesAnExceptionAtTheFaultingPointAndRestoresTheEnvironment) {
    guard_released = false;
    std::string caught;
    try {
        keep_value(store_double(GetParam().compute()));
    } catch (const x87::FloatingPointError& error) {
        caught = error.what();
    }
    EXPECT_EQ(caught, GetParam().message);
    EXPECT_TRUE(guard_released);
    EXPECT_TRUE(x87::environment_in_force()) << std::hex << x87::control_word();
    // The unit works normally afterwards.
    EXPECT_EQ(store_double(divide(1.0L, 4.0L)), 0.25);
}

INSTANTIATE_TEST_SUITE_P(Faults, X87Fault,
                         testing::Values(FaultCase{"Overflow1755", [] { return factorial(1755); },
                                                   "Floating point overflow"},
                                         FaultCase{"ZeroDivide", [] { return divide(1.0L, 0.0L); },
                                                   "Floating point division by zero"},
                                         FaultCase{"Invalid", [] { return divide(0.0L, 0.0L); },
                                                   "Invalid floating point operation"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(X87Environment, StoreDoubleRoundsTiesToEven) {
    // 1 + 2^-53 lies halfway between two doubles: rounds to the even one, 1.
    const Extended halfway = 1.0L + 0x1p-53L;
    EXPECT_EQ(double_bits(store_double(halfway)), 0x3FF0000000000000u);
    const Extended above = 1.0L + 0x1p-53L + 0x1p-60L;
    EXPECT_EQ(double_bits(store_double(above)), 0x3FF0000000000001u);
}

}  // namespace
}  // namespace varnok
