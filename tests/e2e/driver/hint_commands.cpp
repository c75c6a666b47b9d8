// The program's hint pop-up.
#include "tests/e2e/driver/commands.h"

#include <windows.h>

#include <commctrl.h>

#include "tests/e2e/driver/args.h"
#include "tests/e2e/driver/line.h"
#include "tests/e2e/driver/memo.h"
#include "tests/e2e/driver/session.h"
#include "tests/e2e/driver/windows.h"

namespace varnok::driver {
namespace {

// Carried through EnumWindows by its LPARAM: pid goes in, found comes out and stays nullptr when
// no window matches.
struct HintSearch {
    DWORD pid;
    HWND found;
};

// TRUE goes on to the next window and FALSE ends the search, so the first match wins. The tooltip
// class is common to all programs, hence the check of the process as well.
BOOL CALLBACK match_hint(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<HintSearch*>(param);
    if (class_name(window) != TOOLTIPS_CLASSW || !IsWindowVisible(window)) return TRUE;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != search->pid) return TRUE;
    search->found = window;
    return FALSE;
}

// The program's hint pop-up that shows now, or nullptr.
HWND shown_hint(Session& s) {
    HintSearch search{0, nullptr};
    GetWindowThreadProcessId(s.require_main(), &search.pid);
    EnumWindows(match_hint, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

// Waits for the hint to show, and reports found=0 rather than an error when the time runs out.
void hint(Session& s, Args& args) {
    const DWORD timeout = args.optional_ms(10000);
    HWND found = nullptr;
    wait_until(timeout, [&] { return (found = shown_hint(s)) != nullptr; });
    if (found == nullptr) {
        Line("hint").field("found", 0);
        return;
    }
    RECT r{};
    GetWindowRect(found, &r);
    Line("hint").field("found", 1).field("window", r).cp1250_text(to_cp1250(window_text(found)));
}

// A hint counts as gone when it is hidden as well as when it is destroyed, since match_hint passes
// over invisible windows.
void hint_gone(Session& s, Args& args) {
    const DWORD timeout = args.optional_ms(10000);
    const bool gone = wait_until(timeout, [&] { return shown_hint(s) == nullptr; });
    Line("hint-gone").field("gone", gone ? 1 : 0);
}

}  // namespace varnok::driver
