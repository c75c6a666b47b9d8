// Linked with a missing Uniscribe (uniscribe_missing.cpp): the memo can never be sure to paint its
// rows as the edit control does, so a run's every change goes through the control, shows at once
// as the control paints it, and no painter's thread is ever started.
#include <gtest/gtest.h>

#include "forms/edit_rows.h"
#include "forms/memo.h"
#include "forms/uniscribe.h"
#include "tests/unit/forms_pane_support.h"

namespace varnok::forms {
namespace {

using test_support::Change;
using test_support::expect_the_controls_picture;
using test_support::joined;
using test_support::run_like_changes;
using test_support::shown_pane_form;
using test_support::text_of;
using test_support::threads_of_this_process;

TEST(MemoWithoutUniscribe, PaintsEveryChangeThroughTheControlAndStartsNoPainter) {
    ASSERT_FALSE(uniscribe().available());
    // Counted once GoogleTest has started the thread it keeps for the main thread's traces.
    SCOPED_TRACE("the pane without Uniscribe");
    const int threads = threads_of_this_process();
    ASSERT_GT(threads, 0);
    const auto form = shown_pane_form();
    TMemo& memo = form->memo;
    memo.clear();
    EXPECT_FALSE(edit_rows_of(memo.handle()).has_value());
    for (const Change& change : run_like_changes()) {
        SCOPED_TRACE(change.what);
        change.make(memo);
        EXPECT_FALSE(memo.control_behind()) << "the memo painted the change itself";
        EXPECT_EQ(text_of(memo.handle()), joined(change.lines));
        expect_the_controls_picture(memo);
        EXPECT_EQ(threads_of_this_process(), threads);
    }
}

}  // namespace
}  // namespace varnok::forms
