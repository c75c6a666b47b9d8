// The driver's command line, read word by word as the commands take their arguments.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace varnok::driver {

class Args {
  public:
    Args(int argc, wchar_t** argv) : argc_(argc), argv_(argv) {}

    bool done() const { return next_ >= argc_; }

    // The next word as it came; `what` names it in the error when there is none.
    std::wstring wide(std::string_view what);

    std::string word(std::string_view what);

    int number(std::string_view what);

    // A trailing time limit may be left out; a following command name is never all digits.
    DWORD optional_ms(DWORD fallback);

  private:
    int argc_;
    wchar_t** argv_;
    int next_ = 1;
};

}  // namespace varnok::driver
