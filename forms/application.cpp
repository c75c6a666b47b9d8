#include "forms/application.h"

#include <commctrl.h>

#include "forms/form.h"
#include "forms/screen.h"
#include "forms/wide_text.h"
#include "forms/window_calls.h"
#include "system/windows_family.h"
#include "text/error_text.h"
#include "text/format_settings.h"
#include "x87/environment.h"

namespace varnok::forms {

TApplication Application;

namespace {

// The common controls the forms use (the hint's pop-up). Before comctl32 4.70 (Windows 95 and
// NT 4.0 without a later Internet Explorer) there is only the call that registers them all.
void initialize_common_controls() {
    using InitializeEx = BOOL WINAPI(const INITCOMMONCONTROLSEX*);
    const auto initialize_ex =
        system_function<InitializeEx>("comctl32.dll", "InitCommonControlsEx");
    if (!initialize_ex) {
        InitCommonControls();
        return;
    }
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES;
    initialize_ex(&controls);
}

// The top-level window a message is for: its dialog navigation is that window's.
HWND top_level_window(HWND hwnd) {
    while (hwnd && (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD)) hwnd = GetParent(hwnd);
    return hwnd;
}

}  // namespace

void TApplication::initialize() {
    Window::set_error_hook([](const std::string& message) { Application.show_exception(message); });
    initialize_common_controls();
    Screen.read_dpi();
    read_format_settings();
    window_ = std::make_unique<ApplicationWindow>();
    window_->create_window();
    window_->set_title(title_);
}

void TApplication::set_title(const std::wstring& title) {
    title_ = title;
    if (window_) window_->set_title(title_);
}

void TApplication::minimize() {
    if (window_) window_->minimize();
}

void TApplication::read_format_settings() {
    set_current_format_settings(varnok::read_user_format_settings());
}

void TApplication::adopt(std::unique_ptr<TForm> form) {
    TForm& created = *form;
    forms_.push_back(std::move(form));
    if (!main_form_) main_form_ = &created;
    try {
        created.on_create();
    } catch (const std::exception& error) {
        show_exception(error.what());
    }
}

void TApplication::run() {
    if (!main_form_) return;
    // Shown without a size: only its task-bar button is seen.
    if (window_) ShowWindow(window_->handle(), SW_SHOWNA);
    main_form_->show();
    const WindowCalls& calls = window_calls();
    MSG msg;
    while (calls.get_message(msg) > 0) {
        if (!calls.dialog_message(top_level_window(msg.hwnd), msg)) {
            TranslateMessage(&msg);
            calls.dispatch(msg);
        }
    }
}

void TApplication::show_exception(const std::string& message) {
    // Every handler starts in the program's floating-point environment, also after an error.
    x87::reset();
    HWND owner = GetActiveWindow();
    if (!owner && main_form_) owner = main_form_->handle();
    window_calls().message_box(owner, cp1250_to_wide(error_box_text(message)).c_str(),
                               title_.c_str(), MB_OK | MB_ICONERROR);
}

void TApplication::destroy_forms() {
    while (!forms_.empty()) forms_.pop_back();
    main_form_ = nullptr;
    window_.reset();
}

}  // namespace varnok::forms
