// Holds a run of the test-only window build in every cycle, so that an end-to-end test can
// look at the screen in the middle of a run however fast the machine computes.
//
// With VARNOK_HOLD_DIR naming a folder, before the N-th e series of the process the program makes
// the file held-N in that folder and waits, computing nothing and answering no message, just as
// it does while it computes, until the file release-N exists. Files, not events: whatever
// happens to either side meanwhile, neither signal can be lost.
#pragma once

namespace varnok {

// Called before every e series with its number in the process.
void hold_if_chosen(int series_number);

}  // namespace varnok
