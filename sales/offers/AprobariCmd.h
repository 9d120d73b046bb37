#pragma once
// The approvals window of an order: one row per approval level ("Nivel aprobare", its state and remark). A level
// may be decided only by a holder of its right, once the level below is approved and while the level above is still
// pending or sent back for analysis.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TDataSet;
class TDataSource;

namespace aprobaricmd
{
// The states of a level, as "code==text" choices.
extern const char *const Stari[4];
// Whether the current user may change level Nivel of those approval rows (the rights by the kind's prefix).
bool PoateModificaNivel(TDataSet *AprobariTbl, int32_t TipDoc, int32_t Nivel);
// The window shown over the rows (modal); unset: none is shown and the rows stay as they are.
extern std::function<void(TDataSet *AprobariTbl, int32_t TipDoc)> ArataFereastra;
} // namespace aprobaricmd

// The rows above NrMaxNivele go, the window is shown, the rows are posted; CompletAprobat: every level approved.
bool DoCheckAprobari(TDataSet *AprobariTbl, int32_t TipDoc, int32_t NrMaxNivele, TDataSource *StateDataSource,
                     bool &CompletAprobat);
