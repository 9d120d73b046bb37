#pragma once
// The state of a distribution of transport and insurance costs over customs declarations, held by the server for
// the session: -1 tells the import window to distribute the supplement of the document it opens and save it.
// The calls do not catch: a server error reaches the caller.

#include <cstdint>

void GetVarSuplimOnServer(int32_t &StareRepartizare, int32_t &TipRepart, double &ValSuplim);
int32_t GetStareRep();
void SetStareRep(int32_t StareRepartizare);
