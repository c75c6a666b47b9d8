#include <sched.h>

#include "cli/measuring/parallel_series.h"

namespace varnok::cli {

bool pin_to_processor(int processor) {
    if (processor < 0 || processor >= CPU_SETSIZE) return false;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(processor, &set);
    return sched_setaffinity(0, sizeof set, &set) == 0;  // 0: the calling thread
}

}  // namespace varnok::cli
