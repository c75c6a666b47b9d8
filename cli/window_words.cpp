#include "cli/window_words.h"

#include <array>

#include "bench/benchmark_run.h"
#include "cli/language/messages.h"
#include "report/cpu_probe.h"
#include "report/os_memory.h"
#include "report/startup_report.h"
#include "text/cp1250.h"
#include "text/error_text.h"

namespace varnok::cli {

namespace {

struct SharedWords {
    std::string_view window;  // CP1250
    const char* english;
};

// The Czech catalog gives each of these the window's own words back, so a Czech user reads the
// window's lines unchanged.
const std::array<SharedWords, 6> kSharedWords = {{
    {kPrecisionHeading, tr_later("Precision of the Real type")},
    {kNoCpuidLine, tr_later("CPUID not available")},
    {kTypeLabel, tr_later("Type: ")},
    {kPhysicalMemoryLabel, tr_later("Memory total/free = ")},
    {kVirtualMemoryLabel, tr_later("Virtual total/free = ")},
    {kPiLabel, tr_later("Pi = ")},
}};

}  // namespace

std::string in_message_language(std::string_view window_line) {
    for (const SharedWords& words : kSharedWords) {
        if (window_line.starts_with(words.window)) {
            return tr(words.english) + cp1250_to_utf8(window_line.substr(words.window.size()));
        }
    }
    return cp1250_to_utf8(window_line);
}

std::string fault_text(x87::Fault fault) {
    switch (fault) {
        case x87::Fault::kOverflow:
            return error_box_text(tr("Floating point overflow"));
        case x87::Fault::kDivisionByZero:
            return error_box_text(tr("Floating point division by zero"));
        case x87::Fault::kInvalidOperation:
            break;
    }
    return error_box_text(tr("Invalid floating point operation"));
}

}  // namespace varnok::cli
