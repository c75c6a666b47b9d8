// The screen: its resolution, by which every layout is scaled, and the application-wide cursor.
// While the cursor is not the default it shows over every window of the program; the default
// gives each window back its own cursor.
#pragma once

#include <windows.h>

#include "forms/cursor.h"

namespace varnok::forms {

class TScreen {
  public:
    // Reads the screen's resolution (the application does, when it is initialised).
    void read_dpi();
    // Screen resolution in pixels per inch; layouts are made for 96.
    int dpi() const { return dpi_; }
    int scale(int pixels_at_96) const { return MulDiv(pixels_at_96, dpi_, 96); }

    Cursor cursor() const { return cursor_; }
    // Takes effect at once, without waiting for the message loop.
    void set_cursor(Cursor cursor);

  private:
    int dpi_ = 96;
    Cursor cursor_ = Cursor::kDefault;
};

extern TScreen Screen;

HCURSOR cursor_handle(Cursor cursor);

// Shows the right cursor now for the window of ours under the mouse pointer.
void refresh_cursor();

}  // namespace varnok::forms
