// The memo's own painting of its rows, on a real edit control under Wine: a change within the
// rows on view is painted by the memo and must be the very picture the control paints once it
// has the text; whatever the memo cannot be sure to paint alike goes through the control at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/edit_rows.h"
#include "forms/form.h"
#include "forms/memo.h"
#include "forms/wide_text.h"
#include "tests/unit/forms_test_support.h"
#include "text/cp1250.h"

namespace varnok::forms {
namespace {

using test_support::test_form_layout;
using test_support::text_of;

MemoLayout pane_layout() {
    MemoLayout layout;
    layout.bounds = {8, 8, 241, 177};
    layout.hide_selection = false;
    layout.font =
        FontSpec{L"Times New Roman", 13, CLR_INVALID, EASTEUROPE_CHARSET, FontStyle::kRegular};
    return layout;
}

class PaneForm : public TForm {
  public:
    PaneForm() : TForm(test_form_layout(L"VarnokTestPaneForm", L"Pane", 260, 200)) {}
    TMemo memo{*this, 11, pane_layout()};
};

std::unique_ptr<PaneForm> shown_pane_form() {
    auto form = make_form<PaneForm>();
    ShowWindow(form->handle(), SW_SHOWNA);
    UpdateWindow(form->handle());
    return form;
}

// The window's client area as it is on screen, pixel by pixel.
std::vector<std::uint32_t> picture_of(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> pixels(first, first + client.right * client.bottom);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return pixels;
}

int differing_pixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
    return count;
}

std::string cp(const char* utf8) {
    return utf8_to_cp1250(utf8);
}

struct Change {
    const char* what;
    std::function<void(TMemo&)> make;
    std::vector<std::string> lines;  // the memo's lines afterwards
};

// A run's changes, and one that moves every row up.
std::vector<Change> run_like_changes() {
    const std::string progress_10 = cp("Probíhá výpočet 1754!, zbývá 10 cyklů");
    const std::string progress_9 = cp("Probíhá výpočet 1754!, zbývá 9 cyklů");
    const std::string heading = cp("Výpočet Eulerova a Ludolfova čísla");
    const std::string e_line = "e  = 2,71828182845905";
    const std::string pi_line = cp("Pí = 3,14159265358979");
    return {
        {"first progress line", [=](TMemo& m) { m.append(progress_10); }, {progress_10}},
        {"removed and the next appended",
         [=](TMemo& m) {
             m.remove_first();
             m.append(progress_9);
         },
         {progress_9}},
        {"removed and the heading appended",
         [=](TMemo& m) {
             m.remove_first();
             m.append(heading);
         },
         {heading}},
        {"a second row", [=](TMemo& m) { m.append(e_line); }, {heading, e_line}},
        {"a third row", [=](TMemo& m) { m.append(pi_line); }, {heading, e_line, pi_line}},
        {"every row moved up",
         [=](TMemo& m) {
             m.remove_first();
             m.append(heading);
         },
         {e_line, pi_line, heading}},
        {"cleared", [](TMemo& m) { m.clear(); }, {}},
    };
}

std::wstring joined(const std::vector<std::string>& lines) {
    std::wstring text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += L"\r\n";
        text += cp1250_to_wide(lines[i]);
    }
    return text;
}

