// The application object: title, the main form, the message loop and the error box.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/application_window.h"
#include "forms/form.h"

namespace varnok::forms {

class TApplication {
  public:
    // Installs the error box, reads the screen resolution and the regional settings and makes
    // the application's window.
    void initialize();
    // The title names the task-bar button and captions the error box.
    void set_title(const std::wstring& title);
    // The window that carries the task-bar button and owns the main form.
    HWND handle() const { return window_ ? window_->handle() : nullptr; }
    // Minimizes the application: the task-bar button stays, the forms go.
    void minimize();

    // Creates a form of type T; the first one created becomes the main form. The application
    // owns it and destroys it when it ends.
    template <typename T>
    T& create_form() {
        auto form = make_form<T>();
        T& ref = *form;
        adopt(std::move(form));
        return ref;
    }

    // Shows the main form and dispatches messages until the main form is closed.
    void run();

    // The error box: the message and a full stop, captioned with the title, error icon, OK.
    void show_exception(const std::string& message);

    TForm* main_form() const { return main_form_; }
    // Re-reads the regional settings behind the text forms.
    void read_format_settings();
    // Destroys every form the application owns, then its window (before the process ends).
    void destroy_forms();

  private:
    void adopt(std::unique_ptr<TForm> form);

    std::wstring title_;
    std::unique_ptr<ApplicationWindow> window_;
    TForm* main_form_ = nullptr;
    std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication Application;

}  // namespace varnok::forms
