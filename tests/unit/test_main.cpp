#include <gtest/gtest.h>

#include "text/x87_environment.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    varnok::x87::reset();
    return RUN_ALL_TESTS();
}
