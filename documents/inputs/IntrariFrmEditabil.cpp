// The input document window deciding, on each current article line, which columns of the article grid may be
// edited and which show their cell button: order links, invoiced delivery notes, reversals, pending invoices,
// repairs, scales and locked lines each take their part.
#include "documents/inputs/IntrariFrm.h"

#include "documents/CarneteDoc.h"
#include "documents/CfgTableEdit.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"

#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"

namespace
{
int64_t I(TDataSet *d, int c)
{
    return d->Fields(c)->AsLargeInt();
}
// A detail table has a row of the line (its CodIntr1 column).
bool AreRand(TDataSet *d, int64_t Linie)
{
    // A missing, closed or empty detail table counts as having no row, so callers may pass one
    // that was never opened.
    if (!d || !d->Active() || d->IsEmpty())
        return false;
    // The search runs on a cloned cursor, so the detail table's own current row stays where the
    // window left it.
    TMemTable c(nullptr);
    c.CloneCursor(*d);
    return c.Locate("CodIntr1", Variant(Linie), {});
}
} // namespace

// Kind 7 reads its order-link setting from LegaturaCmdIntrProd, the other kinds from LegaturaCmdF.
bool TFrmIntrari::ConstantaLegatura() const
{
    return TipDoc() == 7 ? LegaturaCmdIntrProd : LegaturaCmdF;
}

// True when the current line of a kind 7 document is linked to an order line whose tip is 0. The
// link is looked up in IntrProdLink, then tip is read from the database, so a linked line costs
// one query per call.
bool TFrmIntrari::EsteProdus()
{
    TIntrariDB *m = Modul();
    TDataSet *leg = m->IntrProdLink;
    if (TipDoc() != 7 || !leg || !leg->Active() || leg->IsEmpty())
        return false;
    TMemTable c(nullptr);
    c.CloneCursor(*leg);
    if (!c.Locate("CodIntr1", Variant(I(m->Intrari1, fINTRARI1_CodIntr1)), {}))
        return false;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // A null tip counts as 0 through COALESCE and so gives true; an order line that no longer
    // exists returns no row and gives false.
    q.SetSQLText("select COALESCE(tip,0) from <owner>.cmdprodmat where codcmdprodmat = " +
                 IntToStr(c.FieldByName("CodLinieComanda")->AsLargeInt()));
    q.Open();
    return !q.IsEmpty() && q.Fields(0)->AsLargeInt() == 0;
}

