// The console streams of varnok-cli. Text arrives as UTF-8: on Linux it goes out in the
// character set of the user's locale (as it is in a UTF-8 locale), JSON always as UTF-8. On
// Windows a pipe or file gets the UTF-8 bytes; a console of the NT family gets the text through
// the wide console calls (Czech right on any code page), one of Windows 95, 98 or ME, whose wide
// calls fail, through the ANSI ones in the console's code page.
#pragma once

#include <string>
#include <string_view>

namespace varnok::cli {

enum class WriteOutcome {
    kWritten,
    kReaderGone,  // the reading end was closed (`| head`): end quietly
    kFailed,      // any other failure (a full disk, say)
};

// Once at start: a closed pipe must show up as a failed write, not as a signal; the console's
// calls are chosen for the system.
void prepare_console();

WriteOutcome write_stdout(std::string_view utf8);
// JSON, which is UTF-8 by definition: its bytes as they are, whatever the locale's set.
WriteOutcome write_stdout_json(std::string_view utf8);
// Why the last write failed, as the system says it (for kFailed).
std::string write_failure_reason();
void write_stderr(std::string_view utf8);
bool stderr_is_terminal();

}  // namespace varnok::cli
