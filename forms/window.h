// The one base of every window of the framework: forms, the application's window and every
// control. A window of one of our own classes carries its C++ object in GWLP_USERDATA from
// WM_NCCREATE on; a system control (BUTTON, EDIT) is subclassed as soon as it exists, by a
// window procedure of ours in front of the control's own (which works on every Windows), with
// the object in GWLP_USERDATA as well. Either
// way its messages reach the object's handle_message, and the notifications a control sends to
// its parent (WM_COMMAND, WM_CTLCOLOR*, WM_DRAWITEM) come back to the control's own object
// through on_reflected. No exception leaves a window procedure: it goes to the error hook (the
// application installs its error box there) and the message loop goes on.
//
// Windows are made after their objects are complete (create_window), never in a constructor, so
// the first message meets an object that is fully built. A failed registration or creation is an
// error that names the system's reason.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace varnok::forms {

class Window {
  public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND handle() const { return hwnd_; }

    // The object behind a window of ours (our class or a subclassed control); null otherwise.
    static Window* from_handle(HWND hwnd);

    // What shows the message of an error that a window procedure caught; until one is
    // installed, the error ends the handler and nothing more. Returns the hook it replaces.
    using ErrorHook = void (*)(const std::string& message);
    static ErrorHook set_error_hook(ErrorHook hook);

    // A notification this window sent its parent, handed back to it; nothing to answer unless
    // the window deals with it.
    virtual std::optional<LRESULT> on_reflected(UINT /*message*/, WPARAM /*wparam*/,
                                                LPARAM /*lparam*/) {
        return std::nullopt;
    }

    struct CreateArgs {
        const wchar_t* window_class = nullptr;
        const wchar_t* text = L"";
        DWORD style = 0;
        DWORD ex_style = 0;
        RECT bounds = {};  // left, top, right, bottom in pixels
        HWND parent = nullptr;
        int id = 0;
    };

  protected:
    // Registers a class of ours once per process.
    static void register_class(const wchar_t* name, HICON icon, HBRUSH background, HCURSOR cursor);
    // A window of one of our classes.
    void create(const CreateArgs& args);
    // A system control, subclassed: the control's own procedure stays its default handling.
    void create_control(const CreateArgs& args);
    // The icon of the title bar and the task bar, large and small alike.
    void set_icon(HICON icon);

    virtual LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);

  private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK control_procedure(HWND hwnd, UINT message, WPARAM wparam,
                                              LPARAM lparam);
    // handle_message with the framework's error handling, and the detachment at the end.
    LRESULT dispatch(UINT message, WPARAM wparam, LPARAM lparam);
    void detach();

    HWND hwnd_ = nullptr;
    // A subclassed control's own procedure; null for a window of our classes.
    WNDPROC control_default_ = nullptr;
};

// Throws the error of a failed system call about a subject (a window class, say), with the
// system's own words for GetLastError(): "CreateWindowEx(EDIT) failed, error 1407: ...".
[[noreturn]] void throw_system_error(const char* call, const wchar_t* subject = nullptr);

}  // namespace varnok::forms
