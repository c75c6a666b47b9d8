#include "forms/edit_rows.h"

#include <usp10.h>

#include <algorithm>

namespace varnok::forms {

namespace {

// Selects a font into a device context for as long as the object lives.
class SelectedFont {
  public:
    SelectedFont(HDC dc, HFONT font) : dc_(dc), previous_(SelectObject(dc, font)) {}
    ~SelectedFont() { SelectObject(dc_, previous_); }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

class WindowDc {
  public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

// One line as the control lays it out and draws it: the same analysis (glyphs, font fallback,
// linked fonts) and the same output, here on the row's ground in one call and kept to the row.
bool draw_line(HDC dc, const RECT& format, const RECT& row, const std::wstring& line) {
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    const int length = static_cast<int>(line.size());
    if (FAILED(ScriptStringAnalyse(dc, line.c_str(), length, length * 3 / 2 + 16, -1,
                                   SSA_LINK | SSA_FALLBACK | SSA_GLYPHS, -1, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, &analysis))) {
        return false;
    }
    const bool drawn = SUCCEEDED(ScriptStringOut(analysis, format.left, row.top,
                                                 ETO_OPAQUE | ETO_CLIPPED, &row, 0, 0, FALSE));
    ScriptStringFree(&analysis);
    return drawn;
}

}  // namespace

std::optional<EditRows> edit_rows_of(HWND edit) {
    EditRows rows;
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rows.format));
    rows.font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
    if (rows.font == nullptr) return std::nullopt;
    const WindowDc dc(edit);
    if (!dc.get()) return std::nullopt;
    const SelectedFont selected(dc.get(), rows.font);
    TEXTMETRICW metrics;
    if (!GetTextMetricsW(dc.get(), &metrics)) return std::nullopt;
    rows.line_height = metrics.tmHeight;
    if (rows.count() < 1) return std::nullopt;
    return rows;
}

bool draw_edit_rows(HWND edit, const EditRows& rows, RowColours colours,
                    const std::vector<std::wstring>& lines, int first, int end) {
    if (first >= end) return true;
    const WindowDc dc(edit);
    if (!dc.get()) return false;
    const SelectedFont selected(dc.get(), rows.font);
    SetTextColor(dc.get(), colours.text);
    SetBkColor(dc.get(), colours.background);
    SetBkMode(dc.get(), OPAQUE);
    const int last_line = std::min(end, static_cast<int>(lines.size()));
    for (int row = first; row < end; ++row) {
        RECT ground = rows.format;
        ground.top = rows.format.top + row * rows.line_height;
        ground.bottom = std::min(ground.top + rows.line_height, rows.format.bottom);
        const bool drawn = row < last_line && !lines[row].empty()
                               ? draw_line(dc.get(), rows.format, ground, lines[row])
                               : ExtTextOutW(dc.get(), 0, 0, ETO_OPAQUE, &ground, L"", 0, nullptr);
        if (!drawn) return false;
    }
    return true;
}

}  // namespace varnok::forms
