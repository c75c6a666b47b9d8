// Time: a pause, the time since the system started and the local time.
#include "tests/e2e/driver/commands.h"

#include <windows.h>

#include "tests/e2e/driver/args.h"
#include "tests/e2e/driver/line.h"
#include "tests/e2e/driver/session.h"

namespace varnok::driver {

void sleep(Session&, Args& args) {
    Sleep(static_cast<DWORD>(args.number("milliseconds")));
}

void uptime(Session&, Args&) {
    Line("uptime").field("ms", static_cast<long long>(GetTickCount64()));
}

void clock(Session&, Args&) {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    Line("clock")
        .field("year", t.wYear)
        .field("month", t.wMonth)
        .field("day", t.wDay)
        .field("weekday", t.wDayOfWeek)
        .field("hour", t.wHour)
        .field("minute", t.wMinute)
        .field("second", t.wSecond);
}

}  // namespace varnok::driver
