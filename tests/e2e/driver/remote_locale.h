// Changing the regional settings as another program's own process sees them.
#pragma once

#include <windows.h>

#include <string>

namespace varnok::driver {

// Calls SetLocaleInfoW(LOCALE_USER_DEFAULT, type, value) inside the process `pid`, on a thread
// of its own, and returns what the call returned. On Windows one process's change is seen by
// every process; Wine keeps the user's settings per process, so a change meant for a running
// program must be made in that program. Throws DriverError when the call cannot be placed.
bool set_locale_info_in(DWORD pid, LCTYPE type, const std::wstring& value);

}  // namespace varnok::driver
