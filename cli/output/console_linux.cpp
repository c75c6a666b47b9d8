#include <errno.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include "cli/output/console.h"
#include "cli/output/locale_charset_linux.h"
#include "cli/output/system_error_text.h"

namespace varnok::cli {

namespace {

int failure_errno = 0;

WriteOutcome write_all(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(descriptor, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno == EPIPE) return WriteOutcome::kReaderGone;
            failure_errno = errno;
            return WriteOutcome::kFailed;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return WriteOutcome::kWritten;
}

}  // namespace

void prepare_console() {
    signal(SIGPIPE, SIG_IGN);
}

WriteOutcome write_stdout(std::string_view utf8) {
    return write_all(STDOUT_FILENO, text_for_locale(utf8));
}

WriteOutcome write_stdout_json(std::string_view utf8) {
    return write_all(STDOUT_FILENO, utf8);
}

void write_stderr(std::string_view utf8) {
    write_all(STDERR_FILENO, text_for_locale(utf8));
}

std::string write_failure_reason() {
    return standard_stream_error_text(StandardStream::kOutput,
                                      static_cast<unsigned long>(failure_errno));
}

bool stderr_is_terminal() {
    return isatty(STDERR_FILENO) == 1;
}

}  // namespace varnok::cli
