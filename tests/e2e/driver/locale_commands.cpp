// The user's regional settings: read, changed inside the program's process, and announced.
#include "tests/e2e/driver/commands.h"

#include <windows.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "tests/e2e/driver/args.h"
#include "tests/e2e/driver/line.h"
#include "tests/e2e/driver/memo.h"
#include "tests/e2e/driver/remote_locale.h"
#include "tests/e2e/driver/session.h"
#include "tests/e2e/driver/windows.h"

namespace varnok::driver {
namespace {

// Reads the setting as the driver's own process sees it. GetLocaleInfoW returns 0 on failure,
// which includes a value too long for the buffer; otherwise the value ends in a null, so data()
// can be passed on as a string.
std::string locale_text(LCTYPE type) {
    std::array<wchar_t, 128> value{};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, value.data(), static_cast<int>(value.size())) ==
        0) {
        throw DriverError("GetLocaleInfoW failed");
    }
    return to_cp1250(value.data());
}

}  // namespace

void locale(Session&, Args&) {
    Line("decimal-separator").cp1250_text(locale_text(LOCALE_SDECIMAL));
    Line("time-separator").cp1250_text(locale_text(LOCALE_STIME));
    Line("thousands-separator").cp1250_text(locale_text(LOCALE_STHOUSAND));
    for (int month = 1; month <= 12; ++month) {
        // The month constants follow one another, so month 3 asks for LOCALE_SMONTHNAME3.
        Line("month")
            .field("number", month)
            .cp1250_text(locale_text(LOCALE_SMONTHNAME1 + month - 1));
    }
    // Numbered as SYSTEMTIME numbers them, Sunday 0; the locale's list starts on Monday.
    for (int day = 0; day < 7; ++day) {
        // Day 1 asks for LOCALE_SDAYNAME1, Monday, and day 6 for LOCALE_SDAYNAME6, Saturday; only
        // Sunday, day 0, has to be taken from the end of the list.
        Line("day")
            .field("weekday", day)
            .cp1250_text(locale_text(day == 0 ? LOCALE_SDAYNAME7 : LOCALE_SDAYNAME1 + day - 1));
    }
}

// Both arguments are read before the name is looked up. The name must match exactly, case
// included, and one that is not in the table is an error.
void set_locale(Session& s, Args& args) {
    constexpr std::pair<std::string_view, LCTYPE> kItems[] = {
        {"sDecimal", LOCALE_SDECIMAL}, {"sThousand", LOCALE_STHOUSAND}, {"sTime", LOCALE_STIME}};
    const std::string item = args.word("setting");
    const std::wstring value = args.wide("value");
    for (const auto& [name, type] : kItems) {
        if (name != item) continue;
        DWORD pid = 0;
        // The main window gives the id of the process in which the setting is changed.
        GetWindowThreadProcessId(s.require_main(), &pid);
        Line("set-locale").field("item", item).field("ok", set_locale_info_in(pid, type, value));
        return;
    }
    throw DriverError("unknown setting " + item);
}

// Windows tells programs of changed regional settings by this broadcast with the string "intl".
// The time limit holds for each window in turn, so the whole call can take longer, and
// SMTO_ABORTIFHUNG passes over hung windows. The answers are not looked at: the line says only
// that the call has returned.
void announce_settings(Session&, Args&) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                        SMTO_ABORTIFHUNG, kReplyTimeoutMs, &answer);
    Line("announce-settings");
}

}  // namespace varnok::driver
