#pragma once

#include <windows.h>

#include <commctrl.h>

#include "forms/button.h"
#include "forms/handles.h"

namespace varnok::forms {

enum class BitBtnKind { kOK };

// A push button with a picture left of its caption. Its kind supplies the caption, the modal
// result, the default-button role and the picture: for OK, "OK", IDOK, default, and BBOK (two
// 18 x 18 images, normal and disabled, olive drawn transparent).
class TBitBtn : public TButton {
  public:
    TBitBtn(TForm& owner, int id, Bounds bounds, BitBtnKind kind);

    void create_window() override;
    std::optional<LRESULT> on_reflected(UINT message, WPARAM wparam, LPARAM lparam) override;

  private:
    void draw(const DRAWITEMSTRUCT& item);

    const wchar_t* glyph_resource_;
    ScopedImageList glyphs_;
};

}  // namespace varnok::forms
