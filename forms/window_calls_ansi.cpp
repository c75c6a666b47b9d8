/*
 * Runs the window calls through the system's A functions. Text going in is converted from wide to
 * CP1250 for the length of one call, and text coming back is converted to wide. Structures that
 * hold text are rebuilt or copied, with their text fields converted apart. The calls without text
 * come from MessageCalls, and a single object without data serves every caller.
 */
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "forms/wide_text.h"
#include "forms/window_message_calls.h"

namespace varnok::forms {

namespace {

// Text for an ANSI call: null stays null.
class AnsiText {
  public:
    // Null is remembered apart from the text, as text_ is empty both for null and for L"". The
    // system tells the two apart: a message box with a null caption gets a default title, one with
    // an empty caption gets none.
    explicit AnsiText(const wchar_t* text) : null_(text == nullptr) {
        if (text) text_ = wide_to_cp1250(text);
    }
    // The pointer is valid only as long as this object. A temporary inside a call's arguments
    // lives until that call has returned.
    const char* get() const { return null_ ? nullptr : text_.c_str(); }

  private:
    std::string text_;
    bool null_;
};

class AnsiWindowCalls final : public MessageCalls<AnsiFunctions> {
  public:
    bool class_registered(const wchar_t* name) const override {
        WNDCLASSEXA existing{};
        existing.cbSize = sizeof existing;
        return GetClassInfoExA(GetModuleHandleA(nullptr), AnsiText(name).get(), &existing);
    }

    ATOM register_class(const WNDCLASSEXW& window_class) const override {
        const AnsiText name(window_class.lpszClassName);
        WNDCLASSEXA ansi{};
        ansi.cbSize = sizeof ansi;
        ansi.style = window_class.style;
        // The procedure goes in unchanged. Registering it through the A call makes the windows of
        // the class ANSI, so text messages reach it with char text.
        ansi.lpfnWndProc = window_class.lpfnWndProc;
        ansi.cbClsExtra = window_class.cbClsExtra;
        ansi.cbWndExtra = window_class.cbWndExtra;
        ansi.hInstance = window_class.hInstance;
        ansi.hIcon = window_class.hIcon;
        ansi.hCursor = window_class.hCursor;
        ansi.hbrBackground = window_class.hbrBackground;
        ansi.lpszClassName = name.get();
        ansi.hIconSm = window_class.hIconSm;
        return RegisterClassExA(&ansi);
    }

    HWND create_window(DWORD ex_style, const wchar_t* window_class, const wchar_t* text,
                       DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu,
                       void* create_param) const override {
        // Both temporaries outlast the messages that the system sends during creation. The class
        // must be given by name, not as an atom, because the pointer is read as text.
        return CreateWindowExA(ex_style, AnsiText(window_class).get(), AnsiText(text).get(), style,
                               x, y, width, height, parent, menu, GetModuleHandleA(nullptr),
                               create_param);
    }

    void set_text(HWND hwnd, const wchar_t* text) const override {
        SetWindowTextA(hwnd, AnsiText(text).get());
    }

    std::wstring text(HWND hwnd) const override {
        // The length leaves out the terminating zero, but the buffer size must count it. For
        // "Ahoj" the length is 4, the buffer 5 bytes, and the 4 that GetWindowTextA returns cuts
        // the zero off again. A window without text gives an empty string.
        std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
        return cp1250_to_wide(text);
    }

    int message_box(HWND owner, const wchar_t* text, const wchar_t* caption,
                    UINT type) const override {
        return MessageBoxA(owner, AnsiText(text).get(), AnsiText(caption).get(), type);
    }

    bool add_tool(HWND tooltip, const TOOLINFOW& tool) const override {
        // The two structures differ only in the type the text points to.
        static_assert(sizeof(TOOLINFOA) == sizeof(TOOLINFOW));
        TOOLINFOA ansi;
        std::memcpy(&ansi, &tool, sizeof ansi);
        // LPSTR_TEXTCALLBACKW is a marker, not an address, so it must not be read as text. It
        // stays in the copied structure as it is, and the tooltip asks for the text later.
        const bool callback = tool.lpszText == LPSTR_TEXTCALLBACKW;
        // Declared outside the condition so that the converted text is still alive when the
        // message is sent.
        const AnsiText text(callback ? nullptr : tool.lpszText);
        if (!callback) ansi.lpszText = const_cast<char*>(text.get());
        return SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ansi));
    }

