#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/control.h"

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

  protected:
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;

  private:
    void show_lines();
    void set_text();

    MemoLayout layout_;
    COLORREF text_color_;
    std::vector<std::string> lines_;
    bool removal_pending_ = false;  // lines_ has lost its first line, the control not yet
    int updating_ = 0;
};

}  // namespace varnok::forms
