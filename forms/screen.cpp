#include "forms/screen.h"

namespace varnok::forms {

TScreen Screen;

HCURSOR cursor_handle(Cursor cursor) {
    switch (cursor) {
        case Cursor::kHourGlass:
            return LoadCursorW(nullptr, IDC_WAIT);
        case Cursor::kHandPoint:
            return LoadCursorW(nullptr, IDC_HAND);
        case Cursor::kDefault:
            break;
    }
    return LoadCursorW(nullptr, IDC_ARROW);
}

void refresh_cursor() {
    POINT point;
    if (!GetCursorPos(&point)) return;
    const HWND under = WindowFromPoint(point);
    DWORD process = 0;
    if (!under || (GetWindowThreadProcessId(under, &process), process != GetCurrentProcessId())) {
        return;
    }
    SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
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
