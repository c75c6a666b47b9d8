/*
 * Signals through files in a folder: it makes an empty held-N, then polls every 10 ms for
 * release-N, with no time limit.
 */
#include <windows.h>

#include <cstdlib>
#include <string>

#include "tests/faulty/run_hold.h"

namespace varnok {

namespace {

constexpr DWORD kLookAgainMs = 10;

}  // namespace

void hold_if_chosen(int series_number) {
    const char* folder = std::getenv("VARNOK_HOLD_DIR");
    if (folder == nullptr || *folder == '\0') return;
    const std::string number = std::to_string(series_number);
    const std::string held = std::string(folder) + "\\held-" + number;
    const std::string release = std::string(folder) + "\\release-" + number;
    const HANDLE file = CreateFileA(held.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    // Without held-N the test would never learn that the run is waiting.
    if (file == INVALID_HANDLE_VALUE) std::abort();
    // Opened without sharing, so others can open it only once it is closed.
    CloseHandle(file);
    while (GetFileAttributesA(release.c_str()) == INVALID_FILE_ATTRIBUTES) Sleep(kLookAgainMs);
}

}  // namespace varnok
