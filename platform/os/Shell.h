#pragma once
// Opening a file or a link with the desktop's program for it. The argument is a file path or a URL; it is
// handed over as one argument, never through a command interpreter.

#include "platform/rtl/Strings.h"

#include <functional>

namespace platform {
// false when the file does not exist or no program took it
bool ShellOpen(const String& fileOrUrl);
// Tests replace the desktop (the handler gets the URL that would be opened); an empty handler restores it
void SetShellOpenHandler(std::function<bool(const String& url)> handler);
}
