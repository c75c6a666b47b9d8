#include "forms/button.h"

#include "forms/form.h"

namespace varnok::forms {

TButton::TButton(TForm& owner, int id, const ButtonLayout& layout)
    : TControl(owner, id, layout.bounds) {
    const RECT r = scaled_bounds();
    const DWORD kind = layout.default_button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    hwnd_ = CreateWindowExW(0, L"BUTTON", layout.caption.c_str(),
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind, r.left, r.top,
                            r.right - r.left, r.bottom - r.top, owner.handle(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
    apply_font(std::nullopt);
    owner.add_control(*this);
}

TButton::~TButton() {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

void TButton::on_command(WORD code) {
    if (code == BN_CLICKED && on_click) on_click();
}

}  // namespace varnok::forms
