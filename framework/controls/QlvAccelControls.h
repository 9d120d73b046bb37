#pragma once
// The controls' side of the input wizard recorder: which kind of step a control makes, the label and value it
// records, the navigator buttons it replays, the "recorded" notice, the form's caption and the user's folder.

// Installs those hooks once; hooks already set (by a test or a higher layer) are kept. The action list, the
// accelerator panel and the file editor belong to the utilities layer and are left to it.
void QlvInstallAccelHooks();
