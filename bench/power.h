#pragma once

#include "text/number_types.h"

namespace varnok {

// The general power function: exponent 0 gives 1; base 0 with a positive exponent gives 0; a
// whole exponent of magnitude up to 2147483647 goes by repeated squaring and multiplying (the
// reciprocal for a negative one); any other exponent as exp(exponent * ln(base)).
Extended power(Extended base, Extended exponent);

}  // namespace varnok
