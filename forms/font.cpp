#include "forms/font.h"

namespace varnok::forms {

ScopedFont create_font(const FontSpec& spec, int dpi) {
    LOGFONTW font = {};
    // A negative height asks for the character height, not the cell height.
    font.lfHeight = -MulDiv(spec.height, dpi, 96);
    font.lfWeight = spec.style == FontStyle::kBold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = spec.charset;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH;
    lstrcpynW(font.lfFaceName, spec.face.c_str(), LF_FACESIZE);
    return ScopedFont(CreateFontIndirectW(&font));
}

COLORREF text_color(const FontSpec& spec) {
    return spec.color == CLR_INVALID ? GetSysColor(COLOR_WINDOWTEXT) : spec.color;
}

}  // namespace varnok::forms
