#pragma once
// The medicine-pack verification of one stock document against the national medicines verification system.

#include <cstdint>
#include <functional>

// With the user's right "VERIFNMVS", opens the verification window of the document (its id and kind) modally and
// frees it; without it nothing happens.
void DoVerifNMVS(int64_t CodDoc, int32_t TipDoc);

// Stand-in: medicine verification: the verification window and its client are not built; without them nothing
// opens. A test answers here (document id and kind), after the right was checked.
extern std::function<void(int64_t CodDoc, int32_t TipDoc)> FormaVerifNMVS;
