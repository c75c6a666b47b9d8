// Who measured: what tells one machine's results from another's when results are compared.
#pragma once

#include <string>

#include "cli/machine_facts.h"

namespace varnok::cli {

struct MachineIdentity {
    std::string processor;  // the brand, or the vendor where there is none (UTF-8)
    unsigned type = 0, family = 0, model = 0, stepping = 0;
    unsigned logical_processors = 0;
    std::string os;  // the system's name and version (UTF-8)
};

MachineIdentity machine_identity_from(const CpuFacts& cpu, const OsFacts& os);
MachineIdentity read_machine_identity();

}  // namespace varnok::cli
