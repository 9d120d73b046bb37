// The receipts takeover proper: the chosen receipts' lines, grouped on the server, become the lines of the open
// cash-register summary, with their management unit, accounting type and order links.
#include "retail/takeover/CPrelBonuri.h"
#include "retail/takeover/PrelBonuriCampuri.h"

#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/NIesiriDB.h"
#include "nomenclatures/NContDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DateCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <cmath>
#include <memory>

namespace
{
using prelbonuri::Cod;
using prelbonuri::InEditare;
using prelbonuri::Numar;
using prelbonuri::Real;

// Sets one field, first making sure through InEditare that the row accepts changes. Callers can
// therefore mix it with code that posts the row in between, without tracking the dataset's state
// themselves.
void Scrie(TDataSet *d, const char *Camp, const Variant &V)
{
    InEditare(d);
    d->FieldByName(Camp)->SetValue(V);
}

// Every row of a detail table deleted, whatever its master row.
void Goleste(TDataSet *d)
{
    // A detail table that is missing or closed is skipped, so the caller can pass its whole list
    // without checking which ones are open.
    if (!d || !d->Active())
        return;
    // Delete moves to a neighbouring row by itself, so the loop needs no Next and ends when
    // nothing is left.
    d->First();
    while (!d->IsEmpty())
        d->Delete();
}

// These header counters serve twice in CheckCuratareTabele: their sum shows that an earlier
// takeover left something behind, and the clearing sets them back to 0. A counter added here takes
// part in both.
const char *const Contoare[] = {"NumarBonuri", "NrRivuVI", "NrIncasIm", "NrIncasUlt"};

// The autonomous copy of one working table's codes into the other.
void CopiazaManevra(const char *Din, const char *In)
{
    // The autonomous block commits on its own, so its COMMIT does not end whatever transaction the
    // main connection has open. SELECT * without a column list requires both tables to have the
    // same columns in the same order.
    Qlv32_MainSQLConnection->ExecuteDirect(String("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;") + "\r" + "BEGIN" + "\r" +
                                           "INSERT INTO " + In + " SELECT * FROM " + Din + ";" + "\r" + "COMMIT;" +
                                           "\r" + "END;");
}
} // namespace

