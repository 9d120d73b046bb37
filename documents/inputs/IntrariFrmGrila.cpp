// The input document window's article grid: line colours by kind, the contract tint, and the title commands acting on all lines (catalogue prices, delivery-note VAT, cost centres).
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Graphics.h"

#include <array>

using namespace intrarifrm;

namespace
{
// pale, mutually distinct tints; the contract code picks one modulo their number
constexpr std::array<TColor, 48> PaletaContracte = {
    0xC2FAFE, 0xA3DFFF, 0xA5BFFC, 0xDDD9F3, 0xE0F0D0, 0xF0E0C8, 0xD8F8E8, 0xE8D8F8, 0xC8E8F8, 0xF8E8C8, 0xD0F0F0,
    0xF0D0F0, 0xE0E0F8, 0xF8E0E0, 0xE0F8E0, 0xD8E8D0, 0xCCF0FF, 0xFFF0CC, 0xF0FFCC, 0xCCFFF0, 0xFFCCF0, 0xF0CCFF,
    0xE4ECF4, 0xF4ECE4, 0xECF4E4, 0xE4F4EC, 0xF4E4EC, 0xECE4F4, 0xD4ECFC, 0xFCECD4, 0xECFCD4, 0xD4FCEC, 0xFCD4EC,
    0xECD4FC, 0xDCF4F4, 0xF4DCF4, 0xF4F4DC, 0xC4E4D4, 0xD4C4E4, 0xE4D4C4, 0xC8D8F0, 0xF0D8C8, 0xD8F0C8, 0xC8F0D8,
    0xF0C8D8, 0xD8C8F0, 0xE8F0FC, 0xFCF0E8};

int64_t Intreg(TDataSet *d, int c) { return d->Fields(c)->AsLargeInt(); }
} // namespace

// The same contract code gets the same tint each time, but codes a multiple of 48 apart share one:
// 2 and 50 both pick index 2.
TColor CuloareContract(int64_t CodContract)
{
    const int64_t n = int64_t(PaletaContracte.size());
    // In C++ the remainder keeps the sign of the dividend, so 48 is added and the remainder taken
    // again: -1 gives -1, then 47, then index 47. Without this a negative code would read outside
    // the palette.
    return PaletaContracte[size_t(((CodContract % n) + n) % n)];
}

// Colours are in blue-green-red order, so 0x0000FF is red and 0xFF0000 is blue. Highlighted cells
// and an empty document give black.
TColor TFrmIntrari::GetFontColor(bool HighLighted)
{
    if (HighLighted)
        return clBlack;
    TDataSet *l = Modul()->Intrari1;
    if (!l->Active() || l->IsEmpty())
        return clBlack;
    const String tip = l->Fields(fINTRARI1_TipLinie)->AsString();
    // Only the first character of the type decides; an empty type becomes a blank and ends up
    // black.
    const String c = tip.isEmpty() ? String(" ") : Copy(tip, 1, 1);
    if (c == "=" || c == "S" || c == "V" || c == "R")
    {
        // Tested before the reversal, so a tax line of type V or R is green even when it has a
        // CodObligStorno.
        if (Intreg(l, fINTRARI1_Taxa) != 0)
            return TColor(0x008000);
        if ((c == "V" || c == "R") && Intreg(l, fINTRARI1_CodObligStorno) != 0)
            return TColor(0x0000FF);
        return clBlack;
    }
    if (c == "T")
        return TColor(0x0000FF);
    if (c == "G")
        return TColor(0xFF0000);
    return clBlack;
}

// The colours come from the dataset's current record, as no row is passed in. The contract tint
// goes on the background and the kind's colour on the text, so a line can show both.
void TFrmIntrari::LArtDocDrawACell(TCanvas *Canvas, TQlvDBColumn *, bool HighLighted)
{
    TDataSet *l = Modul()->Intrari1;
    if (!Canvas || !l->Active() || l->IsEmpty())
        return;
    if (Intreg(l, fINTRARI1_Contract) > 0)
        Canvas->Brush()->SetColor(CuloareContract(Intreg(l, fINTRARI1_Contract)));
    Canvas->Font()->SetColor(GetFontColor(HighLighted));
}

