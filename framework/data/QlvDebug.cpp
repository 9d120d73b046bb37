#include "framework/data/QlvDebug.h"

// Every hook is inline and empty; the unit only keeps the header compiled on its own.
