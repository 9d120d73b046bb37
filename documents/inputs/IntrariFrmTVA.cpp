// The input document window's commands on the VAT and discounts of all lines: VAT switched off or recomputed,
// a VAT percent forced, VAT rounded to 2 decimals, the reverse-charge VAT of the lines, the lines excluded from
// VAT, the discount button and the contract discounts of service lines.
#include "documents/inputs/IntrariFrm.h"

#include "documents/QlvDBDocObj.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "pricing/DiscUnit.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsStari.h"
#include "tools/SelectArtObj.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

using namespace intrarifrm;

namespace
{
// The line recomputed by its quantity rules: its quantity written again.
void Recalculeaza(TDataSet *l)
{
    // The value does not change; the assignment itself matters, so removing it as redundant would
    // stop the recomputation. Edit has to come first, since a browsing dataset refuses field
    // writes, and Post finishes the row before the caller moves on.
    Edit(l);
    l->Fields(fINTRARI1_Cant)->SetAsFloat(l->Fields(fINTRARI1_Cant)->AsFloat());
    Post(l);
}
// Tells which lines ForteazaTVA and the rounding command pass over. ChangeTVA does not use it and
// has its own exceptions.
bool GsauT(TDataSet *l)
{
    const String t = l->Fields(fINTRARI1_TipLinie)->AsString();
    return t == "G" || t == "T";
}
} // namespace

// Looks at the current line only, so callers must first position Intrari1. A "V" line with a
// CodObligStorno of 0 does not count.
bool TFrmIntrari::LinieStornoAvans()
{
    TDataSet *l = Modul()->Intrari1;
    return l->Fields(fINTRARI1_TipLinie)->AsString() == "V" && l->Fields(fINTRARI1_CodObligStorno)->AsLargeInt() != 0;
}

// Switches VAT off for the whole document or computes it again. Without DocArtObj nothing happens;
// with closed lines only the mode is kept. The walk moves the lines' own cursor, which ends after
// the last row.
void TFrmIntrari::ChangeTVA(bool MakeNull)
{
    if (!DocArtObj)
        return;
    TDataSet *l = Modul()->Intrari1;
    // Set before the walk, so the line engine already has the new mode when the rows below are
    // written and recomputed.
    DocArtObj->TVANull = MakeNull;
    if (!l->Active())
        return;
    for (l->First(); !l->Eof(); l->Next())
    {
        // Switching off zeroes every line, discounts and advance reversals included. Switching on
        // leaves those two kinds out and recomputes the others from their quantity.
        if (MakeNull)
        {
            Edit(l);
            l->Fields(fINTRARI1_TVA)->SetAsFloat(0);
            Post(l);
        }
        else if (!LinieDiscount(l->Fields(fINTRARI1_TipLinie)->AsString()) && !LinieStornoAvans())
            Recalculeaza(l);
    }
    // Comes last, so the total discount is worked out from lines that already carry their
    // recomputed values.
    if (!MakeNull && DiscObj)
        DiscObj->CalculDiscountTotal(false);
}

// Adds the VAT of the lines whose Impozabil is 3 and gives 0 when there are no lines. Lines marked
// 3, 1 and 3 with VAT 19, 38 and 9.5 give 28.5.
double TFrmIntrari::TVA_TaxareInversa_Linie()
{
    TDataSet *l = Modul()->Intrari1;
    if (!l->Active() || l->IsEmpty())
        return 0;
    TMemTable c(nullptr);
    // The sum walks a clone with its own cursor, so the line the user stands on, and any edit in
    // progress there, is not disturbed.
    c.CloneCursor(*l);
    double s = 0;
    for (c.First(); !c.Eof(); c.Next())
        if (c.Fields(fINTRARI1_Impozabil)->AsLargeInt() == 3)
            s += c.Fields(fINTRARI1_TVA)->AsFloat();
    return s;
}

// Kinds 1 and 2 are excluded by a customs declaration row with TipImport 1. Kind 2 is also
// excluded by a partner not marked as being in the community whose country is filled in and is not
// RO. For kind 2, " us" becomes "US" and gives true, while "ro" or an empty country gives false.
bool TFrmIntrari::ExclusCalculTVAAviz()
{
    TIntrariDB *m = Modul();
    const int32_t t = TipDoc();
    if (t != 1 && t != 2)
        return false;
    TDataSet *dvi = m->DVI;
    // a declaration row being added counts with the mark it is given
    if (dvi && dvi->Active() && (!dvi->IsEmpty() || dvi->State() == dsInsert) &&
        dvi->Fields(fDVI_TipImport)->AsLargeInt() == 1)
        return true;
    if (t != 2)
        return false;
    TDataSet *h = m->IntrTable;
    const String tara = UpperCase(Trim(h->Fields(fINTRARI_SimbAutoTara)->AsString()));
    return h->Fields(fINTRARI_PartComunitar)->AsLargeInt() == 0 && !tara.isEmpty() && tara != "RO";
}

