#include <windows.h>

#include "cli/measuring/priority.h"

namespace varnok::cli {

namespace {

// The priority class in a word or two: the output line says "priorita: vysoká (předtím
// normální)", which must fit a terminal's line.
std::string class_text(DWORD priority_class) {
    switch (priority_class) {
        case IDLE_PRIORITY_CLASS:
            return "nečinná";
        case BELOW_NORMAL_PRIORITY_CLASS:
            return "podnormální";
        case NORMAL_PRIORITY_CLASS:
            return "normální";
        case ABOVE_NORMAL_PRIORITY_CLASS:
            return "nadnormální";
        case HIGH_PRIORITY_CLASS:
            return "vysoká";
        case REALTIME_PRIORITY_CLASS:
            return "reálného času";
        default:
            return "třída " + std::to_string(priority_class);
    }
}

// The class as the system's documentation names it.
std::string class_name(DWORD priority_class) {
    switch (priority_class) {
        case IDLE_PRIORITY_CLASS:
            return "idle";
        case BELOW_NORMAL_PRIORITY_CLASS:
            return "below_normal";
        case NORMAL_PRIORITY_CLASS:
            return "normal";
        case ABOVE_NORMAL_PRIORITY_CLASS:
            return "above_normal";
        case HIGH_PRIORITY_CLASS:
            return "high";
        case REALTIME_PRIORITY_CLASS:
            return "realtime";
        default:
            return "class " + std::to_string(priority_class);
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
    setting_ = {raised_ ? "raised" : "refused", class_name(saved), class_name(now)};
}

MeasuringPriority::~MeasuringPriority() {
    if (raised_) SetPriorityClass(GetCurrentProcess(), static_cast<DWORD>(saved_));
}

}  // namespace varnok::cli