    HFONT create_font(const LOGFONTW& font) const override {
        LOGFONTA ansi;
        static_assert(offsetof(LOGFONTA, lfFaceName) == offsetof(LOGFONTW, lfFaceName));
        // Everything before the face name has the same layout in both structures; the name has
        // characters of another size and is converted apart.
        std::memcpy(&ansi, &font, offsetof(LOGFONTA, lfFaceName));
        const std::string face = wide_to_cp1250(font.lfFaceName);
        std::memset(ansi.lfFaceName, 0, sizeof ansi.lfFaceName);
        // At most 31 of the 32 bytes are filled, so the zeroed array always keeps a terminating
        // zero. "Arial" fills 5 bytes and leaves 27 zeros.
        std::memcpy(ansi.lfFaceName, face.data(),
                    std::min(face.size(), sizeof ansi.lfFaceName - 1));
        return CreateFontIndirectA(&ansi);
    }

    bool text_metrics(HDC dc, TEXTMETRICW& metrics) const override {
        TEXTMETRICA ansi;
        // On failure the caller's metrics stay untouched.
        if (!GetTextMetricsA(dc, &ansi)) return false;
        metrics = {};
        metrics.tmHeight = ansi.tmHeight;
        metrics.tmAscent = ansi.tmAscent;
        metrics.tmDescent = ansi.tmDescent;
        metrics.tmInternalLeading = ansi.tmInternalLeading;
        metrics.tmExternalLeading = ansi.tmExternalLeading;
        metrics.tmAveCharWidth = ansi.tmAveCharWidth;
        metrics.tmMaxCharWidth = ansi.tmMaxCharWidth;
        metrics.tmWeight = ansi.tmWeight;
        metrics.tmOverhang = ansi.tmOverhang;
        metrics.tmDigitizedAspectX = ansi.tmDigitizedAspectX;
        metrics.tmDigitizedAspectY = ansi.tmDigitizedAspectY;
        // The ANSI structure holds each of these four characters as one byte, which has to become
        // a wide character: 0xE8 turns into U+010D. The length of 1 is given because no
        // terminating zero follows the byte.
        metrics.tmFirstChar =
            cp1250_to_wide({reinterpret_cast<const char*>(&ansi.tmFirstChar), 1})[0];
        metrics.tmLastChar =
            cp1250_to_wide({reinterpret_cast<const char*>(&ansi.tmLastChar), 1})[0];
        metrics.tmDefaultChar =
            cp1250_to_wide({reinterpret_cast<const char*>(&ansi.tmDefaultChar), 1})[0];
        metrics.tmBreakChar =
            cp1250_to_wide({reinterpret_cast<const char*>(&ansi.tmBreakChar), 1})[0];
        metrics.tmItalic = ansi.tmItalic;
        metrics.tmUnderlined = ansi.tmUnderlined;
        metrics.tmStruckOut = ansi.tmStruckOut;
        metrics.tmPitchAndFamily = ansi.tmPitchAndFamily;
        metrics.tmCharSet = ansi.tmCharSet;
        return true;
    }

    int draw_text(HDC dc, const wchar_t* text, RECT& area, UINT format) const override {
        std::string ansi = wide_to_cp1250(text);
        // The length is that of the converted bytes. With DT_CALCRECT in the format, the call
        // writes the measured size into the caller's area.
        return DrawTextA(dc, ansi.data(), static_cast<int>(ansi.size()), &area, format);
    }
};

}  // namespace

const WindowCalls& ansi_window_calls() {
    static const AnsiWindowCalls calls;
    return calls;
}

}  // namespace varnok::forms