// Fills the prices of the lines from the source chosen in the constants, and only while the
// document is being edited. A kind 9 document that is not pending goes to ModificarePreturi
// instead.
void TFrmIntrari::LArtDocColumns5TitleButtonClick(TObject *)
{
    if (Modul()->IntrTable->NetState() == dsNetBrowse)
        return;
    if (TipDoc() == 9 && !Modul()->FactInAsteptare())
    {
        ModificarePreturi();
        return;
    }
    // The user's own setting comes first; 0 or 1 there hands the choice to the general constant.
    // If that also gives 0 or 1, the switch falls to its default and no price changes.
    int64_t def = Constanta("DefPUIntrariUsr");
    if (def == 1 || def == 0)
        def = Constanta("DefPUIntrari");
    switch (def)
    {
    case 2: Rezolva("PretReferinta"); break;
    case 3: Rezolva("PretMaximal"); break;
    case 4:
        // the current line's price onto the other lines, as the column's own completion asks
        if (TQlvDBColumn *c = Coloana(LArtDoc, "PU"))
            c->AutoCompleteColls(c);
        break;
    case 5: Rezolva("PretAchiz"); break;
    default: break;
    }
}

// Goes through all the lines and sets PU from the named price. Lines whose article has no record
// for the document's year and month keep their price, as do all lines when the named field does
// not exist.
void TFrmIntrari::Rezolva(const String &CarePret)
{
    TDataSet *l = Modul()->Intrari1, *h = Modul()->IntrTable;
    // Saves the line being typed before the loop moves the cursor.
    Post(l);
    if (!KConst || !l->Active())
        return;
    const int32_t an = int32_t(Intreg(h, fINTRARI_An)), luna = int32_t(Intreg(h, fINTRARI_Luna));
    for (l->First(); !l->Eof(); l->Next())
    {
        const int64_t obiect = Intreg(l, fINTRARI1_CodObiect);
        if (!KConst->SetRecordNartObj1(obiect, an, luna))
            continue;
        // PRETACHIZ is not read as a field but asked from GetLastPretAchiz; the other names are
        // looked up in the article record that KConst has just been placed on.
        double pret = 0;
        if (UpperCase(CarePret) == "PRETACHIZ")
            pret = GetLastPretAchiz(obiect, 0);
        else if (TField *f = KConst->GetNArtObj1()->FindField(CarePret))
            pret = f->AsFloat();
        else
            continue;
        Edit(l);
        // The price is multiplied by the line's Paritate: 12.5 with a Paritate of 10 gives a PU of
        // 125.
        l->Fields(fINTRARI1_PU)->SetAsFloat(pret * l->Fields(fINTRARI1_Paritate)->AsFloat());
        Post(l);
    }
}

// Works as a switch on kind 2 documents in editing. ChangeTVA receives the opposite of the new
// state: when TVAOn turns true, it is called with false.
void TFrmIntrari::LArtDocColumns7TitleButtonClick(TObject *)
{
    if (TipDoc() != 2 || Modul()->IntrTable->NetState() == dsNetBrowse)
        return;
    TVAOn = !TVAOn;
    ChangeTVA(!TVAOn);
}

// Returns the cost centre of the agent's latest record begun by the document's month, or 0 when
// there is no agent, no such record or no centre on it.
int64_t TFrmIntrari::CentruCostAgent()
{
    TDataSet *h = Modul()->IntrTable;
    const int64_t agent = Intreg(h, fINTRARI_Agent);
    if (agent <= 0)
        return 0;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // Year * 12 + month turns dates into consecutive numbers: December 2023 is 24288 and January
    // 2024 is 24289, so one comparison works across years. Descending order with LIMIT 1 keeps the
    // latest start.
    q.SetSQLText("SELECT COALESCE(CODCENTRU, 0) FROM <OWNER>.NPERS1 WHERE CODPERS = " + IntToStr(agent) +
                 " AND ANSTART * 12 + LUNASTART <= " +
                 IntToStr(Intreg(h, fINTRARI_An) * 12 + Intreg(h, fINTRARI_Luna)) +
                 " ORDER BY ANSTART * 12 + LUNASTART DESC LIMIT 1");
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0)->AsLargeInt();
}

