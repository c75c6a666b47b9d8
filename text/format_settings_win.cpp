#include "text/format_settings.h"

#include <windows.h>

#include "system/windows_family.h"
#include "text/cp1250.h"

namespace varnok {

namespace {

std::string wide_locale_text(LCTYPE item) {
    wchar_t buffer[128] = {};
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, item, buffer, 128);
    if (length <= 1) return {};
    return utf16_to_cp1250(
        std::u16string_view(reinterpret_cast<const char16_t*>(buffer), length - 1));
}

// Windows 95, 98 and ME answer only the ANSI call, in the system's code page.
std::string ansi_locale_text(LCTYPE item) {
    char buffer[128] = {};
    const int length = GetLocaleInfoA(LOCALE_USER_DEFAULT, item, buffer, 128);
    if (length <= 1) return {};
    wchar_t wide[128] = {};
    const int wide_length = MultiByteToWideChar(CP_ACP, 0, buffer, length - 1, wide, 128);
    return utf16_to_cp1250(
        std::u16string_view(reinterpret_cast<const char16_t*>(wide), wide_length));
}

std::string locale_text(LCTYPE item) {
    static const auto read = windows_9x_family() ? ansi_locale_text : wide_locale_text;
    return read(item);
}

}  // namespace

FormatSettings read_user_format_settings() {
    RawFormatSettings raw;
    raw.decimal_separator = locale_text(LOCALE_SDECIMAL);
    raw.thousands_separator = locale_text(LOCALE_STHOUSAND);
    raw.time_separator = locale_text(LOCALE_STIME);
    for (int month = 0; month < 12; ++month) {
        raw.long_month_names[month] = locale_text(LOCALE_SMONTHNAME1 + month);
    }
    // The system counts the days from Monday (LOCALE_SDAYNAME1); ours start on Sunday.
    for (int day = 0; day < 7; ++day) {
        raw.long_day_names[(day + 1) % 7] = locale_text(LOCALE_SDAYNAME1 + day);
    }
    return settings_from_raw(raw);
}

}  // namespace varnok
