#include "report/system_probe_win.h"
#include "shell/linked_parts.h"

namespace varnok {

const Workload& benchmark_workload() {
    static const Workload workload;
    return workload;
}

std::unique_ptr<SystemProbe> startup_probe() {
    return std::make_unique<WindowsSystemProbe>();
}

}  // namespace varnok
