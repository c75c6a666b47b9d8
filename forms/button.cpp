#include "forms/button.h"

#include "forms/form.h"

namespace varnok::forms {

TButton::TButton(TForm& owner, int id, const ButtonLayout& layout)
    : TButton(owner, id, layout, layout.default_button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) {}

TButton::TButton(TForm& owner, int id, const ButtonLayout& layout, DWORD kind)
    : TControl(owner, id, layout.bounds) {
    const RECT r = scaled_bounds();
    hwnd_ = CreateWindowExW(
        0, L"BUTTON", layout.caption.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind, r.left,
        r.top, r.right - r.left, r.bottom - r.top, owner.handle(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    apply_font(std::nullopt);
    owner.add_control(*this);
    if (layout.default_button) owner.set_default_control(id);
}

TButton::~TButton() {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

void TButton::on_command(WORD code) {
    if (code != BN_CLICKED) return;
    if (modal_result != 0) owner_.set_modal_result(modal_result);
    if (on_click) on_click();
}

}  // namespace varnok::forms
