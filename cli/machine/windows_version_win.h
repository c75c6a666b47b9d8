// The version of Windows the program runs on, from whichever call the system answers truly.
#pragma once

#include <optional>
#include <string>

#include "report/os_memory.h"

namespace varnok::cli {

struct WindowsVersion {
    unsigned long major = 0, minor = 0, build = 0;
    bool operator==(const WindowsVersion&) const = default;
};

// RtlGetVersion of ntdll: the version the system really has, whatever the program's manifest
// says it was made for (GetVersionEx answers by that from Windows 8.1 on). None where ntdll has
// no such function (the 95/98/ME family, NT 4.0) or it fails.
std::optional<WindowsVersion> kernel_version();

// The version in what GetVersionExA gives, the build number without the version that the
// 95/98/ME family keeps in its upper half; none where the call failed (all zeros).
std::optional<WindowsVersion> version_from(const OsVersionValues& values);

// What GetVersionExA said when the program started.
std::optional<WindowsVersion> reported_version();

// The kernel's version where there is one, else the reported one; the reported one always on the
// 95/98/ME family.
std::optional<WindowsVersion> windows_version();

// "6.1.7601"
std::string version_text(const WindowsVersion& version);

}  // namespace varnok::cli
