/*
 * Finds the Windows version from the kernel or from the values taken at startup, and formats it.
 * windows_version sets the order: the 95/98/ME family goes straight to the startup values, other
 * systems only when the kernel's call gives nothing.
 */
#include "cli/machine/windows_version_win.h"

#include <windows.h>

#include "report/startup_version_win.h"
#include "system/windows_family.h"

namespace varnok::cli {

std::optional<WindowsVersion> kernel_version() {
    struct VersionInfo {
        ULONG size, major, minor, build, platform;
        WCHAR service_pack[128];
    } info{};
    // RtlGetVersion needs the size filled in beforehand; its status is 0 on success.
    info.size = sizeof info;
    using GetVersionCall = LONG WINAPI(VersionInfo*);
    auto* get_version = system_function<GetVersionCall>("ntdll.dll", "RtlGetVersion");
    if (get_version == nullptr || get_version(&info) != 0) return std::nullopt;
    return WindowsVersion{info.major, info.minor, info.build};
}

std::optional<WindowsVersion> version_from(const OsVersionValues& values) {
    constexpr int kWindows9xPlatform = VER_PLATFORM_WIN32_WINDOWS;
    if (values.major == 0) return std::nullopt;
    const auto build = static_cast<unsigned long>(values.build);
    // On the 95/98/ME family the build's upper half repeats major and minor: 0x040A08AE is 4, 10
    // and 0x08AE, so the mask leaves 2222. Elsewhere the number is kept whole.
    return WindowsVersion{static_cast<unsigned long>(values.major),
                          static_cast<unsigned long>(values.minor),
                          values.platform_id == kWindows9xPlatform ? build & 0xFFFF : build};
}

std::optional<WindowsVersion> reported_version() {
    return version_from(startup_os_version());
}

std::optional<WindowsVersion> windows_version() {
    if (windows_9x_family()) return reported_version();
    if (const std::optional<WindowsVersion> version = kernel_version()) return version;
    return reported_version();
}

std::string version_text(const WindowsVersion& version) {
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
           std::to_string(version.build);
}

}  // namespace varnok::cli
