#include <windows.h>

#include "cli/measuring/parallel_series.h"
#include "text/windows_family.h"

namespace varnok::cli {

namespace {

using SetThreadAffinityMaskFunction = DWORD_PTR WINAPI(HANDLE, DWORD_PTR);

}  // namespace

bool pin_to_processor(int processor) {
    // Windows 95, 98 and ME have one processor and no such call.
    static const auto set_mask =
        system_function<SetThreadAffinityMaskFunction>("kernel32.dll", "SetThreadAffinityMask");
    constexpr int kMaskBits = static_cast<int>(sizeof(DWORD_PTR) * 8);
    if (set_mask == nullptr || processor < 0 || processor >= kMaskBits) return false;
    return set_mask(GetCurrentThread(), DWORD_PTR{1} << processor) != 0;
}

}  // namespace varnok::cli
