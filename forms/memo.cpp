#include "forms/memo.h"

#include <commctrl.h>

#include "forms/form.h"
#include "text/cp1250.h"

namespace varnok::forms {

namespace {

bool is_enter(LPARAM lparam) {
    const auto* msg = reinterpret_cast<const MSG*>(lparam);
    return msg != nullptr && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) &&
           msg->wParam == VK_RETURN;
}

// The memo keeps Enter for itself (read-only, it does nothing with it), so Enter in the memo
// does not press the window's default button. Tab and Escape are the window's: Tab moves the
// focus on, as in a dialog, but selects nothing on the way in.
LRESULT CALLBACK memo_subclass(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                               DWORD_PTR) {
    LRESULT result = DefSubclassProc(hwnd, message, wparam, lparam);
    if (message == WM_GETDLGCODE) {
        result &= ~DLGC_HASSETSEL;
        if (!is_enter(lparam)) result &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
    }
    return result;
}

}  // namespace

TMemo::TMemo(TForm& owner, int id, const MemoLayout& layout)
    : TControl(owner, id, layout.bounds),
      text_color_(text_color(layout.font ? *layout.font : owner.font_spec())),
      lines_(layout.lines) {
    const RECT r = scaled_bounds();
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_WANTRETURN;
    if (!layout.hide_selection) style |= ES_NOHIDESEL;
    if (!layout.word_wrap) style |= ES_AUTOHSCROLL;
    if (layout.vertical_scroll_bar) style |= WS_VSCROLL;
    hwnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", style, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, owner.handle(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
    SetWindowSubclass(hwnd_, memo_subclass, 0, 0);
    apply_font(layout.font);
    owner.add_control(*this);
    if (!lines_.empty()) show_lines();
}

TMemo::~TMemo() {
    if (IsWindow(hwnd_)) {
        RemoveWindowSubclass(hwnd_, memo_subclass, 0);
        // Emptied first: Wine's edit control, destroyed while it holds a long text, leaves about
        // a kilobyte of the process's memory behind each time (the results window is made and
        // destroyed on every display).
        SetWindowTextW(hwnd_, L"");
        DestroyWindow(hwnd_);
    }
}

std::optional<LRESULT> TMemo::on_color(HDC dc) {
    // The pane has the face colour of the window, not the white of an input field.
    SetTextColor(dc, text_color_);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

void TMemo::append(std::string_view line) {
    lines_.emplace_back(line);
    show_lines();
}

void TMemo::remove_first() {
    if (lines_.empty()) return;
    lines_.erase(lines_.begin());
    show_lines();
}

void TMemo::clear() {
    lines_.clear();
    show_lines();
}

void TMemo::show_lines() {
    std::u16string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) text += u"\r\n";
        text += cp1250_to_utf16(lines_[i]);
    }
    SetWindowTextW(hwnd_, reinterpret_cast<const wchar_t*>(text.c_str()));
    UpdateWindow(hwnd_);
}

}  // namespace varnok::forms
