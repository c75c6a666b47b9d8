#include <windows.h>

#include <string>

#include "cli/output/console.h"
#include "cli/output/console_code_page_win.h"
#include "cli/output/line_ends.h"
#include "cli/output/system_error_text.h"
#include "cli/output/whole_write_win.h"
#include "system/windows_family.h"
#include "text/utf16_text.h"

namespace varnok::cli {

namespace {

DWORD failure_error = 0;

bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

// All of the text, however much of it each call of the console takes.
template <class Char, class Write>
bool write_console_all(HANDLE handle, std::basic_string_view<Char> rest, Write write) {
    while (!rest.empty()) {
        DWORD written = 0;
        if (!write(handle, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr))
            return false;
        rest.remove_prefix(written);
    }
    return true;
}

// The NT family: UTF-16, every character right whatever the console's code page.
bool write_console_wide(HANDLE handle, std::string_view utf8) {
    const std::u16string utf16 = utf8_to_utf16(utf8);
    const std::wstring_view wide(reinterpret_cast<const wchar_t*>(utf16.data()), utf16.size());
    return write_console_all(handle, wide, WriteConsoleW);
}

// Windows 95, 98 and ME: the bytes of the console's code page.
bool write_console_ansi(HANDLE handle, std::string_view utf8) {
    const std::string bytes = console_code_page_text(utf8, GetConsoleOutputCP());
    return write_console_all(handle, std::string_view(bytes), WriteConsoleA);
}

using ConsoleWriter = bool (*)(HANDLE, std::string_view);

ConsoleWriter console_writer() {
    static const ConsoleWriter chosen =
        windows_9x_family() ? write_console_ansi : write_console_wide;
    return chosen;
}

WriteOutcome write_all(HANDLE handle, std::string_view utf8) {
    // A stream the process was started without: nothing can reach anyone through it.
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        failure_error = ERROR_INVALID_HANDLE;
        return WriteOutcome::kFailed;
    }
    if (is_console(handle)) {
        if (console_writer()(handle, utf8)) return WriteOutcome::kWritten;
        failure_error = GetLastError();
        return WriteOutcome::kFailed;
    }
    // Files and pipes get the line ends Windows programs read.
    const DWORD error = write_whole(handle, with_crlf_line_ends(utf8));
    if (error == ERROR_SUCCESS) return WriteOutcome::kWritten;
    // Windows says "the pipe is being closed"; Wine says it is not connected.
    const bool reader_gone =
        error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED;
    if (reader_gone) return WriteOutcome::kReaderGone;
    failure_error = error;
    return WriteOutcome::kFailed;
}

}  // namespace

void prepare_console() {
    console_writer();  // chosen before the first line goes out
}

WriteOutcome write_stdout(std::string_view utf8) {
    return write_all(GetStdHandle(STD_OUTPUT_HANDLE), utf8);
}

// A pipe or file gets UTF-8 anyway, and a console shows the characters.
WriteOutcome write_stdout_json(std::string_view utf8) {
    return write_stdout(utf8);
}

void write_stderr(std::string_view utf8) {
    write_all(GetStdHandle(STD_ERROR_HANDLE), utf8);
}

std::string write_failure_reason() {
    return standard_stream_error_text(StandardStream::kOutput, failure_error);
}

bool stderr_is_terminal() {
    return is_console(GetStdHandle(STD_ERROR_HANDLE));
}

}  // namespace varnok::cli
