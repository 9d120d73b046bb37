#pragma once
// The check of the user-level constants after log-on.

// Asks the server whether the user's own constants exist; a refusal is only a warning.
void CheckConstanteUser();
