#include "forms/row_painter.h"

#include <process.h>

#include <algorithm>
#include <atomic>
#include <utility>

namespace varnok::forms {

namespace {

// How long the painter keeps looking for work by itself after its last picture.
constexpr DWORD kLookForWorkMs = 250;

std::atomic<BeforeRowDraw> before_row_draw{nullptr};

RECT united(const RECT& a, const RECT& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

class Lock {
  public:
    explicit Lock(CRITICAL_SECTION& section) : section_(section) {
        EnterCriticalSection(&section_);
    }
    ~Lock() { LeaveCriticalSection(&section_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

  private:
    CRITICAL_SECTION& section_;
};

}  // namespace

void set_before_row_draw(BeforeRowDraw check) {
    before_row_draw.store(check);
}

RowPainter::~RowPainter() {
    if (thread_ == nullptr) return;
    {
        const Lock lock(lock_);
        stopping_ = true;
    }
    SetEvent(work_);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    CloseHandle(work_);
    CloseHandle(painted_event_);
    DeleteCriticalSection(&lock_);
}

bool RowPainter::start() {
    if (thread_ != nullptr) return true;
    InitializeCriticalSection(&lock_);
    work_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    painted_event_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    // _beginthreadex, not CreateThread: the C runtime sets itself up for the new thread.
    // winpthreads did not start it: should the painter use winpthreads (a thread-local object
    // of the C++ runtime, say, as an exception has), winpthreads makes a record for it and frees
    // that record with the thread's TLS data in its thread-detach TLS callback, which 95, 98
    // and ME may not call. There they would stay until the process ends: a small leak, once for
    // each memo's painter, and no more.
    if (work_ != nullptr && painted_event_ != nullptr) {
        thread_ =
            reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, thread_main, this, 0, nullptr));
    }
    if (thread_ != nullptr) return true;
    if (work_) CloseHandle(work_);
    if (painted_event_) CloseHandle(painted_event_);
    work_ = painted_event_ = nullptr;
    DeleteCriticalSection(&lock_);
    return false;
}

bool RowPainter::paint(RowPicture picture) {
    if (!start()) return false;
    bool wake = false;
    {
        const Lock lock(lock_);
        // After a picture it could not draw, the window paints itself.
        if (failed_) return false;
        if (waiting_) picture.changed = united(picture.changed, waiting_->changed);
        waiting_ = std::move(picture);
        ++handed_over_;
        wake = asleep_;
    }
    // A call into the system costs the computing thread more than the rest of a change (under
    // Wine every event is the server's); while the painter looks for work by itself, none.
    if (wake) SetEvent(work_);
    return true;
}

bool RowPainter::wait_until_done() {
    if (thread_ == nullptr) return true;
    for (;;) {
        {
            const Lock lock(lock_);
            if (painted_ == handed_over_) return !std::exchange(failed_, false);
        }
        WaitForSingleObject(painted_event_, INFINITE);
    }
}

bool RowPainter::waiting_for_work() const {
    if (thread_ == nullptr) return false;
    const Lock lock(lock_);
    return asleep_;
}

unsigned __stdcall RowPainter::thread_main(void* self) {
    static_cast<RowPainter*>(self)->run();
    return 0;
}

void RowPainter::run() {
    DWORD last_picture = GetTickCount();
    for (;;) {
        std::optional<RowPicture> picture;
        unsigned long taken = 0;
        bool sleep = false;
        bool skip = false;
        {
            const Lock lock(lock_);
            if (stopping_) break;
            picture = std::exchange(waiting_, std::nullopt);
            taken = handed_over_;
            // Once a picture could not be drawn, the window paints its text itself: a picture
            // handed over before that was noticed is older than what the window paints.
            skip = failed_;
            // A run hands over a picture every few milliseconds: while pictures keep coming,
            // the painter looks for the next one every millisecond, and only after a quiet
            // while does it wait to be woken.
            if (!picture && GetTickCount() - last_picture > kLookForWorkMs) {
                asleep_ = true;
                sleep = true;
            }
        }
        if (sleep) {
            WaitForSingleObject(work_, INFINITE);
            const Lock lock(lock_);
            asleep_ = false;
            last_picture = GetTickCount();
            continue;
        }
        if (!picture) {
            Sleep(1);
            continue;
        }
        const bool drawn = !skip && draw(*picture);
        if (!skip) flush_to_screen();
        last_picture = GetTickCount();
        {
            const Lock lock(lock_);
            if (!drawn) failed_ = true;
            painted_ = taken;
        }
        SetEvent(painted_event_);
    }
}

bool RowPainter::draw(const RowPicture& picture) {
    const BeforeRowDraw check = before_row_draw.load();
    if (check != nullptr && !check(picture)) return false;
    const WindowDc dc(picture.window);
    return dc.get() &&
           paint_edit_rows(dc.get(), picture.rows, picture.colours, picture.lines, picture.changed);
}

// A drawing through a window's DC may wait for the system to bring it to the screen: Wine puts
// the process's drawn windows on screen when one of its threads goes idle (finds its message
// queue empty), and at the end of a paint only while none has gone idle for a while. Just after
// the message loop's last turn (a run started by a click) the window's thread computes and
// goes idle no more; the painter's own look at its empty queue brings the picture up at once.
// The painter owns no window: its queue stays empty, and whatever might reach it is for nobody.
void RowPainter::flush_to_screen() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

}  // namespace varnok::forms
