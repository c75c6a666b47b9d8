// The window calls that carry text or a window procedure, in the form the system runs them.
// The NT family gets the wide calls, so Czech shows right whatever the system's code page.
// Windows 95, 98 and ME have only stubs that fail for most of those: there the windows are ANSI
// windows and their text is the program's own CP1250 (on a Central European system that is
// the system's code page). The form is chosen once, from the system's family; every window of
// the framework is made, subclassed and spoken to through it.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace varnok::forms {

class WindowCalls {
  public:
    virtual ~WindowCalls() = default;

    virtual bool class_registered(const wchar_t* name) const = 0;
    virtual ATOM register_class(const WNDCLASSEXW& window_class) const = 0;
    virtual HWND create_window(DWORD ex_style, const wchar_t* window_class, const wchar_t* text,
                               DWORD style, int x, int y, int width, int height, HWND parent,
                               HMENU menu, void* create_param) const = 0;
    virtual LRESULT default_procedure(HWND hwnd, UINT message, WPARAM wparam,
                                      LPARAM lparam) const = 0;
    virtual LRESULT call_procedure(WNDPROC procedure, HWND hwnd, UINT message, WPARAM wparam,
                                   LPARAM lparam) const = 0;
    virtual LONG_PTR window_long(HWND hwnd, int index) const = 0;
    virtual LONG_PTR set_window_long(HWND hwnd, int index, LONG_PTR value) const = 0;
    virtual ULONG_PTR class_long(HWND hwnd, int index) const = 0;

    virtual LRESULT send(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) const = 0;
    virtual bool post(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) const = 0;
    // GetMessage: positive for a message, 0 for WM_QUIT, negative for an error.
    virtual int get_message(MSG& msg) const = 0;
    virtual bool dialog_message(HWND dialog, MSG& msg) const = 0;
    virtual LRESULT dispatch(const MSG& msg) const = 0;

    virtual void set_text(HWND hwnd, const wchar_t* text) const = 0;
    virtual std::wstring text(HWND hwnd) const = 0;
    virtual int message_box(HWND owner, const wchar_t* text, const wchar_t* caption,
                            UINT type) const = 0;
    // A hint tool for a tooltip window (TTM_ADDTOOL).
    virtual bool add_tool(HWND tooltip, const TOOLINFOW& tool) const = 0;

    virtual HFONT create_font(const LOGFONTW& font) const = 0;
    virtual bool text_metrics(HDC dc, TEXTMETRICW& metrics) const = 0;
    virtual int draw_text(HDC dc, const wchar_t* text, RECT& area, UINT format) const = 0;
};

// The form for this system, chosen at the first call.
const WindowCalls& window_calls();

// Both forms, for the tests.
const WindowCalls& wide_window_calls();
const WindowCalls& ansi_window_calls();

}  // namespace varnok::forms
