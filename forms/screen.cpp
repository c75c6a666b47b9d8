#include "forms/screen.h"

#include "forms/handles.h"
#include "forms/window_calls.h"

namespace varnok::forms {

TScreen Screen;

namespace {

// The system's own cursors by number, which the ANSI call takes on every Windows.
HCURSOR system_cursor(const wchar_t* id) {
    return LoadCursorA(nullptr, reinterpret_cast<const char*>(id));
}

}  // namespace

HCURSOR cursor_handle(Cursor cursor) {
    switch (cursor) {
        case Cursor::kHourGlass:
            return system_cursor(IDC_WAIT);
        case Cursor::kHandPoint:
            // Windows 95 and NT 4.0 have no hand: the arrow stays there.
            if (const HCURSOR hand = system_cursor(IDC_HAND)) return hand;
            break;
        case Cursor::kDefault:
            break;
    }
    return system_cursor(IDC_ARROW);
}

void refresh_cursor() {
    POINT point;
    if (!GetCursorPos(&point)) return;
    const HWND under = WindowFromPoint(point);
    DWORD process = 0;
    if (!under || (GetWindowThreadProcessId(under, &process), process != GetCurrentProcessId())) {
        return;
    }
    window_calls().send(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
                        MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

void TScreen::read_dpi() {
    dpi_ = GetDeviceCaps(WindowDc(nullptr).get(), LOGPIXELSY);
}

void TScreen::set_cursor(Cursor cursor) {
    cursor_ = cursor;
    if (cursor != Cursor::kDefault) {
        SetCursor(cursor_handle(cursor));
    } else {
        refresh_cursor();
    }
}

}  // namespace varnok::forms