// Finds the stock row received for the line, takes the account from its CodIoArt and passes it to
// BagaCodCentru. If the stock row or its receipt is not found, Centru stays as the caller set it.
void TFrmIntrari::CentruCostLinieStoc(TDataSet *l, int64_t Obiect, int64_t &Centru)
{
    // the account of the received row's accounting type: a hand-over's goes with its producing unit
    TIntrariDB *m = Modul();
    TMemTable stoc(nullptr), nir(nullptr);
    // The filter is turned off on the clones, so a row hidden by the module's current filter is
    // still found.
    stoc.CloneCursor(*m->NirStoc, true);
    stoc.SetFiltered(false);
    if (!stoc.Locate("CODINTR1", Variant(static_cast<long long>(Intreg(l, fINTRARI1_CodIntr1))), {}))
        return;
    const int64_t ioart = stoc.Fields(fNIRSTOC_CodIoArt)->AsLargeInt();
    if (TipDoc() == 7)
    {
        KConst->BagaCodCentru(l, Obiect, KConst->GetContIOArt(ioart, "Diverse"),
                              Intreg(m->IntrTable, fINTRARI_CodGestProd), 6, Centru, 0);
        return;
    }
    nir.CloneCursor(*m->NIR, true);
    nir.SetFiltered(false);
    if (!nir.Locate("CODNIR", Variant(static_cast<long long>(stoc.Fields(fNIRSTOC_CodNir)->AsLargeInt())), {}))
        return;
    KConst->BagaCodCentru(l, Obiect, KConst->GetContIOArt(ioart, "Cheltuieli"), nir.Fields(fNIR_Gest)->AsLargeInt(), 1,
                          Centru, 0);
}

// TipButonCC picks the rule for the centre: 5 the agent's, 2 without an account, 4 by service
// account or stock receipt. Other values treat only the service lines, and not on kind 7.
void TFrmIntrari::LArtDocColumns17TitleButtonClick(TObject *)
{
    TDataSet *l = Modul()->Intrari1;
    if (!l->Active() || !KConst)
        return;
    Post(l);
    const int64_t tip = Constanta("TipButonCC");
    // Read once before the loop, because the agent belongs to the header and the query would give
    // the same answer for each line.
    const int64_t ccAgent = tip == 5 ? CentruCostAgent() : 0;
    for (l->Last(); !l->Bof(); l->Prior())
    {
        const String tl = l->Fields(fINTRARI1_TipLinie)->AsString();
        const bool stoc = tl == "=", serviciu = tl == "S";
        const int64_t obiect = Intreg(l, fINTRARI1_CodObiect);
        int64_t cc = 0;
        if (tip == 5)
        {
            if (!stoc && !serviciu)
                continue;
            // The agent's centre is written even when it is 0, so without one the centres of the
            // stock and service lines are cleared.
            Edit(l);
            l->Fields(fINTRARI1_CodCentru)->SetAsLargeInt(ccAgent);
            Post(l);
        }
        else if (tip == 2)
        {
            if (stoc || serviciu)
                KConst->BagaCodCentru(l, obiect, 0, 0, 1, cc, 0);
        }
        else if (tip == 4)
        {
            // Lines other than "=" use their own ContServ and GestAct; stock lines need the
            // account of the received goods, found through CentruCostLinieStoc.
            if (!stoc)
                KConst->BagaCodCentru(l, obiect, Intreg(l, fINTRARI1_ContServ), Intreg(l, fINTRARI1_GestAct), 1, cc,
                                      0);
            else
                CentruCostLinieStoc(l, obiect, cc);
        }
        else if (TipDoc() != 7)
        {
            if (serviciu)
                KConst->BagaCodCentru(l, obiect, Intreg(l, fINTRARI1_ContServ), Intreg(l, fINTRARI1_GestAct), 1, cc,
                                      0);
        }
    }
}
