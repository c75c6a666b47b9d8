/*
 * Finds the main window on first use, and again once the stored handle no longer names a window.
 */
#include "tests/e2e/driver/session.h"

#include "tests/e2e/driver/windows.h"

namespace varnok::driver {

HWND Session::require_main() {
    if (main == nullptr || !IsWindow(main)) main = find_main_window();
    if (main == nullptr) throw DriverError("the main window is not there");
    return main;
}

}  // namespace varnok::driver
