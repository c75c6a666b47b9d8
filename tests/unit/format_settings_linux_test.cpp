#include <gtest/gtest.h>
#include <locale.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

#include "text/charset_text_linux.h"
#include "text/format_settings.h"
#include "text/format_settings_linux.h"

namespace varnok {
namespace {

TEST(LinuxLocaleItems, InCp1250WithTheNoBreakSpaceForNarrowAndThinOnes) {
    EXPECT_EQ(locale_item_in_cp1250(","), ",");
    EXPECT_EQ(locale_item_in_cp1250("\u00A0"), "\xA0");
    // cs_CZ groups with a narrow no-break space, which CP1250 lacks.
    EXPECT_EQ(locale_item_in_cp1250("\u202F"), "\xA0");
    EXPECT_EQ(locale_item_in_cp1250("\u2009"), "\xA0");
    EXPECT_EQ(locale_item_in_cp1250("září"), "z\xE1\xF8\xED");
    // A character CP1250 cannot write makes the item unusable, so that the default applies.
    EXPECT_EQ(locale_item_in_cp1250("\u066B"), "");  // the Arabic decimal separator
    EXPECT_EQ(locale_item_in_cp1250(""), "");
}

struct SeparatorCase {
    const char* locale_separator;  // CP1250
    char decimal_separator;
    char expected;
};

TEST(LinuxLocaleItems, TheThousandsSeparatorAlwaysDiffersFromTheDecimalOne) {
    const SeparatorCase cases[] = {
        {",", '.', ','},                             // en_US
        {".", ',', '.'},                             // de_DE
        {"\xA0", ',', '\xA0'},                       // cs_CZ
        {"'", '.', '\''},                            // de_CH
        {",", ',', '\xA0'},                          // the same as the decimal separator
        {"", '.', '\xA0'},                           // none: the C and POSIX locales
        {"", ',', '\xA0'},     {"..", ',', '\xA0'},  // more than one character
        {"", '\xA0', ','},  // the no-break space already separates the decimals
    };
    for (const SeparatorCase& c : cases) {
        EXPECT_EQ(thousands_separator_for(c.locale_separator, c.decimal_separator), c.expected)
            << "'" << c.locale_separator << "' beside '" << c.decimal_separator << "'";
    }
}

// The settings read under a locale of the system, each in its own character set.
struct LocaleCase {
    const char* name;
    char decimal_separator;
    char thousands_separator;
    const char* september;  // CP1250
};

class LinuxLocale : public testing::TestWithParam<LocaleCase> {
  protected:
    void TearDown() override { unsetenv("LC_ALL"); }
};

TEST_P(LinuxLocale, SeparatorsDifferAndNamesReadRight) {
    const LocaleCase& c = GetParam();
    const locale_t installed = newlocale(LC_ALL_MASK, c.name, static_cast<locale_t>(0));
    if (installed == static_cast<locale_t>(0)) GTEST_SKIP() << c.name << " is not installed";
    freelocale(installed);
    setenv("LC_ALL", c.name, 1);
    const FormatSettings settings = read_user_format_settings();
    EXPECT_EQ(settings.decimal_separator, c.decimal_separator);
    EXPECT_EQ(settings.thousands_separator, c.thousands_separator);
    EXPECT_EQ(settings.time_separator, ':');
    EXPECT_EQ(settings.long_month_names[8], c.september);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LinuxLocale,
    testing::Values(
        // No grouping in the C locale: the no-break space rather than an invented comma.
        LocaleCase{"C", '.', '\xA0', "September"}, LocaleCase{"POSIX", '.', '\xA0', "September"},
        LocaleCase{"cs_CZ.UTF-8", ',', '\xA0', "z\xE1\xF8\xED"},
        // ISO-8859-2: the no-break space is the byte 0xA0 there, "září" its own bytes.
        LocaleCase{"cs_CZ", ',', '\xA0', "z\xE1\xF8\xED"},
        LocaleCase{"en_US.UTF-8", '.', ',', "September"},
        LocaleCase{"de_DE.UTF-8", ',', '.', "September"}),
    [](const testing::TestParamInfo<LocaleCase>& info) {
        std::string name;
        for (const char* c = info.param.name; *c != '\0'; ++c) {
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        }
        return name;
    });

struct CharsetCase {
    const char* text;
    const char* from;
    const char* to;
    const char* expected;
};

TEST(CharsetText, CharactersTheSetLacksBecomeStandInsOrQuestionMarks) {
    const CharsetCase cases[] = {
        {"Kontrola součtů", "UTF-8", "ISO-8859-2", "Kontrola sou\xE8t\xF9"},
        {"z\xE1\xF8\xED", "ISO-8859-2", "UTF-8", "zář\u00ED"},
        {"24\xA0"
         "106",
         "ISO-8859-2", "UTF-8",
         "24\u00A0"
         "106"},
        // Neither the block nor the pointer exists in ISO-8859-2, nor any stand-in for them.
        {"► █", "UTF-8", "ISO-8859-2", "? ?"},
        // A byte that begins no UTF-8 character, and a character cut off at the end.
        {"a\xFF"
         "b",
         "UTF-8", "ISO-8859-2", "a?b"},
        {"a\xC4", "UTF-8", "ISO-8859-2", "a?"},
        {"", "UTF-8", "ISO-8859-2", ""},
    };
    for (const CharsetCase& c : cases) {
        EXPECT_EQ(text_in_charset(c.text, c.from, c.to), std::optional<std::string>(c.expected))
            << c.text << " from " << c.from << " to " << c.to;
    }
    EXPECT_EQ(text_in_charset("a", "UTF-8", "NO-SUCH-SET"), std::nullopt);
}

TEST(CharsetText, Utf8UnderItsNames) {
    for (const char* name : {"UTF-8", "utf8", "UTF8", "utf-8"}) EXPECT_TRUE(is_utf8_charset(name));
    for (const char* name : {"ISO-8859-2", "ANSI_X3.4-1968", "UTF-16", ""}) {
        EXPECT_FALSE(is_utf8_charset(name)) << name;
    }
}

}  // namespace
}  // namespace varnok
