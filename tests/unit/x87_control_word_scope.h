// A control word loaded for the length of a scope: the caller's word comes back however the scope
// is left, so that a failing assertion or an exception cannot leave a test's word to the tests
// that run after it in the same process.
#pragma once

#include <cstdint>

#include "x87/environment.h"

namespace varnok::x87 {

class ControlWordScope {
  public:
    explicit ControlWordScope(std::uint16_t word) : saved_(control_word()) {
        load_control_word(word);
    }
    ~ControlWordScope() { load_control_word(saved_); }
    ControlWordScope(const ControlWordScope&) = delete;
    ControlWordScope& operator=(const ControlWordScope&) = delete;

  private:
    std::uint16_t saved_;
};

}  // namespace varnok::x87
