// The system's sentence for an error through both forms of the call: the ANSI form of 95, 98
// and ME converts from the code page to the same text the wide form gives.
#include <gtest/gtest.h>

#include <windows.h>

#include "system/system_message_win.h"

namespace varnok {
namespace {

TEST(SystemMessage, BothFormsGiveTheSameSentenceAndNothingForAnUnknownCode) {
    const std::u16string wide = wide_system_message(ERROR_FILE_NOT_FOUND, 0);
    EXPECT_GT(wide.size(), 5u);
    EXPECT_EQ(ansi_system_message(ERROR_FILE_NOT_FOUND, 0), wide);
    EXPECT_EQ(system_message(ERROR_FILE_NOT_FOUND), wide);
    EXPECT_EQ(wide_system_message(0xDEADu, 0), u"");
    EXPECT_EQ(ansi_system_message(0xDEADu, 0), u"");
}

}  // namespace
}  // namespace varnok
