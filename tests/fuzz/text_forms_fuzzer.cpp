// The number text forms on any 80-bit pattern, under separators of the settings the input
// chooses: each form's text read back exactly lies within the form's stated rounding of the
// pattern's exact value. All four round from the 18-digit intermediate (text/decimal_digits.h),
// which lies within 0.61 units of its last digit of the value: half a unit from the rounding to
// an integer, and at most 10^18 * 2 * 2^-64 from the two roundings to 64 bits before it. The
// whole number and date forms, from the rest of the input, must be exact.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/fuzz/exact_decimal.h"
#include "tests/fuzz/fuzz_support.h"
#include "text/format_settings.h"
#include "text/number_types.h"
#include "text/text_forms.h"

namespace {

using varnok::fuzz::ExactPattern;
using varnok::fuzz::PatternKind;
using varnok::fuzz::require;

// Separators a system may state, none of them a digit, a sign or the letter of the exponent;
// the CP1250 no-break space among them.
constexpr std::string_view kSeparators = ".,' \xA0_/;:";

// Kept as a fraction because 0.61 has no exact binary form. The sum behind it is 0.5 + 2 * 10^18 /
// 2^64, about 0.6084, rounded up.
const mpq_class kIntermediateError(61, 100);

struct FormCase {
    const char* name;
    std::string text;
};

// The sign of a NaN is ignored, that of an infinity is shown. The suffix follows the special text
// as it would a number, so the grouped form may give "-INF MB".
void check_special(const ExactPattern& pattern, const std::string& text, std::string_view suffix,
                   const char* form) {
    std::string expected = pattern.kind == PatternKind::kNotANumber ? "NAN"
                           : pattern.negative                       ? "-INF"
                                                                    : "INF";
    expected += suffix;
    require(text == expected, form, "an infinity or NaN has its own text: " + text);
}

// The text with the settings' decimal separator as "." for the exact reader.
std::string with_point(std::string text, char decimal_separator) {
    // Only the first match is replaced, which is enough for forms that write the separator once; a
    // text without one passes unchanged.
    const std::size_t separator = text.find(decimal_separator);
    if (separator != std::string::npos) text[separator] = '.';
    return text;
}

// The value is taken out of the optional only after require has seen that there is one.
mpq_class read_back(const std::string& text, const char* form) {
    const std::optional<mpq_class> value = varnok::fuzz::decimal_text_value(text);
    require(value.has_value(), form, "the text is a decimal number: " + text);
    return *value;
}

// |text - value| <= rounding + the intermediate's error, exactly.
void check_within(const mpq_class& text, const ExactPattern& pattern, const mpq_class& rounding,
                  int d, const char* form, const std::string& shown) {
    // The magnitude carries no sign, so it is put back here. The explicit mpq_class turns GMP's
    // expression object for the negation into a number, giving both arms of the choice one type.
    const mpq_class value = pattern.negative ? mpq_class(-pattern.magnitude) : pattern.magnitude;
    const mpq_class error = abs(text - value);
    // d is the power of ten of the value's first digit, so the last of 18 digits is worth
    // 10^(d-17). For 123.45, d is 2 and the intermediate may be off by 0.61 * 10^-15.
    const mpq_class bound = rounding + kIntermediateError * varnok::fuzz::power_of_ten(d - 17);
    require(error <= bound, form, "the text lies beyond its rounding of the value: " + shown);
}

void check_general(const ExactPattern& pattern, int d, const varnok::FormatSettings& settings,
                   const std::string& text) {
    constexpr const char* kForm = "general form";
    // Negative zero must read "0" as well, without a sign.
    if (pattern.kind == PatternKind::kZero) return require(text == "0", kForm, text);
    const mpq_class read = read_back(with_point(text, settings.decimal_separator), kForm);
    // Half a unit of the 15th significant digit: with d = 2 that digit is worth 10^-12, so the
    // rounding may take 5 * 10^-13.
    check_within(read, pattern, varnok::fuzz::power_of_ten(d - 14) / 2, d, kForm, text);
    const bool exponent_form = text.find('E') != std::string::npos;
    const mpq_class magnitude = abs(read);
    // The range is judged by the number read back, not by the pattern: 999999999999999.9 rounds at
    // 15 digits to 10^15 and so must be in exponent form.
    require(exponent_form != (magnitude >= varnok::fuzz::power_of_ten(-4) &&
                              magnitude < varnok::fuzz::power_of_ten(15)),
            kForm, "positional from 0.0001 up to below 10^15 only: " + text);
    // Without an 'E', find gives npos and the mantissa is the whole text.
    const std::string mantissa = text.substr(0, text.find('E'));
    // Skips the sign, leading zeros and the separator, none of which is significant. In "-0.0125"
    // counting starts at the 1 and finds three digits.
    const std::size_t first =
        mantissa.find_first_not_of(std::string("-0") + settings.decimal_separator);
    std::size_t significant = 0;
    for (std::size_t i = first; i < mantissa.size(); ++i)
        significant += mantissa[i] >= '0' && mantissa[i] <= '9';
    require(significant <= 15, kForm, "15 significant digits at most: " + text);
    // Zeros at the end of a whole number such as "100" hold its place value, so only a mantissa
    // with a separator is refused for ending in one.
    const bool fraction = mantissa.find(settings.decimal_separator) != std::string::npos;
    require(!fraction || mantissa.back() != '0', kForm, "trailing zeros dropped: " + text);
    require(text.starts_with('-') == pattern.negative, kForm, "the sign as the value's: " + text);
}

void check_fixed2(const ExactPattern& pattern, int d, const varnok::FormatSettings& settings,
                  const std::string& text) {
    constexpr const char* kForm = "fixed form with two decimals";
    // For a text shorter than three characters this wraps to a huge index; the size test must stay
    // first in the condition below so that the index is not used.
    const std::size_t separator = text.size() - 3;
    require(text.size() >= 4 && text[separator] == settings.decimal_separator, kForm,
            "exactly two decimals: " + text);
    const mpq_class read = read_back(with_point(text, settings.decimal_separator), kForm);
    // The sign depends on the rounded number, hence the reading before it: -0.004 gives "0.00",
    // not "-0.00".
    require(text.starts_with('-') == (pattern.negative && read != 0), kForm,
            "\"-\" only when the rounded value is not zero: " + text);
    // 1/200 is half of the last decimal, 0.01.
    if (pattern.kind == PatternKind::kFinite)
        check_within(read, pattern, mpq_class(1, 200), d, kForm, text);
    else
        require(read == 0, kForm, text);
}

void check_grouped(const ExactPattern& pattern, int d, const varnok::FormatSettings& settings,
                   const std::string& text, std::string_view suffix) {
    constexpr const char* kForm = "grouped whole form";
    require(text.ends_with(suffix), kForm, "the suffix at the end: " + text);
    // The suffix comes off before the grouping is checked, since it may begin with the same blank
    // that separates the thousands. The ends_with check above also keeps this subtraction from
    // wrapping.
    std::string number = text.substr(0, text.size() - suffix.size());
    // Stays 0 when only the suffix is shown. A finite value is still compared with it below, so
    // 0.3 may show no number but 0.7 may not.
    mpq_class read = 0;
    if (!number.empty()) {
        const bool negative = number.starts_with('-');
        const std::string digits = number.substr(negative ? 1 : 0);
        // From the right: three digits, a separator, three digits, ...; one to three first.
        std::string plain;
        // In "1,234,567" the separators stand 8 and 4 places from the right, counting the last
        // digit as 1, so each multiple of 4 must be a separator and the rest goes into plain.
        for (std::size_t i = 0; i < digits.size(); ++i) {
            const std::size_t from_right = digits.size() - i;
            if (from_right % 4 == 0) {
                require(digits[i] == settings.thousands_separator, kForm,
                        "thousands grouped by the separator: " + text);
            } else {
                plain += digits[i];
            }
        }
        // A length divisible by 4 would put a separator first. An empty plain catches a lone "-".
        require(!plain.empty() && plain[0] != '0' && digits.size() % 4 != 0, kForm,
                "no leading zero or separator: " + text);
        read = read_back((negative ? "-" : "") + plain, kForm);
        // A shown number is never zero here, so the sign must match the pattern without the
        // exception check_fixed2 makes.
        require(negative == pattern.negative, kForm, "the sign as the value's: " + text);
    }
    if (pattern.kind == PatternKind::kFinite)
        check_within(read, pattern, mpq_class(1, 2), d, kForm, text);
    else
        require(number.empty(), kForm, "zero shows just the suffix: " + text);
}

// Takes no settings: this form has "." as its decimal separator whatever the system states.
void check_fixed11(const ExactPattern& pattern, int d, const std::string& text) {
    constexpr const char* kForm = "fixed form of width 11";
    require(text.size() >= 11, kForm, "11 characters at least: " + text);
    const std::size_t start = text.find_first_not_of(' ');
    // Either there is no padding, or the padding brings the text to exactly 11. "1.50000000" has
    // 10 characters and gets one blank; a longer number is neither cut nor padded.
    require(start != std::string::npos && (start == 0 || text.size() == 11), kForm,
            "padded to 11 on the left, and only to 11: " + text);
    const std::string number = text.substr(start);
    // Eight decimals put the point ninth from the end, and at least one character must stand
    // before it, hence 10.
    require(number.size() >= 10 && number[number.size() - 9] == '.', kForm,
            "eight decimals after a \".\": " + text);
    const mpq_class read = read_back(number, kForm);
    // Unlike the form with two decimals, the sign stays when a negative value rounds to zero, as
    // in "-0.00000000"; negative zero itself has none.
    require(number.starts_with('-') == (pattern.negative && pattern.kind == PatternKind::kFinite),
            kForm, "\"-\" for every value below zero: " + text);
    // Half of the eighth decimal, 10^-8 / 2.
    if (pattern.kind == PatternKind::kFinite)
        check_within(read, pattern, mpq_class(1, 200'000'000), d, kForm, text);
    else
        require(read == 0, kForm, text);
}

void check_real_forms(const ExactPattern& pattern, varnok::Extended value,
                      const varnok::FormatSettings& settings, std::string_view suffix) {
    const std::string general = varnok::general_real_text(value, settings);
    const std::string fixed2 = varnok::fixed2_text(value, settings);
    const std::string grouped = varnok::grouped_whole_text(value, suffix, settings);
    const std::string fixed11 = varnok::fixed11_text(value);
    // Infinities and NaNs leave here, before anything needs a decimal exponent or an exact value
    // to compare with.
    if (pattern.kind == PatternKind::kInfinity || pattern.kind == PatternKind::kNotANumber) {
        check_special(pattern, general, "", "general form");
        check_special(pattern, fixed2, "", "fixed form with two decimals");
        check_special(pattern, grouped, suffix, "grouped whole form");
        // The blanks must be stripped before check_special, which compares the whole text; "-INF"
        // comes with seven of them.
        const std::size_t start = fixed11.find_first_not_of(' ');
        require(fixed11.size() == 11 && start != std::string::npos, "fixed form of width 11",
                "an infinity or NaN padded to 11: " + fixed11);
        check_special(pattern, fixed11.substr(start), "", "fixed form of width 11");
        return;
    }
    // Zero has no first digit to take an exponent from. Its 0 here is only a filler, as the checks
    // below use d just for values that are not zero.
    const int d = pattern.kind == PatternKind::kFinite
                      ? varnok::fuzz::decimal_exponent(pattern.magnitude)
                      : 0;
    check_general(pattern, d, settings, general);
    check_fixed2(pattern, d, settings, fixed2);
    check_grouped(pattern, d, settings, grouped, suffix);
    check_fixed11(pattern, d, fixed11);
}

// Pads but never cuts: 7 in width 2 gives "07" and 12345 in width 4 stays whole. A negative number
// is left unpadded, so -5 in width 4 is "-5".
std::string zero_padded(int value, int width) {
    std::string text = std::to_string(value);
    if (value >= 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

void check_whole_and_date(FuzzedDataProvider& input, const varnok::FormatSettings& settings) {
    const auto whole = input.ConsumeIntegral<std::int64_t>();
    require(varnok::decimal_integer_text(whole) == std::to_string(whole), "whole number form",
            std::to_string(whole));
    // The fields may be any int, not just those of a real date. Once the input runs out, the
    // provider returns the lowest value of the type, so short inputs test negative fields.
    varnok::DateTime time;
    time.year = input.ConsumeIntegral<int>();
    time.month = input.ConsumeIntegral<int>();
    time.day = input.ConsumeIntegral<int>();
    time.day_of_week = input.ConsumeIntegral<int>();
    time.hour = input.ConsumeIntegral<int>();
    time.minute = input.ConsumeIntegral<int>();
    // Months count from 1 and days of the week from 0. These tests also guard the array indexes
    // below; a number outside the range is expected as plain digits in place of the name.
    const bool month_known = time.month >= 1 && time.month <= 12;
    const bool day_known = time.day_of_week >= 0 && time.day_of_week <= 6;
    // The day stays unpadded, the year has at least four digits, hours and minutes two, and two
    // blanks stand before "hodin".
    const std::string expected =
        std::to_string(time.day) + ". " +
        (month_known ? settings.long_month_names[time.month - 1] : std::to_string(time.month)) +
        " " + zero_padded(time.year, 4) + ", " +
        (day_known ? settings.long_day_names[time.day_of_week] : std::to_string(time.day_of_week)) +
        ", " + zero_padded(time.hour, 2) + settings.time_separator + zero_padded(time.minute, 2) +
        "  hodin";
    const std::string text = varnok::long_date_time_text(time, settings);
    require(text == expected, "long date and time form", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // The order of these reads decides what each input means; changing it gives saved inputs
    // another meaning. The whole number and the date come last and take what is left.
    const auto sign_and_exponent = input.ConsumeIntegral<std::uint16_t>();
    const auto significand = input.ConsumeIntegral<std::uint64_t>();
    varnok::FormatSettings settings;
    // The range includes both ends, hence the - 1. The three separators are drawn independently,
    // so the decimal and thousands separators may be the same character; no form checked here is
    // expected to contain both.
    settings.decimal_separator =
        kSeparators[input.ConsumeIntegralInRange<std::size_t>(0, kSeparators.size() - 1)];
    settings.thousands_separator =
        kSeparators[input.ConsumeIntegralInRange<std::size_t>(0, kSeparators.size() - 1)];
    settings.time_separator =
        kSeparators[input.ConsumeIntegralInRange<std::size_t>(0, kSeparators.size() - 1)];
    // With the empty suffix, a grouped zero is an empty text.
    const std::string suffix = input.ConsumeBool() ? " MB" : "";

    // The same bits go two ways, into the value the forms write and into the exact pattern their
    // texts are measured against.
    const varnok::Extended value = varnok::extended_from_bits(sign_and_exponent, significand);
    check_real_forms(varnok::fuzz::exact_pattern(sign_and_exponent, significand), value, settings,
                     suffix);
    check_whole_and_date(input, settings);
    return 0;
}
