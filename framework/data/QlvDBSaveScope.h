#pragma once
#include <functional>

// Told when a master table's save begins (true) and ends (false), whichever way it ends; saves may nest.
// Optional: a listener the session's constants object sets when it is made, not a start-up hook; the session
// keeps what a save reads for the whole save (the constants the firm lacks).
extern std::function<void(bool)> QlvDBSaveScope;
