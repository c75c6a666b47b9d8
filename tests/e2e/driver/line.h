// One line of the driver's output: "tag key=value key=value ... text=free text", written out
// when the Line goes out of scope.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace varnok::driver {

class Line {
  public:
    explicit Line(std::string_view tag) : line_(tag) {}
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    Line& field(std::string_view key, std::string_view value);
    Line& field(std::string_view key, long long value) { return field(key, std::to_string(value)); }
    Line& field(std::string_view key, const RECT& r);
    Line& pair(std::string_view key, long x, long y);
    Line& hex_field(std::string_view key, unsigned long value);
    Line& handle(std::string_view key, HWND window);
    // The text as the program's code page has it: hex of the bytes and the same as UTF-8.
    Line& cp1250_text(std::string_view bytes);
    // The free text, with backslash, CR and LF escaped so that it stays on its line.
    Line& text(std::string_view free_text);

    ~Line();

  private:
    std::string line_;
    std::string free_text_;
    bool has_text_ = false;
};

}  // namespace varnok::driver
