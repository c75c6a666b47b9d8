// A child control of a form, placed by its layout in pixels at 96 pixels per inch.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

#include "forms/cursor.h"
#include "forms/font.h"

namespace varnok::forms {

class TForm;

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class TControl {
  public:
    TControl(TForm& owner, int id, Bounds bounds);
    virtual ~TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    virtual HWND handle() const = 0;
    int id() const { return id_; }
    TForm& owner() const { return owner_; }

    bool enabled() const;
    void set_enabled(bool enabled);

    // The control's own cursor; the default lets the form's cursor show.
    Cursor cursor() const { return Cursor::kDefault; }

    // Messages the form passes on: WM_COMMAND notifications and colours of read-only text.
    virtual void on_command(WORD /*code*/) {}
    virtual std::optional<LRESULT> on_color(HDC /*dc*/) { return std::nullopt; }
    virtual void on_draw_item(const DRAWITEMSTRUCT& /*item*/) {}

  protected:
    RECT scaled_bounds() const;
    // The control's font: its own when it has one, otherwise the form's.
    HFONT apply_font(const std::optional<FontSpec>& own);

    TForm& owner_;
    int id_;
    Bounds bounds_;
    ScopedFont own_font_;
};

}  // namespace varnok::forms
