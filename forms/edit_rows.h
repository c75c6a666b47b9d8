// Lines drawn straight into the rows of a multi-line edit control, the way the control draws
// them itself: its font, laid out and drawn through Uniscribe from the left of its format
// rectangle, one line height per row from the top. Meant for a control whose own text
// catches up a moment later: what shows in between is the picture the control will paint.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "forms/uniscribe.h"

namespace varnok::forms {

struct EditRows {
    RECT format{};  // the control's format rectangle (EM_GETRECT)
    int line_height = 0;
    HFONT font = nullptr;

    // Rows shown whole, from the top of the format rectangle.
    int count() const {
        return line_height > 0 ? static_cast<int>(format.bottom - format.top) / line_height : 0;
    }
};

// The control's rows as they are now: asks the control (messages) for its font and format
// rectangle. None for a control without a usable layout, and none without Uniscribe (Windows
// before 2000), whose edit control draws its lines its own way: it paints its text itself.
std::optional<EditRows> edit_rows_of(HWND edit, const Uniscribe& script = uniscribe());

struct RowColours {
    COLORREF text;
    COLORREF background;
};

// Paints the part of the view inside `area` (client coordinates) on `dc`: the ground, and the
// rows with the view's lines (a row past the last line is ground only). The view must show the
// text from its top and its first column. False when a line could not be drawn.
bool paint_edit_rows(HDC dc, const EditRows& rows, RowColours colours,
                     const std::vector<std::wstring>& lines, const RECT& area);

// The rectangle of rows [first, end) of the view.
RECT edit_rows_rect(const EditRows& rows, int first, int end);

}  // namespace varnok::forms
