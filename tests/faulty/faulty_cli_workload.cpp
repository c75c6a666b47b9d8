// The workload of the test-only varnok-cli-faulty: it faults as VARNOK_FAULT chooses.
#include "cli/linked_workload.h"
#include "tests/faulty/faulting_workload.h"

namespace varnok::cli {

const Workload& linked_workload() {
    return faulting_workload();
}

}  // namespace varnok::cli
