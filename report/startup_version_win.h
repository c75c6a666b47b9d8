// The system's version under Windows, as the report's OS line and the companion's facts take it.
#pragma once

#include "report/os_memory.h"

namespace varnok {

// The five version values, read once when the process starts (before any window exists).
const OsVersionValues& startup_os_version();

}  // namespace varnok
