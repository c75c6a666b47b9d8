// A local date and time as the long date-time text needs it.
#pragma once

namespace varnok {

struct DateTime {
    int year = 0;
    int month = 1;        // 1..12
    int day = 1;          // 1..31
    int day_of_week = 0;  // 0 = Sunday .. 6 = Saturday
    int hour = 0;
    int minute = 0;
};

}  // namespace varnok
