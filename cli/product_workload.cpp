#include "cli/linked_workload.h"

namespace varnok::cli {

const Workload& linked_workload() {
    static const Workload workload;
    return workload;
}

}  // namespace varnok::cli
