// Reading memos: their lines, line pitch and selection, and a font's height to compare with.
#include "tests/e2e/driver/commands.h"

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "tests/e2e/driver/args.h"
#include "tests/e2e/driver/line.h"
#include "tests/e2e/driver/memo.h"
#include "tests/e2e/driver/session.h"
#include "tests/e2e/driver/windows.h"

namespace varnok::driver {
namespace {

// The memo's lines; a name, when given, goes on every record.
void print_lines(HWND memo, std::string_view name, const std::function<void(Line&)>& more) {
    const MemoLines memo_lines = split_lines(to_cp1250(window_text(memo)));
    {
        // The head record's scope ends before the first line record is made.
        Line head("lines");
        if (!name.empty()) head.field("name", name);
        head.field("count", static_cast<long long>(memo_lines.lines.size()))
            .field("trailing_break", memo_lines.trailing_break ? 1 : 0);
        // The caller's own fields go on the head record only, after the count.
        more(head);
    }
    for (std::size_t i = 0; i < memo_lines.lines.size(); ++i) {
        Line line("line");
        if (!name.empty()) line.field("name", name);
        line.field("index", static_cast<long long>(i)).cp1250_text(memo_lines.lines[i]);
    }
}

// Where a character starts in the memo's client area; only y is used.
int line_top(HWND memo, int line) {
    // Two steps: the line number gives the index of its first character, and that index gives the
    // position, with y in the high word.
    DWORD_PTR first_char = 0;
    DWORD_PTR position = 0;
    if (!SendMessageTimeoutW(memo, EM_LINEINDEX, static_cast<WPARAM>(line), 0, SMTO_NORMAL,
                             kReplyTimeoutMs, &first_char) ||
        !SendMessageTimeoutW(memo, EM_POSFROMCHAR, first_char, 0, SMTO_NORMAL, kReplyTimeoutMs,
                             &position)) {
        throw DriverError("no answer to EM_LINEINDEX or EM_POSFROMCHAR");
    }
    // The position is refused only when the whole value is -1, because a negative y alone is a
    // good answer for a line scrolled out above.
    if (static_cast<LONG_PTR>(first_char) < 0 || static_cast<LONG_PTR>(position) == -1) {
        throw DriverError("the memo has no line " + std::to_string(line));
    }
    // Through short, because y is signed: HIWORD alone would make 65520 of a line that starts at
    // -16.
    return static_cast<short>(HIWORD(position));
}

}  // namespace

// Bound to the main window's Memo1, so the records carry no name.
void lines(Session& s, Args&) {
    print_lines(named_window(s.require_main(), "Memo1"), {}, [](Line&) {});
}

void memo(Session& s, Args& args) {
    const std::string name = args.word("window name");
    HWND window = named_window(s.require_main(), name);
    DWORD_PTR first_visible = 0;
    // Asked before any record is begun, so a memo that does not answer here leaves no half-written
    // output.
    if (!SendMessageTimeoutW(window, EM_GETFIRSTVISIBLELINE, 0, 0, SMTO_NORMAL, kReplyTimeoutMs,
                             &first_visible)) {
        throw DriverError("no answer to EM_GETFIRSTVISIBLELINE");
    }
    print_lines(window, name, [&](Line& head) {
        head.field("first_visible", static_cast<long long>(first_visible));
    });
}

// The difference of two tops cancels the scroll position: tops of -32 and -16 give 16. The memo
// needs a second line, or line_top throws.
void line_height(Session& s, Args& args) {
    const std::string name = args.word("window name");
    HWND window = named_window(s.require_main(), name);
    Line("line-height").field("name", name).field("px", line_top(window, 1) - line_top(window, 0));
}

void font_height(Session&, Args& args) {
    const std::wstring face = args.wide("face");
    const int height = args.number("character height");
    const int charset = args.number("charset");
    LOGFONTW wanted{};
    // A negative lfHeight asks for the character height, a positive one for the cell height. The
    // cell, which also holds the internal leading, is read back from the metrics as tmHeight.
    wanted.lfHeight = -height;
    wanted.lfWeight = FW_NORMAL;
    wanted.lfCharSet = static_cast<BYTE>(charset);
    // Cuts a longer face name to LF_FACESIZE - 1 characters and ends it with a zero.
    lstrcpynW(wanted.lfFaceName, face.c_str(), LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&wanted);
    if (font == nullptr) throw DriverError("cannot make the font");
    HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    const bool measured = GetTextMetricsW(dc, &metrics) != FALSE;
    // The old font goes back first, because a font must not be deleted while it is selected into a
    // DC. A failed measurement is thrown only after the clean-up, so the DC and the font are
    // released on that path too.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    if (!measured) throw DriverError("GetTextMetricsW failed");
    Line("font-height").field("px", height).field("cell", metrics.tmHeight);
}

void selection(Session& s, Args& args) {
    const std::string name = args.word("window name");
    HWND window = named_window(s.require_main(), name);
    DWORD_PTR range = 0;
    if (!SendMessageTimeoutW(window, EM_GETSEL, 0, 0, SMTO_NORMAL, kReplyTimeoutMs, &range)) {
        throw DriverError("no answer to EM_GETSEL");
    }
    // One value holds both ends, the second being the first character after the selection:
    // 0x00050002 means characters 2 to 4. Equal ends mean a caret without a selection.
    Line("selection").field("name", name).field("start", LOWORD(range)).field("end", HIWORD(range));
}

}  // namespace varnok::driver
