// The stock picking window's checks: the walk over the positions at OK, the rules for stock that arrived after the
// document, and the answers the quantity engine asks of the window while it takes from a row.
#include "documents/stockpicking/StocLinkFrm.h"

#include "documents/stockpicking/StocLinkCampuri.h"

#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CRelatieUM.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsPrelCant.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"

#include <cmath>

namespace
{
using stoclink::Cod;
using stoclink::Nr;
} // namespace

// Returns 0 when the total line has fewer than 32 fields; callers read 0 as "no order link".
int64_t TStocLink::PrimaLegaturaComanda() const
{
    // the first order-line link sits at a fixed place of the delivery total line
    return LivrTOT->FieldCount() > 31 ? LivrTOT->Fields(31)->AsLargeInt() : 0;
}

// Moves the grid to the row of a stock line and serial line and selects the column at fault. If
// the serial line is not found, the stock line alone is good enough.
void TStocLink::ArataPozitia(int64_t CodNirStoc, int64_t CodNirSer, const char *Camp)
{
    auto gaseste = [&]
    {
        if (!ViewSToc->Locate("CODNIRSTOC", Variant(CodNirStoc)))
            return false;
        // One stock line can have several rows, one per serial line. The walk stops at the first
        // row of another stock line, so it relies on the rows of one line being adjacent in the
        // view.
        while (!ViewSToc->Eof() && Cod(*ViewSToc, "CODNIRSTOC") == CodNirStoc)
        {
            if (Cod(*ViewSToc, "CODNIRSER") == CodNirSer)
                return true;
            ViewSToc->Next();
        }
        // The walk has moved the cursor past the line's rows, so the line is located again.
        return ViewSToc->Locate("CODNIRSTOC", Variant(CodNirStoc));
    };
    // a position outside the node in focus is shown from the root
    if (!gaseste() && Root)
    {
        tvGestCont->SetSelected(Root);
        gaseste();
    }
    if (TQlvDBColumn *c = StocGrid->GetColumnByFieldName(Camp))
        StocGrid->SetSelectedIndex(c->Index());
}

