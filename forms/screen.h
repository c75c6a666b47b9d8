// The application-wide cursor. While it is not the default it shows over every window of the
// program; the default gives each window back its own cursor.
#pragma once

#include <windows.h>

#include "forms/cursor.h"

namespace varnok::forms {

class TScreen {
  public:
    Cursor cursor() const { return cursor_; }
    // Takes effect at once, without waiting for the message loop.
    void set_cursor(Cursor cursor);

  private:
    Cursor cursor_ = Cursor::kDefault;
};

extern TScreen Screen;

HCURSOR cursor_handle(Cursor cursor);

// Shows the right cursor now for the window of ours under the mouse pointer.
void refresh_cursor();

}  // namespace varnok::forms
