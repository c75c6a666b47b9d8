// A top-level window made from a layout description, with its controls. The derived class
// declares its controls as members and binds their events in its constructor; make_form then
// makes the window and the controls' windows, and the application calls on_create once they
// exist, while the window is still hidden.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/cursor.h"
#include "forms/font.h"
#include "forms/form_position.h"
#include "forms/window.h"

namespace varnok::forms {

class TControl;

struct FormLayout {
    const wchar_t* window_class = L"TForm";
    std::wstring caption;
    int client_width = 0;  // at 96 pixels per inch
    int client_height = 0;
    Position position = Position::kScreenCenter;
    bool system_menu = true;  // with its close box
    bool minimize_box = false;
    FontSpec font;
    const wchar_t* icon = nullptr;  // resource name
};

class TForm : public Window {
  public:
    explicit TForm(const FormLayout& layout);
    ~TForm() override;

    // The window and then its controls' windows, in the order the controls were declared.
    void create_window();

    // The form's own cursor; it shows over the form and over controls whose cursor is default.
    void set_cursor(Cursor cursor);

    void set_visible(bool visible);
    // Places the window by its Position, then shows it and focuses the first control.
    void show();
    // Carries out all pending repaints of the window and its controls before returning.
    void repaint_now();

    // Modal display: shows the form, disables the other windows of the program and runs a message
    // loop until the modal result is non-zero; hides the form and returns the result.
    int show_modal();
    void set_modal_result(int result) { modal_result_ = result; }

    HFONT font() const { return font_.get(); }
    const FontSpec& font_spec() const { return layout_.font; }

    // A control joins its owner when it is constructed (before any window exists).
    void add_control(TControl& control);
    // The control that Enter clicks unless the focused control uses Enter itself.
    void set_default_control(int id) { default_control_ = id; }

    // Called once the window and its controls exist, before it is first shown.
    virtual void on_create() {}
    // Called each time show() has put the window on the screen; an error it raises leaves
    // show() and, through it, the modal display.
    std::function<void()> on_show;

  protected:
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;

  private:
    bool apply_cursor(HWND over, WORD hit_test);

    FormLayout layout_;
    ScopedFont font_;
    Cursor cursor_ = Cursor::kDefault;
    std::vector<TControl*> controls_;
    HWND focused_ = nullptr;  // the control that had the focus when the form was deactivated
    int modal_result_ = 0;
    int default_control_ = 0;
    bool in_modal_loop_ = false;
};

// A form of type T, complete before its window gets its first message.
template <typename T, typename... Args>
std::unique_ptr<T> make_form(Args&&... args) {
    auto form = std::make_unique<T>(std::forward<Args>(args)...);
    form->create_window();
    return form;
}

}  // namespace varnok::forms