// Writes the percent on all lines except types "G" and "T". A closed table is left alone.
void TFrmIntrari::ForteazaTVA(double Proc)
{
    TDataSet *l = Modul()->Intrari1;
    if (!l->Active())
        return;
    for (l->First(); !l->Eof(); l->Next())
    {
        if (GsauT(l))
            continue;
        Edit(l);
        l->Fields(fINTRARI1_ProcTVA)->SetAsFloat(Proc);
        // The percent is posted before the quantity is written again, so the recomputation works
        // with the new percent. Each line is therefore posted twice.
        Post(l);
        Recalculeaza(l);
    }
}

bool TFrmIntrari::CereProcTVA(double &Proc)
{
    // The proposal overwrites the caller's variable even if the user then cancels, so Proc may be
    // used only when the result is true. Accepted values are limited to 0 to 100.
    Proc = 19;
    return InputFloatValue("% TVA document ", "% TVA document ", Proc, 0, 100);
}

void TFrmIntrari::FortareTVA1Click(TObject *Sender)
{
    auto *item = dynamic_cast<TMenuItem *>(Sender);
    if (!item)
        return;
    if (SpeedBtnObj)
        SpeedBtnObj->SpeedBTN_LastMenuItem = item;
    double proc = 0;
    // Three menu items take their percent from the constants; any other item that uses this
    // handler asks the user, and a cancelled question leaves the lines as they were.
    if (item == FortareTVA1)
        proc = ConstantaFloat("ProcTVAReg");
    else if (item == FortareTVA2)
        proc = ConstantaFloat("ProcTVAReg2");
    else if (item == FortareTVAz1)
        proc = ConstantaFloat("ProcTVAMin");
    else if (!CereProcTVA(proc))
        return;
    ForteazaTVA(proc);
}

void TFrmIntrari::RotuntireTVAla2zecimale1Click(TObject *)
{
    if (!InEditare())
    {
        ArataStopEditare();
        return;
    }
    TDataSet *l = Modul()->Intrari1;
    for (l->First(); !l->Eof(); l->Next())
        if (!GsauT(l))
        {
            Edit(l);
            // Only the VAT amount is rounded, so 12.346 becomes 12.35; the quantity is not written
            // again here, as that would compute the amount anew.
            l->Fields(fINTRARI1_TVA)->SetAsFloat(QlvRound(l->Fields(fINTRARI1_TVA)->AsFloat(), 2));
            Post(l);
        }
}

void TFrmIntrari::BDiscountClick(TObject *)
{
    TDataSet *l = Modul()->Intrari1;
    if (!l->Active() || l->IsEmpty())
    {
        MultiLangMsgDlg("Nu ai nici un articol pe document !!", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    // The missing-lines message comes before this test, so it appears outside editing too. The
    // discount choice itself needs both an edited document and an existing DiscObj.
    if (InEditare() && DiscObj)
        DiscObj->SelectTipDiscount(BDiscount, ValidareCont, true, -1);
}

// True when the current line may carry a contract discount: document kind 1 or 9, a service line,
// and an article discounted per object. The test for open, non-empty lines stands before the field
// reads, which need a current row.
bool TFrmIntrari::DiscountContract()
{
    const int32_t t = TipDoc();
    TDataSet *l = Modul()->Intrari1;
    return (t == 1 || t == 9) && l->Active() && !l->IsEmpty() && l->Fields(fINTRARI1_TipLinie)->AsString() == "S" &&
           EsteArtDiscPeObiecte(l->Fields(fINTRARI1_CodObiect)->AsLargeInt());
}

void TFrmIntrari::SolveDiscountContract(TWinControl *Control, bool SetareManuala)
{
    TIntrariDB *m = Modul();
    TDataSet *l = m->Intrari1, *h = m->IntrTable;
    String den;
    int64_t art = ArtDiscountContract(Control, 10, h->Fields(fINTRARI_DataDoc)->AsDateTime(),
                                      h->Fields(fINTRARI_Partener)->AsLargeInt(),
                                      l->Fields(fINTRARI1_CodObiectOrig)->AsLargeInt(), den);
    // The manual choice is a fallback, tried only when the contract gave no article and the caller
    // allows it. If that choice fails too, both values are reset, so the write below clears the
    // line.
    if (art == 0 && SetareManuala && !GetArtOrigFromNart(Control, art, den))
    {
        art = 0;
        den = String();
    }
    Edit(l);
    // Written even when the article is 0, which removes an association left from earlier. The
    // article's name is kept in InfoMF and emptied together with the code.
    l->Fields(fINTRARI1_CodObiectOrig)->SetAsLargeInt(art);
    l->Fields(fINTRARI1_InfoMF)->SetAsString(art != 0 ? den : String());
    Post(l);
}

bool TFrmIntrari::GetArtOrigFromNart(TControl *aControl, int64_t &CodObiect, String &DenObiect)
{
    // The outputs are cleared first, so a false result does not leave the caller's old values in
    // place when the constant forbids the search. The search opens only if ArtAsocDinNom is 1.
    CodObiect = 0;
    DenObiect = String();
    return Constanta("ArtAsocDinNom") == 1 && AlegeObiectDinCautare(aControl, CodObiect, DenObiect);
}
