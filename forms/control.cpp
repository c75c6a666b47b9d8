#include "forms/control.h"

#include "forms/application.h"
#include "forms/form.h"

namespace varnok::forms {

TControl::TControl(TForm& owner, int id, Bounds bounds) : owner_(owner), id_(id), bounds_(bounds) {}

bool TControl::enabled() const {
    return IsWindowEnabled(handle()) != FALSE;
}

void TControl::set_enabled(bool enabled) {
    EnableWindow(handle(), enabled ? TRUE : FALSE);
}

RECT TControl::scaled_bounds() const {
    const int left = Application.scale(bounds_.left);
    const int top = Application.scale(bounds_.top);
    return {left, top, left + Application.scale(bounds_.width),
            top + Application.scale(bounds_.height)};
}

HFONT TControl::apply_font(const std::optional<FontSpec>& own) {
    HFONT font = owner_.font();
    if (own) {
        own_font_ = create_font(*own, Application.dpi());
        font = own_font_.get();
    }
    SendMessageW(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return font;
}

}  // namespace varnok::forms
