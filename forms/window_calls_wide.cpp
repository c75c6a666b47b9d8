/*
 * Hands the calls with text straight to the system's W functions, since the framework's own text
 * is already wide. The calls without text come from MessageCalls, and a single object without data
 * serves every caller.
 */
#include "forms/window_message_calls.h"

namespace varnok::forms {

namespace {

class WideWindowCalls final : public MessageCalls<WideFunctions> {
  public:
    bool class_registered(const wchar_t* name) const override {
        WNDCLASSEXW existing{};
        existing.cbSize = sizeof existing;
        // With null there is no text to convert, so the A call serves here too; it gives the
        // handle of the program's executable. A class is found only if it was registered with that
        // same instance, which create_window uses as well.
        return GetClassInfoExW(GetModuleHandleA(nullptr), name, &existing);
    }

    ATOM register_class(const WNDCLASSEXW& window_class) const override {
        return RegisterClassExW(&window_class);
    }

    HWND create_window(DWORD ex_style, const wchar_t* window_class, const wchar_t* text,
                       DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu,
                       void* create_param) const override {
        return CreateWindowExW(ex_style, window_class, text, style, x, y, width, height, parent,
                               menu, GetModuleHandleA(nullptr), create_param);
    }

    void set_text(HWND hwnd, const wchar_t* text) const override { SetWindowTextW(hwnd, text); }

    std::wstring text(HWND hwnd) const override {
        // One more than the length, for the terminating zero; the count that GetWindowTextW
        // returns then cuts it off.
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
        return text;
    }

    int message_box(HWND owner, const wchar_t* text, const wchar_t* caption,
                    UINT type) const override {
        return MessageBoxW(owner, text, caption, type);
    }

    bool add_tool(HWND tooltip, const TOOLINFOW& tool) const override {
        return SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }

    HFONT create_font(const LOGFONTW& font) const override { return CreateFontIndirectW(&font); }

    bool text_metrics(HDC dc, TEXTMETRICW& metrics) const override {
        return GetTextMetricsW(dc, &metrics);
    }

    int draw_text(HDC dc, const wchar_t* text, RECT& area, UINT format) const override {
        // A length of -1 makes the system read up to the terminating zero.
        return DrawTextW(dc, text, -1, &area, format);
    }
};

}  // namespace

const WindowCalls& wide_window_calls() {
    static const WideWindowCalls calls;
    return calls;
}

}  // namespace varnok::forms
