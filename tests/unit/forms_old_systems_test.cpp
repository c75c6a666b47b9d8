// What the window layer makes of the answers of older systems, given through stand-ins for the
// system calls it reads: Windows 95 and NT 4.0 know no desktop of several monitors and may carry
// a comctl32 older than 4.70.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cctype>
#include <map>
#include <ostream>
#include <string>

#include "forms/form_position.h"
#include "forms/tool_info_size.h"

namespace varnok::forms {
namespace {

// The metrics of the system under test; an index not set answers 0, as GetSystemMetrics does
// for one the system does not know.
std::map<int, int> metrics;

int WINAPI test_metrics(int index) {
    const auto found = metrics.find(index);
    return found == metrics.end() ? 0 : found->second;
}

struct PositionCase {
    const char* system;
    Position position;
    std::map<int, int> metrics;
    SIZE window;
    POINT origin;
};

void PrintTo(const PositionCase& position_case, std::ostream* out) {
    *out << position_case.system;
}

class FormPosition : public testing::TestWithParam<PositionCase> {};

TEST_P(FormPosition, CentresTheWindowOnTheAreaTheSystemKnows) {
    metrics = GetParam().metrics;
    const POINT origin = centred_origin(GetParam().position, GetParam().window.cx,
                                        GetParam().window.cy, test_metrics);
    EXPECT_EQ(origin.x, GetParam().origin.x);
    EXPECT_EQ(origin.y, GetParam().origin.y);
}

// A primary screen of 800 x 600; from 98 and 2000 on, a second monitor of 1024 x 768 on its
// right, whose top is 20 pixels below the primary's.
const std::map<int, int> kOneScreen = {{SM_CXSCREEN, 800}, {SM_CYSCREEN, 600}};
const std::map<int, int> kTwoMonitors = {{SM_CXSCREEN, 800},         {SM_CYSCREEN, 600},
                                         {SM_XVIRTUALSCREEN, 0},     {SM_YVIRTUALSCREEN, 0},
                                         {SM_CXVIRTUALSCREEN, 1824}, {SM_CYVIRTUALSCREEN, 788}};

INSTANTIATE_TEST_SUITE_P(
    Systems, FormPosition,
    testing::Values(
        // The desktop of both monitors: its centre lies on the right one.
        PositionCase{"2000 with two monitors",
                     Position::kDesktopCenter,
                     kTwoMonitors,
                     {401, 300},
                     {711, 244}},
        // Never at a negative coordinate.
        PositionCase{"2000, a window wider than the desktop",
                     Position::kDesktopCenter,
                     {{SM_CXSCREEN, 800},
                      {SM_CYSCREEN, 600},
                      {SM_CXVIRTUALSCREEN, 800},
                      {SM_CYVIRTUALSCREEN, 600}},
                     {1000, 300},
                     {0, 150}},
        // 95 and NT 4.0 answer 0 for the desktop: the primary screen's centre.
        PositionCase{"95 or NT 4.0", Position::kDesktopCenter, kOneScreen, {401, 301}, {199, 149}},
        // The screen's centre is the primary screen's, whatever the desktop.
        PositionCase{"screen centre, 2000 with two monitors",
                     Position::kScreenCenter,
                     kTwoMonitors,
                     {400, 300},
                     {200, 150}},
        PositionCase{"screen centre, 95", Position::kScreenCenter, kOneScreen, {900, 700}, {0, 0}}),
    [](const testing::TestParamInfo<PositionCase>& info) {
        std::string name;
        for (const char* c = info.param.system; *c; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        }
        return name;
    });

// The version comctl32's DllGetVersion answers; a major version of 0 fails the call.
DLLVERSIONINFO comctl32_version;

HRESULT CALLBACK test_dll_get_version(DLLVERSIONINFO* version) {
    if (comctl32_version.dwMajorVersion == 0) return E_NOTIMPL;
    if (version->cbSize != sizeof(DLLVERSIONINFO)) return E_INVALIDARG;
    *version = comctl32_version;
    return S_OK;
}

TEST(ToolInfoSize, IsTheFirstSizeBeforeComctl32Version470) {
    // 4.00 and 4.70 have no DllGetVersion.
    EXPECT_EQ(tool_info_size(nullptr), TTTOOLINFOW_V1_SIZE);
    const struct {
        DWORD major, minor;
        UINT size;
    } versions[] = {{4, 0, TTTOOLINFOW_V1_SIZE},  {4, 71, TTTOOLINFOW_V2_SIZE},
                    {4, 72, TTTOOLINFOW_V2_SIZE}, {5, 81, TTTOOLINFOW_V2_SIZE},
                    {6, 0, TTTOOLINFOW_V2_SIZE},  {0, 0, TTTOOLINFOW_V1_SIZE}};
    for (const auto& version : versions) {
        comctl32_version = {sizeof(DLLVERSIONINFO), version.major, version.minor, 0, 0};
        EXPECT_EQ(tool_info_size(test_dll_get_version), version.size)
            << version.major << "." << version.minor;
    }
}

TEST(ToolInfoSize, IsTheLongerSizeForTheLoadedComctl32AndTheFirstIsAcceptedToo) {
    // Wine's comctl32 has DllGetVersion and a version after 4.70.
    EXPECT_EQ(tool_info_size(), TTTOOLINFOW_V2_SIZE);
    // The first size, as given on 95 and NT 4.0, is a size the later versions still accept.
    const HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                       nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    const HWND tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP,
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                         owner, nullptr, nullptr, nullptr);
    ASSERT_NE(tooltip, nullptr);
    wchar_t hint[] = L"hint";
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V1_SIZE;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(owner);
    tool.lpszText = hint;
    EXPECT_TRUE(SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)));
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1);
    DestroyWindow(tooltip);
    DestroyWindow(owner);
}

}  // namespace
}  // namespace varnok::forms