TEST(MemoRows, EachRunChangePaintedByTheMemoIsThePictureTheControlPaints) {
    const auto form = shown_pane_form();
    TMemo& memo = form->memo;
    const HWND pane = memo.handle();
    memo.clear();  // through the control: from here on its rows are known
    const auto blank = picture_of(pane);
    for (const Change& change : run_like_changes()) {
        SCOPED_TRACE(change.what);
        change.make(memo);
        ASSERT_TRUE(memo.control_behind()) << "the change went through the control";
        // Painted at once by the painter's thread, without the message loop.
        memo.wait_until_painted();
        EXPECT_FALSE(GetUpdateRect(pane, nullptr, FALSE));
        const auto drawn = picture_of(pane);
        // The control takes the text as soon as anything asks it, and then paints it itself.
        EXPECT_EQ(text_of(pane), joined(change.lines));
        EXPECT_FALSE(memo.control_behind());
        RedrawWindow(pane, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const auto painted = picture_of(pane);
        EXPECT_EQ(differing_pixels(drawn, painted), 0);
        EXPECT_EQ(change.lines.empty(), differing_pixels(drawn, blank) == 0);
    }
}

// Changes made faster than the painter's thread paints: each picture handed over while an older
// one still waits takes that one's changed rows along, so none is lost.
TEST(MemoRows, ChangesInQuickSuccessionAllReachTheScreen) {
    const auto form = shown_pane_form();
    TMemo& memo = form->memo;
    const HWND pane = memo.handle();
    memo.clear();
    const std::vector<std::string> lines = {"first", "second", "third", "fourth"};
    for (const std::string& line : lines) memo.append(line);
    ASSERT_TRUE(memo.control_behind()) << "the changes went through the control";
    memo.wait_until_painted();
    const auto drawn = picture_of(pane);
    EXPECT_EQ(text_of(pane), joined(lines));
    RedrawWindow(pane, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(differing_pixels(drawn, picture_of(pane)), 0);
}

void run_message_loop_once() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

TEST(MemoRows, ARemovalAloneShowsWhenTheControlTakesItAtTheLoopsNextTurn) {
    const auto form = shown_pane_form();
    TMemo& memo = form->memo;
    memo.clear();
    memo.append("a");
    memo.append("b");
    memo.wait_until_painted();
    const auto two_lines = picture_of(memo.handle());
    memo.remove_first();
    EXPECT_TRUE(memo.control_behind());
    UpdateWindow(memo.handle());  // nothing to paint yet: the next change would come with it
    EXPECT_EQ(differing_pixels(picture_of(memo.handle()), two_lines), 0);
    run_message_loop_once();
    EXPECT_FALSE(memo.control_behind());
    EXPECT_EQ(text_of(memo.handle()), L"b");
    UpdateWindow(memo.handle());
    const auto one_line = picture_of(memo.handle());
    EXPECT_NE(differing_pixels(one_line, two_lines), 0);
    // The same picture as the memo's own painting of the one line.
    memo.append("c");
    memo.remove_first();
    memo.remove_first();
    memo.append("b");
    EXPECT_TRUE(memo.control_behind());
    memo.wait_until_painted();
    EXPECT_EQ(differing_pixels(picture_of(memo.handle()), one_line), 0);
}

// What the memo could not draw as the control does goes through the control at once.
TEST(MemoRows, ChangesTheMemoCannotPaintAlikeGoThroughTheControl) {
    struct Case {
        const char* what;
        std::function<void(PaneForm&)> before;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"the pane has the focus (caret)", [](PaneForm& f) { SetFocus(f.memo.handle()); }, "x"},
        {"more lines than rows",
         [](PaneForm& f) {
             for (int i = 0; i < 30; ++i) f.memo.append("line");
         },
         "x"},
        {"a tab in the line", [](PaneForm&) {}, "a\tb"},
        {"the pane was scrolled",
         [](PaneForm& f) { SendMessageW(f.memo.handle(), WM_VSCROLL, SB_LINEDOWN, 0); }, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto form = shown_pane_form();
        form->memo.clear();
        c.before(*form);
        form->memo.append(c.line);
        EXPECT_FALSE(form->memo.control_behind());
        const std::wstring text = text_of(form->memo.handle());
        EXPECT_EQ(text.substr(text.size() - cp1250_to_wide(c.line).size()), cp1250_to_wide(c.line));
    }
}

// Without Uniscribe (Windows before 2000) the control paints its text itself: the memo finds no
// rows it could paint alike.
TEST(MemoRows, WithoutUniscribeTheMemoLeavesThePaintingToTheControl) {
    const auto form = shown_pane_form();
    ASSERT_TRUE(uniscribe().available());
    EXPECT_TRUE(edit_rows_of(form->memo.handle()).has_value());
    EXPECT_FALSE(edit_rows_of(form->memo.handle(), Uniscribe{}).has_value());
}

}  // namespace
}  // namespace varnok::forms
