// Closing the main window by the messages a user's ways of closing send.
#include "tests/e2e/driver/commands.h"

#include <windows.h>

#include "tests/e2e/driver/args.h"
#include "tests/e2e/driver/close_commands.h"
#include "tests/e2e/driver/line.h"
#include "tests/e2e/driver/session.h"
#include "tests/e2e/driver/windows.h"

namespace varnok::driver {

void close_with(Session& s, Args& args, std::string_view tag, UINT message, WPARAM wparam,
                HWND target) {
    HWND main = s.require_main();
    const DWORD timeout = args.optional_ms(30000);
    if (target == nullptr) target = main;
    if (!PostMessageW(target, message, wparam, 0)) throw DriverError("cannot post the message");
    const bool gone = wait_until(timeout, [&] { return !IsWindow(main); });
    Line(tag).field("gone", gone ? 1 : 0);
}

void close(Session& s, Args& args) {
    close_with(s, args, "close", WM_CLOSE, 0);
}

// What the system menu, the caption's close box and Alt+F4 send.
void system_close(Session& s, Args& args) {
    close_with(s, args, "system-close", WM_SYSCOMMAND, SC_CLOSE);
}

}  // namespace varnok::driver
