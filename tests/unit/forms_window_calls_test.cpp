// The two forms of the window calls on real windows under Wine: the wide calls of the NT family
// and the ANSI calls with CP1250 text of Windows 95, 98 and ME make the same windows, fonts and
// text, and only the ANSI form's windows are ANSI windows.
#include <gtest/gtest.h>

#include <string>

#include "forms/pointer_leave.h"
#include "forms/wide_text.h"
#include "forms/window_calls.h"
#include "text/cp1250.h"

namespace varnok::forms {
namespace {

struct Form {
    const char* name;
    const WindowCalls& (*calls)();
    bool unicode;
};

class WindowCallsTest : public testing::TestWithParam<Form> {
  protected:
    const WindowCalls& calls() const { return GetParam().calls(); }

    // A window of a class registered through the form under test.
    HWND make_window(const wchar_t* class_name, const wchar_t* text) {
        if (!calls().class_registered(class_name)) {
            WNDCLASSEXW window_class{};
            window_class.cbSize = sizeof window_class;
            window_class.lpfnWndProc = DefWindowProcW;
            window_class.hInstance = GetModuleHandleA(nullptr);
            window_class.lpszClassName = class_name;
            EXPECT_NE(calls().register_class(window_class), 0);
        }
        EXPECT_TRUE(calls().class_registered(class_name));
        const HWND window = calls().create_window(0, class_name, text, WS_POPUP, 10, 10, 200, 80,
                                                  nullptr, nullptr, nullptr);
        EXPECT_NE(window, nullptr);
        return window;
    }
};

const std::wstring kCzech = cp1250_to_wide("Přesnost výpočtu: žluťoučký kůň"_cp1250);

TEST_P(WindowCallsTest, MakeWindowsOfTheirOwnKindWithTheProgramsText) {
    // Registered through the wide form, a class has the wide procedure; so each its own class.
    const std::wstring class_name = std::wstring(L"VarnokCalls") + cp1250_to_wide(GetParam().name);
    const HWND window = make_window(class_name.c_str(), kCzech.c_str());
    ASSERT_NE(window, nullptr);
    const HWND button = calls().create_window(0, L"BUTTON", L"Test", WS_CHILD, 0, 0, 50, 20, window,
                                              nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(IsWindowUnicode(window) != FALSE, GetParam().unicode);
    EXPECT_EQ(IsWindowUnicode(button) != FALSE, GetParam().unicode);

    EXPECT_EQ(calls().text(window), kCzech);
    calls().set_text(button, kCzech.c_str());
    EXPECT_EQ(calls().text(button), kCzech);
    if (!GetParam().unicode) {
        // An ANSI window holds the program's own CP1250 bytes.
        char bytes[64] = {};
        GetWindowTextA(window, bytes, 64);
        EXPECT_EQ(std::string(bytes), "Přesnost výpočtu: žluťoučký kůň"_cp1250);
    }

    // The window's procedure in the form's own terms, and messages through it.
    const auto procedure = reinterpret_cast<WNDPROC>(calls().window_long(window, GWLP_WNDPROC));
    EXPECT_EQ(calls().call_procedure(procedure, window, WM_GETTEXTLENGTH, 0, 0),
              calls().send(window, WM_GETTEXTLENGTH, 0, 0));
    EXPECT_EQ(calls().window_long(button, GWL_STYLE) & WS_CHILD, WS_CHILD);
    DestroyWindow(window);
}

TEST_P(WindowCallsTest, MakeTheSameFontAndMeasureTheSameText) {
    LOGFONTW wanted{};
    wanted.lfHeight = -13;
    wanted.lfWeight = FW_BOLD;
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpyW(wanted.lfFaceName, L"Tahoma");
    const HFONT font = calls().create_font(wanted);
    ASSERT_NE(font, nullptr);
    LOGFONTW made{};
    ASSERT_NE(GetObjectW(font, sizeof made, &made), 0);
    EXPECT_EQ(std::wstring(made.lfFaceName), L"Tahoma");
    EXPECT_EQ(made.lfHeight, -13);
    EXPECT_EQ(made.lfWeight, FW_BOLD);

    const HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    TEXTMETRICW wide_metrics{};
    ASSERT_TRUE(calls().text_metrics(dc, metrics));
    ASSERT_TRUE(GetTextMetricsW(dc, &wide_metrics));
    EXPECT_EQ(metrics.tmHeight, wide_metrics.tmHeight);
    EXPECT_EQ(metrics.tmAscent, wide_metrics.tmAscent);
    EXPECT_EQ(metrics.tmAveCharWidth, wide_metrics.tmAveCharWidth);

    RECT extent = {0, 0, 0, 0};
    RECT wide_extent = {0, 0, 0, 0};
    calls().draw_text(dc, L"Test 0123", extent, DT_CALCRECT | DT_SINGLELINE);
    DrawTextW(dc, L"Test 0123", -1, &wide_extent, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_GT(extent.right, 0);
    EXPECT_EQ(extent.right, wide_extent.right);
    EXPECT_EQ(extent.bottom, wide_extent.bottom);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
}

TEST_P(WindowCallsTest, AddAHintToolWithItsText) {
    const HWND window = make_window(L"VarnokCallsHint", L"");
    ASSERT_NE(window, nullptr);
    const HWND tooltip = calls().create_window(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP,
                                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                               CW_USEDEFAULT, window, nullptr, nullptr);
    ASSERT_NE(tooltip, nullptr);
    std::wstring hint = kCzech;
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    tool.lpszText = hint.data();
    ASSERT_TRUE(calls().add_tool(tooltip, tool));
    // Read back in Unicode, whatever form added it.
    wchar_t text[80] = {};
    TOOLINFOW asked{};
    asked.cbSize = TTTOOLINFOW_V2_SIZE;
    asked.hwnd = window;
    asked.uId = reinterpret_cast<UINT_PTR>(window);
    asked.lpszText = text;
    SendMessageW(tooltip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&asked));
    if (GetParam().unicode) {
        EXPECT_EQ(std::wstring(text), kCzech);
    } else {
        // The control keeps an ANSI tool's text as the system's code page reads its bytes.
        const std::string bytes = wide_to_cp1250(kCzech);
        wchar_t as_read[80] = {};
        MultiByteToWideChar(CP_ACP, 0, bytes.c_str(), -1, as_read, 80);
        EXPECT_EQ(std::wstring(text), std::wstring(as_read));
    }
    DestroyWindow(tooltip);
    DestroyWindow(window);
}

INSTANTIATE_TEST_SUITE_P(Forms, WindowCallsTest,
                         testing::Values(Form{"Wide", wide_window_calls, true},
                                         Form{"Ansi", ansi_window_calls, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowCalls, TheNtFamilyGetsTheWideForm) {
    // Wine reports an NT system unless told otherwise.
    EXPECT_EQ(&window_calls(), &wide_window_calls());
}

// Where the system has no way to report the pointer leaving, a timer looks for it.
TEST(PointerLeaving, IsReportedByTheTimerOnceThePointerIsElsewhere) {
    const HWND window =
        wide_window_calls().create_window(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 300,
                                          300, 50, 50, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    SetCursorPos(5, 5);
    watch_pointer_leaving(window);
    bool left = false;
    const DWORD start = GetTickCount();
    // An upper bound only: the timer looks ten times a second.
    while (!left && GetTickCount() - start < 20000) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_MOUSELEAVE && msg.hwnd == window) left = true;
            DispatchMessageW(&msg);
        }
        Sleep(10);
    }
    EXPECT_TRUE(left);
    DestroyWindow(window);
}

}  // namespace
}  // namespace varnok::forms
