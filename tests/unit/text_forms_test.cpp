/*
 * Tests how 80-bit floating-point values become text, from the finished strings down to the
 * numbers behind them. Four short wrappers give the forms one signature, so that expect_cases can
 * run mixed tables of value and expected text. Further tests cover other separators, special bit
 * patterns, denormals and the ends of the range, then the table of powers of ten and the step that
 * yields eighteen decimal digits. Many inputs are given as bit patterns, which keeps the rounding
 * of decimal literals out of the case. Integers and the long date close the file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "text/cp1250.h"
#include "text/decimal_digits.h"
#include "text/extended_parts.h"
#include "text/format_settings.h"
#include "text/number_types.h"
#include "text/power_of_ten.h"
#include "text/text_forms.h"

namespace varnok {
namespace {

// A form under default settings, so that one table can hold cases of all four.
using Form = std::string (*)(Extended);

std::string general(Extended value) {
    return general_real_text(value, FormatSettings{});
}
std::string fixed2(Extended value) {
    return fixed2_text(value, FormatSettings{});
}
// The suffix is part of the result even when the number itself comes out empty, as it does for
// zero.
std::string grouped_mb(Extended value) {
    return grouped_whole_text(value, " MB", FormatSettings{});
}
// This form takes no settings, so its decimal separator is always a point. It has eight decimals
// and is padded with blanks on the left to 11 characters.
std::string fixed11(Extended value) {
    return fixed11_text(value);
}

struct FormCase {
    const char* what;
    Form form;
    // Wide enough for doubles as well: a Real converts to it without rounding, so a case tests the
    // double's own value.
    Extended value;
    const char* text;
};

void expect_cases(std::initializer_list<FormCase> cases) {
    // EXPECT_EQ lets the loop go on after a failure, and the label tells which row went wrong.
    for (const FormCase& c : cases) EXPECT_EQ(c.form(c.value), c.text) << c.what;
}

// The exponent field 0x4000 is one above the bias 0x3FFF, so the significand, 1.5707963 when read
// with one bit before the point, is doubled to 3.1415926.
const Extended kPi = extended_from_bits(0x4000, 0xC90FDAA22168C235);
const Real kE = double_from_bits(0x4005BF0A8B145769);

// Scaling 1 by a power of two is exact, so a case built this way starts from no rounding error of
// its own.
Extended power_of_two(int exponent) {
    return std::ldexp(1.0L, exponent);
}

// One round through all four forms. They treat a result that rounds to zero differently: fixed2
// shows 0.00 without a sign, and the grouped form shows no digit at all, only its suffix.
TEST(TextForms, WorkedExamples) {
    expect_cases({
        {"e", general, kE, "2.71828182845905"},
        {"pi", general, kPi, "3.14159265358979"},
        {"290", general, double_from_bits(0x4072200000000000), "290"},
        {"0.0001", general, double_from_bits(0x3F1A36E2EB1C432D), "0.0001"},
        {"1E-5", general, double_from_bits(0x3EE4F8B588E368F1), "1E-5"},
        {"2^-64", general, extended_from_bits(0x3FBF, 0x8000000000000000), "5.42101086242752E-20"},
        {"-2^-55", general, extended_from_bits(0xBFC8, 0x8000000000000000),
         "-2.77555756156289E-17"},
        // 4779 has 13 bits: 0x9558 << 48 holds it at the top of the significand.
        {"-4779*2^-65", general, extended_from_bits(0xBFCA, 0x9558000000000000),
         "-1.29535054557706E-16"},
        {"2793.456", fixed2, double_from_bits(0x40A5D2E978D4FDF4), "2793.46"},
        {"-0.004", fixed2, double_from_bits(0xBF70624DD2F1A9FC), "0.00"},
        {"10000", fixed2, double_from_bits(0x40C3880000000000), "10000.00"},
        {"1536.5", grouped_mb, double_from_bits(0x4098020000000000), "1,537 MB"},
        {"0.4", grouped_mb, double_from_bits(0x3FD999999999999A), " MB"},
        {"1025", grouped_mb, double_from_bits(0x4090040000000000), "1,025 MB"},
        {"2048.999", grouped_mb, double_from_bits(0x40A001FF7CED9168), "2,049 MB"},
        {"18.666651972968115", fixed11, double_from_bits(0x4032AAA9B425B641), "18.66665197"},
        {"-2.5", fixed11, double_from_bits(0xC004000000000000), "-2.50000000"},
        {"pi", fixed11, kPi, " 3.14159265"},
    });
}

// Digits are rounded half up: 100000000000000.5 goes to ...001, where rounding to even would leave
// ...000. The choice of form follows the rounded digits. 999999999999999.5 becomes 10^15, one
// digit too long for the positional form, so it prints as 1E15; a double just below 0.0001 rounds
// up to 0.0001 and stays positional.
TEST(TextForms, GeneralCutsTo15DigitsAndPicksPositionalOrExponentForm) {
    expect_cases({
        {"16th digit 5 carries to a new digit", general, 999999999999999.5L, "1E15"},
        {"16th digit 3 is cut", general, 999999999999999.375L, "999999999999999"},
        {"16th digit 5 rounds up", general, 100000000000000.5L, "100000000000001"},
        {"cut above 10^15", general, 123456789012345678.0L, "1.23456789012346E17"},
        {"largest positional", general, 999999999999999.0L, "999999999999999"},
        {"half", general, -0.5L, "-0.5"},
        {"below 0.0001", general, power_of_two(-14), "6.103515625E-5"},
        {"carry up to 0.0001", general, double_from_bits(0x3F1A36E2EB1C4329), "0.0001"},
        {"positive exponent without plus", general, 1.0e300L, "1E300"},
        {"zero", general, 0.0L, "0"},
        {"negative zero", general, -0.0L, "0"},
    });
}

// Rounding works on decimal digits, not on the binary value. 999.995 has no exact binary form, yet
// its digits read 999.995 and the final 5 carries through the nines to 1000.00. The sign is
// dropped from a zero result in fixed2 and the grouped form, while fixed11 keeps it unless the
// value itself is zero.
TEST(TextForms, FixedFormsRoundHalfAwayFromZeroOnTheDigits) {
    expect_cases({
        {"half a cent up", fixed2, 0.125L, "0.13"},
        {"negative half a cent", fixed2, -0.125L, "-0.13"},
        {"carry through nines", fixed2, 999.995L, "1000.00"},
        {"below one", fixed2, 0.5L, "0.50"},
        {"rounds to zero without sign", fixed2, -0.0049L, "0.00"},
        {"negative zero", fixed2, -0.0L, "0.00"},
        {"half up to whole", grouped_mb, 2.5L, "3 MB"},
        {"negative half", grouped_mb, -2.5L, "-3 MB"},
        {"negative rounding to zero", grouped_mb, -0.4L, " MB"},
        {"grouping of seven digits", grouped_mb, 1234567.0L, "1,234,567 MB"},
        {"three digits, no separator", grouped_mb, 999.0L, "999 MB"},
        {"zero", grouped_mb, 0.0L, " MB"},
        {"8th decimal half up", fixed11, 0.000000005L, " 0.00000001"},
        {"longer than 11 in full", fixed11, 123456.0L, "123456.00000000"},
        {"negative below the last decimal keeps its sign", fixed11, -0.000000001L, "-0.00000000"},
        {"zero", fixed11, 0.0L, " 0.00000000"},
        {"negative zero has no sign", fixed11, -0.0L, " 0.00000000"},
    });
}

// Only eighteen significant digits are worked out, and further places are filled with zeros. 2^64
// has twenty digits, so its last two, 16, print as 00. The grouping and the decimals count those
// filled places like others.
TEST(TextForms, PlacesBeyondTheEighteenDigitsAreZeros) {
    const Extended two_to_64 = power_of_two(64);  // 18446744073709551616
    expect_cases({
        {"10^17", fixed2, 1e17L, "100000000000000000.00"},
        {"2^64", fixed2, two_to_64, "18446744073709551600.00"},
        {"-2^64", fixed2, -two_to_64, "-18446744073709551600.00"},
        {"2^64", grouped_mb, two_to_64, "18,446,744,073,709,551,600 MB"},
        {"2^64", fixed11, two_to_64, "18446744073709551600.00000000"},
        {"2^64", general, two_to_64, "1.84467440737096E19"},
    });
    const std::string largest = fixed2(extended_from_bits(0x7FFE, 0xFFFFFFFFFFFFFFFF));
    // The largest finite value has 4933 digits before the point; the point and two decimals add
    // three characters.
    EXPECT_EQ(largest.size(), 4933u + 3u);
    EXPECT_EQ(largest.substr(0, 19), "1189731495357231760");
    // From the nineteenth character on there is nothing but zeros until the decimal point, which
    // is the third character from the end.
    EXPECT_EQ(largest.find_first_not_of('0', 18), largest.size() - 3);
}

// Both separators are single bytes taken from the settings. The exponent form uses the decimal
// separator too, and the thousands separator shows only in the grouped form.
TEST(TextForms, SettingsGiveTheSeparators) {
    FormatSettings czech;
    czech.decimal_separator = ',';
    czech.thousands_separator = '\xA0';
    EXPECT_EQ(general_real_text(kE, czech), "2,71828182845905");
    EXPECT_EQ(general_real_text(extended_from_bits(0x3FBF, 0x8000000000000000), czech),
              "5,42101086242752E-20");
    EXPECT_EQ(fixed2_text(double_from_bits(0x40A5D2E978D4FDF4), czech), "2793,46");
    EXPECT_EQ(grouped_whole_text(1234567.0L, " MB", czech),
              "1\xA0"
              "234\xA0"
              "567 MB");
    // An empty suffix leaves just the number, and the group after the separator keeps its leading
    // zero.
    EXPECT_EQ(grouped_whole_text(1025.0L, "", czech),
              "1\xA0"
              "025");
}

struct SpecialCase {
    const char* what;
    // The top bit is the sign, the other 15 are the exponent field. The significand has an
    // explicit integer bit at the top, so patterns exist in which that bit contradicts the
    // exponent.
    std::uint16_t sign_and_exponent;
    std::uint64_t significand;
    const char* text;  // of the general and fixed2 forms
};

// Infinities are "INF" and "-INF"; every NaN and every operand the unit refuses is "NAN".
TEST(TextForms, SpecialPatternsGiveDefinedTextsWithoutFaulting) {
    // With exponent field 0x7FFF, only a significand of exactly 0x8000000000000000 is an infinity.
    // The pseudo forms and the unnormal have the integer bit clear under a nonzero exponent field.
    // A NaN's sign is not shown.
    const SpecialCase cases[] = {
        {"infinity", 0x7FFF, 0x8000000000000000, "INF"},
        {"minus infinity", 0xFFFF, 0x8000000000000000, "-INF"},
        {"quiet NaN", 0x7FFF, 0xC000000000000000, "NAN"},
        {"negative quiet NaN", 0xFFFF, 0xC000000000000000, "NAN"},
        {"signalling NaN", 0x7FFF, 0x8000000000000001, "NAN"},
        {"pseudo-infinity", 0x7FFF, 0x0000000000000000, "NAN"},
        {"pseudo-NaN", 0x7FFF, 0x4000000000000000, "NAN"},
        {"unnormal", 0x3FFF, 0x4000000000000000, "NAN"},
    };
    for (const SpecialCase& c : cases) {
        const Extended value = extended_from_bits(c.sign_and_exponent, c.significand);
        const std::string text = c.text;
        EXPECT_EQ(general(value), text) << c.what;
        EXPECT_EQ(fixed2(value), text) << c.what;
        EXPECT_EQ(grouped_mb(value), text + " MB") << c.what;
        // Padding applies to these words as well: "-INF" gets seven blanks in front to make 11
        // characters.
        EXPECT_EQ(fixed11(value), std::string(11 - text.size(), ' ') + text) << c.what;
    }
}

// An exponent field of 0 scales like a field of 1, so the value with only the lowest bit set is
// 2^-16382 * 2^-63 = 2^-16445. The fixed forms show such values as zero, with the sign dropped by
// fixed2.
TEST(TextForms, DenormalsFormatByTheirValue) {
    const Extended smallest_denormal = extended_from_bits(0x0000, 1);
    const Extended largest_denormal = extended_from_bits(0x0000, 0x7FFFFFFFFFFFFFFF);
    const Extended smallest_normal = extended_from_bits(0x0001, 0x8000000000000000);
    const Extended pseudo_denormal = extended_from_bits(0x0000, 0x8000000000000000);
    // 2^-16445 = 3.6451995318824746...E-4951; 2^-16382 = 3.3621031431120935...E-4932.
    EXPECT_EQ(general(smallest_denormal), "3.64519953188247E-4951");
    EXPECT_EQ(general(-smallest_denormal), "-3.64519953188247E-4951");
    // One unit in the last place below the smallest normal value, a difference far beyond the
    // fifteenth digit, so both print the same text.
    EXPECT_EQ(general(largest_denormal), "3.36210314311209E-4932");
    EXPECT_EQ(general(smallest_normal), "3.36210314311209E-4932");
    // The unit reads a pseudo-denormal as the normal value with exponent field 1.
    EXPECT_EQ(general(pseudo_denormal), general(smallest_normal));
    EXPECT_EQ(fixed2(-smallest_denormal), "0.00");
    EXPECT_EQ(grouped_mb(smallest_denormal), " MB");
    EXPECT_EQ(fixed11(smallest_denormal), " 0.00000000");
}

TEST(TextForms, LargestFiniteValues) {
    EXPECT_EQ(general(extended_from_bits(0x7FFE, 0xFFFFFFFFFFFFFFFF)), "1.18973149535723E4932");
    EXPECT_EQ(general(extended_from_bits(0xFFFE, 0xFFFFFFFFFFFFFFFF)), "-1.18973149535723E4932");
}

// Compiler literals are rounded once from the decimal: the table must agree with them.
TEST(PowerOfTen, MatchesTheCompilersCorrectlyRoundedLiterals) {
    const struct {
        int k;
        Extended literal;
    } cases[] = {
        {0, 1e0L},       {1, 1e1L},         {19, 1e19L},       {27, 1e27L},       {28, 1e28L},
        {29, 1e29L},     {100, 1e100L},     {308, 1e308L},     {1000, 1e1000L},   {4931, 1e4931L},
        {4932, 1e4932L}, {-1, 1e-1L},       {-2, 1e-2L},       {-17, 1e-17L},     {-20, 1e-20L},
        {-300, 1e-300L}, {-1000, 1e-1000L}, {-4000, 1e-4000L}, {-4915, 1e-4915L}, {-4931, 1e-4931L},
    };
    for (const auto& c : cases) {
        const PowerOfTen& power = nearest_power_of_ten(c.k);
        // A 64-bit significand fits the extended type exactly, and each power in the list is
        // within the normal range, so ldexp does not round and the comparison is exact to the last
        // bit.
        EXPECT_EQ(std::ldexp(static_cast<Extended>(power.significand), power.exponent), c.literal)
            << c.k;
    }
}

TEST(PowerOfTen, KnowsOnWhichSideTheExactPowerLies) {
    // 10^k is 5^k * 2^k, and only 5^k needs room in the significand. 5^27 is about 7.45E18 and
    // fits 64 bits; 5^28 is about 3.73E19 and does not. Side 0 means exact, -1 that the true power
    // lies below the stored one, 1 that it lies above.
    for (int k = 0; k <= 27; ++k) EXPECT_EQ(nearest_power_of_ten(k).exact_side, 0) << k;
    // 0.1 = 0xCCCC...CCCC.CCC.. * 2^-67 rounds up to ...CCCD; 10^28 = 5^28 * 2^28 is cut down.
    EXPECT_EQ(nearest_power_of_ten(-1).significand, 0xCCCCCCCCCCCCCCCDu);
    EXPECT_EQ(nearest_power_of_ten(-1).exact_side, -1);
    EXPECT_EQ(nearest_power_of_ten(28).exact_side, 1);
}

TEST(PowerOfTen, CoversTheWholeExtendedRange) {
    // The top of the table scales the smallest denormal, the bottom the largest finite value.
    for (int k : {kLowestPowerOfTen, kHighestPowerOfTen}) {
        const PowerOfTen& power = nearest_power_of_ten(k);
        // The top bit of the significand is set even at the ends of the table, so the full 64 bits
        // of precision are there.
        EXPECT_GE(power.significand, std::uint64_t{1} << 63) << k;
    }
    // An exponent past the table is refused with an exception instead of reading beyond it.
    EXPECT_THROW(nearest_power_of_ten(kHighestPowerOfTen + 1), std::out_of_range);
}

TEST(EighteenDigits, RoundingUpTo10To18CarriesIntoTheExponent) {
    // Just below 10: 10^18 - 0.0867 rounds to 10^18 in the product, then 10^17 with exponent 1.
    const DecimalDigits below_ten = eighteen_digits(extended_parts(std::nextafter(10.0L, 0.0L)));
    // The digits have to stay below 10^18, so a carry to 10^18 is written as 10^17 and the
    // exponent goes up by one.
    EXPECT_EQ(below_ten.digits, kLowestEighteenDigits);
    EXPECT_EQ(below_ten.exponent, 1);
    EXPECT_EQ(general(std::nextafter(10.0L, 0.0L)), "10");

    const DecimalDigits pi = eighteen_digits(extended_parts(kPi));
    // The exponent belongs to the first digit: 3.14159265358979324 has exponent 0, and the last
    // digit is rounded from ...3238.
    EXPECT_EQ(pi.digits, 314159265358979324u);
    EXPECT_EQ(pi.exponent, 0);
}

TEST(TextForms, DecimalIntegers) {
    const struct {
        std::int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {-1, "-1"},
        {1234567890123, "1234567890123"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(decimal_integer_text(c.value), c.text);
}

// Settings for the date test, with the names as code page 1250 bytes and a point between hours and
// minutes.
FormatSettings czech_names() {
    FormatSettings settings;
    settings.time_separator = '.';
    settings.long_month_names = {std::string("leden"_cp1250),    std::string("únor"_cp1250),
                                 std::string("březen"_cp1250),   std::string("duben"_cp1250),
                                 std::string("květen"_cp1250),   std::string("červen"_cp1250),
                                 std::string("červenec"_cp1250), std::string("srpen"_cp1250),
                                 std::string("září"_cp1250),     std::string("říjen"_cp1250),
                                 std::string("listopad"_cp1250), std::string("prosinec"_cp1250)};
    // The week starts with Sunday at index 0, matching the weekday number in DateTime, where 5
    // gives Friday. Moving an entry would shift the names.
    settings.long_day_names = {std::string("neděle"_cp1250),  std::string("pondělí"_cp1250),
                               std::string("úterý"_cp1250),   std::string("středa"_cp1250),
                               std::string("čtvrtek"_cp1250), std::string("pátek"_cp1250),
                               std::string("sobota"_cp1250)};
    return settings;
}

// The fourth value is the weekday, and it is taken as given, not worked out from the date: 31
// December 1999 with a 0 prints Sunday. Month 13 and weekday 7 have no name, so their numbers
// appear instead. The year is filled to four digits, hours and minutes to two, the day not at all.
TEST(TextForms, LongDateTime) {
    const FormatSettings english;
    const FormatSettings czech = czech_names();
    const struct {
        DateTime time;
        const FormatSettings* settings;
        std::string_view text;
    } cases[] = {
        {{2002, 7, 19, 5, 9, 5}, &english, "19. July 2002, Friday, 09:05  hodin"},
        {{2024, 3, 5, 2, 14, 7}, &czech, "5. březen 2024, úterý, 14.07  hodin"_cp1250},
        {{2000, 1, 1, 6, 0, 0}, &czech, "1. leden 2000, sobota, 00.00  hodin"_cp1250},
        {{1999, 12, 31, 0, 23, 59}, &english, "31. December 1999, Sunday, 23:59  hodin"},
        {{987, 6, 1, 1, 12, 30}, &english, "1. June 0987, Monday, 12:30  hodin"},
        {{2002, 13, 19, 7, 9, 5}, &english, "19. 13 2002, 7, 09:05  hodin"},
    };
    for (const auto& c : cases) EXPECT_EQ(long_date_time_text(c.time, *c.settings), c.text);
}

}  // namespace
}  // namespace varnok
