#pragma once

#include <functional>
#include <string>

#include "forms/control.h"

namespace varnok::forms {

struct ButtonLayout {
    Bounds bounds;
    std::wstring caption;
    bool default_button = false;
};

// A push button in the tab order.
class TButton : public TControl {
  public:
    TButton(TForm& owner, int id, const ButtonLayout& layout);
    // A click that sets the form's modal result first when it is not zero.
    int modal_result = 0;
    ~TButton() override;
    HWND handle() const override { return hwnd_; }
    void on_command(WORD code) override;

    std::function<void()> on_click;

  protected:
    // For buttons that draw themselves (BS_OWNERDRAW).
    TButton(TForm& owner, int id, const ButtonLayout& layout, DWORD kind);

    HWND hwnd_ = nullptr;
};

}  // namespace varnok::forms
