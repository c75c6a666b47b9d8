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
#include "tests/unit/forms_pane_support.h"
#include "text/cp1250.h"

namespace varnok::forms {
namespace {

using test_support::Change;
using test_support::differing_pixels;
using test_support::joined;
using test_support::PaneForm;
using test_support::picture_of;
using test_support::run_like_changes;
using test_support::shown_pane_form;
using test_support::text_of;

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
