// The program's error box: what it shows, and its OK pressed.
#include "tests/e2e/driver/commands.h"

#include <windows.h>

#include <string>

#include "tests/e2e/driver/args.h"
#include "tests/e2e/driver/line.h"
#include "tests/e2e/driver/session.h"
#include "tests/e2e/driver/windows.h"

namespace varnok::driver {

// A box that never shows is an answer here, found=0, so a test can ask that there is none;
// errorbox_ok throws instead. A box that is found gives one summary line, its caption, then a line
// for each visible button and each visible text that is not empty.
void errorbox(Session& s, Args& args) {
    const DWORD timeout = args.optional_ms(0);
    // The box may outlive a main window that is already gone; then any such box will do.
    HWND main = find_main_window();
    // IsWindow guards against a remembered handle whose window has been destroyed.
    if (main == nullptr) main = s.main != nullptr && IsWindow(s.main) ? s.main : nullptr;
    HWND box = nullptr;
    // The lambda keeps its latest find in box, so after a timeout box is still nullptr.
    wait_until(timeout, [&] { return (box = find_error_box(main)) != nullptr; });
    if (box == nullptr) {
        Line("errorbox").field("found", 0);
        return;
    }
    bool icon = false;
    // The icon is looked for in a pass of its own, because its answer belongs on the summary line,
    // printed before those of the children.
    for (HWND child : child_windows(box)) {
        if (class_name(child) != L"Static" || !IsWindowVisible(child)) continue;
        // The type bits hold one number, not separate flags, so they are masked and then compared:
        // SS_ICON is 3, and a plain bit test would also match SS_CENTER, which is 1.
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            DWORD_PTR handle = 0;
            SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_NORMAL, kReplyTimeoutMs, &handle);
            icon = icon || handle != 0;
        }
    }
    RECT box_rect{};
    GetWindowRect(box, &box_rect);
    POINT client_origin{0, 0};
    // As a screen coordinate it compares directly with the window's top: top 100 and client_top
    // 126 mean 26 pixels of frame and caption.
    ClientToScreen(box, &client_origin);
    Line("errorbox")
        .field("found", 1)
        .handle("hwnd", box)
        .field("icon", icon ? 1 : 0)
        .field("window", box_rect)
        .field("client_top", client_origin.y);
    Line("errorbox-caption").text(to_utf8(window_text(box)));
    for (HWND child : child_windows(box)) {
        if (!IsWindowVisible(child)) continue;
        const std::wstring kind = class_name(child);
        const bool is_icon = (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
        if (kind == L"Static" && !is_icon) {
            const std::wstring message = window_text(child);
            RECT text_rect{};
            GetWindowRect(child, &text_rect);
            if (!message.empty())
                Line("errorbox-text").field("window", text_rect).text(to_utf8(message));
        } else if (kind == L"Button") {
            Line("errorbox-button")
                .field("id", GetDlgCtrlID(child))
                .text(to_utf8(window_text(child)));
        }
    }
}

void errorbox_ok(Session& s, Args& args) {
    const DWORD timeout = args.optional_ms(10000);
    HWND box = find_error_box(s.main != nullptr && IsWindow(s.main) ? s.main : find_main_window());
    if (box == nullptr) throw DriverError("no error box");
    HWND ok = GetDlgItem(box, IDOK);
    // Posted, not sent, so the driver does not wait inside the program's handling of the click. A
    // box without a child numbered IDOK gets the command such a button would have sent.
    const bool posted =
        ok != nullptr ? PostMessageW(ok, BM_CLICK, 0, 0) : PostMessageW(box, WM_COMMAND, IDOK, 0);
    if (!posted) throw DriverError("cannot press OK");
    const bool closed = wait_until(timeout, [&] { return !IsWindow(box); });
    Line("errorbox-ok").field("closed", closed ? 1 : 0);
}

}  // namespace varnok::driver
