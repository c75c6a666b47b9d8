#include "forms/memo.h"

#include <algorithm>

#include "forms/form.h"
#include "forms/wide_text.h"

namespace varnok::forms {

namespace {

bool is_enter(LPARAM lparam) {
    const auto* msg = reinterpret_cast<const MSG*>(lparam);
    return msg != nullptr && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) &&
           msg->wParam == VK_RETURN;
}

// Messages after which the control still shows what it showed before: painting and reading.
// Anything else (input, scrolling, focus, selection, size, font, someone else's text) may have
// moved the view or changed the look of its rows.
bool keeps_the_view(UINT message, WPARAM wparam) {
    switch (message) {
        case WM_PAINT:
        case WM_NCPAINT:
        case WM_ERASEBKGND:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
        case WM_GETFONT:
        case WM_NCHITTEST:
        case WM_SETCURSOR:
        case WM_GETDLGCODE:
        case WM_NULL:
        case EM_GETRECT:
        case EM_GETLINECOUNT:
        case EM_GETLINE:
        case EM_LINELENGTH:
        case EM_LINEINDEX:
        case EM_GETFIRSTVISIBLELINE:
            return true;
        case WM_MOUSEMOVE:
            return (wparam & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON)) == 0;
        default:
            return false;
    }
}

bool fits_one_row(const std::string& line) {
    return line.find_first_of("\t\r\n") == std::string::npos;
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
    control_behind_ = false;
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
    // The control takes the lines before it paints, is read or does anything else.
    if (control_behind_ && message != WM_DESTROY && message != WM_NCDESTROY) set_text();
    if (message == WM_SETFOCUS) has_focus_ = true;
    if (message == WM_KILLFOCUS) has_focus_ = false;
    if (!setting_text_ && !keeps_the_view(message, wparam)) forget_screen();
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

// The pane has the face colour of the window, not the white of an input field.
RowColours TMemo::row_colours() const {
    return {text_color_, GetSysColor(COLOR_BTNFACE)};
}

std::optional<LRESULT> TMemo::on_reflected(UINT message, WPARAM wparam, LPARAM) {
    if (message != WM_CTLCOLORSTATIC && message != WM_CTLCOLOREDIT) return std::nullopt;
    const auto dc = reinterpret_cast<HDC>(wparam);
    const RowColours colours = row_colours();
    SetTextColor(dc, colours.text);
    SetBkColor(dc, colours.background);
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

// A removal of the first line is not shown on its own: the run follows it at once with the
// next line, and the two are shown together. Should nothing follow, the pane shows the removal
// when it next paints.
void TMemo::append(std::string_view line) {
    lines_.emplace_back(line);
    show_lines();
}

void TMemo::remove_first() {
    if (lines_.empty()) return;
    lines_.erase(lines_.begin());
    fall_behind();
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
    control_behind_ = false;
    setting_text_ = true;
    SetWindowTextW(handle(), wide(text).c_str());
    setting_text_ = false;
}

void TMemo::fall_behind() {
    if (control_behind_) return;
    control_behind_ = true;
    // The next paint, at the message loop's next turn, gives the control the lines.
    InvalidateRect(handle(), nullptr, FALSE);
}

void TMemo::forget_screen() {
    rows_.reset();
    on_screen_.clear();
}

void TMemo::end_update() {
    if (--updating_ == 0) show_lines();
}

// Under Wine a message to the control costs about as much as its own work on a few lines of
// text, and setting the text and painting it costs several times what drawing the one changed
// row does. A hidden pane (the window before it is first shown) has nothing on screen to bring
// up to date.
void TMemo::show_lines() {
    if (updating_ > 0) return;
    if (draw_changed_rows()) return;
    set_text();
    if (!IsWindowVisible(handle())) {
        forget_screen();
        return;
    }
    UpdateWindow(handle());
    // Painted by the control from the top, without a caret or a selection: its rows are known
    // until something moves them.
    forget_screen();
    if (has_focus_ || layout_.word_wrap || layout_.vertical_scroll_bar) return;
    rows_ = edit_rows_of(handle());
    if (!rows_ || static_cast<int>(lines_.size()) > rows_->count()) {
        forget_screen();
        return;
    }
    for (const std::string& line : lines_) on_screen_.push_back(wide(line));
}

bool TMemo::draw_changed_rows() {
    if (!rows_ || static_cast<int>(lines_.size()) > rows_->count()) return false;
    if (!IsWindowVisible(handle()) || !IsWindowEnabled(handle())) return false;
    std::vector<std::wstring> lines;
    lines.reserve(lines_.size());
    for (const std::string& line : lines_) {
        if (!fits_one_row(line)) return false;
        lines.push_back(wide(line));
    }
    std::size_t first = 0;
    while (first < lines.size() && first < on_screen_.size() && lines[first] == on_screen_[first])
        ++first;
    const std::size_t end = std::max(lines.size(), on_screen_.size());
    if (!draw_edit_rows(handle(), *rows_, row_colours(), lines, static_cast<int>(first),
                        static_cast<int>(end))) {
        return false;
    }
    on_screen_ = std::move(lines);
    fall_behind();
    return true;
}

}  // namespace varnok::forms
