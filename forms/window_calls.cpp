/*
 * Asks for the system's family once and keeps a reference to the chosen form.
 */
#include "forms/window_calls.h"

#include "system/windows_family.h"

namespace varnok::forms {

const WindowCalls& window_calls() {
    static const WindowCalls& chosen =
        windows_9x_family() ? ansi_window_calls() : wide_window_calls();
    return chosen;
}

}  // namespace varnok::forms
