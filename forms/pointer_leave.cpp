#include "forms/pointer_leave.h"

#include "forms/window_calls.h"
#include "system/windows_family.h"

namespace varnok::forms {

namespace {

constexpr UINT_PTR kPointerTimer = 0x564C;  // "VL"
constexpr UINT kPointerTimerMs = 100;

using TrackMouse = BOOL WINAPI(TRACKMOUSEEVENT*);

TrackMouse* system_tracking() {
    if (auto* track = system_function<TrackMouse>("user32.dll", "TrackMouseEvent")) return track;
    return system_function<TrackMouse>("comctl32.dll", "_TrackMouseEvent");
}

void CALLBACK look_for_pointer(HWND window, UINT, UINT_PTR timer, DWORD) {
    POINT at;
    if (GetCursorPos(&at) && WindowFromPoint(at) == window) return;
    KillTimer(window, timer);
    window_calls().post(window, WM_MOUSELEAVE, 0, 0);
}

}  // namespace

void watch_pointer_leaving(HWND window) {
    SetTimer(window, kPointerTimer, kPointerTimerMs, look_for_pointer);
}

void notify_pointer_leaving(HWND window) {
    static TrackMouse* const track = system_tracking();
    if (!track) {
        watch_pointer_leaving(window);
        return;
    }
    TRACKMOUSEEVENT request = {sizeof request, TME_LEAVE, window, 0};
    track(&request);
}

}  // namespace varnok::forms
