// The keyboard: keys, typed text, the focus and the foreground window.
#include "tests/e2e/driver/commands.h"

#include <windows.h>

#include <string>

#include "tests/e2e/driver/args.h"
#include "tests/e2e/driver/input.h"
#include "tests/e2e/driver/line.h"
#include "tests/e2e/driver/session.h"
#include "tests/e2e/driver/windows.h"

namespace varnok::driver {

void focus(Session& s, Args&) {
    HWND main = s.require_main();
    HWND focused = focused_window(main);
    Line("focus").field("name", name_of(main, focused)).handle("hwnd", focused);
}

// A click or key sets the focus when the program gets to it, not when the driver sends it.
void wait_focus(Session& s, Args& args) {
    HWND main = s.require_main();
    const std::string name = args.word("window name");
    HWND window = named_window(main, name);
    const DWORD timeout = args.optional_ms(5000);
    HWND focused = nullptr;
    const bool reached =
        wait_until(timeout, [&] { return (focused = focused_window(main)) == window; });
    Line("wait-focus")
        .field("name", name)
        .field("reached", reached ? 1 : 0)
        .field("focus", name_of(main, focused));
}

void tab(Session& s, Args& args) {
    HWND main = s.require_main();
    const DWORD timeout = args.optional_ms(5000);
    const HWND before = focused_window(main);
    press_key(VK_TAB);
    // The program handles the key in its own time; the focus moving is the sign it has.
    HWND after = before;
    const bool changed = wait_until(timeout, [&] {
        after = focused_window(main);
        return after != before;
    });
    Line("tab").field("name", name_of(main, after)).field("changed", changed ? 1 : 0);
}

void key(Session&, Args& args) {
    const std::string name = args.word("key name");
    const WORD virtual_key = virtual_key_by_name(name);
    if (virtual_key == 0) throw DriverError("unknown key " + name);
    press_key(virtual_key);
    Line("key").field("name", name);
}

void type(Session&, Args& args) {
    const std::wstring text = args.wide("text");
    type_text(text);
    Line("type").field("count", static_cast<long long>(text.size()));
}

void activate(Session& s, Args& args) {
    HWND main = s.require_main();
    const DWORD timeout = args.optional_ms(5000);
    SetForegroundWindow(main);
    const bool reached = wait_until(timeout, [&] { return GetForegroundWindow() == main; });
    Line("activate").field("reached", reached ? 1 : 0);
}

void foreground(Session& s, Args&) {
    HWND main = s.require_main();
    Line("foreground").field("name", name_of(main, GetForegroundWindow()));
}

}  // namespace varnok::driver
