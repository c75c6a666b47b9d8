// Lines drawn straight into the rows of a multi-line edit control, the way the control draws
// them itself: its font, laid out and drawn through Uniscribe from the left of its format
// rectangle, one line height per row from the top. Meant for a control whose own text catches
// up a moment later: what shows in between is the picture the control will paint.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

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
// rectangle. None for a control without a usable layout.
std::optional<EditRows> edit_rows_of(HWND edit);

struct RowColours {
    COLORREF text;
    COLORREF background;
};

// Draws rows [first, end) of the view with the view's lines from lines[first] on; a row past
// the last line is cleared. The view must show the text from its top and its first column.
// False when a row could not be drawn: the control must then paint them itself.
bool draw_edit_rows(HWND edit, const EditRows& rows, RowColours colours,
                    const std::vector<std::wstring>& lines, int first, int end);

}  // namespace varnok::forms
