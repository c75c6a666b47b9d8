// What the driver's commands share within one run of the driver: the windows found so far.
#pragma once

#include <windows.h>

namespace varnok::driver {

struct Session {
    HWND main = nullptr;
    HWND results = nullptr;  // the results window last seen by wait-results

    // The main window, found again if the one seen before is gone; throws when there is none.
    HWND require_main();
};

}  // namespace varnok::driver
