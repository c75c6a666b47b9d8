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

// What each reader keeps of a sentence: the console's keeps its full stop, the error box, which
// adds its own, drops it; neither keeps the line end, and a line end within the sentence stays.
TEST(SystemMessage, TrimmedOfItsLineEndAndForTheErrorBoxOfItsFullStop) {
    struct Case {
        std::u16string message;
        SentenceEnd end;
        std::u16string kept;
    };
    const Case cases[] = {
        {u"The system cannot find the file specified.\r\n", SentenceEnd::kKeepFullStop,
         u"The system cannot find the file specified."},
        {u"The system cannot find the file specified.\r\n", SentenceEnd::kDropFullStop,
         u"The system cannot find the file specified"},
        {u"Access is denied. \r\n", SentenceEnd::kKeepFullStop, u"Access is denied."},
        {u"Two lines.\r\nOf one sentence.\r\n", SentenceEnd::kKeepFullStop,
         u"Two lines.\r\nOf one sentence."},
        {u"Ends in dots...\r\n. \r\n", SentenceEnd::kDropFullStop, u"Ends in dots"},
        {u"No line end", SentenceEnd::kDropFullStop, u"No line end"},
        {u"\r\n", SentenceEnd::kKeepFullStop, u""},
        {u"", SentenceEnd::kDropFullStop, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trimmed_system_message(c.message, c.end), c.kept)
            << static_cast<int>(c.end) << " " << c.message.size();
}

}  // namespace
}  // namespace varnok
