// The memo's painter thread where it can go wrong, on real windows under Wine: a draw that fails,
// a draw held for long, a run on one processor, the window closing while the painter holds its
// last picture, and when the thread starts (before a run's timed span, never inside it).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/benchmark_run.h"
#include "forms/edit_rows.h"
#include "forms/memo.h"
#include "forms/row_painter.h"
#include "tests/unit/forms_pane_support.h"
#include "tests/unit/row_draw_gate.h"

namespace varnok::forms {
namespace {

using test_support::Change;
using test_support::control_painting_of;
using test_support::differing_pixels;
using test_support::expect_the_controls_picture;
using test_support::joined;
using test_support::PaneForm;
using test_support::picture_of;
using test_support::RowDrawGate;
using test_support::run_like_changes;
using test_support::shown_pane_form;
using test_support::text_of;
using test_support::threads_of_this_process;

// A shown pane whose rows the memo knows: its changes from here on are the memo's to paint.
std::unique_ptr<PaneForm> pane_with_known_rows() {
    auto form = shown_pane_form();
    form->memo.clear();  // through the control, which leaves its rows known
    return form;
}

// The run's view of a memo and of a host that does nothing but tell the time.
class MemoPane : public ReportPane {
  public:
    explicit MemoPane(TMemo& memo) : memo_(memo) {}
    void append(std::string_view line) override { memo_.append(line); }
    void remove_first() override { memo_.remove_first(); }
    void clear() override { memo_.clear(); }

  private:
    TMemo& memo_;
};

class ClockHost : public BenchmarkHost {
  public:
    explicit ClockHost(HWND window) : window_(window) {}
    void set_buttons_enabled(bool) override {}
    void set_busy_cursor(bool) override {}
    void repaint_now() override { UpdateWindow(window_); }
    std::uint32_t tick_count() override {
        if (on_tick) on_tick();
        return GetTickCount();
    }
    std::uint64_t uptime_milliseconds() override { return GetTickCount(); }
    DateTime local_time() override { return {2027, 1, 4, 1, 9, 30}; }
    // Called at each reading of the clock: the run reads it where its timed span starts and
    // where it ends.
    std::function<void()> on_tick;

  private:
    HWND window_;
};

// The process on one of its processors, at the run's priority (the window's program runs at the
// highest class), for as long as the object lives: the painter's polls and drawing share the
// processor with the thread that computes.
class OneProcessor {
  public:
    OneProcessor() {
        DWORD_PTR system = 0;
        GetProcessAffinityMask(GetCurrentProcess(), &allowed_, &system);
        const DWORD_PTR lowest = allowed_ & (~allowed_ + 1);
        pinned_ = SetProcessAffinityMask(GetCurrentProcess(), lowest) != 0;
        priority_ = GetPriorityClass(GetCurrentProcess());
        SetPriorityClass(GetCurrentProcess(), REALTIME_PRIORITY_CLASS);
    }
    ~OneProcessor() {
        SetPriorityClass(GetCurrentProcess(), priority_);
        SetProcessAffinityMask(GetCurrentProcess(), allowed_);
    }
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;

    bool pinned() const {
        DWORD_PTR now = 0, system = 0;
        GetProcessAffinityMask(GetCurrentProcess(), &now, &system);
        return pinned_ && (now & (now - 1)) == 0;
    }

  private:
    DWORD_PTR allowed_ = 0;
    DWORD priority_ = NORMAL_PRIORITY_CLASS;
    bool pinned_ = false;
};

// A run of a few cycles without the full arithmetic: what is looked at here is the painting.
const Workload kShortWorkload{[] { return compute_e_series(30); },
                              [] { return compute_pi_series(1000); }};

// Everything a run's timed span does with the pane is to hand its rows over: the painter's thread
// exists before the span starts, whether this is the memo's first run or a later one.
TEST(MemoPainter, IsStartedBeforeTheRunsTimedSpan) {
    const auto form = shown_pane_form();
    ClockHost host(form->handle());
    std::vector<int> threads_at_tick;
    host.on_tick = [&] { threads_at_tick.push_back(threads_of_this_process()); };
    MemoPane pane(form->memo);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        threads_at_tick.clear();
        run_benchmark(pane, host, FormatSettings{}, kShortWorkload);
        ASSERT_EQ(threads_at_tick.size(), 2u);
        EXPECT_GT(threads_at_tick[0], 0);
        EXPECT_EQ(threads_at_tick[0], threads_at_tick[1]) << "a thread started inside the span";
        form->memo.wait_until_painted();
        expect_the_controls_picture(form->memo);
    }
}

// On one processor the painter draws only when the computing thread leaves it the processor; the
// run ends all the same, with the picture the control paints of its lines.
TEST(MemoPainter, ARunOnOneProcessorEndsWithTheRightPicture) {
    const OneProcessor one_processor;
    ASSERT_TRUE(one_processor.pinned());
    const auto form = shown_pane_form();
    ClockHost host(form->handle());
    MemoPane pane(form->memo);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        run_benchmark(pane, host, FormatSettings{});
        form->memo.wait_until_painted();
        expect_the_controls_picture(form->memo);
    }
}

