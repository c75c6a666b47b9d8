#include "forms/form.h"

#include "forms/application.h"
#include "forms/control.h"
#include "forms/form_position.h"
#include "forms/screen.h"
#include "forms/wide_text.h"
#include "forms/window_calls.h"

namespace varnok::forms {

namespace {

DWORD frame_style(const FormLayout& layout) {
    // A fixed single frame: no sizing border and no maximize box.
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    if (layout.system_menu) style |= WS_SYSMENU;
    if (layout.minimize_box) style |= WS_MINIMIZEBOX;
    return style;
}

BOOL CALLBACK disable_other_window(HWND hwnd, LPARAM lparam) {
    auto* state = reinterpret_cast<std::pair<HWND, std::vector<HWND>*>*>(lparam);
    if (hwnd != state->first && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
        EnableWindow(hwnd, FALSE);
        state->second->push_back(hwnd);
    }
    return TRUE;
}

}  // namespace

TForm::TForm(const FormLayout& layout) : layout_(layout) {}

TForm::~TForm() = default;

void TForm::create_window() {
    const HICON icon =
        layout_.icon ? LoadIconA(GetModuleHandleA(nullptr), wide_to_cp1250(layout_.icon).c_str())
                     : nullptr;
    register_class(layout_.window_class, icon, GetSysColorBrush(COLOR_BTNFACE),
                   cursor_handle(Cursor::kDefault));
    const DWORD style = frame_style(layout_);
    RECT frame = {0, 0, Screen.scale(layout_.client_width), Screen.scale(layout_.client_height)};
    // Without a system menu the title bar carries no icon either, as in a dialog.
    const DWORD ex_style = layout_.system_menu ? 0 : WS_EX_DLGMODALFRAME;
    AdjustWindowRectEx(&frame, style, FALSE, ex_style);
    CreateArgs args;
    args.window_class = layout_.window_class;
    args.text = layout_.caption.c_str();
    args.style = style;
    args.ex_style = ex_style;
    args.bounds = {0, 0, frame.right - frame.left, frame.bottom - frame.top};
    // The main form belongs to the application's window, which has the task-bar button; the
    // other forms belong to the main form.
    args.parent =
        Application.main_form() ? Application.main_form()->handle() : Application.handle();
    create(args);
    set_icon(icon);
    font_ = create_font(layout_.font, Screen.dpi());
    for (TControl* control : controls_) control->create_window();
}

void TForm::add_control(TControl& control) {
    controls_.push_back(&control);
}

void TForm::set_cursor(Cursor cursor) {
    cursor_ = cursor;
    refresh_cursor();
}

void TForm::set_visible(bool visible) {
    if (visible) {
        show();
    } else {
        ShowWindow(handle(), SW_HIDE);
    }
}

void TForm::show() {
    RECT frame;
    GetWindowRect(handle(), &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const POINT origin = centred_origin(layout_.position, width, height);
    SetWindowPos(handle(), nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(handle(), SW_SHOW);
    if (HWND first = GetNextDlgTabItem(handle(), nullptr, FALSE)) SetFocus(first);
    UpdateWindow(handle());
    if (on_show) on_show();
}

void TForm::repaint_now() {
    RedrawWindow(handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

int TForm::show_modal() {
    // However the display ends, also by an error: the other windows get their input back, the
    // window that was active before gets the activation back, and the form is hidden before an
    // error travels on.
    struct ModalState {
        TForm& form;
        HWND previously_active;
        std::vector<HWND> disabled;
        ~ModalState() {
            form.in_modal_loop_ = false;
            for (HWND hwnd : disabled) EnableWindow(hwnd, TRUE);
            if (previously_active && IsWindow(previously_active)) {
                SetActiveWindow(previously_active);
            }
            ShowWindow(form.handle(), SW_HIDE);
        }
    } modal{*this, GetActiveWindow(), {}};
    std::pair<HWND, std::vector<HWND>*> state{handle(), &modal.disabled};
    EnumThreadWindows(GetCurrentThreadId(), disable_other_window, reinterpret_cast<LPARAM>(&state));
    modal_result_ = 0;
    in_modal_loop_ = true;
    show();
    const WindowCalls& calls = window_calls();
    MSG msg;
    while (modal_result_ == 0) {
        const int got = calls.get_message(msg);
        if (got <= 0) {
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!calls.dialog_message(handle(), msg)) {
            TranslateMessage(&msg);
            calls.dispatch(msg);
        }
    }
    return modal_result_;
}

bool TForm::apply_cursor(HWND over, WORD hit_test) {
    if (Screen.cursor() != Cursor::kDefault) {
        SetCursor(cursor_handle(Screen.cursor()));
        return true;
    }
    if (hit_test != HTCLIENT || cursor_ == Cursor::kDefault) return false;
    // The controls have no cursors of their own: the form's shows over them too. A window that
    // is not ours keeps its own.
    if (over != handle() && Window::from_handle(over) == nullptr) return false;
    SetCursor(cursor_handle(cursor_));
    return true;
}

LRESULT TForm::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        // Notifications go back to the control that sent them.
        case WM_COMMAND:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
            if (Window* control = Window::from_handle(reinterpret_cast<HWND>(lparam))) {
                if (auto result = control->on_reflected(message, wparam, lparam)) return *result;
            }
            break;
        case WM_DRAWITEM: {
            const HWND sender = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam)->hwndItem;
            if (Window* control = Window::from_handle(sender)) {
                if (auto result = control->on_reflected(message, wparam, lparam)) return *result;
            }
            break;
        }
        case DM_GETDEFID:
            if (default_control_ != 0) return MAKELRESULT(default_control_, DC_HASDEFID);
            return 0;
        case WM_SETCURSOR:
            if (apply_cursor(reinterpret_cast<HWND>(wparam), LOWORD(lparam))) return TRUE;
            break;
        case WM_ACTIVATE:
            if (LOWORD(wparam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                if (focus != nullptr && IsChild(handle(), focus)) focused_ = focus;
            } else if (HIWORD(wparam) == 0) {
                // Back to the control that had the focus, as a dialog does.
                HWND target = focused_;
                if (!target || !IsWindow(target) || !IsWindowVisible(target) ||
                    !IsWindowEnabled(target)) {
                    target = GetNextDlgTabItem(handle(), nullptr, FALSE);
                }
                if (target) {
                    SetFocus(target);
                    return 0;
                }
            }
            break;
        case WM_SYSCOMMAND:
            if ((wparam & 0xFFF0) == SC_MINIMIZE && this == Application.main_form()) {
                Application.minimize();
                return 0;
            }
            break;
        case WM_SETTINGCHANGE:
            Application.read_format_settings();
            break;
        case WM_CLOSE:
            if (in_modal_loop_) {
                modal_result_ = IDCANCEL;
                return 0;
            }
            if (this == Application.main_form()) {
                DestroyWindow(handle());
                return 0;
            }
            break;
        case WM_DESTROY:
            if (this == Application.main_form()) PostQuitMessage(0);
            break;
        default:
            break;
    }
    return Window::handle_message(message, wparam, lparam);
}

}  // namespace varnok::forms