// Offers to empty the summary before new receipts go in. It returns nothing, so answering No only
// skips the clearing: DoPreluare goes on and adds the new lines to those already there.
void TEPrelBonuri::CheckCuratareTabele()
{
    TIesiriDB *m = IesiriDB;
    TDataSet *h = m->IesTable;
    // 1.
    double n = m->Iesiri1->Active() ? m->Iesiri1->RecordCount() : 0;
    // The counters are added to the line count because a summary without lines can still carry
    // totals from receipts. With 0 lines and NumarBonuri 12, n is 12 and the question is asked.
    for (const char *c : Contoare)
        n += Real(h, c);
    if (n <= 0)
        return;
    // 2.
    if (MultiLangMsgDlg("Exista deja pe acest monetar informatii provenite de pe bonuri.\r\rLe sterg inainte de a face "
                        "o noua preluare ?",
                        String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
        return;
    // 3. each line through the sales window's delete command, so that its links go with it; a line the command
    // keeps ends the clearing
    if (FrmIesiri)
    {
        TDataSet *l = m->Iesiri1;
        for (l->First(); !l->IsEmpty();)
        {
            // The count before and after the command tells whether the line really went. Without
            // this test, a line the command keeps would stay first and the loop would never end.
            const int inainte = l->RecordCount();
            FrmIesiri->BDelArtClick(nullptr);
            if (l->RecordCount() >= inainte)
                break;
            l->First();
        }
    }
    // The casts give the braced list a single element type, which the loop needs because the
    // members are of different dataset classes. These tables are emptied after the lines, whose
    // own delete command has by then handled their links.
    for (TDataSet *d : {static_cast<TDataSet *>(m->General), static_cast<TDataSet *>(m->Stingere),
                        static_cast<TDataSet *>(m->ObligPIF), static_cast<TDataSet *>(m->TVAMonetar),
                        static_cast<TDataSet *>(m->MonetarLink), static_cast<TDataSet *>(m->ModPlata),
                        static_cast<TDataSet *>(m->MODPLATA2)})
        Goleste(d);
    for (const char *c : Contoare)
        if (h->FindField(c))
            Scrie(h, c, Numar(0));
}

// Runs the takeover in a fixed order: clear the summary, prepare the month's data, read the
// grouped receipt lines, fill the header, append the lines, then build the totals. It expects the
// chosen receipts' codes to be in TMP_MANEVRA already, since the line query selects through that
// table.
void TEPrelBonuri::DoPreluare()
{
    TIesiriDB *m = IesiriDB;
    if (!m)
        return;
    // 1.
    TDataSource *sursa = Grid->DataSource();
    Grid->SetDataSource(nullptr);
    const TCursor vechi = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    struct TRefacere
    {
        TQlvDBGrid *G;
        TDataSource *S;
        TCursor C;
        // Puts back the grid's source and the cursor on every way out, early returns and
        // exceptions included. Being declared first, it is destroyed last, after the sales grids
        // are attached again.
        ~TRefacere()
        {
            G->SetDataSource(S);
            Screen->SetCursor(C);
        }
    } refacere{Grid, sursa, vechi};
    // 2.
    if (FromQlvRetail)
    {
        // Stand-in: retail workstation sales: the workstation's partners, invoices and points, and the copy of the
        // chosen receipts into the central copies, are not brought; workstation receipts take nothing here
        return;
    }
    // 3.
    CheckCuratareTabele();
    // 4.
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    // 5. (workstation mode only)
    // 6.
    const String sursaLinii = FromQlvRetail ? "     <OWNER>.TMP_EMULARE1RETAIL E1, <OWNER>.TMP_EMULARERETAIL E "
                                            : "     <OWNER>.EMULARE1 E1, <OWNER>.EMULARE E ";
    // 7.
    auto tvaLuna = qlvtools::OpenSql("SELECT DISTINCT PROCENT FROM TMP_NTVA_LUNA");
    // Both stay null when the sales window or one of its grids is absent. The grids are detached
    // so that they do not redraw for each appended line.
    TDataSource *dsLinii = nullptr, *dsLivrTot = nullptr;
    if (FrmIesiri)
    {
        dsLinii = FrmIesiri->LArtDoc ? FrmIesiri->LArtDoc->DataSource() : nullptr;
        dsLivrTot = FrmIesiri->LLivrTot ? FrmIesiri->LLivrTot->DataSource() : nullptr;
        if (FrmIesiri->LArtDoc)
            FrmIesiri->LArtDoc->SetDataSource(nullptr);
        if (FrmIesiri->LLivrTot)
            FrmIesiri->LLivrTot->SetDataSource(nullptr);
    }
    struct TGrileVanzari
    {
        TDataSource *L, *T;
        // FrmIesiri and its grids are tested again here, at the moment of restoring, rather than
        // relying on the test made when they were detached.
        ~TGrileVanzari()
        {
            if (!FrmIesiri)
                return;
            if (FrmIesiri->LArtDoc)
                FrmIesiri->LArtDoc->SetDataSource(L);
            if (FrmIesiri->LLivrTot)
                FrmIesiri->LLivrTot->SetDataSource(T);
        }
    } grile{dsLinii, dsLivrTot};
    // 8. the grouped lines
    const String implicita = "CASE WHEN ROUND(E1.CANT * E1.PRET, 2) - E1.TVA = 0 THEN -1 ELSE ROUND(100 * E1.TVA /"
                             "(ROUND(E1.CANT * E1.PRET, 2) - E1.TVA), 0) END";
    // Lines of all chosen receipts that agree on article, type, list price, account, order and the
    // other keys merge into one, with quantities and discounts summed. PRETART 10, PRET 9 and CANT
    // 3 give VALDISC -3. The implied rate is also a key, so different rates stay apart: 2 x 59.50
    // with TVA 19 leaves 100 net and gives 19, while a zero net gives -1. Receipts with a nonzero
    // FACTURARE are left out, and an order line that no longer exists becomes code 0.
    auto art = qlvtools::OpenSql(
        "SELECT O.DENUMIRE AS DENOBIECT, NUM1.CODUM1, NUM1.DEN_UM1, TVAL.CODTVA, TVAL.PROCENT, G.CODOBIECT, G.PRET, "
        "G.CANT, G.CODIOART, G.CODGEST, G.TIPLINIE, G.CONTSERV, G.CODEMULSTINGERE, G.CODAGENTEMULARE, G.VALDISC, "
        "CASE WHEN G.CODCOMANDA1 > 0 AND NOT EXISTS (SELECT 1 FROM <OWNER>.COMANDA1 C1 WHERE C1.CODCOMANDA1 = "
        "G.CODCOMANDA1) THEN 0 ELSE G.CODCOMANDA1 END AS CODCOMANDA1, NGEST.DEN_GEST, IOART.DEN_IOART, "
        "A.CONTSERVICIU, NCONT.SIMBOL AS SIMBOLCONTSERV, G.CODSERIE, G.CODPARTCOMIS, G.PROCTVAEMUL FROM "
        "(SELECT E1.CODOBIECT, E1.TIPLINIE, E1.PRETART AS PRET, E1.CODGEST, E1.CODIOART, E1.CONTSERV, "
        "COALESCE(E1.CODEMULSTINGERE, 0) AS CODEMULSTINGERE, COALESCE(E1.CODCOMANDA1, 0) AS CODCOMANDA1, "
        "COALESCE(E.CODAGENT, 0) AS CODAGENTEMULARE, COALESCE(E1.CODSERIE, 0) AS CODSERIE, COALESCE(E.CODPARTCOMIS, "
        "0) AS CODPARTCOMIS, " +
        implicita +
        " AS PROCTVAEMUL, SUM(E1.CANT) AS CANT, SUM((E1.PRET - E1.PRETART) * E1.CANT) AS VALDISC FROM " + sursaLinii +
        "WHERE EXISTS (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA WHERE CODUNIC = E1.CODEMULARE) AND E.CODEMULARE = "
        "E1.CODEMULARE  AND COALESCE(E.FACTURARE, 0) = 0 GROUP BY E1.CODOBIECT, E1.TIPLINIE, E1.PRETART, E1.CODGEST, "
        "E1.CODIOART, E1.CONTSERV, COALESCE(E1.CODEMULSTINGERE, 0), COALESCE(E1.CODCOMANDA1, 0), COALESCE(E.CODAGENT, "
        "0), COALESCE(E1.CODSERIE, 0), COALESCE(E.CODPARTCOMIS, 0), " +
        implicita +
        ") G LEFT OUTER JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = G.CODOBIECT LEFT OUTER JOIN <OWNER>.NART A ON "
        "A.CODARTICOL = O.CODARTICOL LEFT OUTER JOIN <OWNER>.NCONT ON NCONT.CODCONT = A.CONTSERVICIU LEFT OUTER JOIN "
        "<OWNER>.NUM1 ON NUM1.CODUM = A.CODUM AND NUM1.SECUNDARA = 0 LEFT OUTER JOIN <OWNER>.TMP_NART_LUNA NAL ON "
        "NAL.CODARTICOL = A.CODARTICOL LEFT OUTER JOIN <OWNER>.TMP_NTVA_LUNA TVAL ON TVAL.CODTVA = NAL.CODTVA LEFT "
        "OUTER JOIN <OWNER>.IOART ON IOART.CODIOART = G.CODIOART LEFT OUTER JOIN <OWNER>.NGEST ON NGEST.CODGEST = "
        "COALESCE(G.CODGEST, 0)");
    // 9. the article caches, the chosen receipts kept in TMP_MANEVRA
    CurataTabla("TMP_MANEVRA2");
    // TMP_MANEVRA is about to be emptied and reused for article codes, so the receipt codes are
    // set aside first. This must come after the line query is opened, because that query filters
    // by the receipt codes.
    CopiazaManevra("TMP_MANEVRA", "TMP_MANEVRA2");
    {
        struct TCoduriInapoi
        {
            // Brings the receipt codes back even if loading a cache throws. The enclosing block
            // exists so that this happens before the header and totals steps run.
            ~TCoduriInapoi()
            {
                CurataTabla("TMP_MANEVRA");
                CopiazaManevra("TMP_MANEVRA2", "TMP_MANEVRA");
            }
        } inapoi;
        CurataTabla("TMP_MANEVRA");
        if (!art->IsEmpty())
        {
            SetCoduriFiltru(art.get(), "CodObiect", tfAll, true);
            if (KConst)
            {
                KConst->GetNartObjInCash(false);
                KConst->GetNartObj1InCash();
                KConst->GetNartInCash();
            }
        }
    }
    // 10. the header
    TDataSet *h = m->IesTable;
    // a listing by interval needs no day: the summary then takes the interval's end
    TField *zi = Master->FieldByName("DataDoc");
    // A null day and a zero day both count as not chosen. The interval's end is then used only
    // while its panel is visible, cut to midnight: 45000.75 becomes 45000. With neither, the
    // header's day is set to null.
    if (!zi->IsNull() && double(zi->AsDateTime()) != 0)
        Scrie(h, "DataDoc", Variant(zi->AsDateTime()));
    else if (PCmdRest->Visible())
        Scrie(h, "DataDoc", Variant(TDateTime(double(int64_t(double(XDEnd->DateTime()))))));
    else
        Scrie(h, "DataDoc", Variant());
    Scrie(h, "TipCasaMarcat", Numar(TipCasaMarcat));
    // 11.
    TWinControl *sus = PTop;
    InitProgress(sus, nullptr, nullptr, TextModul("Ml", "mlPreiauVanzarile", "Preiau vanzarile"), false);
    struct TProgresInchis
    {
        // Closes the progress display on exceptions too, before the sales grids are attached
        // again.
        ~TProgresInchis() { CloseProgress(); }
    } progres;
    SetProgressMsg(TextModul("Ml", "mlPreiauVanzarile", "Preiau vanzarile"), 0, art->RecordCount(), String());
    for (art->First(); !art->Eof(); art->Next())
    {
        RunProgress("Articol ..." + art->FieldByName("DenObiect")->AsString());
        AppendLine(art.get(), tvaLuna.get());
    }
    // 12. (the queries go with their owners, the grids are attached again on the way out)
    // 13.
    PreiaAlteModuriPlata();
    CentralizareTipCard();
    PreiaDiscount();
    PreiaIncasariClienti();
    PreiaCentralizatorTVA();
    PreiaDiscMonetar();
    // 14. (workstation mode only)
}

// Turns one grouped row into a summary line, plus an order link when the row has one. The line
// must be posted before CheckLivrTotInfo looks for its LivrTot row by the line's code.
void TEPrelBonuri::AppendLine(TDataSet *g, TDataSet *TvaLuna)
{
    TIesiriDB *m = IesiriDB;
    TDataSet *l = m->Iesiri1;
    // 1.
    const double cant = Real(g, "Cant");
    // A sale and its return in the same group cancel out: quantities 1 and -1 sum to 0, and no
    // line is appended.
    if (cant == 0)
        return;
    const double pret = Real(g, "Pret");
    // The sign of a negative price moves to the quantity, so PU is never negative and the value is
    // unchanged: 2 at -5 becomes -2 at 5.
    const double semn = pret < 0 ? -1 : 1;
    // 2.
    l->Append();
    const String tip = g->FieldByName("TipLinie")->AsString();
    Scrie(l, "Tiplinie", Variant(tip));
    Scrie(l, "CodObiect", Numar(Cod(g, "CodObiect")));
    Scrie(l, "DenObiect", Variant(g->FieldByName("DenObiect")->AsString()));
    Scrie(l, "Paritate", Numar(1));
    // the rate the receipt line implies, when the month knows it; else the article's
    const double implicita = Real(g, "ProcTVAEmul");
    // The article's rate is the fallback. If the receipt implies 9 and the month's list has 9, the
    // line gets 9 even when the article has 19; an implied 7 absent from the list leaves 19. The
    // -1 marker is never looked up.
    double proc = Real(g, "Procent");
    if (implicita != -1 && TvaLuna->Locate("PROCENT", Variant(QlvRound(implicita, 0))))
        proc = QlvRound(implicita, 0);
    Scrie(l, "ProcTVA", Variant(proc));
    // For these two types the account on the receipt line wins, and the article's service account
    // is used only when that one is null or blank. With neither, both account fields are left
    // untouched.
    if (tip == "S" || tip == "V")
    {
        TField *cs = g->FieldByName("ContServ");
        const int64_t cont = StrToInt64Def(cs->AsString(), 0);
        if (!cs->IsNull() && !Trim(cs->AsString()).isEmpty())
        {
            Scrie(l, "ContServiciu", Numar(cont));
            Scrie(l, "SimbolContServ", Variant("(" + GetSimbolCont(cont) + ")"));
        }
        else if (!g->FieldByName("ContServiciu")->IsNull())
        {
            Scrie(l, "ContServiciu", Numar(Cod(g, "ContServiciu")));
            Scrie(l, "SimbolContServ", Variant("(" + g->FieldByName("SimbolContServ")->AsString() + ")"));
        }
    }
    if (tip == "S")
        Scrie(l, "GestAct", Numar(Cod(g, "CodGest")));
    Scrie(l, "CodAgentEmulare", Numar(Cod(g, "CodAgentEmulare")));
    Scrie(l, "CodTVA", Numar(Cod(g, "CodTVA")));
    Scrie(l, "UMSec", Numar(Cod(g, "CodUM1")));
    Scrie(l, "DenUM", Variant(g->FieldByName("Den_UM1")->AsString()));
    Scrie(l, "CodEmulStingere", Numar(Cod(g, "CodEmulStingere")));
    Scrie(l, "CodSerie", Numar(Cod(g, "CodSerie")));
    Scrie(l, "CodPartComisEmul", Numar(Cod(g, "CodPartComis")));
    const int64_t ioart = Cod(g, "CodIoArt");
    // The nonzero test keeps a line without a CodIoArt from matching a constant that is itself 0.
    if (ioart != 0 && KConst && ioart == KConst->GetConstObj("ContIncasareFactura", true)->AsInteger())
        Scrie(l, "Utilaj", Variant(String("*")));
    if (FAfterArtSelected)
        FAfterArtSelected(l);
    // The callback may have posted the row, so editing is ensured again. Quantity, price and
    // discount are written after it and replace anything it put in those fields.
    InEditare(l);
    l->FieldByName("Cant")->SetAsFloat(cant * semn);
    l->FieldByName("PU")->SetAsFloat(std::fabs(pret));
    // ValDisc is already the sum for the whole group, not a discount per unit.
    l->FieldByName("ValDiscPret")->SetAsFloat(Real(g, "ValDisc"));
    const int64_t codIes1 = Cod(l, "CodIes1");
    // 3.
    const int64_t comanda = Cod(g, "CodComanda1");
    if (comanda > 0)
    {
        // The line is posted before its IesLink row is added, and the link carries the same signed
        // quantity as the line.
        l->FieldByName("NrDocLink")->SetAsString("Cc");
        l->Post();
        TDataSet *k = m->IesLink;
        k->Append();
        k->FieldByName("CodIes1")->SetAsLargeInt(codIes1);
        k->FieldByName("CodLinieComanda")->SetAsLargeInt(comanda);
        k->FieldByName("Cant")->SetAsFloat(cant * semn);
        k->Post();
    }
    // After the order branch the line is already posted, so it is reopened here; without an order
    // it is still being edited. Both paths then end in the same Post.
    InEditare(l);
    l->Post();
    CheckLivrTotInfo(g, codIes1);
}

// Copies the receipt's management unit and accounting type onto the LivrTot row of the line just
// posted. It creates no row: if none carries this line's code, nothing happens.
void TEPrelBonuri::CheckLivrTotInfo(TDataSet *g, int64_t CodIes1)
{
    TDataSet *t = IesiriDB->LivrTot;
    if (!t || !t->Active() || !t->Locate("CodIesInt1", Numar(CodIes1)))
        return;
    t->Edit();
    // A zero code means the receipt gave none, so the value already in the row is kept. The same
    // holds for Gest below.
    if (const int64_t io = Cod(g, "CodIoArt"))
        t->FieldByName("CodIoArt")->SetAsLargeInt(io);
    if (const int64_t gest = Cod(g, "CodGest"))
        t->FieldByName("Gest")->SetAsLargeInt(gest);
    // The text is built from the row after both codes are settled, so it matches what is stored
    // whether a code came from the receipt or was there before.
    t->FieldByName("DenGestIoArt")->SetAsString(GetDenGest(Cod(t, "Gest")) + "\r" + GetDenIoArt(Cod(t, "CodIoArt")));
    if (Cod(t, "MG") == 5)
        t->FieldByName("StocRezolvat")->SetAsInteger(1);
    t->Post();
}
