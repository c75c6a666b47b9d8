#include "forms/font.h"

#include "forms/window_calls.h"

namespace varnok::forms {

ScopedFont create_font(const FontSpec& wanted, int dpi) {
    LOGFONTW font = {};
    // A negative height asks for the character height, not the cell height.
    font.lfHeight = -MulDiv(wanted.height, dpi, 96);
    font.lfWeight = wanted.style == FontStyle::kBold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = wanted.charset;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH;
    wanted.face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return ScopedFont(window_calls().create_font(font));
}

COLORREF text_color(const FontSpec& wanted) {
    return wanted.color == CLR_INVALID ? GetSysColor(COLOR_WINDOWTEXT) : wanted.color;
}

}  // namespace varnok::forms
