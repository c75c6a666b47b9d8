#pragma once

#include <windows.h>

#include <string>

#include "forms/handles.h"

namespace varnok::forms {

enum class FontStyle { kRegular, kBold };

// A font as a layout states it: face, character height in pixels at 96 pixels per inch, colour
// and character set.
struct FontSpec {
    std::wstring face = L"MS Sans Serif";
    int height = 11;
    COLORREF color = CLR_INVALID;  // CLR_INVALID: the system's window text colour
    BYTE charset = DEFAULT_CHARSET;
    FontStyle style = FontStyle::kRegular;
};

// The GDI font for a font description at the screen's resolution.
ScopedFont create_font(const FontSpec& wanted, int dpi);

COLORREF text_color(const FontSpec& wanted);

}  // namespace varnok::forms
