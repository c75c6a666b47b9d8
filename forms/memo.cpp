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

// Each change is an edit of the stretch of text it concerns, not a new text for the whole
// control: the control then lays out and invalidates only what moved, and the repaint that
// follows paints only that. Painting at once keeps the change visible while the thread that
// made it computes on.
void TMemo::append(std::string_view line) {
    std::string added = lines_.empty() ? std::string() : std::string("\r\n");
    added += line;
    lines_.emplace_back(line);
    const LRESULT end = SendMessageW(handle(), WM_GETTEXTLENGTH, 0, 0);
    replace_text(end, end, added);
}

void TMemo::remove_first() {
    if (lines_.empty()) return;
    // The first line and the line break after it; the only line, alone.
    const std::size_t removed =
        lines_.size() > 1 ? wide(lines_.front()).size() + 2 : wide(lines_.front()).size();
    lines_.erase(lines_.begin());
    replace_text(0, static_cast<LRESULT>(removed), {});
}

void TMemo::clear() {
    lines_.clear();
    show_lines();
}

void TMemo::replace_text(LRESULT from, LRESULT to, std::string_view text) {
    SendMessageW(handle(), EM_SETSEL, static_cast<WPARAM>(from), to);
    SendMessageW(handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(wide(text).c_str()));
    // The caret back to the start, where a new text puts it: a replacement leaves it at its end
    // and scrolls it into view, which would move a line wider than the pane out to the left.
    SendMessageW(handle(), EM_SETSEL, 0, 0);
    SendMessageW(handle(), EM_SCROLLCARET, 0, 0);
    paint_changes();
}

void TMemo::show_lines() {
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines_[i];
    }
    SetWindowTextW(handle(), wide(text).c_str());
    paint_changes();
}

void TMemo::paint_changes() {
    // A hidden pane (the window before it is first shown) has nothing on screen to bring up to
    // date.
    if (IsWindowVisible(handle())) UpdateWindow(handle());
}

}  // namespace varnok::forms
