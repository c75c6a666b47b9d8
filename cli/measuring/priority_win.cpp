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

std::string class_text(DWORD priority_class, WordsOf words) {
    const ClassNames* names = names_of(priority_class);
    return names ? words(names->words)
                 : filled(words(tr_later("class {}")), {std::to_string(priority_class)});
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
    const auto described = [this, now, saved](WordsOf words) {
        return raised_ ? filled(words(tr_later("{} (before {})")),
                                {class_text(now, words), class_text(saved, words)})
                       : filled(words(tr_later("unchanged, {}")), {class_text(now, words)});
    };
    description_ = described(tr);
    english_description_ = described(english_words);
    setting_ = {raised_ ? "raised" : "refused", class_name(saved), class_name(now)};
}

MeasuringPriority::~MeasuringPriority() {
    if (raised_) SetPriorityClass(GetCurrentProcess(), static_cast<DWORD>(saved_));
}

}  // namespace varnok::cli
