// What the tests of the memo's own painting share: a window with a report pane laid out as the
// main window's, the pane's picture pixel by pixel, the text its lines make, a run's changes, and
// the process's threads counted.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <tlhelp32.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/form.h"
#include "forms/memo.h"
#include "forms/wide_text.h"
#include "tests/unit/forms_test_support.h"
#include "text/cp1250.h"

namespace varnok::forms::test_support {

inline MemoLayout pane_layout() {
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

template <typename Form = PaneForm>
std::unique_ptr<Form> shown_pane_form() {
    auto form = make_form<Form>();
    ShowWindow(form->handle(), SW_SHOWNA);
    UpdateWindow(form->handle());
    return form;
}

// The window's client area as it is on screen, pixel by pixel.
inline std::vector<std::uint32_t> picture_of(HWND window) {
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

inline int differing_pixels(const std::vector<std::uint32_t>& a,
                            const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
    return count;
}

// The picture the control itself paints of its text, taken after it has repainted all of it.
inline std::vector<std::uint32_t> control_painting_of(HWND pane) {
    RedrawWindow(pane, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return picture_of(pane);
}

// The control's text for these CP1250 lines.
inline std::wstring joined(const std::vector<std::string>& lines) {
    std::wstring text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += L"\r\n";
        text += cp1250_to_wide(lines[i]);
    }
    return text;
}

inline int threads_of_this_process() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        count += entry.th32OwnerProcessID == GetCurrentProcessId();
    }
    CloseHandle(snapshot);
    return count;
}

// The picture on screen is the one the control paints of the memo's lines.
inline void expect_the_controls_picture(TMemo& memo) {
    const auto on_screen = picture_of(memo.handle());
    EXPECT_EQ(text_of(memo.handle()), joined(memo.lines()));
    EXPECT_EQ(differing_pixels(on_screen, control_painting_of(memo.handle())), 0);
}

inline std::string cp(const char* utf8) {
    return utf8_to_cp1250(utf8);
}

struct Change {
    const char* what;
    std::function<void(TMemo&)> make;
    std::vector<std::string> lines;  // the memo's lines afterwards
};

// A run's changes, and one that moves every row up.
inline std::vector<Change> run_like_changes() {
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

}  // namespace varnok::forms::test_support
