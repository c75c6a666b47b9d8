// A fixture for the layer check: a control may not reach the application object, so the check
// must fail here.
#include "forms/application.h"
