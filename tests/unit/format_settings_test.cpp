/*
 * Checks how settings_from_raw turns raw locale strings into FormatSettings. Each test starts from
 * the czech() fixture, overwrites the fields it is about, converts once and compares the result,
 * so the cases share no state.
 */
#include <gtest/gtest.h>

#include "text/format_settings.h"

namespace varnok {
namespace {

RawFormatSettings czech() {
    RawFormatSettings raw;
    raw.decimal_separator = ",";
    // One byte, so it counts as a one-character separator; a two-byte string such as ".." is
    // replaced by ','.
    raw.thousands_separator = "\xA0";
    raw.time_separator = ":";
    raw.long_month_names = {"leden",    "únor",  "březen", "duben", "květen",   "červen",
                            "červenec", "srpen", "září",   "říjen", "listopad", "prosinec"};
    // Sunday comes first: index 0 is "neděle" and index 6 "sobota", matching the English fallback
    // "Saturday" at 6.
    raw.long_day_names = {"neděle", "pondělí", "úterý", "středa", "čtvrtek", "pátek", "sobota"};
    return raw;
}

TEST(FormatSettings, OneCharacterSettingsAreTaken) {
    const FormatSettings s = settings_from_raw(czech());
    EXPECT_EQ(s.decimal_separator, ',');
    EXPECT_EQ(s.thousands_separator, '\xA0');
    EXPECT_EQ(s.time_separator, ':');
    EXPECT_EQ(s.long_month_names[6], "červenec");
    EXPECT_EQ(s.long_day_names[5], "pátek");
}

TEST(FormatSettings, LongerOrEmptySeparatorsFallBackToTheDefaults) {
    RawFormatSettings raw = czech();
    raw.decimal_separator = "<>";
    raw.thousands_separator = "..";
    raw.time_separator = "";
    const FormatSettings s = settings_from_raw(raw);
    EXPECT_EQ(s.decimal_separator, '.');
    EXPECT_EQ(s.thousands_separator, ',');
    EXPECT_EQ(s.time_separator, ':');
}

TEST(FormatSettings, EmptyNamesBecomeEnglish) {
    RawFormatSettings raw = czech();
    // Only one entry per list is emptied, so the neighbours checked below show that the fallback
    // works name by name.
    raw.long_month_names[0] = "";
    raw.long_day_names[6] = "";
    const FormatSettings s = settings_from_raw(raw);
    EXPECT_EQ(s.long_month_names[0], "January");
    EXPECT_EQ(s.long_month_names[1], "únor");
    EXPECT_EQ(s.long_day_names[6], "Saturday");
    EXPECT_EQ(s.long_day_names[0], "neděle");
}

}  // namespace
}  // namespace varnok
