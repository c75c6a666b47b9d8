#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/faulty/run_hold.h"

namespace varnok {

namespace {

bool chosen(int series_number) {
    const char* value = std::getenv("VARNOK_HOLD_CYCLES");
    if (value == nullptr) return false;
    const std::string_view list = value;
    if (list == "all") return true;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string item(list.substr(start, end - start));
        if (!item.empty() && std::atoi(item.c_str()) == series_number) return true;
        start = end + 1;
    }
    return false;
}

constexpr DWORD kLookAgainMs = 10;

}  // namespace

void hold_if_chosen(int series_number) {
    if (!chosen(series_number)) return;
    const char* folder = std::getenv("VARNOK_HOLD_DIR");
    if (folder == nullptr) std::abort();
    const std::string number = std::to_string(series_number);
    const std::string held = std::string(folder) + "\\held-" + number;
    const std::string release = std::string(folder) + "\\release-" + number;
    const HANDLE file = CreateFileA(held.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) std::abort();
    CloseHandle(file);
    while (GetFileAttributesA(release.c_str()) == INVALID_FILE_ATTRIBUTES) Sleep(kLookAgainMs);
}

}  // namespace varnok
