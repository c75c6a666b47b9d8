#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/faulty/run_hold.h"
#include "tests/faulty/run_hold_names.h"

namespace varnok {

namespace {

bool chosen(int series_number) {
    const char* value = std::getenv("VARNOK_HOLD_CYCLES");
    if (value == nullptr) return false;
    const std::string_view list = value;
    if (list == "all") return true;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string item(list.substr(start, end - start));
        if (!item.empty() && std::atoi(item.c_str()) == series_number) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

void hold_if_chosen(int series_number) {
    if (!chosen(series_number)) return;
    // Auto-reset events, made by whichever side comes first: each hold is one signal each way.
    static const HANDLE held = CreateEventW(nullptr, FALSE, FALSE, test_hold::kHeldEvent);
    static const HANDLE release = CreateEventW(nullptr, FALSE, FALSE, test_hold::kReleaseEvent);
    if (held == nullptr || release == nullptr) std::abort();
    SetEvent(held);
    WaitForSingleObject(release, INFINITE);
}

}  // namespace varnok
