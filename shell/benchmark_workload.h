#pragma once

#include "bench/workload.h"

namespace varnok {

// The computations the "Test" button times. The product links the real ones; a test-only
// build of the program links a workload that faults, to show the error path for real.
const Workload& benchmark_workload();

}  // namespace varnok
