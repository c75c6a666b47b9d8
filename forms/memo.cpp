#include "forms/memo.h"

#include <algorithm>

#include "forms/form.h"
#include "forms/wide_text.h"
#include "forms/window_calls.h"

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
    wait_until_painted();
    // Emptied first: Wine's edit control, destroyed while it holds a long text, leaves about a
    // kilobyte of the process's memory behind each time (the results window is made and
    // destroyed on every display).
    control_behind_ = false;
    if (handle()) window_calls().set_text(handle(), L"");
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
    if (!lines_.empty()) show_lines(true);
}

LRESULT TMemo::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    // The painter's pictures reach the screen before anything else is painted or changed here.
    wait_until_painted();
    // While the control is behind, the memo paints the rows it knows; the control takes the
    // lines before it paints, is read or does anything else.
    if (control_behind_ && rows_) {
        if (message == WM_PAINT) {
            paint_known_rows();
            return 0;
        }
        // The frame and the ground are painted without the text.
        if (message == WM_NCPAINT || message == WM_ERASEBKGND) {
            return TControl::handle_message(message, wparam, lparam);
        }
    }
    if (control_behind_ && message != WM_DESTROY && message != WM_NCDESTROY) catch_up();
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

// A removal of the first line is not painted on its own: the run follows it at once with the
// next line, and the two are painted together. Should nothing follow, the pane shows the removal
// at the message loop's next turn, when the control takes the text.
void TMemo::append(std::string_view line) {
    lines_.emplace_back(line);
    show_lines(true);
}

void TMemo::remove_first() {
    if (lines_.empty()) return;
    lines_.erase(lines_.begin());
    show_lines(false);
}

void TMemo::clear() {
    lines_.clear();
    show_lines(true);
}

void TMemo::wait_until_painted() {
    if (!painter_.wait_until_done()) stop_painting_rows();
}

// A row the memo could not draw: the control paints its text instead, from now on. (What failed
// once, the device context or the drawing of a line, would fail again, and the screen would
// lag behind each time until the message loop's next turn.)
void TMemo::stop_painting_rows() {
    paints_rows_ = false;
    forget_screen();
    if (handle()) InvalidateRect(handle(), nullptr, TRUE);
}

void TMemo::set_text() {
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines_[i];
    }
    control_behind_ = false;
    setting_text_ = true;
    window_calls().set_text(handle(), cp1250_to_wide(text).c_str());
    setting_text_ = false;
}

// The control repaints only the lines where its new text differs from its old one; the screen
// shows the memo's rows, so all of it is painted again.
void TMemo::catch_up() {
    set_text();
    unpainted_ = {};
    InvalidateRect(handle(), nullptr, TRUE);
}

void TMemo::fall_behind() {
    if (control_behind_) return;
    control_behind_ = true;
    // A message of its own, at the message loop's next turn, gives the control the lines.
    window_calls().post(handle(), WM_NULL, 0, 0);
}

void TMemo::forget_screen() {
    rows_.reset();
    on_screen_.clear();
    unpainted_ = {};
}

void TMemo::end_update() {
    if (--updating_ == 0) show_lines(true);
}

// Under Wine a message to the control costs about as much as its own work on a few lines of
// text, and setting the text and painting it costs several times what painting the changed row
// does. A hidden pane (the window before it is first shown) has nothing on screen to bring up to
// date. The changed rows go to the painter's thread; should it have none, or have failed to draw
// a picture, the control is given the whole text and paints it, now and from then on.
void TMemo::show_lines(bool paint_now) {
    if (updating_ > 0) return;
    if (note_changed_rows()) {
        if (!paint_now || unpainted_.empty()) return;
        const RECT changed = edit_rows_rect(*rows_, unpainted_.first, unpainted_.end);
        unpainted_ = {};
        if (painter_.paint({handle(), *rows_, row_colours(), on_screen_, changed})) return;
        // The painter has no thread, or could not draw an earlier picture: the control paints.
        stop_painting_rows();
    }
    if (!paint_now) {
        // The control takes the text when anything next asks it, at the latest when it paints.
        fall_behind();
        InvalidateRect(handle(), nullptr, FALSE);
        return;
    }
    set_text();
    if (!IsWindowVisible(handle())) {
        forget_screen();
        return;
    }
    UpdateWindow(handle());
    // Painted by the control from the top, without a caret or a selection: its rows are known
    // until something moves them.
    forget_screen();
    if (!paints_rows_ || GetFocus() == handle() || layout_.word_wrap ||
        layout_.vertical_scroll_bar) {
        return;
    }
    rows_ = edit_rows_of(handle());
    if (!rows_ || static_cast<int>(lines_.size()) > rows_->count()) {
        forget_screen();
        return;
    }
    for (const std::string& line : lines_) on_screen_.push_back(cp1250_to_wide(line));
    // The memo paints its next change itself: its painter's thread starts now, not with that
    // change (a run's first change is inside its timed span, the start only before it).
    if (!painter_.start()) stop_painting_rows();
}

bool TMemo::note_changed_rows() {
    if (!rows_ || static_cast<int>(lines_.size()) > rows_->count()) return false;
    if (!IsWindowVisible(handle()) || !IsWindowEnabled(handle())) return false;
    std::vector<std::wstring> lines;
    lines.reserve(lines_.size());
    for (const std::string& line : lines_) {
        if (!fits_one_row(line)) return false;
        lines.push_back(cp1250_to_wide(line));
    }
    std::size_t first = 0;
    while (first < lines.size() && first < on_screen_.size() && lines[first] == on_screen_[first])
        ++first;
    const auto end = static_cast<int>(std::max(lines.size(), on_screen_.size()));
    if (static_cast<int>(first) < end) unpainted_.add(static_cast<int>(first), end);
    on_screen_ = std::move(lines);
    fall_behind();
    return true;
}

void TMemo::paint_known_rows() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(handle(), &paint);
    const bool painted = paint_edit_rows(dc, *rows_, row_colours(), on_screen_, paint.rcPaint);
    EndPaint(handle(), &paint);
    if (!painted) stop_painting_rows();
}

}  // namespace varnok::forms
