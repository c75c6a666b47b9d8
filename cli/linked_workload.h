// The workload varnok-cli times, chosen when it is linked: the product links the window's own
// (product_workload.cpp); a test-only build links one that faults on purpose.
#pragma once

#include "bench/workload.h"

namespace varnok::cli {

const Workload& linked_workload();

}  // namespace varnok::cli
