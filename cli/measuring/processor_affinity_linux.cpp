#include <sched.h>
#include <unistd.h>

#include "cli/measuring/parallel_series.h"

namespace varnok::cli {

bool pin_to_processor(int processor) {
    if (processor < 0 || processor >= CPU_SETSIZE) return false;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(processor, &set);
    return sched_setaffinity(0, sizeof set, &set) == 0;  // 0: the calling thread
}

std::vector<int> affinity_processors() {
    std::vector<int> processors;
    cpu_set_t set;
    CPU_ZERO(&set);
    // The whole process's set: that of its main thread, whose id is the process's.
    if (sched_getaffinity(getpid(), sizeof set, &set) == 0) {
        for (int processor = 0; processor < CPU_SETSIZE; ++processor)
            if (CPU_ISSET(processor, &set)) processors.push_back(processor);
    }
    return processors;
}

}  // namespace varnok::cli
