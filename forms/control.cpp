#include "forms/control.h"

#include "forms/form.h"
#include "forms/screen.h"
#include "forms/window_calls.h"

namespace varnok::forms {

TControl::TControl(TForm& owner, int id, Bounds bounds) : owner_(owner), id_(id), bounds_(bounds) {
    owner.add_control(*this);
}

bool TControl::enabled() const {
    return IsWindowEnabled(handle()) != FALSE;
}

void TControl::set_enabled(bool enabled) {
    EnableWindow(handle(), enabled ? TRUE : FALSE);
}

RECT TControl::scaled_bounds() const {
    const int left = Screen.scale(bounds_.left);
    const int top = Screen.scale(bounds_.top);
    return {left, top, left + Screen.scale(bounds_.width), top + Screen.scale(bounds_.height)};
}

Window::CreateArgs TControl::child_args(const wchar_t* window_class, const wchar_t* text,
                                        DWORD style) const {
    CreateArgs args;
    args.window_class = window_class;
    args.text = text;
    args.style = WS_CHILD | WS_VISIBLE | style;
    args.bounds = scaled_bounds();
    args.parent = owner_.handle();
    args.id = id_;
    return args;
}

HFONT TControl::apply_font(const std::optional<FontSpec>& own) {
    HFONT font = owner_.font();
    if (own) {
        own_font_ = create_font(*own, Screen.dpi());
        font = own_font_.get();
    }
    window_calls().send(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return font;
}

}  // namespace varnok::forms