// A pane whose rows the memo knows, its painter's draws through a gate, and the first of a run's
// changes handed over. The gate outlives the pane: the painter may still be at it as the pane goes.
struct PaneBehindAGate {
    explicit PaneBehindAGate(RowDrawGate::Mode mode) : gate(mode), form(pane_with_known_rows()) {
        changes.front().make(form->memo);
    }
    RowDrawGate gate;
    std::unique_ptr<PaneForm> form;
    std::vector<Change> changes = run_like_changes();
};

// Once a picture could not be drawn, the memo paints its changes itself, through the control,
// before the change returns: the screen is right without waiting for the message loop.
TEST(MemoPainter, AfterADrawFailsTheMemoPaintsItsChangesItself) {
    PaneBehindAGate pane(RowDrawGate::Mode::kFail);
    TMemo& memo = pane.form->memo;
    const RowDrawGate& gate = pane.gate;
    const std::vector<Change>& changes = pane.changes;
    ASSERT_TRUE(gate.wait_for_picture());
    // The picture that failed: the control paints the lines instead.
    memo.wait_until_painted();
    UpdateWindow(memo.handle());
    expect_the_controls_picture(memo);
    for (std::size_t i = 1; i < changes.size(); ++i) {
        SCOPED_TRACE(changes[i].what);
        changes[i].make(memo);
        EXPECT_FALSE(memo.control_behind()) << "the change was left to the painter";
        const auto on_screen = picture_of(memo.handle());
        EXPECT_EQ(differing_pixels(on_screen, control_painting_of(memo.handle())), 0);
        EXPECT_EQ(text_of(memo.handle()), joined(changes[i].lines));
    }
    EXPECT_EQ(gate.pictures(), 1);
}

// While the painter draws (here: is held before it draws), the thread that makes the changes
// only hands them over: every change returns while the draw is still held, and what it handed
// over reaches the screen once the painter goes on.
TEST(MemoPainter, AHeldDrawHoldsUpNoChange) {
    PaneBehindAGate pane(RowDrawGate::Mode::kHold);
    TMemo& memo = pane.form->memo;
    RowDrawGate& gate = pane.gate;
    const std::vector<Change>& changes = pane.changes;
    ASSERT_TRUE(gate.wait_for_picture());
    for (std::size_t i = 1; i + 1 < changes.size(); ++i) {
        SCOPED_TRACE(changes[i].what);
        changes[i].make(memo);
        EXPECT_TRUE(gate.holding()) << "the change returned only once the draw had ended";
    }
    gate.release();
    memo.wait_until_painted();
    EXPECT_FALSE(gate.held_too_long());
    // The held picture, then one with every change made meanwhile.
    EXPECT_EQ(gate.pictures(), 2);
    EXPECT_EQ(text_of(memo.handle()), joined(changes[changes.size() - 2].lines));
    expect_the_controls_picture(memo);
}

// A pane whose window closes, or whose object goes, while the painter holds its last picture.
class ClosingPaneForm : public PaneForm {
  public:
    ~ClosingPaneForm() override {
        if (on_closing) on_closing();
    }
    std::function<void()> on_closing;

  protected:
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        // The form is told first, before any of its controls.
        if (message == WM_DESTROY && on_closing) on_closing();
        return PaneForm::handle_message(message, wparam, lparam);
    }
};

struct ReleaseOnClosing {
    HANDLE closing;
    RowDrawGate* gate;
};

// Lets the painter go once the closing has begun and a memo that did not wait for it would long
// have destroyed its window.
DWORD WINAPI release_on_closing(void* argument) {
    const auto& release = *static_cast<const ReleaseOnClosing*>(argument);
    WaitForSingleObject(release.closing, RowDrawGate::kHoldGuardMs);
    Sleep(300);
    release.gate->release();
    return 0;
}

