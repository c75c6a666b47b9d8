// What every fuzz target shares: the program's x87 environment, and a property that does not
// hold ending the run at once with its name, so that libFuzzer keeps the input that broke it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace varnok::fuzz {

// As the program starts: the unit reset with control word 0x1332 and its faults turned into
// exceptions. Built with clang, whose code has no unwind entries at the faulting instruction
// itself, a fault then ends the target through std::terminate, naming the fault: none of the
// code the targets call may fault, so that is a failure like any other.
void set_up_program_environment();

// What a target sets up before its first input, after the environment (nothing, unless the
// target has its own).
void set_up_target();

[[noreturn]] void property_failed(std::string_view property, std::string_view detail = {});

inline void require(bool holds, std::string_view property, std::string_view detail = {}) {
    if (!holds) property_failed(property, detail);
}

inline std::string_view text_of(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The parts of the text between the separators, empty ones included: one more than there are
// separators.
std::vector<std::string_view> parts_between(std::string_view text, char separator);

}  // namespace varnok::fuzz
