#include "forms/memo.h"

#include "forms/form.h"
#include "forms/wide_text.h"

namespace varnok::forms {

namespace {

bool is_enter(LPARAM lparam) {
    const auto* msg = reinterpret_cast<const MSG*>(lparam);
    return msg != nullptr && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) &&
           msg->wParam == VK_RETURN;
}

}  // namespace

TMemo::TMemo(TForm& owner, int id, const MemoLayout& layout)
    : TControl(owner, id, layout.bounds),
      layout_(layout),
      text_color_(text_color(layout.font ? *layout.font : owner.font_spec())),
      lines_(layout.lines) {
    layout_.lines.clear();  // the memo's lines are lines_ from here on
}

TMemo::~TMemo() {
    // Emptied first: Wine's edit control, destroyed while it holds a long text, leaves about a
    // kilobyte of the process's memory behind each time (the results window is made and
    // destroyed on every display).
    if (handle()) SetWindowTextW(handle(), L"");
}

void TMemo::create_window() {
    DWORD style = WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_WANTRETURN;
    if (!layout_.hide_selection) style |= ES_NOHIDESEL;
    if (!layout_.word_wrap) style |= ES_AUTOHSCROLL;
    if (layout_.vertical_scroll_bar) style |= WS_VSCROLL;
    CreateArgs args = child_args(L"EDIT", L"", style);
    args.ex_style = WS_EX_CLIENTEDGE;
    create_control(args);
    apply_font(layout_.font);
    if (!lines_.empty()) show_lines();
}

LRESULT TMemo::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    // A removal not yet shown is put in place before anything paints or reads the text.
    if (removal_pending_ &&
        (message == WM_PAINT || message == WM_GETTEXT || message == WM_GETTEXTLENGTH)) {
        set_text();
    }
    LRESULT result = TControl::handle_message(message, wparam, lparam);
    // The memo keeps Enter for itself (read-only, it does nothing with it), so Enter in the
    // memo does not press the window's default button. Tab and Escape are the window's: Tab
    // moves the focus on, as in a dialog, but selects nothing on the way in.
    if (message == WM_GETDLGCODE) {
        result &= ~DLGC_HASSETSEL;
        if (!is_enter(lparam)) result &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
    }
    return result;
}

std::optional<LRESULT> TMemo::on_reflected(UINT message, WPARAM wparam, LPARAM) {
    if (message != WM_CTLCOLORSTATIC && message != WM_CTLCOLOREDIT) return std::nullopt;
    // The pane has the face colour of the window, not the white of an input field.
    const auto dc = reinterpret_cast<HDC>(wparam);
    SetTextColor(dc, text_color_);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

// A removal of the first line is not shown on its own: the run follows it at once with the
// next line, and the two are set and painted together, one text and one repaint. Should
// nothing follow, the pane shows the removal when it next paints.
void TMemo::append(std::string_view line) {
    lines_.emplace_back(line);
    show_lines();
}

void TMemo::remove_first() {
    if (lines_.empty()) return;
    lines_.erase(lines_.begin());
    if (!removal_pending_) InvalidateRect(handle(), nullptr, FALSE);
    removal_pending_ = true;
}

void TMemo::clear() {
    lines_.clear();
    show_lines();
}

void TMemo::set_text() {
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines_[i];
    }
    SetWindowTextW(handle(), wide(text).c_str());
    removal_pending_ = false;
}

// The whole text in one message, then painted at once: under Wine every message to the control
// costs about as much as the control's own work on a few lines of text, so a change is one
// message and one repaint. A hidden pane (the window before it is first shown) has nothing on
// screen to bring up to date.
void TMemo::end_update() {
    if (--updating_ == 0) show_lines();
}

void TMemo::show_lines() {
    if (updating_ > 0) return;
    set_text();
    if (IsWindowVisible(handle())) UpdateWindow(handle());
}

}  // namespace varnok::forms
