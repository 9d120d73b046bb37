#pragma once
#include <functional>

// Told when a master table's save begins (true) and ends (false), whichever way it ends; saves may nest.
// The session keeps what a save reads for the whole save (the constants the firm lacks).
extern std::function<void(bool)> QlvDBSaveScope;
