#include "forms/bit_button.h"

#include <string>

#include "forms/application.h"
#include "forms/form.h"

namespace varnok::forms {

namespace {

constexpr int kGlyphSize = 18;
constexpr int kGlyphTextGap = 4;

ButtonLayout kind_layout(Bounds bounds, BitBtnKind) {
    return {bounds, L"OK", true};
}

}  // namespace

TBitBtn::TBitBtn(TForm& owner, int id, Bounds bounds, BitBtnKind kind)
    : TButton(owner, id, kind_layout(bounds, kind), BS_OWNERDRAW), is_default_(true) {
    modal_result = 1;
    const auto bitmap = static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), L"BBOK", IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    glyphs_ = ImageList_Create(kGlyphSize, kGlyphSize, ILC_COLOR4 | ILC_MASK, 2, 0);
    if (bitmap) {
        ImageList_AddMasked(glyphs_, bitmap, RGB(128, 128, 0));
        DeleteObject(bitmap);
    }
}

TBitBtn::~TBitBtn() {
    if (glyphs_) ImageList_Destroy(glyphs_);
}

void TBitBtn::on_draw_item(const DRAWITEMSTRUCT& item) {
    const HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool pressed = item.itemState & ODS_SELECTED;
    const bool disabled = item.itemState & ODS_DISABLED;
    const bool focused = item.itemState & ODS_FOCUS;
    if (is_default_) {
        // The default button wears a dark outer frame.
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));

    wchar_t caption[64] = {};
    GetWindowTextW(hwnd_, caption, 64);
    const HGDIOBJ old_font = SelectObject(dc, owner_.font());
    RECT text = {0, 0, 0, 0};
    DrawTextW(dc, caption, -1, &text, DT_CALCRECT | DT_SINGLELINE);
    // The picture keeps its own size at every resolution: an image list draws, it does not
    // stretch, and a larger cell would show the next picture beside it.
    const int glyph = kGlyphSize;
    const int content = glyph + Application.scale(kGlyphTextGap) + text.right;
    const int shift = pressed ? 1 : 0;
    const int left = r.left + (r.right - r.left - content) / 2 + shift;
    const int middle = (r.top + r.bottom) / 2 + shift;
    ImageList_DrawEx(glyphs_, disabled ? 1 : 0, dc, left, middle - glyph / 2, glyph, glyph,
                     CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
    RECT label = {left + glyph + Application.scale(kGlyphTextGap), middle - text.bottom / 2,
                  r.right, middle + text.bottom};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT) : text_color(owner_.font_spec()));
    DrawTextW(dc, caption, -1, &label, DT_SINGLELINE | DT_LEFT | DT_TOP);
    SelectObject(dc, old_font);
    if (focused) {
        InflateRect(&r, -3, -3);
        DrawFocusRect(dc, &r);
    }
}

}  // namespace varnok::forms
