#include "forms/edit_rows.h"

#include <algorithm>

#include "forms/handles.h"
#include "forms/uniscribe.h"
#include "forms/window_calls.h"

namespace varnok::forms {

namespace {

// One line as the control lays it out and draws it: the same analysis (glyphs, font fallback,
// linked fonts) and the same output, here on the row's ground in one call and kept to the row.
bool draw_line(HDC dc, const RECT& format, const RECT& row, const std::wstring& line) {
    const Uniscribe& script = uniscribe();
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    const int length = static_cast<int>(line.size());
    if (FAILED(script.analyse(dc, line.c_str(), length, length * 3 / 2 + 16, -1,
                              SSA_LINK | SSA_FALLBACK | SSA_GLYPHS, -1, nullptr, nullptr, nullptr,
                              nullptr, nullptr, &analysis))) {
        return false;
    }
    const bool drawn = SUCCEEDED(
        script.out(analysis, format.left, row.top, ETO_OPAQUE | ETO_CLIPPED, &row, 0, 0, FALSE));
    script.free(&analysis);
    return drawn;
}

}  // namespace

std::optional<EditRows> edit_rows_of(HWND edit, const Uniscribe& script) {
    if (!script.available()) return std::nullopt;
    EditRows rows;
    const WindowCalls& calls = window_calls();
    calls.send(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rows.format));
    rows.font = reinterpret_cast<HFONT>(calls.send(edit, WM_GETFONT, 0, 0));
    if (rows.font == nullptr) return std::nullopt;
    const WindowDc dc(edit);
    if (!dc.get()) return std::nullopt;
    const SelectedFont selected(dc.get(), rows.font);
    TEXTMETRICW metrics;
    if (!calls.text_metrics(dc.get(), metrics)) return std::nullopt;
    rows.line_height = metrics.tmHeight;
    if (rows.count() < 1) return std::nullopt;
    return rows;
}

RECT edit_rows_rect(const EditRows& rows, int first, int end) {
    RECT rect = rows.format;
    rect.top = rows.format.top + first * rows.line_height;
    rect.bottom = std::min<LONG>(rows.format.top + end * rows.line_height, rows.format.bottom);
    return rect;
}

bool paint_edit_rows(HDC dc, const EditRows& rows, RowColours colours,
                     const std::vector<std::wstring>& lines, const RECT& area) {
    const int first = std::max(0, static_cast<int>(area.top - rows.format.top) / rows.line_height);
    const int end = std::min(
        rows.count(),
        static_cast<int>(area.bottom - rows.format.top + rows.line_height - 1) / rows.line_height);
    // The ground outside the whole rows (margins, the part row at the bottom) as the control
    // erases it; the rows' own ground goes with their text.
    const RECT rows_area = edit_rows_rect(rows, first, std::max(first, end));
    if (area.left < rows_area.left || area.right > rows_area.right || area.top < rows_area.top ||
        area.bottom > rows_area.bottom) {
        const ScopedBrush ground(CreateSolidBrush(colours.background));
        FillRect(dc, &area, ground.get());
    }
    const SelectedFont selected(dc, rows.font);
    SetTextColor(dc, colours.text);
    SetBkColor(dc, colours.background);
    SetBkMode(dc, OPAQUE);
    for (int row = first; row < end; ++row) {
        const RECT ground = edit_rows_rect(rows, row, row + 1);
        const bool has_text = row < static_cast<int>(lines.size()) && !lines[row].empty();
        const bool drawn = has_text ? draw_line(dc, rows.format, ground, lines[row])
                                    : ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &ground, L"", 0, nullptr);
        if (!drawn) return false;
    }
    return true;
}

}  // namespace varnok::forms
