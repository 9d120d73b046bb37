#pragma once
// The article lines engine lives with the shared tools.
#include "tools/QlvToolsDocArticole.h"
