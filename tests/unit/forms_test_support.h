// What the window layer's tests share: a plain form's layout and a window's text.
#pragma once

#include <windows.h>

#include <string>

#include "forms/form.h"

namespace varnok::forms::test_support {

inline FormLayout test_form_layout(const wchar_t* window_class, const wchar_t* caption, int width,
                                   int height) {
    FormLayout layout;
    layout.window_class = window_class;
    layout.caption = caption;
    layout.client_width = width;
    layout.client_height = height;
    return layout;
}

inline std::wstring text_of(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace varnok::forms::test_support
