#include <windows.h>

#include "cli/language/messages.h"
#include "cli/measuring/priority.h"

namespace varnok::cli {

namespace {

// Each priority class in a word or two of Czech, for the output line ("priorita: vysoká
// (předtím normální)", which must fit a terminal's line), and as the system's documentation
// names it, for programs.
struct ClassNames {
    DWORD priority_class;
    const char* words;  // for tr
    const char* documented;
};
constexpr ClassNames kClasses[] = {
    {IDLE_PRIORITY_CLASS, tr_later("idle"), "idle"},
    {BELOW_NORMAL_PRIORITY_CLASS, tr_later("below normal"), "below_normal"},
    {NORMAL_PRIORITY_CLASS, tr_later("normal"), "normal"},
    {ABOVE_NORMAL_PRIORITY_CLASS, tr_later("above normal"), "above_normal"},
    {HIGH_PRIORITY_CLASS, tr_later("high"), "high"},
    {REALTIME_PRIORITY_CLASS, tr_later("real-time"), "realtime"},
};

const ClassNames* names_of(DWORD priority_class) {
    for (const ClassNames& names : kClasses)
        if (names.priority_class == priority_class) return &names;
    return nullptr;
}

std::string class_text(DWORD priority_class) {
    const ClassNames* names = names_of(priority_class);
    return names ? tr(names->words) : filled(tr("class {}"), {std::to_string(priority_class)});
}

std::string class_name(DWORD priority_class) {
    const ClassNames* names = names_of(priority_class);
    return names ? names->documented : "class " + std::to_string(priority_class);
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
    description_ = raised_ ? filled(tr("{} (before {})"), {class_text(now), class_text(saved)})
                           : filled(tr("unchanged, {}"), {class_text(now)});
    setting_ = {raised_ ? "raised" : "refused", class_name(saved), class_name(now)};
}

MeasuringPriority::~MeasuringPriority() {
    if (raised_) SetPriorityClass(GetCurrentProcess(), static_cast<DWORD>(saved_));
}

}  // namespace varnok::cli
