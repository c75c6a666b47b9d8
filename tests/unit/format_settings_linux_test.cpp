#include <gtest/gtest.h>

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

TEST(LinuxLocaleItems, TheCLocaleFallsBackToTheWindowsDefaults) {
    // Under the C locale the thousands separator is empty and the names are English.
    setenv("LC_ALL", "C", 1);
    const FormatSettings settings = read_user_format_settings();
    unsetenv("LC_ALL");
    EXPECT_EQ(settings.decimal_separator, '.');
    EXPECT_EQ(settings.thousands_separator, ',');
    EXPECT_EQ(settings.time_separator, ':');
    EXPECT_EQ(settings.long_month_names[8], "September");
    EXPECT_EQ(settings.long_day_names[0], "Sunday");
}

}  // namespace
}  // namespace varnok
