// A fixture for the layer check: cli/export/ may not include a command, so the check must fail
// here.
#pragma once

#include "cli/bench_command.h"
