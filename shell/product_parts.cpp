#include "report/machine_probe.h"
#include "shell/linked_parts.h"
#include "shell/oprg.h"

namespace varnok {

const Workload& benchmark_workload() {
    static const Workload workload;
    return workload;
}

std::unique_ptr<SystemProbe> startup_probe() {
    return std::make_unique<MachineProbe>();
}

std::unique_ptr<TOPrgFrm> create_results_window() {
    return forms::make_form<TOPrgFrm>();
}

}  // namespace varnok
