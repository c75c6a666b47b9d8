#pragma once

#include <cstdint>
#include <optional>

#include "text/number_types.h"

#if defined(__i386__)
#define VARNOK_POWER_CALL __attribute__((regparm(2)))
#else
#define VARNOK_POWER_CALL
#endif

namespace varnok {

// The general power function: exponent 0 gives 1; base 0 with a positive exponent gives 0; a
// whole exponent of magnitude up to 2147483647 goes by repeated squaring and multiplying (the
// reciprocal for a negative one); any other exponent as exp(exponent * ln(base)).
//
// The arguments come by reference: an extended value does not fit a register, and by value
// each call would copy both onto the stack; so the caller passes where they lie (on i686 the
// two addresses in registers), and the tests of the exponent read its bits from there.
VARNOK_POWER_CALL Extended power(const Extended& base, const Extended& exponent);

// The exponent as an integer when it is whole and its magnitude at most 2147483647, read from
// its bits alone (no x87 instruction); none for anything else, zero included.
std::optional<std::int32_t> whole_exponent(const Extended& exponent);

}  // namespace varnok
