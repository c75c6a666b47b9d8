#include "forms/bit_button.h"

#include <stdexcept>
#include <string>

#include "forms/form.h"
#include "forms/handles.h"
#include "forms/screen.h"
#include "forms/wide_text.h"
#include "forms/window_calls.h"

namespace varnok::forms {

namespace {

constexpr int kGlyphSize = 18;
constexpr int kGlyphTextGap = 4;

// What a kind gives the button; none of it is stored with the window's layout.
struct KindProperties {
    const wchar_t* caption;
    int modal_result;
    bool default_button;
    const wchar_t* glyph_resource;
};

KindProperties kind_properties(BitBtnKind kind) {
    switch (kind) {
        case BitBtnKind::kOK:
            return {L"OK", IDOK, true, L"BBOK"};
    }
    throw std::runtime_error("unknown kind of TBitBtn");
}

ButtonLayout kind_layout(Bounds bounds, BitBtnKind kind) {
    const KindProperties properties = kind_properties(kind);
    return {bounds, properties.caption, properties.default_button, properties.modal_result};
}

}  // namespace

TBitBtn::TBitBtn(TForm& owner, int id, Bounds bounds, BitBtnKind kind)
    : TButton(owner, id, kind_layout(bounds, kind), BS_OWNERDRAW),
      glyph_resource_(kind_properties(kind).glyph_resource) {}

void TBitBtn::create_window() {
    TButton::create_window();
    const auto bitmap = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr),
                                                        wide_to_cp1250(glyph_resource_).c_str(),
                                                        IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    glyphs_.reset(ImageList_Create(kGlyphSize, kGlyphSize, ILC_COLOR4 | ILC_MASK, 2, 0));
    if (bitmap) {
        ImageList_AddMasked(glyphs_.get(), bitmap, RGB(128, 128, 0));
        DeleteObject(bitmap);
    }
}

std::optional<LRESULT> TBitBtn::on_reflected(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message != WM_DRAWITEM) return TButton::on_reflected(message, wparam, lparam);
    draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
    return TRUE;
}

void TBitBtn::draw(const DRAWITEMSTRUCT& item) {
    const HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool pressed = item.itemState & ODS_SELECTED;
    const bool disabled = item.itemState & ODS_DISABLED;
    const bool focused = item.itemState & ODS_FOCUS;
    if (layout().default_button) {
        // The default button wears a dark outer frame.
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));

    const WindowCalls& calls = window_calls();
    const std::wstring caption = calls.text(handle());
    {
        const SelectedFont selected(dc, owner_.font());
        RECT text = {0, 0, 0, 0};
        calls.draw_text(dc, caption.c_str(), text, DT_CALCRECT | DT_SINGLELINE);
        // The picture keeps its own size at every resolution: an image list draws, it does not
        // stretch, and a larger cell would show the next picture beside it.
        const int glyph = kGlyphSize;
        const int content = glyph + Screen.scale(kGlyphTextGap) + text.right;
        const int shift = pressed ? 1 : 0;
        const int left = r.left + (r.right - r.left - content) / 2 + shift;
        const int middle = (r.top + r.bottom) / 2 + shift;
        ImageList_DrawEx(glyphs_.get(), disabled ? 1 : 0, dc, left, middle - glyph / 2, glyph,
                         glyph, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
        RECT label = {left + glyph + Screen.scale(kGlyphTextGap), middle - text.bottom / 2, r.right,
                      middle + text.bottom};
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT) : text_color(owner_.font_spec()));
        calls.draw_text(dc, caption.c_str(), label, DT_SINGLELINE | DT_LEFT | DT_TOP);
    }
    if (focused) {
        InflateRect(&r, -3, -3);
        DrawFocusRect(dc, &r);
    }
}

}  // namespace varnok::forms
