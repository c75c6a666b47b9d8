// Finding the program's windows from outside its process, by the names the tests use.
#pragma once

#include <windows.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace varnok::driver {

// A command that cannot be carried out; the driver reports it and stops.
class DriverError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// How long a sent message may wait for the program's UI thread. The benchmark keeps that
// thread busy for seconds under QEMU, so this is generous.
inline constexpr UINT kReplyTimeoutMs = 30000;

// Calls done() every few milliseconds until it returns true or timeout_ms pass.
bool wait_until(DWORD timeout_ms, const std::function<bool()>& done);

// The program's top-level main window, or nullptr.
HWND find_main_window();

// The results window the "Výsledky" button shows, or nullptr; hidden or not.
HWND find_results_window();

// "main", or a control of the main window by its form name ("Memo1", "Button6", ...), or
// "OPrgFrm", the results window, or one of its controls ("OPrgFrm.Memo1", "OPrgFrm.BitBtn1").
HWND named_window(HWND main, std::string_view name);

// The name of a window as named_window() knows it; "none" for nullptr, "id<N>" for an
// unnamed child of the main window, "dialog" for a dialog box such as a message box and
// "other" for anything else.
std::string name_of(HWND main, HWND window);

// The message box "Varnok" that the main window's process shows, or nullptr.
HWND find_error_box(HWND main);

std::wstring class_name(HWND window);

// The text through WM_GETTEXT, as the window itself answers it.
std::wstring window_text(HWND window);

// Sends WM_NULL and waits for the reply: everything posted before has been handled.
void sync_with(HWND window);

// Waits up to timeout_ms until find() returns a visible window, then until the window's thread
// has handled what came before (sync_with): visible is not yet ready, the window answers once
// its thread has finished what showing it started. Throws DriverError(missing) when no window
// shows in time.
HWND wait_shown(DWORD timeout_ms, HWND (*find)(), const char* missing);

std::vector<HWND> child_windows(HWND parent);

std::string to_utf8(std::wstring_view text);

}  // namespace varnok::driver
