#include "forms/window.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "forms/window_calls.h"
#include "system/system_message_win.h"
#include "text/cp1250.h"

namespace varnok::forms {

void throw_system_error(const char* call, const wchar_t* subject) {
    const DWORD error = GetLastError();
    // The error box adds its own full stop.
    const std::u16string reason =
        trimmed_system_message(system_message(error), SentenceEnd::kDropFullStop);
    const std::string reason_text = utf16_to_cp1250(reason);
    const std::string subject_text =
        subject ? utf16_to_cp1250(reinterpret_cast<const char16_t*>(subject)) : std::string();
    char text[512];
    wsprintfA(text, "%.60s(%.60s) failed, error %lu: %.300s", call, subject_text.c_str(), error,
              reason_text.c_str());
    throw std::runtime_error(text);
}

namespace {

Window::ErrorHook error_hook = nullptr;

void report_error(const std::string& message) {
    if (error_hook) error_hook(message);
}

}  // namespace

Window::ErrorHook Window::set_error_hook(ErrorHook hook) {
    const ErrorHook before = error_hook;
    error_hook = hook;
    return before;
}

Window::~Window() {
    if (hwnd_) {
        const HWND hwnd = hwnd_;
        detach();
        DestroyWindow(hwnd);
    }
}

Window* Window::from_handle(HWND hwnd) {
    if (hwnd == nullptr) return nullptr;
    const WindowCalls& calls = window_calls();
    // The class's procedure for a window of ours: a hint subclasses the window it belongs to.
    if (reinterpret_cast<WNDPROC>(calls.window_long(hwnd, GWLP_WNDPROC)) == control_procedure ||
        reinterpret_cast<WNDPROC>(calls.class_long(hwnd, GCLP_WNDPROC)) == procedure) {
        return reinterpret_cast<Window*>(calls.window_long(hwnd, GWLP_USERDATA));
    }
    return nullptr;
}

void Window::register_class(const wchar_t* name, HICON icon, HBRUSH background, HCURSOR cursor) {
    const WindowCalls& calls = window_calls();
    if (calls.class_registered(name)) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hIcon = icon;
    wc.hIconSm = icon;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    if (!calls.register_class(wc)) throw_system_error("RegisterClassEx", name);
}

namespace {

// The window from the arguments; a failure is an error naming the class.
HWND create_or_throw(const Window::CreateArgs& args, void* create_param) {
    const HWND hwnd = window_calls().create_window(
        args.ex_style, args.window_class, args.text, args.style, args.bounds.left, args.bounds.top,
        args.bounds.right - args.bounds.left, args.bounds.bottom - args.bounds.top, args.parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.id)), create_param);
    if (!hwnd) throw_system_error("CreateWindowEx", args.window_class);
    return hwnd;
}

}  // namespace

void Window::create(const CreateArgs& args) {
    // The procedure takes the object from the creation parameter at WM_NCCREATE.
    create_or_throw(args, this);
}

void Window::create_control(const CreateArgs& args) {
    const WindowCalls& calls = window_calls();
    const HWND hwnd = create_or_throw(args, nullptr);
    calls.set_window_long(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    hwnd_ = hwnd;
    control_default_ = reinterpret_cast<WNDPROC>(
        calls.set_window_long(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(control_procedure)));
    if (!control_default_) {
        hwnd_ = nullptr;
        DestroyWindow(hwnd);
        throw_system_error("SetWindowLong", args.window_class);
    }
}

void Window::set_icon(HICON icon) {
    if (!icon) return;
    const WindowCalls& calls = window_calls();
    calls.send(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    calls.send(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

LRESULT Window::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    const WindowCalls& calls = window_calls();
    return control_default_ ? calls.call_procedure(control_default_, hwnd_, message, wparam, lparam)
                            : calls.default_procedure(hwnd_, message, wparam, lparam);
}

void Window::detach() {
    const WindowCalls& calls = window_calls();
    if (control_default_) {
        // The control's own procedure back in front, unless another has come in front of ours.
        if (reinterpret_cast<WNDPROC>(calls.window_long(hwnd_, GWLP_WNDPROC)) ==
            control_procedure) {
            calls.set_window_long(hwnd_, GWLP_WNDPROC,
                                  reinterpret_cast<LONG_PTR>(control_default_));
        }
    }
    calls.set_window_long(hwnd_, GWLP_USERDATA, 0);
    hwnd_ = nullptr;
    control_default_ = nullptr;
}

LRESULT Window::dispatch(UINT message, WPARAM wparam, LPARAM lparam) {
    const HWND hwnd = hwnd_;
    LRESULT result = 0;
    try {
        result = handle_message(message, wparam, lparam);
    } catch (const std::exception& error) {
        report_error(error.what());
    } catch (...) {
        report_error("Unknown error");
    }
    // The last message: the object lets go of the window that no longer exists.
    if (message == WM_NCDESTROY && hwnd_ == hwnd) detach();
    return result;
}

LRESULT CALLBACK Window::procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    const WindowCalls& calls = window_calls();
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        auto* self = static_cast<Window*>(create->lpCreateParams);
        self->hwnd_ = hwnd;
        calls.set_window_long(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Window*>(calls.window_long(hwnd, GWLP_USERDATA));
    if (!self) return calls.default_procedure(hwnd, message, wparam, lparam);
    return self->dispatch(message, wparam, lparam);
}

LRESULT CALLBACK Window::control_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    const WindowCalls& calls = window_calls();
    auto* window = reinterpret_cast<Window*>(calls.window_long(hwnd, GWLP_USERDATA));
    if (!window || window->hwnd_ != hwnd)
        return calls.default_procedure(hwnd, message, wparam, lparam);
    return window->dispatch(message, wparam, lparam);
}

}  // namespace varnok::forms
