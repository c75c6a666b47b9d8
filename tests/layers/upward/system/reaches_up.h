// A fixture for the layer check: system/ lies beneath x87/ and may not include it, so the check
// must fail here.
#pragma once

#include "x87/environment.h"
