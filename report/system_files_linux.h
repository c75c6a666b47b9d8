// The files and calls in which Linux names itself, read as the report and the companion's facts
// need them.
#pragma once

#include <string>

namespace varnok {

// Contents of a small text file, empty when it cannot be read.
std::string read_text_file(const char* path);
// PRETTY_NAME of /etc/os-release (or /usr/lib/os-release) and the kernel release.
std::string linux_pretty_name();
std::string linux_kernel_release();

}  // namespace varnok
