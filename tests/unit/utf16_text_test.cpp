/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions. Well-formed text must convert
 * each way without loss; malformed input must give U+FFFD in place of the bad part, with the sound
 * characters around it kept. The two malformed suites share one struct but use its fields in
 * opposite roles.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/utf16_text.h"

namespace varnok {
namespace {

// Text that is the same in both forms.
struct SameText {
    std::string utf8;
    std::u16string utf16;
};

class SameTexts : public testing::TestWithParam<SameText> {};

TEST_P(SameTexts, ConvertBothWays) {
    EXPECT_EQ(utf8_to_utf16(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(utf16_to_utf8(GetParam().utf16), GetParam().utf8);
}

// The pair for U+1D11E: less 0x10000 it is 0xD11E, whose upper ten bits 0x34 give D834 and lower
// ten bits 0x11E give DD1E. The last row is U+10FFFF, the highest code point.
INSTANTIATE_TEST_SUITE_P(
    Cases, SameTexts,
    testing::Values(SameText{"", u""},
                    SameText{"X=X-1/3      -1.29E-16\n", u"X=X-1/3      -1.29E-16\n"},
                    SameText{"Příliš žluťoučký kůň úpěl ďábelské ódy",
                             u"P\u0159\u00EDli\u0161 \u017Elu\u0165ou\u010Dk\u00FD "
                             u"k\u016F\u0148 \u00FAp\u011Bl \u010F\u00E1belsk\u00E9 \u00F3dy"},
                    SameText{"\u2014 █▏ ►", u"\u2014 \u2588\u258F \u25BA"},
                    // Beyond U+FFFF: four bytes, a surrogate pair.
                    SameText{"\xF0\x9D\x84\x9E", u"\xD834\xDD1E"},
                    SameText{"a\xF4\x8F\xBF\xBF", u"a\xDBFF\xDFFF"}));

// What cannot be converted as it stands becomes U+FFFD (EF BF BD in UTF-8).
struct Malformed {
    const char* what;
    std::string utf8;
    std::u16string utf16;
};

class MalformedUtf8 : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedUtf8, GivesTheReplacementCharacter) {
    EXPECT_EQ(utf8_to_utf16(GetParam().utf8), GetParam().utf16) << GetParam().what;
}

// A sequence that is complete in form but not allowed, such as ED A0 80, gives one replacement for
// all its bytes. A sequence cut off by a letter does not swallow that letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedUtf8,
    testing::Values(Malformed{"no lead byte", "\xFF", u"\xFFFD"},
                    Malformed{"a lone continuation byte", "a\x80z", u"a\xFFFDz"},
                    Malformed{"cut off at the end", "a\xC5", u"a\xFFFD"},
                    Malformed{"cut off by a letter", "\xC5z", u"\xFFFDz"},
                    Malformed{"a surrogate spelt in UTF-8", "\xED\xA0\x80", u"\xFFFD"},
                    Malformed{"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\xFFFD"}));

class MalformedUtf16 : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedUtf16, GivesTheReplacementCharacter) {
    EXPECT_EQ(utf16_to_utf8(GetParam().utf16), GetParam().utf8) << GetParam().what;
}

// Here utf16 is the input. A surrogate without its partner is replaced alone, so the reversed pair
// gives two replacements, not one.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedUtf16,
    testing::Values(Malformed{"a high surrogate at the end", "a\xEF\xBF\xBD", u"a\xD834"},
                    Malformed{"a high surrogate before a letter", "\xEF\xBF\xBDz", u"\xD834z"},
                    Malformed{"a low surrogate alone", "\xEF\xBF\xBDz", u"\xDD1Ez"},
                    Malformed{"a pair the wrong way round", "\xEF\xBF\xBD\xEF\xBF\xBD",
                              u"\xDD1E\xD834"}));

}  // namespace
}  // namespace varnok
