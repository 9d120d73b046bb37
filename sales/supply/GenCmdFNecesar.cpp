// The need half of the window and the later commands it calls: least versions until their owners land.
#include "sales/supply/GenCmdF.h"
#include "sales/supply/CRestCmd.h"

#include "documents/CarneteDoc.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "lists/ListUtils.h"
#include "nomenclatures/CRelatieUM.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "tools/SelectLimbaUMSec.h"

#include <algorithm>

using gencmdf::Cod;
using gencmdf::Editeaza;
using gencmdf::Nr;

namespace
{

// Sums or scans the supplier lines of a need line without moving the grid's cursor.
template <class F> void PeLiniiFurn(TDataSet *Furn, int32_t CodTArt, F f)
{
    // The clone has a record position of its own over the same rows, so walking it neither scrolls
    // the grid nor fires the scroll handlers of Furn.
    TMemTable c(nullptr);
    c.CloneCursor(*Furn, true, false);
    // Lines that a filter hides in the grid must count too.
    c.SetFiltered(false);
    for (c.First(); !c.Eof(); c.Next())
        if (c.FieldByName("CodTArt")->AsInteger() == CodTArt)
            f(c);
}
} // namespace

void TGenComFurn::FreeCursors()
{
    FromScroll = true;
    // the shared work-team view forgets this window's search check
    if (DCFormatii && DCFormatii->DataSet())
        if (TQlvDBDataViewProps *p = GetDataViewProps(DCFormatii->DataSet()))
            p->BeforeShowSearch = nullptr;
    // The sources let go before the tables behind them are freed further down. OnDataChange goes
    // first, since detaching a data set would otherwise call a handler in a half-dismantled
    // window.
    for (TDataSource *d : {DSManevra, DSArt, DSCom, DSFurn, DSGen, DSGen1, DSStocMed, DSNecesar1, DsCmd, DSNecVanz,
                           DSNecVanzPrev, DSNecVanzPrevZ, DSPart})
        if (d)
        {
            d->OnDataChange = nullptr;
            d->SetDataSet(nullptr);
        }
    if (DSOferta)
        DSOferta->SetDataSet(nullptr);
    if (DcCarnete)
        DcCarnete->SetDataSet(nullptr);
    UMSpecObj.reset();
    UMSpecObjGen.reset();
    TArtClone.reset();
    TFurnClone.reset();
    // The list holds the addresses of the pointer members, so each member itself becomes null and
    // a repeated call deletes nothing twice.
    for (TQlvDBSQLTable **q : {&tGest, &tStocMed, &tStocMedC, &tNecesar1, &ViewNesosite, &tStocMedSubunit,
                               &tStocMedSubunitC, &tNecVanz, &tNecVanzPrev, &tNecVanzPrevZ, &tPart})
    {
        delete *q;
        *q = nullptr;
    }
    CarnetComenzi.reset();
    // ERestCmd is shared under a use count, and the last user deletes it. AreERestCmd marks this
    // window's share; clearing it below keeps a second call from counting down again.
    if (AreERestCmd && --UtilizariERestCmd == 0)
    {
        delete ERestCmd;
        ERestCmd = nullptr;
    }
    AreERestCmd = false;
    for (auto *t : {&TArt, &TArt1, &TArt1Doc, &TCom, &TFurn, &TGen})
        if (*t)
        {
            (*t)->AfterScroll = nullptr;
            (*t)->OnNewRecord = nullptr;
            t->reset();
        }
    for (auto *t : {&TManevra, &TCom1, &TFurn1, &TOferta, &TGen1, &TGen2})
        t->reset();
    objGest.reset();
    objGestS.reset();
    objIOArt.reset();
}

// Adds up Cant over the supplier lines of one need line: lines of 5 and 7 give 12, no lines give
// 0.
double TGenComFurn::GetCantTFurn(int32_t CodTArt)
{
    double s = 0;
    PeLiniiFurn(TFurn.get(), CodTArt, [&s](TDataSet &c) { s += c.FieldByName("Cant")->AsFloat(); });
    return s;
}

// The current article's need less what its supplier lines already order. With Necesar 10 and lines
// of 4 and 8 the result is -2: over-ordering shows as a negative rest.
double TGenComFurn::RestDeComandat()
{
    if (!TArt->Active() || TArt->IsEmpty())
        return 0;
    return TArt->FieldByName("Necesar")->AsFloat() - GetCantTFurn(int32_t(Cod(TArt.get(), "CodU")));
}

// Posts a pending edit first, because the clone that is scanned sees posted rows only. Returns 0
// when the article has no lines.
int32_t TGenComFurn::GetLastTFurnIndexLocal(int32_t CodTArt)
{
    // the highest local number is the most recently added line's
    if (TFurn->State() == dsEdit || TFurn->State() == dsInsert)
        TFurn->Post();
    int32_t m = 0;
    PeLiniiFurn(TFurn.get(), CodTArt,
                [&m](TDataSet &c) { m = std::max<int32_t>(m, int32_t(c.FieldByName("IndexL")->AsInteger())); });
    return m;
}

void TGenComFurn::ClearFurn()
{
    // CodU of the article row is the value its supplier lines carry in CodTArt.
    CurataTFurnPeArticol(int32_t(Cod(TArt.get(), "CodU")));
}




