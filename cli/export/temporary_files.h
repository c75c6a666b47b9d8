// New files that an interruption must not leave behind: Ctrl-C (on Linux also SIGTERM and
// SIGHUP, on Windows also Ctrl-Break) removes every file named here before the process ends
// as it would have ended. Each name stays here while its file is the program's own.
#pragma once

#include <cstddef>

namespace varnok::cli {

// The most new files at once: one for each output of a command, with room to spare.
inline constexpr std::size_t kMostTemporaryFiles = 8;

// Names the file (a NUL-terminated name as the system's file calls take it, which must live
// until it is let go) for removal on an interruption; false when every place is taken, and the
// file is then left to the caller alone.
bool remove_on_interrupt(const void* system_name);
// The file is no longer the program's to remove (it has been put in place, or removed).
void let_go_on_interrupt(const void* system_name);

}  // namespace varnok::cli
