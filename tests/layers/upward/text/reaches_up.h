// A fixture for the layer check: text/ may not include forms/, so the check must fail here.
#pragma once

#include "forms/window.h"
