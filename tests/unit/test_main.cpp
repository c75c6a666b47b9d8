#include <gtest/gtest.h>

#include <ios>

#include "x87/environment.h"

namespace {

// Every test starts with the program's x87 environment. A test that leaves another control word
// behind fails here, and the environment is set again, so that the tests after it compute as the
// program does.
class X87EnvironmentKeeper : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        if (varnok::x87::environment_in_force()) return;
        ADD_FAILURE() << "the test left control word 0x" << std::hex << varnok::x87::control_word()
                      << " behind";
        varnok::x87::reset();
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    varnok::x87::reset();
    // Before the printer, so that the test's result line already counts the failure.
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
    listeners.Append(new X87EnvironmentKeeper);
    listeners.Append(printer);
    return RUN_ALL_TESTS();
}
