// What the two forms of the window calls share: the calls without text, which differ only in the
// system function each form calls (System names them: WideFunctions or AnsiFunctions).
#pragma once

#include "forms/window_calls.h"

namespace varnok::forms {

// Each method forwards to a constant of System, so the letter form is fixed at compile time. The
// class stays abstract: the calls that carry text are left to the derived form.
template <class System>
class MessageCalls : public WindowCalls {
  public:
    LRESULT default_procedure(HWND hwnd, UINT message, WPARAM wparam,
                              LPARAM lparam) const override {
        return System::kDefWindowProc(hwnd, message, wparam, lparam);
    }

    LRESULT call_procedure(WNDPROC procedure, HWND hwnd, UINT message, WPARAM wparam,
                           LPARAM lparam) const override {
        // A procedure read from a window may be a special handle instead of a plain address, when
        // the window and the caller differ in letter form. Only CallWindowProc can take such a
        // value, so it must not be called directly.
        return System::kCallWindowProc(procedure, hwnd, message, wparam, lparam);
    }

    LONG_PTR window_long(HWND hwnd, int index) const override {
        return System::kGetWindowLongPtr(hwnd, index);
    }

    LONG_PTR set_window_long(HWND hwnd, int index, LONG_PTR value) const override {
        // Returns the value it replaces. A zero can mean a failure or simply that the old value
        // was zero.
        return System::kSetWindowLongPtr(hwnd, index, value);
    }

    ULONG_PTR class_long(HWND hwnd, int index) const override {
        return System::kGetClassLongPtr(hwnd, index);
    }

    LRESULT send(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) const override {
        return System::kSendMessage(hwnd, message, wparam, lparam);
    }

    bool post(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) const override {
        // Returns without waiting for the window, so whatever lparam points to must live until the
        // message is handled.
        return System::kPostMessage(hwnd, message, wparam, lparam);
    }

    // No window and no range are given, so messages for every window of the calling thread are
    // taken.
    int get_message(MSG& msg) const override { return System::kGetMessage(&msg, nullptr, 0, 0); }

    bool dialog_message(HWND dialog, MSG& msg) const override {
        // True means the message has been dealt with and must not be dispatched as well.
        return System::kIsDialogMessage(dialog, &msg);
    }

    LRESULT dispatch(const MSG& msg) const override { return System::kDispatchMessage(&msg); }
};

// In a 32-bit build the LongPtr names are macros for the older Long functions, which have other
// types; auto accepts either.
struct WideFunctions {
    static inline const auto kDefWindowProc = DefWindowProcW;
    static inline const auto kCallWindowProc = CallWindowProcW;
    static inline const auto kGetWindowLongPtr = GetWindowLongPtrW;
    static inline const auto kSetWindowLongPtr = SetWindowLongPtrW;
    static inline const auto kGetClassLongPtr = GetClassLongPtrW;
    static inline const auto kSendMessage = SendMessageW;
    static inline const auto kPostMessage = PostMessageW;
    static inline const auto kGetMessage = GetMessageW;
    static inline const auto kIsDialogMessage = IsDialogMessageW;
    static inline const auto kDispatchMessage = DispatchMessageW;
};

// The names must match those of WideFunctions, as MessageCalls uses them for both.
struct AnsiFunctions {
    static inline const auto kDefWindowProc = DefWindowProcA;
    static inline const auto kCallWindowProc = CallWindowProcA;
    static inline const auto kGetWindowLongPtr = GetWindowLongPtrA;
    static inline const auto kSetWindowLongPtr = SetWindowLongPtrA;
    static inline const auto kGetClassLongPtr = GetClassLongPtrA;
    static inline const auto kSendMessage = SendMessageA;
    static inline const auto kPostMessage = PostMessageA;
    static inline const auto kGetMessage = GetMessageA;
    static inline const auto kIsDialogMessage = IsDialogMessageA;
    static inline const auto kDispatchMessage = DispatchMessageA;
};

}  // namespace varnok::forms
