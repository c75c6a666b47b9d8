#include <errno.h>
#include <sys/resource.h>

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
    errno = 0;
    saved_ = getpriority(PRIO_PROCESS, 0);
    if (errno != 0) {
        description_ = tr("unchanged (cannot be found out)");
        setting_ = {"unknown", {}, {}};
        return;
    }
    // The lowest nice value that the system permits, at most ten steps below the present one:
    // without special rights Linux allows none (unless RLIMIT_NICE says otherwise).
    for (int step = kWantedStep; step >= 1; --step) {
        const int wanted = saved_ - step;
        if (wanted < kLowestNice) continue;
        if (setpriority(PRIO_PROCESS, 0, wanted) == 0) {
            raised_ = true;
            description_ =
                filled(tr("{} (before {})"), {nice_text(wanted), std::to_string(saved_)});
            setting_ = {"raised", nice_text(saved_), nice_text(wanted)};
            return;
        }
    }
    description_ = filled(tr("{} (the system allowed no lower)"), {nice_text(saved_)});
    setting_ = {"refused", nice_text(saved_), nice_text(saved_)};
}

MeasuringPriority::~MeasuringPriority() {
    if (raised_) setpriority(PRIO_PROCESS, 0, saved_);
}

}  // namespace varnok::cli
