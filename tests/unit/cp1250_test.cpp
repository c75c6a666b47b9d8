/*
 * Checks the conversions between CP1250, UTF-8 and UTF-16 in both directions. Whatever the target
 * cannot hold, or the source leaves malformed or undefined, becomes "?", so the round trip holds
 * only for defined bytes.
 */
#include <gtest/gtest.h>

#include "text/cp1250.h"

namespace varnok {
namespace {

TEST(Cp1250, LiteralsBecomeCodePageBytesAtCompileTime) {
    constexpr std::string_view text = "Přesnost ěščřžýáíéůú —"_cp1250;
    static_assert(text.size() == 22);
    EXPECT_EQ(text, std::string_view("P\xF8"
                                     "esnost \xEC\x9A\xE8\xF8\x9E\xFD\xE1\xED\xE9\xF9\xFA \x97"));
}

TEST(Cp1250, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ("a€b"_cp1250, std::string_view("a\x80"
                                             "b"));
    EXPECT_EQ("日本"_cp1250, "??");
    EXPECT_EQ(utf8_to_cp1250("x\xC3"), "x?");  // a cut sequence
    // The surrogate pair counts as one character and gives one question mark, not two.
    EXPECT_EQ(utf16_to_cp1250(u"\U0001F600!"), "?!");
}

TEST(Cp1250, RoundTripsEveryDefinedByteThroughUtf16AndUtf8) {
    for (int b = 1; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        const std::u16string wide = cp1250_to_utf16(one);
        ASSERT_EQ(wide.size(), 1u);
        // Such a byte would come back as 0x3F, not as itself; a real "?" is still checked.
        if (wide[0] == u'?' && b != '?') continue;  // one of the five undefined bytes
        EXPECT_EQ(utf16_to_cp1250(wide), one) << b;
        EXPECT_EQ(utf8_to_cp1250(cp1250_to_utf8(one)), one) << b;
    }
}

TEST(Cp1250, UndefinedBytesShowAsQuestionMarks) {
    for (unsigned char b : {0x81, 0x83, 0x88, 0x90, 0x98}) {
        EXPECT_EQ(cp1250_to_utf16(std::string(1, static_cast<char>(b))), u"?") << int(b);
    }
}

}  // namespace
}  // namespace varnok
