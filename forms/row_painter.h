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

class RowPainter {
  public:
    RowPainter() = default;
    ~RowPainter();
    RowPainter(const RowPainter&) = delete;
    RowPainter& operator=(const RowPainter&) = delete;

    // Hands the picture over and returns. A picture that waits for the painter is replaced by
    // the newer one, the changed rows of both together. False when no thread could be started:
    // the caller paints itself.
    bool paint(RowPicture picture);
    // Returns once every picture handed over is on screen: before anything else paints the
    // window. False when a picture could not be drawn (the window must then paint itself).
    bool wait_until_done();

  private:
    static unsigned __stdcall thread_main(void* self);
    void run();
    bool start();
    void flush_to_screen();

    HANDLE thread_ = nullptr;
    HANDLE work_ = nullptr;           // auto-reset: a picture waits, or the painter is to stop
    HANDLE painted_event_ = nullptr;  // auto-reset: the painter has finished a picture
    CRITICAL_SECTION lock_{};
    std::optional<RowPicture> waiting_;  // under lock_
    unsigned long handed_over_ = 0;      // pictures handed over, under lock_
    unsigned long painted_ = 0;          // of them on screen, under lock_
    bool stopping_ = false;              // under lock_
    bool asleep_ = false;  // the painter waits for work_ (it starts looking by itself), under lock_
    bool failed_ = false;  // under lock_
};

}  // namespace varnok::forms
