/*
 * Writes UTF-8 text to the standard output and error streams of Windows. A console gets it as
 * UTF-16 through WriteConsoleW, while a file or pipe gets the bytes unchanged. Both paths repeat
 * until nothing is left.
 */
#include <windows.h>

#include <string>

#include "cli/console.h"

namespace varnok::cli {

namespace {

// The code of the last write that ended in kFailed, for write_failure_reason. Writes to stderr set
// it too, so the reason for a failed stdout write has to be fetched before them.
DWORD failure_error = 0;

bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

std::wstring wide_from_utf8(std::string_view utf8) {
    if (utf8.empty()) return {};
    // Called without a buffer, the function returns the number of UTF-16 units needed; the second
    // call fills them in.
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

WriteOutcome write_all(HANDLE handle, std::string_view utf8) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return WriteOutcome::kReaderGone;
    if (is_console(handle)) {
        const std::wstring wide = wide_from_utf8(utf8);
        std::wstring_view rest = wide;
        while (!rest.empty()) {
            DWORD written = 0;
            if (!WriteConsoleW(handle, rest.data(), static_cast<DWORD>(rest.size()), &written,
                               nullptr)) {
                failure_error = GetLastError();
                return WriteOutcome::kFailed;
            }
            // One call may write less than it was given, so only the part written is dropped.
            rest.remove_prefix(written);
        }
        return WriteOutcome::kWritten;
    }
    while (!utf8.empty()) {
        DWORD written = 0;
        if (!WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr)) {
            const DWORD error = GetLastError();
            // Windows says "the pipe is being closed"; Wine says it is not connected.
            const bool reader_gone = error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE ||
                                     error == ERROR_PIPE_NOT_CONNECTED;
            // A reader that closed its end of the pipe is its own outcome and leaves failure_error
            // as it was.
            if (reader_gone) return WriteOutcome::kReaderGone;
            failure_error = error;
            return WriteOutcome::kFailed;
        }
        utf8.remove_prefix(written);
    }
    return WriteOutcome::kWritten;
}

}  // namespace

void prepare_console() {}

WriteOutcome write_stdout(std::string_view utf8) {
    return write_all(GetStdHandle(STD_OUTPUT_HANDLE), utf8);
}

void write_stderr(std::string_view utf8) {
    write_all(GetStdHandle(STD_ERROR_HANDLE), utf8);
}

std::string write_failure_reason() {
    return "chyba systému " + std::to_string(failure_error);
}

bool stderr_is_terminal() {
    return is_console(GetStdHandle(STD_ERROR_HANDLE));
}

}  // namespace varnok::cli
