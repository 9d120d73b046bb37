#pragma once
// The system's start-up registration, run by every program before anything else, and the list of every hook
// of the program's composition.

#include "framework/utils/FrameworkHooks.h"

// Installs every hook whose installing unit is built: the framework's and the system units'.
void InstallSystemHooks();
// The hooks of the platform, the framework and the system library.
std::vector<TQlvHookInfo> SystemHookList();
