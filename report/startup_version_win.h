#pragma once

#include "report/os_memory.h"

namespace varnok {

// The five version values, read once when the process starts (before any window exists).
const OsVersionValues& startup_os_version();

}  // namespace varnok