// Walks all positions and stops at the first one that breaks a rule: it shows the message, moves
// the grid there and returns false. The rules run in order and each is skipped once mesaj is
// filled, so a row reports one problem. The priority of own reservations is judged after the walk,
// because it compares different rows.
bool TStocLink::CheckSerii()
{
    // taken from a position without own reservation; some position still holds an own reservation
    bool nerezervate = false, maiAmRezervat = false;
    const bool skipUM1 = KConst->AsBoolean("SkipValidareUM1");
    const bool skipUM2 = KConst->AsBoolean("SkipValidareUM2");
    const int rel = int(LinieNr("RELATIEUM1"));
    const int64_t comanda = PrimaLegaturaComanda();
    // Dimensions are binding when the line is linked to an order, or for document types 19 to 23
    // even without one.
    const bool restrictieDuri = comanda > 0 || (FTipDoc >= 19 && FTipDoc <= 23);
    const TDateTime limitaTG = EncodeDate(2000, 1, 1);

    TMemTable r;
    // A separate cursor with its filter off also reaches positions the grid currently hides, and
    // leaves the grid's own row alone until there is an error to show.
    r.CloneCursor(*ViewSToc, true);
    r.SetFiltered(false);
    for (r.First(); !r.Eof(); r.Next())
    {
        const double prel = Nr(r, "PRELUAT");
        const int64_t obiect = Cod(r, "CODOBIECT");
        String mesaj, caption = "Atentie !";
        const char *camp = "STOC";
        if (prel != 0)
        {
            // Raised before the row's rules run, because the expiry check below reads it.
            ExistaPreluari = true;
            if (Nr(r, "STOCREZERVATINI") == 0)
                nerezervate = true;
        }
        if (Nr(r, "STOCREZERVAT") != 0)
            maiAmRezervat = true;

        if ((FTipDoc == 2 || FTipDoc == 20) && prel != 0)
        {
            TQlvDBMemTable io(nullptr);
            // The custody test uses the stock account and falls back to CONT when CONTSTOC is 0. A
            // custody position is refused only if its supplier differs from the document's
            // partner.
            if (GetRecordIoArt(Cod(r, "CODIOART"), io, 0, 0) &&
                EsteCustodie(Cod(io, "CONTSTOC") != 0 ? Cod(io, "CONTSTOC") : Cod(io, "CONT")) &&
                Cod(r, "FURN") != CodPart)
            {
                mesaj = "La retururi pe avize trebuie sa selectezi pozitii provenite de la furnizorul de pe aviz";
                caption = "Custodie";
                camp = "SERIE";
            }
        }
        if (mesaj.isEmpty() && prel != 0 && Nr(r, "TIPSERIE") > 0 && Trim(r.FieldByName("SERIE")->AsString()).isEmpty())
        {
            mesaj = Format("Nu ai selectat seria la articolul  ##%s", {GetDenObiectEXT(obiect)});
            camp = "SERIE";
        }
        if (mesaj.isEmpty() && !skipUM1 && !EvidentaRestUM1 && prel != 0 && Nr(r, "UM1") != 0 &&
            Nr(r, "PRELUATUM1") == 0 && Nr(r, "RESTUM1") != 0)
            mesaj = "Introdu cantitate preluata pentru um specifica";
        if (mesaj.isEmpty() && !skipUM2 && prel != 0 && Nr(r, "UM2") != 0 && Nr(r, "PRELUATUM2") == 0 &&
            Nr(r, "RESTUM2") != 0)
            mesaj =
                Format("Introdu cantitate preluata pentru a doua UM alternativa !   ##%s", {GetDenObiectEXT(obiect)});
        if (mesaj.isEmpty() && FMarireStoc && prel != 0 && Nr(r, "TIPSERIE") == 1 && Nr(r, "STOC") > 1)
            mesaj = Format("La articolele cu serie unica nu poti mari stocul la mai mult de 1 buc. !   ##%s",
                           {GetDenObiectEXT(obiect)});
        if (mesaj.isEmpty() && !skipUM1 && restrictieDuri && prel != 0 && Nr(r, "UM1") != 0 && rel >= 1 && rel <= 12)
        {
            bool gresit = false;
            // A zero dimension on the document line imposes nothing. With D1 = 2 and D2 = 0 on the
            // line, a row with D1 = 2 and D2 = 4 passes, while one with D1 = 3 is refused.
            for (const char *d : {"D1", "D2", "D3"})
                if (LinieNr(d) != 0 && Nr(r, d) != LinieNr(d))
                    gresit = true;
            if (gresit)
            {
                String text = "D1 = " + FloatToStr(LinieNr("D1"));
                if (DimensiuneActiva(2, rel))
                {
                    text += "; D2 = " + FloatToStr(LinieNr("D2"));
                    if (DimensiuneActiva(3, rel))
                        text += "; D3 = " + FloatToStr(LinieNr("D3"));
                }
                mesaj = comanda != 0 ? Format("Preluate incorecta.##Dimensiunile sunt impuse de comanda.##%s", {text})
                                     : String("Preluare incorecta !##Dimensiunile sunt impuse de document !``");
            }
        }
        if (mesaj.isEmpty() && ExistaPreluari && Nr(r, "FLAG") == 1)
        {
            TField *tg = r.FindField("TG");
            const bool tgGol = !tg || tg->IsNull();
            // Without a date, the position is followed through its stock line to the entry line,
            // and the date is demanded only where ARETG is 1. If either table is absent or a
            // lookup fails, the missing date is accepted.
            if (tgGol && NirStoc && Intrari1)
            {
                TMemTable ns, i1;
                ns.CloneCursor(*NirStoc, true);
                i1.CloneCursor(*Intrari1, true);
                if (ns.Locate("CODNIRSTOC", Variant(Cod(r, "CODNIRSTOC"))) &&
                    i1.Locate("CODINTR1", Variant(Cod(ns, "CODINTR1"))) && Nr(i1, "ARETG") == 1)
                {
                    mesaj = Format("Nu ai introdus data expirarii la## ( %s )", {GetDenObiectEXT(obiect)});
                    camp = "TG";
                }
            }
            else if (!tgGol && double(tg->AsDateTime()) < double(limitaTG))
            {
                mesaj = "Termen de expirare invalid";
                camp = "TG";
            }
        }
        if (!mesaj.isEmpty())
        {
            MultiLangMsgDlg(mesaj, caption, mtError, taCenter, {mbOK}, mbOK, 0);
            ArataPozitia(Cod(r, "CODNIRSTOC"), Cod(r, "CODNIRSER"), camp);
            return false;
        }
    }
    // Types 18 and 53 carry their order link on the document line itself, not on the total line.
    const int64_t legatura =
        (FTipDoc == 18 || FTipDoc == 53) ? LinieCod(stoclink::CodComand1Lnk) : PrimaLegaturaComanda();
    // Example: row A still has STOCREZERVAT 5, and 3 were taken from row B, whose STOCREZERVATINI
    // is 0. The check fails until A's reservation is used up or B is left alone.
    if (legatura != 0 && maiAmRezervat && nerezervate)
    {
        MultiLangMsgDlg("La selectarea din stoc, pozitiile din care ai facut rezervari trebuie sa aiba prioritate",
                        "Atentie !", mtInformation, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    return true;
}

// Value 1 of the constant permits every row. Value 3 permits only rows whose entry date lies in
// the working year and month, so the same month of another year fails. Any other value, a missing
// session month or an empty date gives false.
bool TStocLink::LivrareUlterioaraPermisa() const
{
    if (KConstLivrUlterioare == 1)
        return true;
    if (KConstLivrUlterioare != 3 || !g_AnLuna)
        return false;
    TField *f = F("INTRATLA");
    if (!f || f->IsNull())
        return false;
    return YearOf(f->AsDateTime()) == g_AnLuna->Lucru().An && MonthOf(f->AsDateTime()) == g_AnLuna->Lucru().Luna;
}

bool TStocLink::NeedConfirmareSositUlterior() const
{
    return LivrareUlterioaraPermisa();
}

// Marks the rows whose stock line is also delivered by another document. The query reads the
// session copy TMP_NIRSTOC_MAN, so that copy must have been refreshed for the current articles
// first.
void TStocLink::CheckLivrUlterior()
{
    const int64_t master = MasterTbl ? MasterTbl->MasterRecord() : 0;
    TQlvDBSQLTable livrate(nullptr);
    livrate.SetConnection(Qlv32_MainSQLConnection);
    // DISTINCT gives one result per stock line, however many deliveries used it. A delivery with
    // no CODIES counts as 0 and so as another document whenever the master is not 0.
    livrate.SetSQLText("SELECT DISTINCT M.CODNIRSTOC FROM <OWNER>.TMP_NIRSTOC_MAN M, <OWNER>.LIVR1 L1, <OWNER>.LIVR L "
                       "WHERE L1.CODNIRSTOC = M.CODNIRSTOC AND L.CODLIVR = L1.CODLIVR AND COALESCE(L.CODIES, 0) <> " +
                       IntToStr(master));
    livrate.Open();
    if (livrate.IsEmpty())
        return;
    ViewSToc->DisableControls();
    struct Reactivare
    {
        TDataSet *d;
        ~Reactivare() { d->EnableControls(); }
    } reactivare{ViewSToc};
    for (livrate.First(); !livrate.Eof(); livrate.Next())
    {
        const int64_t ns = livrate.Fields(0)->AsLargeInt();
        // Each serial row of the stock line gets the mark, again relying on those rows being
        // adjacent.
        for (bool gasit = ViewSToc->Locate("CODNIRSTOC", Variant(ns));
             gasit && !ViewSToc->Eof() && Cod(*ViewSToc, "CODNIRSTOC") == ns; ViewSToc->Next())
        {
            ViewSToc->Edit();
            ViewSToc->FieldByName("LIVRULTERIOR")->SetAsInteger(1);
            PosteazaGrid();
        }
    }
}

// ---- the quantity engine's questions

void TStocLink::ValideazaPreluarePosibila(bool &PreluareValida)
{
    // When delivering from orders, free stock alone decides and the later rules are not consulted.
    if (LivrareDinComenzi)
    {
        PreluareValida = V("STOC") > 0;
        return;
    }
    PreluareValida = !SositUlterior();
    // Stock that arrived later needs both permission and a yes from the user. With Nemodal set no
    // question is asked and the row stays refused.
    if (!PreluareValida && NeedConfirmareSositUlterior() && !Nemodal)
        PreluareValida = MultiLangMsgDlg("Preluare din stoc sosit ulterior.##Continui ?##", "Atentie !", mtConfirmation,
                                         taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes;
    if (PreluareValida && PrimaLegaturaComanda() != 0 && Nemodal)
        PreluareValida = V("STOCREZERVAT") > 0;
    // These restrictions apply only with Nemodal set. An empty DoarSeria or DoarTG does not
    // restrict, and DoarTG is compared as text, so it must use the field's own date format.
    if (PreluareValida && Nemodal)
    {
        const bool serie = V("TIPSERIE") > 0;
        if (PreluareValida && serie && !DoarSeria.isEmpty())
            PreluareValida = ViewSToc->FieldByName("SERIE")->AsString() == DoarSeria;
        if (PreluareValida && !DoarTG.isEmpty())
            PreluareValida = F("TG") && F("TG")->AsString() == DoarTG;
        if (PreluareValida && serie && DoarLaPretuldeReferinta)
            PreluareValida = V("PRET") == PretReferinta;
    }
}

void TStocLink::ValideazaPreluarePosibilaExt(bool &PreluareValida, double &CantValida)
{
    if (LivrareDinComenzi)
    {
        PreluareValida = V("STOC") > 0;
        return;
    }
    // Caps the quantity at the own reservation: 5 asked with 3 reserved becomes 3. With nothing
    // reserved the 5 stands, and PreluareValida keeps the caller's value.
    const double rezervat = V("STOCREZERVAT");
    if (rezervat > 0 && rezervat < CantValida)
        CantValida = rezervat;
}

void TStocLink::ValideazaKantPreluata(double &Prel)
{
    // A unique serial stands for one piece, so a negative quantity to settle, such as -4, gives -1
    // on this row.
    if (V("TIPSERIE") == 1 && PrelObj->ValDeStins() < 0)
        Prel = -1;
}
