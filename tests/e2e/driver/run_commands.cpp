// Test pressed by message, and the ends of a run waited for: the button enabled again, the
// test-only build's files.
#include "tests/e2e/driver/commands.h"

#include <windows.h>

#include <string>

#include "tests/e2e/driver/args.h"
#include "tests/e2e/driver/line.h"
#include "tests/e2e/driver/session.h"
#include "tests/e2e/driver/windows.h"

namespace varnok::driver {

void press(Session& s, Args& args) {
    const std::string name = args.word("window name");
    // Posted, not sent: the button's handler may keep the program's thread busy for long.
    if (!PostMessageW(named_window(s.require_main(), name), BM_CLICK, 0, 0)) {
        throw DriverError("cannot post BM_CLICK");
    }
    Line("press").field("name", name);
}

void run_test(Session& s, Args& args) {
    HWND button = named_window(s.require_main(), "Button6");
    const DWORD timeout = args.optional_ms(600000);
    // BM_CLICK is handled by the button itself, which tells its parent inside the same message;
    // the run computes in that handler, so the send returns with the run's end.
    DWORD_PTR result = 0;
    const bool done =
        SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_NORMAL, timeout, &result) != 0;
    Line("run").field("done", done ? 1 : 0);
}

void wait_file(Session&, Args& args) {
    const std::wstring path = args.wide("path");
    const DWORD timeout = args.optional_ms(600000);
    const bool reached = wait_until(
        timeout, [&] { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; });
    Line("file").field("reached", reached ? 1 : 0).text(to_utf8(path));
}

void wait_idle(Session& s, Args& args) {
    HWND main = s.require_main();
    HWND button = named_window(main, "Button6");
    const DWORD timeout = args.optional_ms(120000);
    const bool reached = wait_until(timeout, [&] { return IsWindowEnabled(button) != FALSE; });
    if (reached) sync_with(main);
    Line("idle").field("reached", reached ? 1 : 0);
}

}  // namespace varnok::driver
