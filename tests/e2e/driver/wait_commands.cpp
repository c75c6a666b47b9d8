// Waiting for a control to change: enabled, disabled, or grown or shrunk to a width.
#include "tests/e2e/driver/commands.h"

#include <windows.h>

#include <string>

#include "tests/e2e/driver/args.h"
#include "tests/e2e/driver/line.h"
#include "tests/e2e/driver/session.h"
#include "tests/e2e/driver/windows.h"

namespace varnok::driver {
namespace {

void wait_state(Session& s, Args& args, bool want_enabled) {
    const std::string name = args.word("window name");
    HWND window = named_window(s.require_main(), name);
    const DWORD timeout = args.optional_ms(30000);
    const bool reached =
        wait_until(timeout, [&] { return (IsWindowEnabled(window) != FALSE) == want_enabled; });
    Line(want_enabled ? "wait-enabled" : "wait-disabled")
        .field("name", name)
        .field("reached", reached ? 1 : 0);
}

}  // namespace

void wait_enabled(Session& s, Args& args) {
    wait_state(s, args, true);
}

void wait_disabled(Session& s, Args& args) {
    wait_state(s, args, false);
}

// A label sizes itself to its caption, so its width tells the font style it is drawn in.
void wait_width(Session& s, Args& args) {
    const std::string name = args.word("window name");
    const std::string relation = args.word("is or not");
    if (relation != "is" && relation != "not") throw DriverError("neither is nor not");
    const int width = args.number("width");
    const DWORD timeout = args.optional_ms(10000);
    HWND window = named_window(s.require_main(), name);
    RECT r{};
    const bool reached = wait_until(timeout, [&] {
        GetWindowRect(window, &r);
        return ((r.right - r.left) == width) == (relation == "is");
    });
    Line("wait-width")
        .field("name", name)
        .field("reached", reached ? 1 : 0)
        .field("width", r.right - r.left)
        .field("window", r);
}

}  // namespace varnok::driver
