// Who measured: what tells one machine's results from another's when results are compared. The
// same hardware under the same system is one machine whatever the system's version: a kernel
// update does not make it another.
#pragma once

#include <string>

#include "cli/machine/machine_facts.h"

namespace varnok::cli {

struct MachineIdentity {
    std::string processor;  // the brand, or the vendor where there is none (UTF-8), never empty
    SignatureFields signature;
    unsigned logical_processors = 0;
    std::string os;      // the system's name and version (UTF-8)
    std::string system;  // its name alone: "Debian GNU/Linux 12 (bookworm)", "Windows 10 Pro"
    std::string kernel;  // its version alone: the kernel release, or major.minor.build
};

MachineIdentity machine_identity_from(const CpuFacts& cpu, const OsFacts& os);
MachineIdentity read_machine_identity();

}  // namespace varnok::cli
