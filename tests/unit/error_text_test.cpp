/*
 * Checks that error_box_text adds a full stop to a bare message and returns one ending in "." or
 * "!", or an empty one, unchanged.
 */
#include <gtest/gtest.h>

#include "text/error_text.h"

namespace varnok {
namespace {

TEST(ErrorBoxText, AddsAFullStopUnlessTheMessageEndsInOne) {
    EXPECT_EQ(error_box_text("Floating point overflow"), "Floating point overflow.");
    EXPECT_EQ(error_box_text("Invalid floating point operation"),
              "Invalid floating point operation.");
    EXPECT_EQ(error_box_text("Out of memory."), "Out of memory.");
    EXPECT_EQ(error_box_text("Stop!"), "Stop!");
    EXPECT_EQ(error_box_text(""), "");
}

}  // namespace
}  // namespace varnok