// The painter is let go once the closing has begun and a memo that did not wait for it would have
// destroyed its window: it must find the window still there, or draw nothing; nothing hangs.
TEST(MemoPainter, AWindowClosingWhileThePainterHoldsItsLastPictureWaitsForIt) {
    struct Case {
        const char* what;
        std::function<void(std::unique_ptr<ClosingPaneForm>&)> close;
    };
    const std::vector<Case> cases = {
        {"the window closed", [](auto& form) { DestroyWindow(form->handle()); }},
        {"the object destroyed", [](auto& form) { form.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RowDrawGate gate(RowDrawGate::Mode::kHold);
        auto form = shown_pane_form<ClosingPaneForm>();
        form->memo.clear();
        form->memo.append("the last line");
        ASSERT_TRUE(gate.wait_for_picture());
        const HANDLE closing = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        form->on_closing = [closing] { SetEvent(closing); };
        ReleaseOnClosing release{closing, &gate};
        const HANDLE releaser = CreateThread(nullptr, 0, release_on_closing, &release, 0, nullptr);
        ASSERT_NE(releaser, nullptr);
        c.close(form);
        form.reset();
        EXPECT_EQ(WaitForSingleObject(releaser, RowDrawGate::kHoldGuardMs), WAIT_OBJECT_0);
        CloseHandle(releaser);
        CloseHandle(closing);
        EXPECT_FALSE(gate.held_too_long()) << "the closing did not end while the draw was held";
        EXPECT_FALSE(gate.drawn_into_a_destroyed_window());
        EXPECT_EQ(gate.pictures(), 1);
    }
}

// The painter's own picture of a pane's rows, as the memo hands it over.
RowPicture picture_for(TMemo& memo, std::vector<std::wstring> lines) {
    const auto rows = edit_rows_of(memo.handle());
    EXPECT_TRUE(rows.has_value());
    RowPicture picture{memo.handle(),
                       *rows,
                       {GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_BTNFACE)},
                       std::move(lines),
                       {}};
    picture.changed = edit_rows_rect(*rows, 0, 1);
    return picture;
}

// After its last picture the painter looks for work for a quarter of a second and then waits to be
// woken: it must get there even when nothing else in the process or the system calls the system
// meanwhile (Wine's tick count then stands still).
TEST(RowPainter, StopsLookingForWorkOnceNoPictureComes) {
    for (const bool one : {false, true}) {
        SCOPED_TRACE(one ? "on one processor" : "on every processor");
        std::optional<OneProcessor> one_processor;
        if (one) one_processor.emplace();
        const auto form = pane_with_known_rows();
        RowPainter painter;
        ASSERT_TRUE(painter.start());
        for (int picture = 1; picture <= 2; ++picture) {
            SCOPED_TRACE("picture " + std::to_string(picture));
            ASSERT_TRUE(
                painter.paint(picture_for(form->memo, {L"row " + std::to_wstring(picture)})));
            ASSERT_TRUE(painter.wait_until_done());
            bool waiting = false;
            for (int look = 0; look < 3000 && !waiting; ++look) {
                Sleep(10);
                waiting = painter.waiting_for_work();
            }
            EXPECT_TRUE(waiting);
        }
    }
}

// A picture the painter could not draw: the caller is told at its next hand-over (it then
// paints itself), and what was handed over behind that picture is not drawn either, being older
// than what the caller paints.
TEST(RowPainter, TakesAndDrawsNothingMoreOnceAPictureCouldNotBeDrawn) {
    RowDrawGate gate(RowDrawGate::Mode::kHoldThenFail);
    const auto form = pane_with_known_rows();
    RowPainter painter;
    ASSERT_TRUE(painter.paint(picture_for(form->memo, {L"held, then failed"})));
    ASSERT_TRUE(gate.wait_for_picture());
    ASSERT_TRUE(painter.paint(picture_for(form->memo, {L"behind it"})));
    gate.release();
    bool refused = false;
    for (int look = 0; look < 3000 && !refused; ++look) {
        refused = !painter.paint(picture_for(form->memo, {L"after it"}));
        if (!refused) Sleep(10);
    }
    EXPECT_TRUE(refused);
    EXPECT_FALSE(painter.wait_until_done());
    EXPECT_EQ(gate.pictures(), 1);
    // Once the failure is known, the painter takes pictures again.
    EXPECT_TRUE(painter.paint(picture_for(form->memo, {L"later"})));
    EXPECT_FALSE(painter.wait_until_done());
    EXPECT_EQ(gate.pictures(), 2);
}

}  // namespace
}  // namespace varnok::forms
