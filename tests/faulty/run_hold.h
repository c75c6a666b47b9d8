// Holds a run of the test-only window build at chosen cycles, so that an end-to-end test can
// look at the screen in the middle of a run however fast the machine computes.
//
// VARNOK_HOLD_CYCLES lists e series of the process by number (1 is the first series of the
// first run), separated by commas, or "all". Before such a series the program signals the
// event "varnok-test-held" and waits, computing nothing and answering no message, just as it
// does while it computes, until the event "varnok-test-release" is signalled. The test
// driver's commands wait-held and release are the other side.
#pragma once

namespace varnok {

// Called before every e series with its number in the process.
void hold_if_chosen(int series_number);

}  // namespace varnok
