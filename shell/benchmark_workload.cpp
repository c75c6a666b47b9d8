#include "shell/benchmark_workload.h"

namespace varnok {

const Workload& benchmark_workload() {
    static const Workload workload;
    return workload;
}

}  // namespace varnok
