// A window of the driver's own that shows a system cursor, for the X server's picture of it.
#include "tests/e2e/driver/commands.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>

#include "tests/e2e/driver/args.h"
#include "tests/e2e/driver/input.h"
#include "tests/e2e/driver/line.h"
#include "tests/e2e/driver/session.h"
#include "tests/e2e/driver/windows.h"

namespace varnok::driver {
namespace {

// The system's cursors as a program loads them. Wine gives each process its own cursor
// handles, so the program's cursor cannot be told from here by its handle; what the X server
// shows can, against what it shows for the driver's own window (show-cursor).
LPCWSTR cursor_by_name(std::string_view name) {
    const std::pair<std::string_view, LPCWSTR> shapes[] = {
        {"arrow", IDC_ARROW}, {"hand", IDC_HAND}, {"ibeam", IDC_IBEAM}, {"wait", IDC_WAIT}};
    for (const auto& [shape, id] : shapes) {
        if (shape == name) return id;
    }
    throw DriverError("unknown cursor " + std::string(name));
}

constexpr wchar_t kCursorWindowClass[] = L"VarnokDriverCursor";
int cursor_window_moves = 0;

LRESULT CALLBACK cursor_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_MOUSEMOVE) ++cursor_window_moves;
    return DefWindowProcW(window, message, wparam, lparam);
}

void pump_messages(DWORD ms) {
    const ULONGLONG deadline = GetTickCount64() + ms;
    for (ULONGLONG now = GetTickCount64(); now < deadline; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now),
                                  QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
}

}  // namespace

void show_cursor(Session&, Args& args) {
    const std::string shape = args.word("cursor shape");
    const HCURSOR cursor = LoadCursorW(nullptr, cursor_by_name(shape));
    const DWORD ms = static_cast<DWORD>(args.number("milliseconds"));
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = cursor_window_proc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = kCursorWindowClass;
    RegisterClassW(&window_class);  // fails harmlessly when an earlier command registered it
    // Not activated: the program keeps the foreground and its keyboard focus.
    HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                                  kCursorWindowClass, L"", WS_POPUP, 0, 0, 48, 48, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) throw DriverError("cannot make the cursor window");
    SetClassLongPtrW(window, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
    ShowWindow(window, SW_SHOWNA);
    pump_messages(200);
    cursor_window_moves = 0;
    // Two points: a move to where the pointer already is (left there by an earlier
    // show-cursor) is no move at all.
    move_pointer_to({12, 12});
    move_pointer_to({24, 24});
    // The window's class cursor is set as the move is handled, before WM_MOUSEMOVE.
    const ULONGLONG deadline = GetTickCount64() + 10000;
    while (cursor_window_moves == 0 && GetTickCount64() < deadline) pump_messages(20);
    pump_messages(100);
    Line("show-cursor").field("shape", shape).field("ready", cursor_window_moves > 0 ? 1 : 0);
    pump_messages(ms);
    DestroyWindow(window);
}

}  // namespace varnok::driver
