/*
 * Reads Linux's name and kernel release from the os-release files and uname, with a substitute
 * when a source fails.
 */
#include "report/system_files_linux.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

#include "report/linux_system_text.h"

namespace varnok {

std::string read_text_file(const char* path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string linux_pretty_name() {
    std::string os_release = read_text_file("/etc/os-release");
    // An empty file counts as a missing one, since both read as empty text.
    if (os_release.empty()) os_release = read_text_file("/usr/lib/os-release");
    return os_release_pretty_name(os_release);
}

std::string linux_kernel_release() {
    utsname names{};
    return uname(&names) == 0 ? names.release : "?";
}

}  // namespace varnok
