// The physical memory, from whichever of the system's two calls it has.
#pragma once

#include <optional>

#include "cli/machine/machine_facts.h"

namespace varnok::cli {

// GlobalMemoryStatusEx, whose counts go beyond 4 GiB; none before Windows 2000, which lack it.
std::optional<MemoryFacts> extended_memory_facts();

// GlobalMemoryStatus, which every Windows has: counts up to what its 32-bit fields hold (2 GiB
// for a program not marked large-address aware).
MemoryFacts classic_memory_facts();

}  // namespace varnok::cli
