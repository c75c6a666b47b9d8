#include <windows.h>

#include "cli/measuring/parallel_series.h"
#include "system/windows_family.h"

namespace varnok::cli {

namespace {

using SetThreadAffinityMaskFunction = DWORD_PTR WINAPI(HANDLE, DWORD_PTR);
constexpr int kMaskBits = static_cast<int>(sizeof(DWORD_PTR) * 8);

}  // namespace

bool pin_to_processor(int processor) {
    // Windows 95, 98 and ME have one processor and no such call.
    static const auto set_mask =
        system_function<SetThreadAffinityMaskFunction>("kernel32.dll", "SetThreadAffinityMask");
    if (set_mask == nullptr || processor < 0 || processor >= kMaskBits) return false;
    return set_mask(GetCurrentThread(), DWORD_PTR{1} << processor) != 0;
}

std::vector<int> affinity_processors() {
    std::vector<int> processors;
    DWORD_PTR process_mask = 0, system_mask = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process_mask, &system_mask)) {
        for (int processor = 0; processor < kMaskBits; ++processor)
            if (process_mask & (DWORD_PTR{1} << processor)) processors.push_back(processor);
    }
    return processors;
}

}  // namespace varnok::cli
