// The window layer's own rules, on real windows under Wine: a window's first message meets a
// complete object, notifications come back to the control that sent them, an error in a handler
// goes to the error hook, and a failed creation is an error that names the system's reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/button.h"
#include "forms/form.h"
#include "forms/memo.h"
#include "tests/unit/forms_test_support.h"

namespace varnok::forms {
namespace {

using test_support::test_form_layout;
using test_support::text_of;

// A form that records the messages its own override receives, from the very first one.
class RecordingForm : public TForm {
  public:
    RecordingForm() : TForm(test_form_layout(L"VarnokTestForm", L"Test", 200, 100)) {}
    std::vector<UINT> seen;

    TButton button{*this, 10, ButtonLayout{{8, 8, 80, 25}, L"Press", false, 0}};
    TMemo memo{*this, 11, MemoLayout{{8, 40, 100, 40}, std::nullopt, false, false, true, {"a"}}};

  protected:
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        seen.push_back(message);
        return TForm::handle_message(message, wparam, lparam);
    }
};

TEST(WindowLayer, TheFirstMessagesReachTheCompleteObject) {
    const auto form = make_form<RecordingForm>();
    ASSERT_NE(form->handle(), nullptr);
    ASSERT_FALSE(form->seen.empty());
    // Made in a constructor, WM_NCCREATE and WM_CREATE would have reached TForm's override only.
    EXPECT_EQ(form->seen.front(), static_cast<UINT>(WM_NCCREATE));
    EXPECT_NE(std::find(form->seen.begin(), form->seen.end(), static_cast<UINT>(WM_CREATE)),
              form->seen.end());
    // The controls' windows come after the form's, as its children, in declaration order.
    EXPECT_EQ(GetParent(form->button.handle()), form->handle());
    EXPECT_EQ(GetWindow(form->button.handle(), GW_HWNDNEXT), form->memo.handle());
}

TEST(WindowLayer, EveryWindowOfOursFindsItsObjectAndNoOtherWindowDoes) {
    const auto form = make_form<RecordingForm>();
    EXPECT_EQ(Window::from_handle(form->handle()), form.get());
    EXPECT_EQ(Window::from_handle(form->button.handle()), &form->button);
    EXPECT_EQ(Window::from_handle(form->memo.handle()), &form->memo);
    EXPECT_EQ(Window::from_handle(GetDesktopWindow()), nullptr);
    EXPECT_EQ(Window::from_handle(nullptr), nullptr);
}

TEST(WindowLayer, AButtonsNotificationReachesTheButtonsObject) {
    const auto form = make_form<RecordingForm>();
    int clicks = 0;
    form->button.on_click = [&clicks] { ++clicks; };
    SendMessageW(form->handle(), WM_COMMAND, MAKEWPARAM(10, BN_CLICKED),
                 reinterpret_cast<LPARAM>(form->button.handle()));
    EXPECT_EQ(clicks, 1);
    // The button's own click, through the control's procedure and the parent.
    SendMessageW(form->button.handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 2);
    // Another notification code is not a click.
    SendMessageW(form->handle(), WM_COMMAND, MAKEWPARAM(10, BN_SETFOCUS),
                 reinterpret_cast<LPARAM>(form->button.handle()));
    EXPECT_EQ(clicks, 2);
}

// A form whose handler fails on two messages of its own: with an error, and with something else.
constexpr UINT kFailWithError = WM_APP + 1;
constexpr UINT kFailWithOther = WM_APP + 2;

class FailingForm : public TForm {
  public:
    FailingForm() : TForm(test_form_layout(L"VarnokTestForm", L"Test", 200, 100)) {}

  protected:
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        if (message == kFailWithError) throw std::runtime_error("Floating point overflow");
        if (message == kFailWithOther) throw 42;
        return TForm::handle_message(message, wparam, lparam);
    }
};

std::vector<std::string> reported_errors;

void record_error(const std::string& message) {
    reported_errors.push_back(message);
}

TEST(WindowLayer, AnErrorInAHandlerGoesToTheErrorHookAndTheWindowGoesOn) {
    const auto form = make_form<FailingForm>();
    const Window::ErrorHook before = Window::set_error_hook(record_error);
    reported_errors.clear();
    SendMessageW(form->handle(), kFailWithError, 0, 0);
    SendMessageW(form->handle(), kFailWithOther, 0, 0);
    // The window still answers: its text, through its own procedure.
    SetWindowTextW(form->handle(), L"After");
    EXPECT_EQ(text_of(form->handle()), L"After");
    EXPECT_EQ(Window::set_error_hook(before), &record_error);
    EXPECT_EQ(reported_errors,
              (std::vector<std::string>{"Floating point overflow", "Unknown error"}));
}

TEST(WindowLayer, TheMemoChoosesItsOwnColours) {
    const auto form = make_form<RecordingForm>();
    const HDC dc = GetDC(form->memo.handle());
    const LRESULT brush =
        SendMessageW(form->handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(form->memo.handle()));
    EXPECT_EQ(brush, reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE)));
    EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_BTNFACE));
    ReleaseDC(form->memo.handle(), dc);
}

TEST(WindowLayer, TheMemosRemovalIsInPlaceForTheNextChangeAReaderAndAPaint) {
    const auto form = make_form<RecordingForm>();
    form->memo.append("b");
    EXPECT_EQ(text_of(form->memo.handle()), L"a\r\nb");
    // Removed and then followed by a line: one text for both.
    form->memo.remove_first();
    form->memo.append("c");
    EXPECT_EQ(text_of(form->memo.handle()), L"b\r\nc");
    // Removed and followed by nothing: whoever reads the text, or a paint, gets it without the
    // line.
    form->memo.remove_first();
    EXPECT_EQ(text_of(form->memo.handle()), L"c");
    form->memo.remove_first();
    ShowWindow(form->handle(), SW_SHOWNA);
    UpdateWindow(form->memo.handle());
    // The paint put the text in place: the first line is empty before any read of the text.
    EXPECT_EQ(SendMessageW(form->memo.handle(), EM_LINELENGTH, 0, 0), 0);
    EXPECT_EQ(text_of(form->memo.handle()), L"");
    EXPECT_TRUE(form->memo.lines().empty());
}

// A control of a class no one registered.
class MissingClassControl : public TControl {
  public:
    using TControl::TControl;
    void create_window() override { create_control(child_args(L"VarnokNoSuchClass", L"", 0)); }
};

class FormWithAMissingControl : public TForm {
  public:
    FormWithAMissingControl() : TForm(test_form_layout(L"VarnokTestForm", L"Test", 200, 100)) {}
    MissingClassControl missing{*this, 12, Bounds{0, 0, 10, 10}};
};

TEST(WindowLayer, AFailedCreationIsAnErrorWithTheSystemsReason) {
    try {
        make_form<FormWithAMissingControl>();
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        const std::string what = error.what();
        // The call, the class, the error's number (Windows says 1407, Wine 1411) and its words.
        const std::string start = "CreateWindowEx(VarnokNoSuchClass) failed, error 14";
        EXPECT_EQ(what.substr(0, start.size()), start) << what;
        const std::size_t words = what.find(": ");
        ASSERT_NE(words, std::string::npos) << what;
        EXPECT_GT(what.size(), words + 2) << "no reason in: " << what;
    }
}

}  // namespace
}  // namespace varnok::forms
