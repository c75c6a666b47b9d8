// Closing the main window: what the close commands share with the task bar's.
#pragma once

#include <windows.h>

#include <string_view>

#include "tests/e2e/driver/args.h"
#include "tests/e2e/driver/session.h"

namespace varnok::driver {

// Posts the message to target (the main window when nullptr), then waits up to the command's
// optional time limit until the main window is gone, and prints "TAG gone=0|1".
void close_with(Session& s, Args& args, std::string_view tag, UINT message, WPARAM wparam,
                HWND target = nullptr);

}  // namespace varnok::driver
