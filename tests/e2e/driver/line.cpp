/*
 * Builds one output line in memory and writes it in the destructor, so chained calls on a
 * temporary Line print at the end of the statement. Fields are appended as they come, while free
 * text is gathered apart and put last, whatever the order of the calls.
 */
#include "tests/e2e/driver/line.h"

#include <array>
#include <cstdio>

#include "tests/e2e/driver/memo.h"
#include "text/cp1250.h"

namespace varnok::driver {

Line& Line::field(std::string_view key, std::string_view value) {
    // The value is not escaped; one that may hold spaces or line ends belongs in text().
    line_.append(" ").append(key).append("=").append(value);
    return *this;
}

Line& Line::field(std::string_view key, const RECT& r) {
    return field(key, std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                          std::to_string(r.right) + "," + std::to_string(r.bottom));
}

Line& Line::pair(std::string_view key, long x, long y) {
    return field(key, std::to_string(x) + "," + std::to_string(y));
}

Line& Line::hex_field(std::string_view key, unsigned long value) {
    // Ten characters and the final null fit: 0x1a2b is written as 0x00001a2b.
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "0x%08lx", value);
    return field(key, text.data());
}

Line& Line::handle(std::string_view key, HWND window) {
    // Only the low 32 bits of a window handle carry meaning, so the cast loses nothing on 64-bit
    // Windows.
    return hex_field(key, static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)));
}

Line& Line::cp1250_text(std::string_view bytes) {
    field("hex", hex(bytes));
    return text(cp1250_to_utf8(bytes));
}

Line& Line::text(std::string_view free_text) {
    for (char c : free_text) {
        // The backslash is doubled so that a reader can tell a real line feed from a backslash
        // followed by the letter n.
        if (c == '\\') {
            free_text_ += "\\\\";
        } else if (c == '\r') {
            free_text_ += "\\r";
        } else if (c == '\n') {
            free_text_ += "\\n";
        } else {
            free_text_ += c;
        }
    }
    // A flag of its own, so that an empty text still prints "text=".
    has_text_ = true;
    return *this;
}

Line::~Line() {
    if (has_text_) line_.append(" text=").append(free_text_);
    line_.push_back('\n');
    std::fwrite(line_.data(), 1, line_.size(), stdout);
    // Line by line, so that a test that gives up still sees how far the driver came.
    std::fflush(stdout);
}

}  // namespace varnok::driver
