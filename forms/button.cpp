#include "forms/button.h"

#include "forms/form.h"

namespace varnok::forms {

TButton::TButton(TForm& owner, int id, const ButtonLayout& layout)
    : TButton(owner, id, layout, layout.default_button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) {}

TButton::TButton(TForm& owner, int id, const ButtonLayout& layout, DWORD kind)
    : TControl(owner, id, layout.bounds), layout_(layout), kind_(kind) {}

void TButton::create_window() {
    create_control(child_args(L"BUTTON", layout_.caption.c_str(), WS_TABSTOP | kind_));
    apply_font(std::nullopt);
    if (layout_.default_button) owner_.set_default_control(id_);
}

std::optional<LRESULT> TButton::on_reflected(UINT message, WPARAM wparam, LPARAM) {
    if (message != WM_COMMAND || HIWORD(wparam) != BN_CLICKED) return std::nullopt;
    if (layout_.modal_result != 0) owner_.set_modal_result(layout_.modal_result);
    if (on_click) on_click();
    return 0;
}

}  // namespace varnok::forms
