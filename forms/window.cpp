#include "forms/window.h"

#include <commctrl.h>

#include <exception>
#include <stdexcept>
#include <string>

#include "forms/application.h"
#include "text/cp1250.h"

namespace varnok::forms {

namespace {

// Our control windows are subclassed under this identifier.
constexpr UINT_PTR kSubclassId = 1;

}  // namespace

void throw_system_error(const char* call, const wchar_t* subject) {
    const DWORD error = GetLastError();
    wchar_t reason[256] = {};
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, 0, reason, 256, nullptr);
    // The system's sentence ends in a full stop and a line end; the error box adds its own stop.
    while (length > 0 && (reason[length - 1] == L'\n' || reason[length - 1] == L'\r' ||
                          reason[length - 1] == L'.' || reason[length - 1] == L' '))
        --length;
    const std::string reason_text =
        utf16_to_cp1250({reinterpret_cast<const char16_t*>(reason), length});
    char text[512];
    wsprintfA(text, "%.60s(%.60ls) failed, error %lu: %.300s", call, subject ? subject : L"", error,
              reason_text.c_str());
    throw std::runtime_error(text);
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
    DWORD_PTR self = 0;
    if (GetWindowSubclass(hwnd, control_procedure, kSubclassId, &self)) {
        return reinterpret_cast<Window*>(self);
    }
    // The class's procedure, not the window's: a hint subclasses the window it belongs to.
    if (reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC)) == procedure) {
        return reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    return nullptr;
}

void Window::register_class(const wchar_t* name, HICON icon, HBRUSH background, HCURSOR cursor) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (GetClassInfoExW(instance, name, &existing)) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hIconSm = icon;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    if (!RegisterClassExW(&wc)) throw_system_error("RegisterClassExW", name);
}

namespace {

// CreateWindowExW from the arguments; a failure is an error naming the class.
HWND create_or_throw(const Window::CreateArgs& args, void* create_param) {
    const HWND hwnd = CreateWindowExW(
        args.ex_style, args.window_class, args.text, args.style, args.bounds.left, args.bounds.top,
        args.bounds.right - args.bounds.left, args.bounds.bottom - args.bounds.top, args.parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.id)), GetModuleHandleW(nullptr),
        create_param);
    if (!hwnd) throw_system_error("CreateWindowExW", args.window_class);
    return hwnd;
}

}  // namespace

void Window::create(const CreateArgs& args) {
    // The procedure takes the object from the creation parameter at WM_NCCREATE.
    create_or_throw(args, this);
}

void Window::create_control(const CreateArgs& args) {
    const HWND hwnd = create_or_throw(args, nullptr);
    if (!SetWindowSubclass(hwnd, control_procedure, kSubclassId,
                           reinterpret_cast<DWORD_PTR>(this))) {
        DestroyWindow(hwnd);
        throw_system_error("SetWindowSubclass", args.window_class);
    }
    hwnd_ = hwnd;
    subclassed_ = true;
}

void Window::set_icon(HICON icon) {
    if (!icon) return;
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

LRESULT Window::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    return subclassed_ ? DefSubclassProc(hwnd_, message, wparam, lparam)
                       : DefWindowProcW(hwnd_, message, wparam, lparam);
}

void Window::detach() {
    if (subclassed_) {
        RemoveWindowSubclass(hwnd_, control_procedure, kSubclassId);
    } else {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    }
    hwnd_ = nullptr;
    subclassed_ = false;
}

LRESULT Window::dispatch(UINT message, WPARAM wparam, LPARAM lparam) {
    const HWND hwnd = hwnd_;
    LRESULT result = 0;
    try {
        result = handle_message(message, wparam, lparam);
    } catch (const std::exception& error) {
        Application.show_exception(error.what());
    } catch (...) {
        Application.show_exception("Unknown error");
    }
    // The last message: the object lets go of the window that no longer exists.
    if (message == WM_NCDESTROY && hwnd_ == hwnd) detach();
    return result;
}

LRESULT CALLBACK Window::procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        auto* self = static_cast<Window*>(create->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
    return self->dispatch(message, wparam, lparam);
}

LRESULT CALLBACK Window::control_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                           UINT_PTR, DWORD_PTR self) {
    auto* window = reinterpret_cast<Window*>(self);
    if (!window || window->hwnd_ != hwnd) return DefSubclassProc(hwnd, message, wparam, lparam);
    return window->dispatch(message, wparam, lparam);
}

}  // namespace varnok::forms
