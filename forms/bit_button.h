#pragma once

#include <windows.h>

#include <commctrl.h>

#include "forms/button.h"

namespace varnok::forms {

enum class BitBtnKind { kOK };

// A push button with a picture left of its caption. Its kind supplies the caption, the modal
// result, the default-button role and the picture: for OK, "OK", 1, default, and BBOK (two
// 18 x 18 images, normal and disabled, olive drawn transparent).
class TBitBtn : public TButton {
  public:
    TBitBtn(TForm& owner, int id, Bounds bounds, BitBtnKind kind);
    ~TBitBtn() override;
    void on_draw_item(const DRAWITEMSTRUCT& item) override;

  private:
    HIMAGELIST glyphs_ = nullptr;
    bool is_default_ = false;
};

}  // namespace varnok::forms
