#pragma once

#include <functional>
#include <string>

#include "forms/control.h"
#include "forms/handles.h"

namespace varnok::forms {

struct LabelLayout {
    Bounds bounds;  // the width and height follow the caption (automatic sizing)
    std::wstring caption;
    FontSpec font;
    std::wstring hint;  // shown in a pop-up while the pointer rests on the label
};

// A line of text that takes no focus. It reports the pointer coming onto it and going off it,
// and sizes itself to its caption with its left edge fixed.
class TLabel : public TControl {
  public:
    TLabel(TForm& owner, int id, const LabelLayout& layout);
    ~TLabel() override;

    void create_window() override;

    void set_font_style(FontStyle style);

    std::function<void()> on_click;
    std::function<void()> on_mouse_enter;
    std::function<void()> on_mouse_leave;

  protected:
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;

  private:
    void fit_to_caption();
    void paint();
    void add_hint(UINT message, WPARAM wparam, LPARAM lparam);

    std::wstring caption_;
    FontSpec font_;
    ScopedFont gdi_font_;
    std::wstring hint_;
    ScopedWindow tooltip_;
    void pointer_left();

    // Pressed on this label and not yet released: only then does the release click it.
    bool pressed_ = false;

    // The label under the pointer, if any: one at a time across the program.
    static TLabel* hovered_;
};

}  // namespace varnok::forms
