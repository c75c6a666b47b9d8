#include "forms/label.h"

#include <commctrl.h>
#include <windowsx.h>

#include "forms/class_names.h"
#include "forms/form.h"
#include "forms/handles.h"
#include "forms/pointer_leave.h"
#include "forms/screen.h"
#include "forms/tool_info_size.h"
#include "forms/window_calls.h"

namespace varnok::forms {

TLabel::TLabel(TForm& owner, int id, const LabelLayout& layout)
    : TControl(owner, id, layout.bounds),
      caption_(layout.caption),
      font_(layout.font),
      hint_(layout.hint) {}

void TLabel::create_window() {
    register_class(kLabelClassName, nullptr, nullptr, cursor_handle(Cursor::kDefault));
    create(child_args(kLabelClassName, caption_.c_str(), 0));
    gdi_font_ = create_font(font_, Screen.dpi());
    fit_to_caption();
}

TLabel* TLabel::hovered_ = nullptr;

TLabel::~TLabel() {
    if (hovered_ == this) hovered_ = nullptr;
}

void TLabel::pointer_left() {
    hovered_ = nullptr;
    if (on_mouse_leave) on_mouse_leave();
}

void TLabel::set_font_style(FontStyle style) {
    if (font_.style == style) return;
    font_.style = style;
    gdi_font_ = create_font(font_, Screen.dpi());
    // The label keeps its left edge and grows or shrinks to the right; the parent repaints what
    // it uncovers.
    RECT before;
    GetWindowRect(handle(), &before);
    MapWindowPoints(nullptr, GetParent(handle()), reinterpret_cast<POINT*>(&before), 2);
    fit_to_caption();
    RedrawWindow(GetParent(handle()), &before, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RedrawWindow(handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TLabel::fit_to_caption() {
    RECT text = {0, 0, 0, 0};
    {
        const WindowDc dc(handle());
        const SelectedFont selected(dc.get(), gdi_font_.get());
        window_calls().draw_text(dc.get(), caption_.c_str(), text,
                                 DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    }
    SetWindowPos(handle(), nullptr, 0, 0, text.right, text.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The hint's pop-up is made when the pointer first comes onto the label, and is handed that
// first move itself; from then on it follows the pointer over the label on its own. Made with
// the window, the two labels' pop-ups would lengthen every start, most of which never show a
// hint.
void TLabel::add_hint(UINT message, WPARAM wparam, LPARAM lparam) {
    if (hint_.empty() || tooltip_) return;
    const WindowCalls& calls = window_calls();
    tooltip_.reset(calls.create_window(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                       WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner_.handle(),
                                       nullptr, nullptr));
    if (!tooltip_) throw_system_error("CreateWindowEx", TOOLTIPS_CLASSW);
    TOOLINFOW tool = {};
    tool.cbSize = tool_info_size();
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner_.handle();
    tool.uId = reinterpret_cast<UINT_PTR>(handle());
    tool.lpszText = hint_.data();
    calls.add_tool(tooltip_.get(), tool);
    const DWORD position = GetMessagePos();
    MSG move = {handle(),
                message,
                wparam,
                lparam,
                static_cast<DWORD>(GetMessageTime()),
                {GET_X_LPARAM(position), GET_Y_LPARAM(position)}};
    calls.send(tooltip_.get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
}

void TLabel::paint() {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(handle(), &ps);
    RECT area;
    GetClientRect(handle(), &area);
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    {
        const SelectedFont selected(dc, gdi_font_.get());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, text_color(font_));
        window_calls().draw_text(dc, caption_.c_str(), area,
                                 DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
    }
    EndPaint(handle(), &ps);
}

LRESULT TLabel::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT:
            paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_MOUSEMOVE:
            add_hint(message, wparam, lparam);
            if (hovered_ != this) {
                // The label the pointer came from leaves first, then this one is entered: the
                // system may deliver the other label's WM_MOUSELEAVE only after this move.
                if (hovered_) hovered_->pointer_left();
                hovered_ = this;
                notify_pointer_leaving(handle());
                if (on_mouse_enter) on_mouse_enter();
            }
            break;
        case WM_MOUSELEAVE:
            if (hovered_ == this) pointer_left();
            return 0;
        case WM_LBUTTONDOWN:
            pressed_ = true;
            SetCapture(handle());
            return 0;
        case WM_LBUTTONDBLCLK:
            // The second press of a double-click clicks no more: one click per double-click.
            SetCapture(handle());
            return 0;
        case WM_LBUTTONUP: {
            const bool click = pressed_;
            pressed_ = false;
            if (GetCapture() == handle()) ReleaseCapture();
            RECT client;
            GetClientRect(handle(), &client);
            const POINT at = {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            // Released over the label it was pressed on.
            if (click && PtInRect(&client, at) && on_click) on_click();
            return 0;
        }
        case WM_CAPTURECHANGED:
            pressed_ = false;
            return 0;
        default:
            break;
    }
    return TControl::handle_message(message, wparam, lparam);
}

}  // namespace varnok::forms
