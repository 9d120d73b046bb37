// The approvals window of an order and the rule of who may decide a level.
#include "sales/offers/AprobariCmd.h"

#include "framework/data/Permissions.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

namespace aprobaricmd
{
const char *const Stari[4] = {"0==Incerta", "1==Aprobata", "2==Respinsa", "3==Reanaliza"};

// Stand-in: customer offers (TEAprobariCmd): the window's grid over the levels is not built; the rows are decided
// by whoever sets this (PoateModificaNivel tells which level may change)
std::function<void(TDataSet *AprobariTbl, int32_t TipDoc)> ArataFereastra;

namespace
{
// The state of a level; -1 when the rows have none.
int64_t Stare(TDataSet *Tbl, int32_t Nivel)
{
    TMemTable c(nullptr);
    c.CloneCursor(*Tbl, true);
    for (c.First(); !c.Eof(); c.Next())
        if (c.FieldByName("NIVEL")->AsLargeInt() == Nivel)
            return c.FieldByName("STARE")->AsLargeInt();
    return -1;
}
} // namespace

bool PoateModificaNivel(TDataSet *AprobariTbl, int32_t TipDoc, int32_t Nivel)
{
    if (!AccesGranted(PrefixDreptAprobare(TipDoc) + "_" + IntToStr(Nivel)))
        return false;
    if (Nivel > 1 && Stare(AprobariTbl, Nivel - 1) != 1)
        return false;
    const int64_t urmator = Stare(AprobariTbl, Nivel + 1);
    return urmator == -1 || urmator == 0 || urmator == 3;
}
} // namespace aprobaricmd

bool DoCheckAprobari(TDataSet *AprobariTbl, int32_t TipDoc, int32_t NrMaxNivele, TDataSource *, bool &CompletAprobat)
{
    TDataSet *a = AprobariTbl;
    for (a->Last(); !a->Bof() && !a->IsEmpty();)
        if (a->FieldByName("NIVEL")->AsLargeInt() > NrMaxNivele)
            a->Delete();
        else
            a->Prior();
    if (aprobaricmd::ArataFereastra)
        aprobaricmd::ArataFereastra(a, TipDoc);
    if (a->State() == dsEdit || a->State() == dsInsert)
        a->Post();
    CompletAprobat = !a->IsEmpty();
    for (a->First(); !a->Eof(); a->Next())
        if (a->FieldByName("STARE")->AsLargeInt() != 1)
            CompletAprobat = false;
    return true;
}
