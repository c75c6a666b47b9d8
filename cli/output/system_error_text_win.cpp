#include <windows.h>

#include "cli/output/system_error_text.h"
#include "text/system_message_win.h"
#include "text/utf16_text.h"

namespace varnok::cli {

namespace {

constexpr unsigned long kCzech = MAKELANGID(LANG_CZECH, SUBLANG_DEFAULT);
constexpr unsigned long kSystemsLanguage = 0;

// The sentence on one line, without the line end the system puts after it.
std::string one_line(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

std::string system_error_text(unsigned long code) {
    std::u16string message = system_message(code, kCzech);
    if (message.empty()) message = system_message(code, kSystemsLanguage);
    const std::string text = one_line(utf16_to_utf8(message));
    const std::string number = "chyba systému " + std::to_string(code);
    return text.empty() ? number : text + " (" + number + ")";
}

}  // namespace varnok::cli
