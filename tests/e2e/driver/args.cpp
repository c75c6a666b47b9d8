#include "tests/e2e/driver/args.h"

#include <cwctype>
#include <exception>

#include "tests/e2e/driver/windows.h"

namespace varnok::driver {

std::wstring Args::wide(std::string_view what) {
    if (done()) throw DriverError("missing " + std::string(what));
    return argv_[next_++];
}

std::string Args::word(std::string_view what) {
    return to_utf8(wide(what));
}

int Args::number(std::string_view what) {
    const std::wstring text = wide(what);
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        throw DriverError("not a number: " + to_utf8(text));
    }
}

DWORD Args::optional_ms(DWORD fallback) {
    if (done()) return fallback;
    const std::wstring_view text = argv_[next_];
    if (text.empty()) return fallback;
    for (wchar_t c : text) {
        if (!std::iswdigit(c)) return fallback;
    }
    ++next_;
    return static_cast<DWORD>(std::stoul(std::wstring(text)));
}

}  // namespace varnok::driver
