#include <gtest/gtest.h>

#include "x87/environment.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    varnok::x87::reset();
    return RUN_ALL_TESTS();
}
