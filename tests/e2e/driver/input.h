// Input as a user gives it: the system's input queue through SendInput, so that it reaches the
// program the way real key presses and mouse clicks do (focus, hit testing, tab order).
#pragma once

#include <windows.h>

#include <string_view>

namespace varnok::driver {

// Moves the pointer to a screen point and clicks the left button there.
void click_at(POINT screen_point);

// Moves the pointer to a screen point and clicks the left button there twice in a row, as a
// double-click.
void double_click_at(POINT screen_point);

// Presses the left button at one screen point, moves to another and releases it there.
void drag(POINT from, POINT to);

// Moves the pointer to a screen point through the input queue, without a button.
void move_pointer_to(POINT screen_point);

void press_key(WORD virtual_key);

// Virtual key by a short name ("tab", "back", "delete", "next" for Page Down, ...); 0 when
// unknown.
WORD virtual_key_by_name(std::string_view name);

// Each character as a Unicode key press, independent of the keyboard layout.
void type_text(std::wstring_view text);

// The window with the keyboard focus in the thread that owns the given window.
HWND focused_window(HWND any_window_of_thread);

HWND active_window(HWND any_window_of_thread);

}  // namespace varnok::driver
