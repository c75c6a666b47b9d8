// Which family of Windows the program runs on, and the system functions that only some of the
// systems it runs on have: Windows 95, 98 and ME (platform identifier 1) and the NT family, from
// NT 4.0 on. A function that not every one of them exports is looked up when it is needed, never
// imported, so that the program loads on all of them.
#pragma once

#include <windows.h>

namespace varnok {

// True on Windows 95, 98 and ME, whose Unicode window, console and registry calls are stubs that
// fail; decided once, from the system's own version.
bool windows_9x_family();

// A function of a system DLL (already loaded, or loaded now), or null where the system has none.
FARPROC system_function_address(const char* module, const char* name);

template <class Function>
Function* system_function(const char* module, const char* name) {
    return reinterpret_cast<Function*>(
        reinterpret_cast<void (*)()>(system_function_address(module, name)));
}

}  // namespace varnok
