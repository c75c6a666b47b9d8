#include <windows.h>

#include "cli/priority.h"

namespace varnok::cli {

namespace {

std::string class_text(DWORD priority_class) {
    switch (priority_class) {
        case IDLE_PRIORITY_CLASS:
            return "nečinná třída (IDLE_PRIORITY_CLASS)";
        case BELOW_NORMAL_PRIORITY_CLASS:
            return "podnormální třída (BELOW_NORMAL_PRIORITY_CLASS)";
        case NORMAL_PRIORITY_CLASS:
            return "normální třída (NORMAL_PRIORITY_CLASS)";
        case ABOVE_NORMAL_PRIORITY_CLASS:
            return "nadnormální třída (ABOVE_NORMAL_PRIORITY_CLASS)";
        case HIGH_PRIORITY_CLASS:
            return "vysoká třída (HIGH_PRIORITY_CLASS)";
        case REALTIME_PRIORITY_CLASS:
            return "třída reálného času (REALTIME_PRIORITY_CLASS)";
        default:
            return "třída " + std::to_string(priority_class);
    }
}

}  // namespace

MeasuringPriority::MeasuringPriority() {
    const HANDLE process = GetCurrentProcess();
    const DWORD saved = GetPriorityClass(process);
    saved_ = static_cast<int>(saved);
    // The high class needs no special rights; the real-time class would, and could starve the
    // system's own threads for the length of a long series.
    if (saved != HIGH_PRIORITY_CLASS && saved != REALTIME_PRIORITY_CLASS &&
        SetPriorityClass(process, HIGH_PRIORITY_CLASS)) {
        raised_ = true;
    }
    const DWORD now = GetPriorityClass(process);
    description_ = raised_ ? class_text(now) + " (předtím " + class_text(saved) + ")"
                           : "beze změny, " + class_text(now);
}

MeasuringPriority::~MeasuringPriority() {
    if (raised_) SetPriorityClass(GetCurrentProcess(), static_cast<DWORD>(saved_));
}

}  // namespace varnok::cli
