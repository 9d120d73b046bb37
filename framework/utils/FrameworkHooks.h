#pragma once
// The framework's start-up registration and the list of every hook through which a lower library reaches a
// higher one: which unit installs it, or what it is still waiting for.

#include "platform/rtl/Strings.h"

#include <functional>
#include <vector>

struct TQlvHookInfo
{
    String Name;
    // The unit that installs it in its registration routine, from the source root without extension; empty
    // while the hook waits for a unit that is not built yet.
    String Installer;
    // What will install a waiting hook (the subsystem and folder); empty when Installer is given.
    String Waiting;
    std::function<bool()> IsSet;
};

// Runs every registration routine of the platform-facing, data and visual framework units, once, at start-up.
void InstallFrameworkHooks();
// The hooks of the platform, the data layer and the visual framework.
std::vector<TQlvHookInfo> FrameworkHookList();
