/*
 * Prepares the process once, before libFuzzer passes any input: first the x87 environment, then
 * the target's own set-up, which may rely on it. During the inputs, a property that fails is
 * printed to stderr and ends the process by abort, which libFuzzer reports as a crash.
 */
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "x87/environment.h"

namespace varnok::fuzz {

void set_up_program_environment() {
    x87::reset();
    x87::install_fault_translation();
}

// Weak, so that a target's own definition replaces it at link time without a clash.
__attribute__((weak)) void set_up_target() {}

std::vector<std::string_view> parts_between(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // After the last separator end is npos; the length is then far too large, and substr cuts
        // it to the rest.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

void property_failed(std::string_view property, std::string_view detail) {
    std::fprintf(stderr, "PROPERTY FAILED: %.*s\n", static_cast<int>(property.size()),
                 property.data());
    // The input itself is in libFuzzer's crash file; a few hundred bytes say what was seen.
    constexpr std::size_t kShownDetail = 400;
    if (!detail.empty())
        std::fprintf(stderr, "  %.*s\n", static_cast<int>(std::min(detail.size(), kShownDetail)),
                     detail.data());
    std::abort();
}

}  // namespace varnok::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    varnok::fuzz::set_up_program_environment();
    varnok::fuzz::set_up_target();
    return 0;
}
