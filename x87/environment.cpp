/*
 * Loads and checks the x87 control word and turns faults into exceptions. Trap handlers and the
 * status poll both end in raise_fault, which resets the unit before throwing, so clean-up code
 * runs with an empty register stack and clear flags.
 */
#include "x87/environment.h"

namespace varnok::x87 {

const char* fault_message(Fault fault) {
    switch (fault) {
        case Fault::kOverflow:
            return "Floating point overflow";
        case Fault::kDivisionByZero:
            return "Floating point division by zero";
        case Fault::kInvalidOperation:
            return "Invalid floating point operation";
    }
    return "Invalid floating point operation";
}

void reset() {
    const std::uint16_t word = kControlWord;
    // FNINIT must come first, because it masks every exception; FLDCW then unmasks the chosen
    // three.
    __asm__ volatile("fninit\n\tfldcw %0" : : "m"(word));
}

std::uint16_t control_word() {
    std::uint16_t word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

void load_control_word(std::uint16_t word) {
    __asm__ volatile("fldcw %0" : : "m"(word));
}

bool environment_in_force() {
    constexpr std::uint16_t kDefinedBits = 0x1F3F;
    // A read-back of 0x1372 becomes 0x1332 here and matches.
    return (control_word() & kDefinedBits) == kControlWord;
}

void raise_fault(Fault fault) {
    reset();
    throw FloatingPointError(fault);
}

void raise_pending_fault() {
    std::uint16_t status;
    __asm__ volatile("fnstsw %0" : "=m"(status));
    constexpr std::uint16_t kErrorSummary = 0x80, kInvalid = 0x01, kZeroDivide = 0x04;
    // Masked exceptions leave the summary bit clear: 0x20 returns, 0x84 raises division by zero.
    if ((status & kErrorSummary) == 0) return;
    if (status & kInvalid) raise_fault(Fault::kInvalidOperation);
    if (status & kZeroDivide) raise_fault(Fault::kDivisionByZero);
    raise_fault(Fault::kOverflow);
}

namespace {

// The environment is in place before any constructor or entry point of the program runs.
__attribute__((constructor(101))) void set_up_at_process_start() {
    // Covers only the thread running it, since each thread has its own control word.
    reset();
    install_fault_translation();
}

}  // namespace

}  // namespace varnok::x87
