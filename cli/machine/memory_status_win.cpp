/*
 * Reads the physical memory through either Windows call and passes both results through
 * memory_facts for the same rounding and limit.
 */
#include "cli/machine/memory_status_win.h"

#include <windows.h>

#include "report/machine_probe.h"
#include "system/windows_family.h"

namespace varnok::cli {

std::optional<MemoryFacts> extended_memory_facts() {
    using StatusEx = BOOL WINAPI(MEMORYSTATUSEX*);
    auto* status_ex = system_function<StatusEx>("kernel32.dll", "GlobalMemoryStatusEx");
    if (status_ex == nullptr) return std::nullopt;
    MEMORYSTATUSEX status{};
    // The call checks this length to know the structure's layout and fails if it is not set first.
    status.dwLength = sizeof status;
    if (!status_ex(&status)) return std::nullopt;
    return memory_facts(status.ullTotalPhys, status.ullAvailPhys);
}

MemoryFacts classic_memory_facts() {
    // The window's own reading.
    const MemoryFigures figures = MachineProbe().memory_status();
    return memory_facts(figures.total_physical, figures.available_physical);
}

}  // namespace varnok::cli
