#pragma once
// The controls' side of the input wizard recorder: which kind of step a control makes, the label and value it
// records, the navigator buttons it replays, the "recorded" notice, the form's caption and the user's folder.

// Installs those hooks once, at start-up (InstallFrameworkHooks); hooks already set (by a test) are kept. The
// action list, the step player and the file editor are left to the wizard's own units.
void QlvInstallAccelHooks();
