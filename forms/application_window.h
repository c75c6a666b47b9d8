// The application's own window: never seen itself (no size), it carries the task-bar button
// with the application's title and icon, and owns the main form. Minimizing the main form
// minimizes it, which hides the forms it owns; restoring it from the task bar shows them again.
#pragma once

#include <string>
#include <vector>

#include "forms/window.h"

namespace varnok::forms {

class ApplicationWindow : public Window {
  public:
    // Registers the class and makes the window (after construction, as every window of ours).
    void create_window();
    void set_title(const std::wstring& title);
    // The forms are hidden, the window is minimized to its task-bar button.
    void minimize();
    // The window and the forms it hid come back, and the form in front takes the activation.
    void restore();

  protected:
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;

  private:
    void activate_forms();

    std::vector<HWND> hidden_;
};

}  // namespace varnok::forms
