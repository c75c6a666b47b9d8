#include <errno.h>
#include <sys/resource.h>

#include <functional>

#include "cli/language/messages.h"
#include "cli/measuring/priority.h"

namespace varnok::cli {

namespace {

constexpr int kLowestNice = -20;
constexpr int kWantedStep = 10;

std::string nice_text(int value) {
    return "nice " + std::to_string(value);
}

}  // namespace

MeasuringPriority::MeasuringPriority() {
    // The words of what became of the request, looked up by `words`.
    std::function<std::string(WordsOf)> described;
    errno = 0;
    saved_ = getpriority(PRIO_PROCESS, 0);
    if (errno != 0) {
        described = [](WordsOf words) {
            return words(tr_later("unchanged (cannot be found out)"));
        };
        setting_ = {"unknown", {}, {}};
    } else {
        // The lowest nice value that the system permits, at most ten steps below the present
        // one: without special rights Linux allows none (unless RLIMIT_NICE says otherwise).
        for (int step = kWantedStep; step >= 1 && !raised_; --step) {
            const int wanted = saved_ - step;
            if (wanted < kLowestNice) continue;
            if (setpriority(PRIO_PROCESS, 0, wanted) == 0) {
                raised_ = true;
                described = [wanted, saved = saved_](WordsOf words) {
                    return filled(words(tr_later("{} (before {})")),
                                  {nice_text(wanted), std::to_string(saved)});
                };
                setting_ = {"raised", nice_text(saved_), nice_text(wanted)};
            }
        }
        if (!raised_) {
            described = [saved = saved_](WordsOf words) {
                return filled(words(tr_later("{} (the system allowed no lower)")),
                              {nice_text(saved)});
            };
            setting_ = {"refused", nice_text(saved_), nice_text(saved_)};
        }
    }
    description_ = described(tr);
    english_description_ = described(english_words);
}

MeasuringPriority::~MeasuringPriority() {
    if (raised_) setpriority(PRIO_PROCESS, 0, saved_);
}

}  // namespace varnok::cli
