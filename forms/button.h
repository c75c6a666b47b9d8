#pragma once

#include <functional>
#include <string>

#include "forms/control.h"

namespace varnok::forms {

struct ButtonLayout {
    Bounds bounds;
    std::wstring caption;
    bool default_button = false;
    // A click sets the form's modal result first when this is not zero (IDOK, IDCANCEL, ...).
    int modal_result = 0;
};

// A push button in the tab order.
class TButton : public TControl {
  public:
    TButton(TForm& owner, int id, const ButtonLayout& layout);

    void create_window() override;
    std::optional<LRESULT> on_reflected(UINT message, WPARAM wparam, LPARAM lparam) override;

    std::function<void()> on_click;

  protected:
    // For buttons that draw themselves (BS_OWNERDRAW).
    TButton(TForm& owner, int id, const ButtonLayout& layout, DWORD kind);

    const ButtonLayout& layout() const { return layout_; }

  private:
    ButtonLayout layout_;
    DWORD kind_;
};

}  // namespace varnok::forms
