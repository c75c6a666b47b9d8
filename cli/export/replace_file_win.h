// A finished new file put in place of the file it replaces. The NT family does it in one step
// (MoveFileEx, replacing and written through); 95, 98 and ME have no MoveFileEx, and their
// MoveFile will not replace a file, so there it takes steps that never leave the name without a
// whole file for longer than a rename, and put the old file back if the new one cannot take
// its name.
#pragma once

#include <windows.h>

#include <functional>

#include "cli/export/file_names_win.h"

namespace varnok::cli {

// ERROR_SUCCESS once `new_file` has `target`'s name, else the system's error code with
// `target` as it was; `new_file` is then still there, for the caller to remove. `aside` is a
// name of no file in `target`'s folder, for the steps below.
DWORD put_in_place(const SystemFileName& new_file, const SystemFileName& target,
                   const SystemFileName& aside);

// The steps without MoveFileEx: the old file (where there is one) moved to `aside`, the new one
// moved to its name, the old one removed; if the new one cannot be moved, the old one moved
// back. `move` is MoveFile.
using MoveFileCall = std::function<bool(const SystemFileName& from, const SystemFileName& to)>;
DWORD replace_in_steps(const SystemFileName& new_file, const SystemFileName& target,
                       const SystemFileName& aside, const MoveFileCall& move);

}  // namespace varnok::cli
