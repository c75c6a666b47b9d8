/*
 * Gives a new file the name of an existing one, by a single replacing move where the system has
 * that call and by separate renames elsewhere. put_in_place chooses the way, and replace_in_steps
 * takes its move as a parameter, so the steps can run with another one.
 */
#include "cli/export/replace_file_win.h"

#include "system/windows_family.h"

namespace varnok::cli {

namespace {

using MoveFileExCall = BOOL WINAPI(LPCWSTR, LPCWSTR, DWORD);

// MoveFileEx where it works: NT 3.51 and later export it, 95, 98 and ME do not implement it.
// The test build of the steps of 95 takes it as missing.
MoveFileExCall* move_file_ex() {
#ifdef VARNOK_CLI_FORCE_NO_MOVE_FILE_EX
    return nullptr;
#else
    if (windows_9x_family()) return nullptr;
    // Looked up on the first call only; a null result is kept as well.
    static MoveFileExCall* const call =
        system_function<MoveFileExCall>("kernel32.dll", "MoveFileExW");
    return call;
#endif
}

}  // namespace

// When `move` returns false it has to leave its reason in GetLastError, which is read right after
// it.
DWORD replace_in_steps(const SystemFileName& new_file, const SystemFileName& target,
                       const SystemFileName& aside, const MoveFileCall& move) {
    if (target.attributes() == INVALID_FILE_ATTRIBUTES) {
        return move(new_file, target) ? ERROR_SUCCESS : GetLastError();
    }
    if (!move(target, aside)) return GetLastError();
    if (!move(new_file, target)) {
        // Read before the old file is moved back, as that move may overwrite the last error.
        const DWORD error = GetLastError();
        move(aside, target);
        return error;
    }
    aside.remove();
    return ERROR_SUCCESS;
}

DWORD put_in_place(const SystemFileName& new_file, const SystemFileName& target,
                   const SystemFileName& aside) {
    if (MoveFileExCall* const move_ex = move_file_ex()) {
        if (move_ex(static_cast<LPCWSTR>(new_file.system_name()),
                    static_cast<LPCWSTR>(target.system_name()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return ERROR_SUCCESS;
        const DWORD error = GetLastError();
        // Only a call that is not implemented leads on to the steps; another failure, such as a
        // denied access, is the final answer.
        if (error != ERROR_CALL_NOT_IMPLEMENTED) return error;
    }
    return replace_in_steps(
        new_file, target, aside,
        [](const SystemFileName& from, const SystemFileName& to) { return from.move_to(to); });
}

}  // namespace varnok::cli
