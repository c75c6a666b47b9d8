// WM_MOUSELEAVE for a window the pointer is over, once it leaves: TrackMouseEvent where the
// system has it (98, NT 4.0 and later), comctl32's _TrackMouseEvent where Internet Explorer 4
// brought it, and on a Windows 95 with neither a timer that looks where the pointer is, as
// _TrackMouseEvent itself does there.
#pragma once

#include <windows.h>

namespace varnok::forms {

void notify_pointer_leaving(HWND window);

// The timer's way, which every system has; for the tests.
void watch_pointer_leaving(HWND window);

}  // namespace varnok::forms
