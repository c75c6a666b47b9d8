#include <windows.h>

#include <utility>

#include "cli/language/messages.h"
#include "cli/output/system_error_text.h"
#include "system/system_message_win.h"
#include "text/utf16_text.h"

namespace varnok::cli {

namespace {

constexpr unsigned long kCzech = MAKELANGID(LANG_CZECH, SUBLANG_DEFAULT);
constexpr unsigned long kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr unsigned long kSystemsLanguage = 0;

// The sentence on one line: a line end within it becomes a blank.
std::string one_line(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return text;
}

}  // namespace

std::string system_error_text(unsigned long code) {
    // In the language of the messages where the system has it; the page's language code tells it.
    std::u16string message = system_message(code, tr("en") == "cs" ? kCzech : kEnglish);
    if (message.empty()) message = system_message(code, kSystemsLanguage);
    const std::string text = one_line(
        utf16_to_utf8(trimmed_system_message(std::move(message), SentenceEnd::kKeepFullStop)));
    const std::string number = filled(tr("system error {}"), {std::to_string(code)});
    return text.empty() ? number : text + " (" + number + ")";
}

std::string standard_stream_error_text(StandardStream stream, unsigned long code) {
    const bool input = stream == StandardStream::kInput;
    if (code == ERROR_INVALID_HANDLE)
        return input ? tr("the standard input is closed") : tr("the standard output is closed");
    // Windows says "the pipe is being closed", Wine that it is not connected.
    const bool reader_gone =
        code == ERROR_NO_DATA || code == ERROR_BROKEN_PIPE || code == ERROR_PIPE_NOT_CONNECTED;
    if (reader_gone && !input) return tr("the reader of the output went away");
    return system_error_text(code);
}

}  // namespace varnok::cli
