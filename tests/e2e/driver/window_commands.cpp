// The main window and the screen: where the windows are, what they are, and the program's
// process.
#include "tests/e2e/driver/commands.h"

#include <windows.h>

#include "tests/e2e/driver/args.h"
#include "tests/e2e/driver/line.h"
#include "tests/e2e/driver/memo.h"
#include "tests/e2e/driver/session.h"
#include "tests/e2e/driver/windows.h"

namespace varnok::driver {

// wait_shown throws on a timeout, so the session's handle is replaced only by a window that was
// seen visible.
void wait_main(Session& s, Args& args) {
    HWND main = wait_shown(args.optional_ms(30000), find_main_window, "no visible main window");
    s.main = main;
    DWORD pid = 0;
    const DWORD tid = GetWindowThreadProcessId(main, &pid);
    Line("main").handle("hwnd", main).field("pid", pid).field("tid", tid);
}

// The class is printed as the number Windows uses, for example 32 for NORMAL_PRIORITY_CLASS.
void priority(Session& s, Args&) {
    DWORD pid = 0;
    GetWindowThreadProcessId(s.require_main(), &pid);
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid);
    if (process == nullptr) throw DriverError("cannot open the program's process");
    const DWORD priority_class = GetPriorityClass(process);
    // Closed before the record is made, so nothing that happens there can leak the handle.
    CloseHandle(process);
    Line("priority").field("class", static_cast<long long>(priority_class));
}

// The size of the primary monitor only; desktop covers all of them.
void screen(Session&, Args&) {
    Line("screen")
        .field("w", GetSystemMetrics(SM_CXSCREEN))
        .field("h", GetSystemMetrics(SM_CYSCREEN));
}

// The rectangle around all monitors. Its x or y is negative when a monitor lies left of or above
// the primary one.
void desktop(Session&, Args&) {
    Line("desktop")
        .field("x", GetSystemMetrics(SM_XVIRTUALSCREEN))
        .field("y", GetSystemMetrics(SM_YVIRTUALSCREEN))
        .field("w", GetSystemMetrics(SM_CXVIRTUALSCREEN))
        .field("h", GetSystemMetrics(SM_CYVIRTUALSCREEN));
}

// Gives the window in three systems: the screen, the parent's client area and its own client area.
void rect(Session& s, Args& args) {
    const std::string name = args.word("window name");
    HWND window = named_window(s.require_main(), name);
    RECT outer{};
    RECT client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    // A client rectangle starts at 0,0 in its own coordinates, so its place on the screen has to
    // be converted separately.
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // Where the window sits in its parent's client area, as the form designer places it.
    POINT position{outer.left, outer.top};
    // Only a child is converted: a left edge at 110 in a parent whose client area starts at 100
    // gives 10. Other windows keep their screen position.
    if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) ScreenToClient(GetParent(window), &position);
    Line("rect")
        .field("name", name)
        .field("window", outer)
        .pair("size", outer.right - outer.left, outer.bottom - outer.top)
        .pair("pos", position.x, position.y)
        .pair("client", client.right - client.left, client.bottom - client.top)
        .pair("client_origin", origin.x, origin.y);
}

// The style words come back as signed numbers; the casts keep a set top bit, as in WS_POPUP, from
// making them negative.
void style(Session& s, Args& args) {
    const std::string name = args.word("window name");
    HWND window = named_window(s.require_main(), name);
    Line("style")
        .field("name", name)
        .field("class", to_utf8(class_name(window)))
        .field("id", GetDlgCtrlID(window))
        .hex_field("style", static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)))
        .hex_field("exstyle", static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)))
        .field("visible", IsWindowVisible(window) ? 1 : 0)
        .field("enabled", IsWindowEnabled(window) ? 1 : 0);
}

// Prints the whole text as CP1250 bytes in one record, without the line splitting that memos get.
void text(Session& s, Args& args) {
    const std::string name = args.word("window name");
    HWND window = named_window(s.require_main(), name);
    Line("text").field("name", name).cp1250_text(to_cp1250(window_text(window)));
}

// Tells the window's own state only: a control can be enabled while its parent is disabled.
void enabled(Session& s, Args& args) {
    const std::string name = args.word("window name");
    HWND window = named_window(s.require_main(), name);
    Line("enabled").field("name", name).field("value", IsWindowEnabled(window) ? 1 : 0);
}

void unicode(Session& s, Args& args) {
    const std::string name = args.word("window name");
    HWND window = named_window(s.require_main(), name);
    Line("unicode").field("name", name).field("value", IsWindowUnicode(window) ? 1 : 0);
}

// Moves the main window without changing its size, its place in the z-order or the activation.
void move(Session& s, Args& args) {
    HWND main = s.require_main();
    const int x = args.number("x");
    const int y = args.number("y");
    // Asynchronous: a busy program must not hold the driver.
    SetWindowPos(main, nullptr, x, y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
    RECT r{};
    // The request may still be pending when SetWindowPos returns, so the position is polled for up
    // to 10 seconds until both coordinates match exactly. r keeps the last rectangle read, so a
    // timeout reports where the window really is.
    const bool reached = wait_until(10000, [&] {
        GetWindowRect(main, &r);
        return r.left == x && r.top == y;
    });
    Line("move").field("reached", reached ? 1 : 0).field("window", r);
}

}  // namespace varnok::driver
