// The floating-point environment of the whole process: the x87 unit reset with control word
// 0x1332 (64-bit significand, round to nearest, invalid operation, division by zero and overflow
// unmasked). A faulting x87 instruction becomes a FloatingPointError thrown at the faulting
// point, so that the clean-up of every frame it leaves runs.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace varnok::x87 {

// The control word from its fields. Exception masks (bits 0-5): a set bit masks the exception.
inline constexpr std::uint16_t kMaskInvalid = 1u << 0, kMaskDenormal = 1u << 1,
                               kMaskZeroDivide = 1u << 2, kMaskOverflow = 1u << 3,
                               kMaskUnderflow = 1u << 4, kMaskPrecision = 1u << 5;
// Bits 8-9: precision control; 3 is the 64-bit significand of the extended type.
inline constexpr std::uint16_t kPrecisionExtended = 3u << 8;
// Bits 10-11: rounding control; 0 is to nearest, ties to even, 2 is up (towards +infinity).
inline constexpr std::uint16_t kRoundToNearest = 0u << 10, kRoundUp = 2u << 10;
// Bit 12: the infinity control of the 287, kept set as the program always had it (the 387 and
// later ignore it).
inline constexpr std::uint16_t kInfinityControl = 1u << 12;

// Invalid operation, division by zero and overflow unmasked; denormal, underflow and precision
// masked.
inline constexpr std::uint16_t kControlWord = kInfinityControl | kRoundToNearest |
                                              kPrecisionExtended | kMaskPrecision | kMaskUnderflow |
                                              kMaskDenormal;
static_assert(kControlWord == 0x1332);

enum class Fault { kOverflow, kDivisionByZero, kInvalidOperation };

// The error's own message; the error box adds the full stop.
const char* fault_message(Fault fault);

class FloatingPointError : public std::runtime_error {
  public:
    explicit FloatingPointError(Fault fault)
        : std::runtime_error(fault_message(fault)), fault_(fault) {}
    Fault fault() const { return fault_; }

  private:
    Fault fault_;
};

// FNINIT, then FLDCW 0x1332.
void reset();
std::uint16_t control_word();
// FLDCW alone: another thread's control word for this one (a new thread starts with the system's).
void load_control_word(std::uint16_t word);

// True while the control word holds 0x1332. Bit 6 is reserved and reads back as 1 on real
// processors, so only the defined bits are compared.
bool environment_in_force();

// Resets the unit and throws the error for the fault; what a trapped instruction ends in.
[[noreturn]] void raise_fault(Fault fault);

// Raises the fault that an unmasked exception flag of the status word reports, if any. A real
// processor traps before the program gets here; an emulator that keeps the flags but does not
// trap (QEMU's user mode, for one) is caught here instead of computing on with an infinity.
void raise_pending_fault();

// Installs the translation of processor float exceptions into FloatingPointError for this
// process (a SIGFPE handler on Linux, a vectored exception handler on Windows). Idempotent.
void install_fault_translation();

}  // namespace varnok::x87
