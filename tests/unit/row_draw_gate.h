// Takes the painter's draws in hand for a test (through set_before_row_draw): every picture can
// be made to fail, be held on the painter's thread until the test lets it go, or both. One gate
// at a time; while it lives, every painter of the process goes through it.
#pragma once

#include <windows.h>

#include <atomic>

#include "forms/row_painter.h"

namespace varnok::forms::test_support {

class RowDrawGate {
  public:
    enum class Mode { kFail, kHold, kHoldThenFail };

    // A hold ends by itself after this long, so that a painter that is never let go fails its
    // test instead of hanging it (held_too_long says so).
    static constexpr DWORD kHoldGuardMs = 20000;

    explicit RowDrawGate(Mode mode) : mode_(mode) {
        entered_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        released_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        current_ = this;
        set_before_row_draw(&before_draw);
    }
    ~RowDrawGate() {
        release();
        set_before_row_draw(nullptr);
        current_ = nullptr;
        CloseHandle(entered_);
        CloseHandle(released_);
    }
    RowDrawGate(const RowDrawGate&) = delete;
    RowDrawGate& operator=(const RowDrawGate&) = delete;

    // Waits (at most the guard's time) for the painter to bring its first picture to the gate.
    bool wait_for_picture() const { return WaitForSingleObject(entered_, kHoldGuardMs) == 0; }
    // Lets the held picture and every later one through.
    void release() { SetEvent(released_); }

    bool holding() const { return holding_.load(); }
    bool held_too_long() const { return held_too_long_.load(); }
    int pictures() const { return pictures_.load(); }
    // A picture went on to be drawn after its window had gone.
    bool drawn_into_a_destroyed_window() const { return drawn_into_destroyed_.load(); }

  private:
    static bool before_draw(const RowPicture& picture) {
        RowDrawGate& gate = *current_;
        ++gate.pictures_;
        if (gate.mode_ == Mode::kFail) {
            SetEvent(gate.entered_);
            return false;
        }
        gate.holding_ = true;
        SetEvent(gate.entered_);
        if (WaitForSingleObject(gate.released_, kHoldGuardMs) != WAIT_OBJECT_0) {
            gate.held_too_long_ = true;
        }
        gate.holding_ = false;
        if (gate.mode_ == Mode::kHoldThenFail) return false;
        if (!IsWindow(picture.window)) gate.drawn_into_destroyed_ = true;
        return true;
    }

    static inline RowDrawGate* current_ = nullptr;
    Mode mode_;
    HANDLE entered_;
    HANDLE released_;
    std::atomic<bool> holding_{false};
    std::atomic<bool> held_too_long_{false};
    std::atomic<bool> drawn_into_destroyed_{false};
    std::atomic<int> pictures_{0};
};

}  // namespace varnok::forms::test_support
