// An interruption must not leave the progress line half drawn: while an object of this class
// lives, Ctrl-C (on Linux also SIGTERM and SIGHUP, on Windows also Ctrl-Break) first blanks the
// line's columns on stderr and puts the cursor back at its start, and then ends the process as
// it would have ended without the object.
#pragma once

#include <array>
#include <cstddef>

namespace varnok::cli {

// The widest line that is erased; the progress line is far narrower.
inline constexpr std::size_t kMostErasedColumns = 255;

// "\r" and a blank for each column: made before any interruption can come, since the code that
// answers one may not build text.
inline constexpr std::array<char, kMostErasedColumns + 1> kReturnAndBlanks = [] {
    std::array<char, kMostErasedColumns + 1> bytes{};
    bytes.fill(' ');
    bytes[0] = '\r';
    return bytes;
}();

class EraseLineOnInterrupt {
  public:
    EraseLineOnInterrupt();
    ~EraseLineOnInterrupt();
    EraseLineOnInterrupt(const EraseLineOnInterrupt&) = delete;
    EraseLineOnInterrupt& operator=(const EraseLineOnInterrupt&) = delete;

    // The columns the line takes now (0: nothing drawn); at most kMostErasedColumns are blanked.
    void set_drawn_width(std::size_t columns);
};

}  // namespace varnok::cli
