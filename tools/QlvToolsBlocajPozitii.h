#pragma once
// Stock positions held by a save from its stock checks until its document is written.

#include "platform/rtl/SysUtils.h"

#include <cstdint>
#include <set>

class TConnection;
class TDataSet;
class TQlvDBMasterTable;

// Adds the stored stock positions (CODNIRSTOC > 0) of every row of D.
void PozitiiStocDin(std::set<int64_t> &Pozitii, TDataSet *D);

// Locks the stock positions in the save's transaction of Antet (on C, its connection), in code order so that two
// saves never wait for each other in a circle: another save of the same positions waits here until this one is
// committed, then reads what it delivered. Outside a post of Antet (a check run on its own) nothing is locked.
void BlocheazaPozitiiSalvare(TQlvDBMasterTable *Antet, TConnection *C, const std::set<int64_t> &Pozitii);
