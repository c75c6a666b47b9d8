// Where a form goes when it is shown: centred on the primary screen, or on the desktop of every
// monitor. The system's metrics are read through a function, so that the tests can answer as an
// older system does.
#pragma once

#include <windows.h>

namespace varnok::forms {

enum class Position { kScreenCenter, kDesktopCenter };

// GetSystemMetrics, or a stand-in for it.
using SystemMetrics = int WINAPI(int index);

// The top-left corner of a window of the given size centred by its Position; never at a
// negative coordinate. The desktop of every monitor is known from 98 and 2000 on; on 95 and
// NT 4.0, whose answer for it is 0, the form is centred on the primary screen.
POINT centred_origin(Position position, int width, int height,
                     SystemMetrics* metrics = GetSystemMetrics);

}  // namespace varnok::forms
