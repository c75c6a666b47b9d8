// The one window procedure of the framework: every window of our own classes carries its C++
// object in GWLP_USERDATA and gets its messages through handle_message. No exception leaves
// the procedure: the application shows it in the error box and the message loop goes on.
#pragma once

#include <windows.h>

namespace varnok::forms {

class Window {
  public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND handle() const { return hwnd_; }

  protected:
    struct CreateArgs {
        const wchar_t* window_class = nullptr;
        const wchar_t* text = L"";
        DWORD style = 0;
        DWORD ex_style = 0;
        RECT bounds = {};  // left, top, right, bottom in pixels
        HWND parent = nullptr;
        int id = 0;
    };

    // Registers a class of ours once per process.
    static void register_class(const wchar_t* name, HICON icon, HBRUSH background, HCURSOR cursor);
    void create(const CreateArgs& args);
    virtual LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);

  private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    HWND hwnd_ = nullptr;
};

}  // namespace varnok::forms
