// The task-bar button: which windows have one, and minimizing, restoring and closing through
// it.
#include "tests/e2e/driver/commands.h"

#include <windows.h>

#include <string_view>
#include <vector>

#include "tests/e2e/driver/args.h"
#include "tests/e2e/driver/close_commands.h"
#include "tests/e2e/driver/line.h"
#include "tests/e2e/driver/session.h"
#include "tests/e2e/driver/windows.h"

namespace varnok::driver {
namespace {

// Handed to the callback through EnumWindows' LPARAM: the process wanted and the windows
// collected.
struct TaskbarSearch {
    DWORD pid;
    std::vector<HWND> found;
};

// Picks the process's visible windows that have no owner and are not tool windows. A minimized
// window still counts as visible, so it stays in the list.
BOOL CALLBACK collect_taskbar_window(HWND window, LPARAM lparam) {
    auto* search = reinterpret_cast<TaskbarSearch*>(lparam);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    const bool tool = GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW;
    if (pid == search->pid && IsWindowVisible(window) && !tool &&
        GetWindow(window, GW_OWNER) == nullptr) {
        search->found.push_back(window);
    }
    // TRUE keeps the enumeration going, so more than one window can be found.
    return TRUE;
}

std::vector<HWND> taskbar_windows(HWND main) {
    TaskbarSearch search{0, {}};
    GetWindowThreadProcessId(main, &search.pid);
    EnumWindows(collect_taskbar_window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void system_command(Session& s, Args& args, std::string_view tag, bool minimize) {
    HWND main = s.require_main();
    const DWORD timeout = args.optional_ms(10000);
    // The window with the task-bar button, where a program has one besides the main window.
    const std::vector<HWND> buttons = taskbar_windows(main);
    // With none or several to choose from, the main window stands in. The choice is made before
    // the command is posted, since minimizing may change which windows are visible.
    HWND button = buttons.size() == 1 ? buttons.front() : main;
    PostMessageW(minimize ? main : button, WM_SYSCOMMAND, minimize ? SC_MINIMIZE : SC_RESTORE, 0);
    // Minimized means that the main window is hidden or iconic and the button's window is iconic;
    // a hidden main window alone is not enough.
    const bool reached = wait_until(timeout, [&] {
        const bool shown = IsWindowVisible(main) && !IsIconic(main);
        // Restored means also that the window with the button has passed the activation on.
        return minimize ? !shown && IsIconic(button)
                        : shown && !IsIconic(button) && GetForegroundWindow() != button;
    });
    // The states are read again after the wait, so a timeout also shows which half was missing.
    Line(tag)
        .field("reached", reached ? 1 : 0)
        .field("main_visible", IsWindowVisible(main) ? 1 : 0)
        .field("button_iconic", IsIconic(button) ? 1 : 0);
}

}  // namespace

void taskbar(Session& s, Args&) {
    HWND main = s.require_main();
    for (HWND window : taskbar_windows(main)) {
        Line("taskbar-window")
            .field("class", to_utf8(class_name(window)))
            .field("iconic", IsIconic(window) ? 1 : 0)
            .text(to_utf8(window_text(window)));
    }
    // An owned main window is not in the list above; its owner's class helps to tell which window
    // holds the button instead.
    HWND owner = GetWindow(main, GW_OWNER);
    Line("main-owner").field("class", owner ? to_utf8(class_name(owner)) : "none");
}

// "Close window" on the task-bar button.
void taskbar_close(Session& s, Args& args) {
    const std::vector<HWND> buttons = taskbar_windows(s.require_main());
    // Stricter than system_command, which falls back to the main window: closing needs exactly one
    // candidate.
    if (buttons.size() != 1) throw DriverError("not one task-bar button");
    close_with(s, args, "taskbar-close", WM_SYSCOMMAND, SC_CLOSE, buttons.front());
}

void minimize(Session& s, Args& args) {
    system_command(s, args, "minimize", true);
}

void restore(Session& s, Args& args) {
    system_command(s, args, "restore", false);
}

}  // namespace varnok::driver
