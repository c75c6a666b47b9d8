// Faults on purpose, for the test-only builds of the window and of the console companion. The
// environment variable VARNOK_FAULT chooses the fault:
//   overflow (the default), zero-divide, invalid: the fifth e series of the process faults,
//     overflow by computing 1755!, one factorial past the extended range; later series compute
//     normally, so the tool must stay usable;
//   startup: the start-up report faults after its processor section (the window only);
//   results: the first display of the results window faults (the window only);
//   none (or any other word): no fault.
// With VARNOK_CONTROL_WORD_LOG set to a file name, every e series first appends the control
// word it finds to that file.
#pragma once

#include <string>

#include "bench/workload.h"

namespace varnok {

std::string chosen_fault();
// numerator / denominator on the unit, checked for a pending fault as the workload is.
Extended faulting_divide(Extended numerator, Extended denominator);
// The workload whose fifth e series faults as chosen.
const Workload& faulting_workload();

}  // namespace varnok
