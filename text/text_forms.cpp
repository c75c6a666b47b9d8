#include "text/text_forms.h"

#include <cstddef>

#include "text/decimal_digits.h"
#include "text/extended_parts.h"

namespace varnok {

namespace {

constexpr int kIntermediateDigits = 18;
constexpr int kGeneralDigits = 15;
// The general form is positional for rounded magnitudes in [10^-4, 10^15).
constexpr int kLowestPositionalExponent = -4;
constexpr int kHighestPositionalExponent = 14;

std::string special_text(const ExtendedParts& parts) {
    if (parts.kind == ExtendedKind::kInfinity) return parts.negative ? "-INF" : "INF";
    return "NAN";
}

bool is_special(const ExtendedParts& parts) {
    return parts.kind == ExtendedKind::kInfinity || parts.kind == ExtendedKind::kNotANumber;
}

std::string unsigned_text(std::uint64_t value) {
    char buffer[20];
    std::size_t start = sizeof buffer;
    do {
        buffer[--start] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return std::string(buffer + start, sizeof buffer - start);
}

std::string zero_padded(int value, std::size_t width) {
    std::string text = decimal_integer_text(value);
    if (value >= 0 && text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

// Adds one to a string of decimal digits; the empty string counts as zero.
void increment(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The digits of |value| * 10^decimals rounded half up on the 18-digit string (so half away from
// zero), without leading zeros: empty when that is zero. Places past the 18th digit are zeros.
std::string rounded_whole_digits(const ExtendedParts& parts, int decimals) {
    if (parts.kind != ExtendedKind::kFinite) return {};
    const DecimalDigits intermediate = eighteen_digits(parts);
    const std::string digits = unsigned_text(intermediate.digits);
    // Digits whose place is 10^-decimals or higher.
    const int kept = intermediate.exponent + 1 + decimals;
    if (kept < 0) return {};
    if (kept >= kIntermediateDigits) return digits + std::string(kept - kIntermediateDigits, '0');
    std::string whole = digits.substr(0, kept);
    if (digits[kept] >= '5') increment(whole);
    return whole;
}

// Whole digits of a value scaled by 10^decimals as "integer<separator>decimals", "0" before the
// separator below one.
std::string fixed_point(std::string whole, int decimals, char separator) {
    const std::size_t fraction = static_cast<std::size_t>(decimals);
    if (whole.size() <= fraction) whole.insert(0, fraction + 1 - whole.size(), '0');
    whole.insert(whole.size() - fraction, 1, separator);
    return whole;
}

std::string grouped(const std::string& digits, char separator) {
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (digits.size() - i) % 3 == 0) text.push_back(separator);
        text.push_back(digits[i]);
    }
    return text;
}

// Significant digits, trailing zeros dropped, and the power of ten of the first one.
struct SignificantDigits {
    std::string digits;
    int exponent = 0;
};

// The 18 digits cut to 15, up when the 16th digit is 5 or more.
SignificantDigits fifteen_digits(const DecimalDigits& intermediate) {
    std::uint64_t cut = intermediate.digits / 1000;
    if (intermediate.digits % 1000 >= 500) ++cut;
    SignificantDigits result{unsigned_text(cut), intermediate.exponent};
    if (result.digits.size() > kGeneralDigits) {  // 999...9 carried into a new leading digit
        result.digits.pop_back();
        ++result.exponent;
    }
    result.digits.erase(result.digits.find_last_not_of('0') + 1);
    return result;
}

// "1.5E-5", "1E15": the first digit, the others after the separator, then the exponent.
std::string exponent_form(const SignificantDigits& cut, char separator) {
    std::string text(1, cut.digits[0]);
    if (cut.digits.size() > 1) {
        text += separator;
        text.append(cut.digits, 1);
    }
    return text + 'E' + decimal_integer_text(cut.exponent);
}

// "0.0001", "290", "3.14159265358979".
std::string positional_form(const SignificantDigits& cut, char separator) {
    if (cut.exponent < 0) {
        std::string text = "0";
        text += separator;
        return text + std::string(static_cast<std::size_t>(-cut.exponent - 1), '0') + cut.digits;
    }
    const std::size_t integer_digits = static_cast<std::size_t>(cut.exponent) + 1;
    if (cut.digits.size() <= integer_digits) {
        return cut.digits + std::string(integer_digits - cut.digits.size(), '0');
    }
    std::string text = cut.digits.substr(0, integer_digits);
    text += separator;
    return text + cut.digits.substr(integer_digits);
}

}  // namespace

std::string general_real_text(Extended value, const FormatSettings& settings) {
    const ExtendedParts parts = extended_parts(value);
    if (is_special(parts)) return special_text(parts);
    if (parts.kind == ExtendedKind::kZero) return "0";
    const SignificantDigits cut = fifteen_digits(eighteen_digits(parts));
    const bool positional =
        cut.exponent >= kLowestPositionalExponent && cut.exponent <= kHighestPositionalExponent;
    return (parts.negative ? "-" : "") + (positional
                                              ? positional_form(cut, settings.decimal_separator)
                                              : exponent_form(cut, settings.decimal_separator));
}

std::string fixed2_text(Extended value, const FormatSettings& settings) {
    const ExtendedParts parts = extended_parts(value);
    if (is_special(parts)) return special_text(parts);
    const std::string whole = rounded_whole_digits(parts, 2);
    const std::string sign = parts.negative && !whole.empty() ? "-" : "";
    return sign + fixed_point(whole, 2, settings.decimal_separator);
}

std::string grouped_whole_text(Extended value, std::string_view suffix,
                               const FormatSettings& settings) {
    const ExtendedParts parts = extended_parts(value);
    std::string text;
    if (is_special(parts)) {
        text = special_text(parts);
    } else {
        const std::string whole = rounded_whole_digits(parts, 0);
        if (parts.negative && !whole.empty()) text = "-";
        text += grouped(whole, settings.thousands_separator);
    }
    text += suffix;
    return text;
}

std::string fixed11_text(Extended value) {
    constexpr std::size_t kWidth = 11;
    const ExtendedParts parts = extended_parts(value);
    std::string text;
    if (is_special(parts)) {
        text = special_text(parts);
    } else {
        if (parts.negative && parts.kind == ExtendedKind::kFinite) text = "-";
        text += fixed_point(rounded_whole_digits(parts, 8), 8, '.');
    }
    if (text.size() < kWidth) text.insert(0, kWidth - text.size(), ' ');
    return text;
}

std::string decimal_integer_text(std::int64_t value) {
    // The magnitude in unsigned arithmetic: -INT64_MIN has no signed form.
    const std::uint64_t magnitude = value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                              : static_cast<std::uint64_t>(value);
    return (value < 0 ? "-" : "") + unsigned_text(magnitude);
}

std::string long_date_time_text(const DateTime& time, const FormatSettings& settings) {
    const bool month_known = time.month >= 1 && time.month <= 12;
    const bool day_known = time.day_of_week >= 0 && time.day_of_week <= 6;
    std::string text = decimal_integer_text(time.day);
    text += ". ";
    text +=
        month_known ? settings.long_month_names[time.month - 1] : decimal_integer_text(time.month);
    text += ' ';
    text += zero_padded(time.year, 4);
    text += ", ";
    text += day_known ? settings.long_day_names[time.day_of_week]
                      : decimal_integer_text(time.day_of_week);
    text += ", ";
    text += zero_padded(time.hour, 2);
    text += settings.time_separator;
    text += zero_padded(time.minute, 2);
    // The picture ends "hh:mm " and then the quoted " hodin": two blanks.
    text += "  hodin";
    return text;
}

}  // namespace varnok
