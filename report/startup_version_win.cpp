#include "report/startup_version_win.h"

#include <windows.h>

#include <cstring>

namespace varnok {

namespace {

OsVersionValues read_os_version() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    static_assert(sizeof(OSVERSIONINFOA) == 148);
    OsVersionValues values;
    if (!GetVersionExA(&info)) return values;  // zeros and an empty text
    values.platform_id = static_cast<std::int32_t>(info.dwPlatformId);
    values.major = static_cast<std::int32_t>(info.dwMajorVersion);
    values.minor = static_cast<std::int32_t>(info.dwMinorVersion);
    values.build = static_cast<std::int32_t>(info.dwBuildNumber);
    // At most the 128 characters of the field, also when it holds no zero byte.
    values.service_pack.assign(info.szCSDVersion,
                               strnlen(info.szCSDVersion, sizeof info.szCSDVersion));
    return values;
}

const OsVersionValues kStartupVersion = read_os_version();

}  // namespace

const OsVersionValues& startup_os_version() {
    return kStartupVersion;
}

}  // namespace varnok