// Column states persist from one line to the next, so rules must open columns as well as lock
// them. The rules run in sequence and a later ro call replaces an earlier one on the same column,
// so moving a block changes the result.
void TFrmIntrari::DsIntrari1RecordChanged(TObject *)
{
    TIntrariDB *m = Modul();
    if (!m)
        return;
    TDataSet *l = m->Intrari1;
    // without a current line the columns keep the layout of the document's kind
    if (!l->Active() || l->IsEmpty())
        return;
    const int32_t t = TipDoc();
    const bool asteptare = m->FactInAsteptare();
    const int64_t linie = I(l, fINTRARI1_CodIntr1);
    if (DSExtDetail->DataSet())
        SincExtDS(InEditare(), DSExtDetail, linie);
    auto col = [this](const char *n) { return Coloana(LArtDoc, n); };
    // Passing false opens a column only if its upper-case name is not in ColoaneInchiseTip;
    // columns closed there stay read-only whatever the line says. A column absent from the grid is
    // passed over.
    auto ro = [&](const char *n, bool v)
    {
        if (TQlvDBColumn *c = col(n))
            c->SetReadOnly(v || ColoaneInchiseTip.count(UpperCase(String(n))) > 0);
    };
    // An absent column counts as read-only, so the tests on Cant below do nothing when the grid
    // has no such column.
    auto esteRo = [&](const char *n)
    {
        TQlvDBColumn *c = col(n);
        return !c || c->ReadOnly();
    };
    auto buton = [&](const char *n, bool v)
    {
        if (TQlvDBColumn *c = col(n))
            c->SetButtonStyle(v ? TColumnButtonStyle::cbsEllipsis : TColumnButtonStyle::cbsNone);
    };
    const String tip = l->Fields(fINTRARI1_TipLinie)->AsString();
    const bool cuComanda = !l->Fields(fINTRARI1_NrDocLink)->AsString().isEmpty();
    const bool faraArticol = I(l, fINTRARI1_CodObiect) == 0;
    // A discount line leaves Cant and Valoare open and locks PU and AdDim; the rules in the else
    // branch do not apply to it.
    if (LinieDiscount(tip))
    {
        ro("Cant", false);
        ro("PU", true);
        buton("Valoare", false);
        ro("Valoare", false);
        ro("AdDim", true);
    }
    else
    {
        if (t == 7)
            ro("Cant", (cuComanda && ConstantaLegatura()) || faraArticol);
        else if (t == 9 && !asteptare)
            ro("Cant", cuComanda || faraArticol);
        else
            ro("Cant", faraArticol);
        ro("PU", t == 9 && !asteptare ? cuComanda || faraArticol : faraArticol);
        if (t != 9)
        {
            if (t == 6 && AvizSubReadOnly && I(l, fINTRARI1_CodLinieDocImp) != 0)
            {
                ro("Cant", true);
                ro("PU", true);
            }
            else
            {
                // CantUM1 copies the state of Cant, so this must come after the order link has had
                // its chance to lock Cant.
                if (!esteRo("Cant") && cuComanda && ConstantaLegatura())
                    ro("Cant", true);
                ro("CantUM1", esteRo("Cant"));
            }
        }
        // The value can be typed, with its cell button, for kinds 1 and 2 and for a pending kind
        // 9; elsewhere it is read-only and has no button.
        const bool valoare = t == 1 || t == 2 || (t == 9 && asteptare);
        buton("Valoare", valoare);
        ro("Valoare", !valoare);
        ro("TVA", false);
        ro("AdDim", false);
        if ((tip == "V" || tip == "R") && I(l, fINTRARI1_CodObligStorno) != 0)
            for (const char *n : {"Cant", "PU", "TVA"})
                ro(n, true);
        ro("IndexInterventie", !(t == 7 && m->NotaReparatii() && I(l, fINTRARI1_IndexEditabil) == 1));
        if (t == 2 && asteptare)
        {
            ro("Cant", true);
            ro("PU", true);
        }
        if (t == 7)
            ro("CmdInt", AreRand(m->IntrProdLink, linie));
    }
    ro("NrCertif", I(l, fINTRARI1_Certificat) == 0);
    ro("TG", I(l, fINTRARI1_AreTG) == 0);
    ro("InfoMF", !(I(l, fINTRARI1_EsteImbMF) == 1 || DiscountContract() || tip == "=" || tip == "S"));
    ro("GestAct", !GestActEditabil());
    ro("PUMaximal", !CanEditPUMaximal());
    if (t == 2 && !esteRo("Cant") && I(l, fINTRARI1_CodIntr1Storno) != 0)
        ro("Cant", true);
    if (t == 7 && m->NotaReparatii())
        ro("Cant", true);
    // The kind is tested first, so the query inside EsteProdus is spared for the other kinds.
    ro("FisaMasuratori", !(t == 7 && EsteProdus()));
    bool cantarLiber = false;
    if (PCantar->Visible())
    {
        // With the constant at 1, a line without an order gets Cant reopened here, after the locks
        // above.
        if (Constanta("CantModifCantar") == 1 && !cuComanda)
        {
            buton("Cant", false);
            ro("Cant", false);
            cantarLiber = true;
        }
        else
            buton("Cant", l->Fields(fINTRARI1_CoefUM_Cantar)->AsFloat() != 0 && CuCantar->BevelOuter() == bvLowered);
    }
    if (!cantarLiber && t == 2 && l->Fields(fINTRARI1_Cant)->AsFloat() < 0 && I(l, fINTRARI1_CodIntr1Storno) != 0)
        ro("PU", true);
    SchimbaLookupInfoMF();
    if (t == 2 && linie > 0)
    {
        // Cant 10 with RestFact 4 means 6 are already invoiced, so AdDim, TVA and PU are locked;
        // with RestFact still 10 the comparison is false. Unsaved lines, whose code is not
        // positive, skip this.
        const bool facturat = l->Fields(fINTRARI1_Cant)->AsFloat() > l->Fields(fINTRARI1_RestFact)->AsFloat();
        for (const char *n : {"AdDim", "TVA", "PU"})
            ro(n, facturat);
    }
    if (t == 7 && m->CarnetFisaMas && AreRand(m->FisaMas, linie))
        m->CarnetFisaMas->RecordChange();
    ro("TVANeded", l->Fields(fINTRARI1_TVA)->AsFloat() == 0);
}
