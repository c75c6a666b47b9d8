// A fixture for the layer check: cli/machine/ lies beneath cli/export/, so the check must fail
// here.
#pragma once

#include "cli/export/json_document.h"
