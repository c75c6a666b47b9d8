// A fixture for the layer check: cli/measuring/ lies beneath cli/output/, so the check must fail
// here.
#pragma once

#include "cli/output/console.h"
