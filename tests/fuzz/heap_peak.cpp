/*
 * Keeps a running total of allocated bytes and its highest value, both updated by the allocator's
 * hooks while counting is on. The counters belong to the process, not to an object: a new HeapPeak
 * sets them to zero, so two must not overlap.
 */
#include "tests/fuzz/heap_peak.h"

#include <sanitizer/allocator_interface.h>

namespace varnok::fuzz {

namespace {

bool counting = false;
std::size_t held = 0, peak = 0;  // beyond what was held when counting began

void on_malloc(const volatile void*, std::size_t size) {
    if (!counting) return;
    held += size;
    if (held > peak) peak = held;
}

void on_free(const volatile void* block) {
    if (!counting || block == nullptr) return;
    const std::size_t size = __sanitizer_get_allocated_size(block);
    // Stops at 0, since the total is unsigned: freeing an older block of 100 bytes with 40 held
    // would wrap round.
    held = size < held ? held - size : 0;  // a block from before counting began
}

bool install_hooks() {
    __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free);
    return true;
}

}  // namespace

HeapPeak::HeapPeak() {
    // Installed once for the process: a second pair of hooks would count each block twice.
    static const bool installed = install_hooks();
    (void)installed;
    held = peak = 0;
    counting = true;
}

HeapPeak::~HeapPeak() {
    counting = false;
}

std::size_t HeapPeak::bytes() const {
    return peak;
}

}  // namespace varnok::fuzz
