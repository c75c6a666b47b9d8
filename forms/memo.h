#pragma once

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/control.h"
#include "forms/edit_rows.h"
#include "forms/row_painter.h"

namespace varnok::forms {

struct MemoLayout {
    Bounds bounds;
    std::optional<FontSpec> font;  // none: the form's font
    bool vertical_scroll_bar = false;
    bool word_wrap = false;
    bool hide_selection = true;      // the selection shows only while the memo has the focus
    std::vector<std::string> lines;  // CP1250
};

// A read-only multi-line text whose lines are CP1250 text. Every change shows at once, also
// while the thread that made it is busy and the message loop gets no turn.
//
// A change that keeps within the rows on view is painted by the memo in the rows it changed,
// as the control would paint them, from a thread of its own (RowPainter); the control takes the new
// text before it handles its next message but a paint (a read of the text, input, the memo's own
// message at the message loop's next turn), so whatever asks the control sees the lines. Everything
// else, and any change after the control may have scrolled, selected or taken the focus, goes
// through the control: the whole text set and painted.
class TMemo : public TControl {
  public:
    TMemo(TForm& owner, int id, const MemoLayout& layout);
    ~TMemo() override;

    void create_window() override;
    std::optional<LRESULT> on_reflected(UINT message, WPARAM wparam, LPARAM lparam) override;

    // Between begin_update and end_update the changes go to the lines alone; end_update shows
    // them in one text (many lines written at once, such as a report into a hidden window).
    void begin_update() { ++updating_; }
    void end_update();
    // begin_update for a scope: end_update however the scope is left.
    class UpdateScope {
      public:
        explicit UpdateScope(TMemo& memo) : memo_(memo) { memo_.begin_update(); }
        ~UpdateScope() { memo_.end_update(); }
        UpdateScope(const UpdateScope&) = delete;
        UpdateScope& operator=(const UpdateScope&) = delete;

      private:
        TMemo& memo_;
    };

    void append(std::string_view line);
    void remove_first();
    void clear();
    const std::vector<std::string>& lines() const { return lines_; }
    // Returns once the rows handed to the painter's thread are on screen.
    void wait_until_painted();
    // The control has not yet taken the memo's lines (they were painted by the memo, or a
    // removal waits for the next change).
    bool control_behind() const { return control_behind_; }

  protected:
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;

  private:
    RowColours row_colours() const;
    void show_lines(bool paint_now);
    bool note_changed_rows();
    void paint_known_rows();
    void set_text();
    void fall_behind();
    void catch_up();
    void forget_screen();
    void stop_painting_rows();

    MemoLayout layout_;
    COLORREF text_color_;
    std::vector<std::string> lines_;
    bool control_behind_ = false;  // the control's text is not yet lines_
    bool setting_text_ = false;
    bool paints_rows_ = true;  // false once a row could not be drawn: the control paints all
    int updating_ = 0;
    // What the rows on view show, while that is known: the control showing its text from the
    // top, nothing scrolled, selected or focused since it last painted it.
    std::optional<EditRows> rows_;
    std::vector<std::wstring> on_screen_;  // the rows' lines, painted or to be painted
    // The rows changed and not yet painted: [first, end), empty when first >= end.
    struct RowSpan {
        int first = INT_MAX;
        int end = 0;
        bool empty() const { return first >= end; }
        void add(int from, int to) {
            first = std::min(first, from);
            end = std::max(end, to);
        }
    };
    RowSpan unpainted_;
    RowPainter painter_;
};

}  // namespace varnok::forms
