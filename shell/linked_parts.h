// The parts of the program chosen when it is linked: the product links the real ones
// (product_parts.cpp); the test-only varnok_faulty.exe links parts that fault on purpose, so
// the error paths are tested for real without a switch in the product.
#pragma once

#include <memory>

#include "bench/workload.h"
#include "report/system_probe.h"

namespace varnok {

class TOPrgFrm;

// The computations the "Test" button times.
const Workload& benchmark_workload();
// The machine the start-up report describes.
std::unique_ptr<SystemProbe> startup_probe();
// The results window, made anew for each display.
std::unique_ptr<TOPrgFrm> create_results_window();

}  // namespace varnok
