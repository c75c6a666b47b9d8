#include "text/format_settings_win.h"

#include <windows.h>

#include "text/cp1250.h"

namespace varnok {

namespace {

std::string locale_text(LCTYPE item) {
    wchar_t buffer[128] = {};
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, item, buffer, 128);
    if (length <= 1) return {};
    return utf16_to_cp1250(
        std::u16string_view(reinterpret_cast<const char16_t*>(buffer), length - 1));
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
