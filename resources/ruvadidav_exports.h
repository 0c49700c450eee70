// The procedures that the module definition exports, declared for the table of exports
// that the build makes from the definition.
#pragma once

#include "Frame.h"
#include "Password.h"
#include "SpinControl.h"
