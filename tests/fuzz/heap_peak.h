// The most heap a stretch of code held at once beyond what was held when it began, counted
// through the sanitizer allocator's hooks (one thread: the fuzz target's).
#pragma once

#include <cstddef>

namespace varnok::fuzz {

class HeapPeak {
  public:
    HeapPeak();  // starts counting
    ~HeapPeak();
    HeapPeak(const HeapPeak&) = delete;
    HeapPeak& operator=(const HeapPeak&) = delete;

    std::size_t bytes() const;
};

}  // namespace varnok::fuzz
