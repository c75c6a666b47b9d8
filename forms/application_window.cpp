#include "forms/application_window.h"

#include "forms/application.h"
#include "forms/class_names.h"
#include "forms/form.h"
#include "forms/screen.h"
#include "forms/window_calls.h"

namespace varnok::forms {

namespace {

// Posted to itself when it is activated: the main form (or the window it shows modally) takes
// the activation over once the activation in progress has ended.
constexpr UINT kActivateForms = WM_APP + 1;

bool owned_by(HWND window, HWND owner) {
    for (HWND up = GetWindow(window, GW_OWNER); up != nullptr; up = GetWindow(up, GW_OWNER)) {
        if (up == owner) return true;
    }
    return false;
}

struct OwnedSearch {
    HWND owner;
    std::vector<HWND> found;
};

// The visible windows that belong to the application's window, hint pop-ups left out.
BOOL CALLBACK collect_owned_window(HWND window, LPARAM lparam) {
    auto* search = reinterpret_cast<OwnedSearch*>(lparam);
    const bool tool = GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW;
    if (IsWindowVisible(window) && !tool && owned_by(window, search->owner)) {
        search->found.push_back(window);
    }
    return TRUE;
}

}  // namespace

void ApplicationWindow::create_window() {
    const HICON icon = LoadIconA(GetModuleHandleA(nullptr), "MAINICON");
    register_class(kApplicationClassName, icon, nullptr, cursor_handle(Cursor::kDefault));
    CreateArgs args;
    args.window_class = kApplicationClassName;
    args.style = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX;
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
    args.bounds = {x, y, x, y};
    create(args);
    set_icon(icon);
}

void ApplicationWindow::set_title(const std::wstring& title) {
    window_calls().set_text(handle(), title.c_str());
}

void ApplicationWindow::minimize() {
    if (IsIconic(handle())) return;
    OwnedSearch search{handle(), {}};
    EnumThreadWindows(GetCurrentThreadId(), collect_owned_window,
                      reinterpret_cast<LPARAM>(&search));
    for (HWND window : search.found) ShowWindow(window, SW_HIDE);
    hidden_.insert(hidden_.end(), search.found.begin(), search.found.end());
    ShowWindow(handle(), SW_MINIMIZE);
}

void ApplicationWindow::restore() {
    ShowWindow(handle(), SW_RESTORE);
    // They were found from the top down; shown from the bottom up, owners come first.
    for (auto window = hidden_.rbegin(); window != hidden_.rend(); ++window) {
        if (IsWindow(*window)) ShowWindow(*window, SW_SHOWNA);
    }
    hidden_.clear();
    activate_forms();
}

void ApplicationWindow::activate_forms() {
    const TForm* main = Application.main_form();
    if (main == nullptr || IsIconic(handle())) return;
    HWND target = main->handle();
    // While a window is shown modally the main form is disabled; that window takes it.
    if (!IsWindowEnabled(target)) target = GetLastActivePopup(target);
    if (target != nullptr && IsWindowVisible(target) && IsWindowEnabled(target)) {
        SetActiveWindow(target);
    }
}

LRESULT ApplicationWindow::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_SYSCOMMAND:
            switch (wparam & 0xFFF0) {
                case SC_MINIMIZE:
                    minimize();
                    return 0;
                case SC_RESTORE:
                    restore();
                    return 0;
            }
            break;  // SC_CLOSE comes back as WM_CLOSE
        case WM_CLOSE:
            // "Close window" on the task-bar button closes the main form, which ends the program.
            if (const TForm* main = Application.main_form()) {
                window_calls().post(main->handle(), WM_CLOSE, 0, 0);
            }
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wparam) != WA_INACTIVE) window_calls().post(handle(), kActivateForms, 0, 0);
            return 0;
        case kActivateForms:
            if (GetActiveWindow() == handle()) activate_forms();
            return 0;
    }
    return Window::handle_message(message, wparam, lparam);
}

}  // namespace varnok::forms
