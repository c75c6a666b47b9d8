// A child control of a form, placed by its layout in pixels at 96 pixels per inch. The form
// makes the controls' windows after its own, in the order the controls were declared, which is
// also their tab order.
#pragma once

#include <windows.h>

#include <optional>

#include "forms/font.h"
#include "forms/window.h"

namespace varnok::forms {

class TForm;

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class TControl : public Window {
  public:
    // Joins the owner's controls; the window comes with the owner's.
    TControl(TForm& owner, int id, Bounds bounds);

    bool enabled() const;
    void set_enabled(bool enabled);

    // Makes the control's window inside its owner's (TForm::create_window calls it).
    virtual void create_window() = 0;

  protected:
    RECT scaled_bounds() const;
    // The arguments every control's window starts from: a visible child of the owner.
    CreateArgs child_args(const wchar_t* window_class, const wchar_t* text, DWORD style) const;
    // The control's font: its own when it has one, otherwise the form's.
    HFONT apply_font(const std::optional<FontSpec>& own);

    TForm& owner_;
    int id_;
    Bounds bounds_;
    ScopedFont own_font_;
};

}  // namespace varnok::forms
