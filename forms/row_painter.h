// Paints a memo's changed rows from a thread of its own. A run computes on the window's thread
// without giving the message loop a turn and shows a progress line in every cycle; painting that
// line there would be timed with the arithmetic and be a noticeable part of the figure the run
// reports. Here the computing thread only hands the rows over, and the other processor paints.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "forms/edit_rows.h"
#include "forms/handles.h"

namespace varnok::forms {

// What a memo's rows show and which of them changed.
struct RowPicture {
    HWND window = nullptr;
    EditRows rows;
    RowColours colours{};
    std::vector<std::wstring> lines;
    RECT changed{};
};

// For tests: called on the painter's thread with each picture before it is drawn; it may hold
// the picture as long as it likes, and false fails its draw. The program sets none.
using BeforeRowDraw = bool (*)(const RowPicture& picture);
void set_before_row_draw(BeforeRowDraw check);

class RowPainter {
  public:
    RowPainter() = default;
    ~RowPainter();
    RowPainter(const RowPainter&) = delete;
    RowPainter& operator=(const RowPainter&) = delete;

    // Starts the painter's thread, unless it runs already: the first picture then costs no more
    // than the later ones. False when no thread could be started.
    bool start();
    // Hands the picture over and returns. A picture that waits for the painter is replaced by
    // the newer one, the changed rows of both together. False when no thread could be started or
    // an earlier picture could not be drawn (the pictures after it are not drawn either): the
    // caller paints itself.
    bool paint(RowPicture picture);
    // Returns once every picture handed over is on screen: before anything else paints the
    // window. False when a picture could not be drawn (the window must then paint itself).
    bool wait_until_done();
    // The painter has had no picture for a while and waits to be woken (it no longer looks for
    // work by itself).
    bool waiting_for_work() const;

  private:
    static unsigned __stdcall thread_main(void* self);
    void run();
    static bool draw(const RowPicture& picture);
    void flush_to_screen();

    HANDLE thread_ = nullptr;
    HANDLE work_ = nullptr;           // auto-reset: a picture waits, or the painter is to stop
    HANDLE painted_event_ = nullptr;  // auto-reset: the painter has finished a picture
    mutable CRITICAL_SECTION lock_{};
    std::optional<RowPicture> waiting_;  // under lock_
    unsigned long handed_over_ = 0;      // pictures handed over, under lock_
    unsigned long painted_ = 0;          // of them on screen, under lock_
    bool stopping_ = false;              // under lock_
    bool asleep_ = false;  // the painter waits for work_ (it starts looking by itself), under lock_
    bool failed_ = false;  // under lock_
};

}  // namespace varnok::forms
