// The regional settings that the text forms use: separators and long month and day names, all
// as CP1250 text. They are read at start-up and again when the system announces a change.
#pragma once

#include <array>
#include <string>

namespace varnok {

struct FormatSettings {
    char decimal_separator = '.';
    char thousands_separator = ',';
    char time_separator = ':';
    std::array<std::string, 12> long_month_names = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    // Sunday first, as the system numbers the days of the week.
    std::array<std::string, 7> long_day_names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
};

// The settings as the system states them, before the fallbacks apply.
struct RawFormatSettings {
    std::string decimal_separator;
    std::string thousands_separator;
    std::string time_separator;
    std::array<std::string, 12> long_month_names;
    std::array<std::string, 7> long_day_names;
};

// A separator that is not exactly one character cannot be taken and the default applies; an
// empty month or day name becomes the English one.
FormatSettings settings_from_raw(const RawFormatSettings& raw);

// The user's settings as the system states them (format_settings_win.cpp,
// format_settings_linux.cpp: one linked into each build). Under Windows: read through the wide
// locale calls and converted to CP1250. Under Linux: the C library's locale of the environment
// (LC_NUMERIC for the separators, LC_TIME for the month and day names; the time separator is
// always ":"), read in the character set each category is written in and converted to CP1250;
// the thousands separator always differs from the decimal one (thousands_separator_for,
// format_settings_linux.h).
FormatSettings read_user_format_settings();

// The settings in force for the text forms of this process.
const FormatSettings& current_format_settings();
void set_current_format_settings(const FormatSettings& settings);

}  // namespace varnok
