#pragma once
// Associations between documents: one row of DOCASOC per pair, read in both orientations.

#include <cstdint>

// Records one association through the server; false (with the server's message traced) when it failed.
bool InregistreazaDocAsoc(int64_t aCodDoc, int64_t aTipDoc, int64_t aCodDocAsoc, int64_t aTipDocAsoc);
