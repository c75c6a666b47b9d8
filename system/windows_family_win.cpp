#include "system/windows_family.h"

namespace varnok {

bool windows_9x_family() {
    static const bool nine_x = [] {
        OSVERSIONINFOA version{};
        version.dwOSVersionInfoSize = sizeof version;
        return GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
    }();
    return nine_x;
}

FARPROC system_function_address(const char* module, const char* name) {
    HMODULE handle = GetModuleHandleA(module);
    if (!handle) handle = LoadLibraryA(module);
    return handle ? GetProcAddress(handle, name) : nullptr;
}

}  // namespace varnok
