// The quantity still to launch of an order that feeds production: what is asked (certainties and estimates) less
// the free stock of the warehouses and production sections, what production dispositions still have to launch
// and what running internal orders still have to hand over, each filled from the server by its column's title.
#include "sales/orders/ComandFrm.h"
#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/NComandDB.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "retail/bcs/InterfataBCS.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/Menus.h"

using comandfrm::Real;

namespace
{
// the order's articles into the session's filter table
void FiltruArticole(TDataSet *Linii)
{
    // The codes are collected through a cloned cursor, so the order's own cursor and the grid that
    // follows it do not move.
    TMemTable clona;
    clona.CloneCursor(*Linii, true);
    SetCoduriFiltru(&clona, "CodObiect", tfAll, false);
}
} // namespace

void TFrmComenzi::BCalculClick(TObject *)
{
    TDataSet *l = Linii();
    if (!l || !l->Active())
        return;
    // Posts a line still being edited, so that the calculation grid opens on stored values.
    intrarifrm::Post(l);
    GCalcul->SetWidth(965);
    GCalcul->SetHeight(555);
    GCalcul->SetVisible(true);
    // Its destructor hides the grid again however the dialog ends, also when it leaves by an
    // exception.
    struct Ascunde
    {
        TQlvDBGrid *G;
        ~Ascunde() { G->SetVisible(false); }
    } ascunde{GCalcul};
    if (QlvDBTablesHooks().AskForData)
        QlvDBTablesHooks().AskForData(GCalcul, "Stabilire necesar de produs");
}

// Works out one line from the record the cursor is on, then posts it. With 60 certain and 40
// estimated, 100 are asked; stocks of 20 and 10 and rests of 15 and 5 leave 50 to launch. If those
// four came to 130, the result would be 0 and not -30.
void TFrmComenzi::ComputeAcceptat(TDataSet *Cmd1)
{
    intrarifrm::Edit(Cmd1);
    const double comandat = Real(Cmd1, "CantCert") + Real(Cmd1, "CANTESTIMAT");
    Cmd1->FieldByName("CantComandat")->SetAsFloat(comandat);
    double x =
        comandat - Real(Cmd1, "STOCDEPOZIT") - Real(Cmd1, "STOCSECTIE") - Real(Cmd1, "RESTDPS") - Real(Cmd1, "RESTCMD");
    // More cover than demand must not give a negative quantity to launch.
    if (x < 0)
        x = 0;
    Cmd1->FieldByName("CantAcceptat")->SetAsFloat(x);
    Cmd1->Post();
}

// Recomputes each line from the last to the first on a cloned cursor, leaving the grid's own
// position alone. An empty set ends at once on Bof.
void TFrmComenzi::GComandatClick(TObject *)
{
    TDataSet *l = Linii();
    if (!l || !l->Active())
        return;
    intrarifrm::Post(l);
    TMemTable clona;
    clona.CloneCursor(*l, true);
    for (clona.Last(); !clona.Bof(); clona.Prior())
    {
        ComputeAcceptat(&clona);
        // Record 1 is the last to be treated, so the loop ends there without stepping back past
        // it.
        if (clona.RecNo() <= 1)
            break;
    }
}

// ComputeAcceptat writes the ordered and the accepted quantity together, so both titles start the
// same pass.
void TFrmComenzi::GAccesptatClick(TObject *Sender)
{
    GComandatClick(Sender);
}

// Carries the result of a query into one quantity column of the lines. The SQL must return the
// article code first and the quantity second, and may restrict itself to the codes in TMP_MANEVRA.
void TFrmComenzi::BagaValori(const String &Sql, const char *FldCant)
{
    TDataSet *l = Linii();
    if (!l || !l->Active())
        return;
    intrarifrm::Post(l);
    // Has to run before the query is opened, because the statements passed in look up their
    // articles in the filter table.
    FiltruArticole(l);
    auto q = qlvtools::OpenSql(Sql, Qlv32_MainSQLConnection);
    TMemTable clona;
    clona.CloneCursor(*l, true);
    for (; !q->Eof(); q->Next())
    {
        const int64_t art = q->Fields(0)->AsLargeInt();
        // only the first line of the article takes the value
        for (clona.First(); !clona.Eof(); clona.Next())
            if (clona.FieldByName("CodObiect")->AsLargeInt() == art)
            {
                intrarifrm::Edit(&clona);
                clona.FieldByName(FldCant)->SetAsFloat(q->Fields(1)->AsFloat());
                clona.Post();
                // The accepted quantity is worked out again at once, so it agrees with the value
                // just written.
                ComputeAcceptat(&clona);
                break;
            }
    }
}

void TFrmComenzi::FillStocComand1(int32_t TipGest, const char *FldCant)
{
    // a stock line reserved for several client lines counts once per reservation
    BagaValori("SELECT S.CODOBIECT, SUM(S.REST - COALESCE(R.REST, 0)) FROM <OWNER>.NIRSTOC S "
               "JOIN <OWNER>.NIR N ON N.CODNIR = S.CODNIR "
               "JOIN <OWNER>.NGEST G ON G.CODGEST = N.GEST "
               "LEFT JOIN <OWNER>.REZERVATS R ON R.CODNIRSTOC = S.CODNIRSTOC AND R.CODCOMANDA1 > 0 "
               "WHERE S.REST <> 0 AND N.OPERAT = 1 AND G.TIP = " +
                   IntToStr(TipGest) + " AND G.CODSUBUNIT = " + IntToStr(g_Subunitate()) +
                   " AND S.CODOBIECT IN (SELECT CODUNIC FROM TMP_MANEVRA) "
                   "GROUP BY S.CODOBIECT HAVING SUM(S.REST - COALESCE(R.REST, 0)) <> 0",
               FldCant);
}

// Counts open, operated orders of kind 18 with DISPLIVRARE 2 in the current unit; a null INCHISA
// counts as open.
void TFrmComenzi::FillRestDPSComand1(const char *FldCant)
{
    BagaValori("SELECT L.CODOBIECT, SUM(COALESCE(L.RESTLANSAT, 0)) FROM <OWNER>.COMANDA1 L "
               "JOIN <OWNER>.COMANDA C ON C.CODCOMANDA = L.CODCOMANDA "
               "WHERE C.TIPDOC = 18 AND C.DISPLIVRARE = 2 AND C.OPERAT = 1 AND COALESCE(C.INCHISA, 0) = 0 "
               "AND C.SUBUNITATEA = " +
                   IntToStr(g_Subunitate()) +
                   " AND L.CODOBIECT IN (SELECT CODUNIC FROM TMP_MANEVRA) "
                   "GROUP BY L.CODOBIECT HAVING SUM(COALESCE(L.RESTLANSAT, 0)) <> 0",
               FldCant);
}

// A line linked to an order of kind 8, or of kind 18 whose DISPLIVRARE is null or other than 2, is
// left out. One linked just to a kind 18 order with DISPLIVRARE 2 still counts.
void TFrmComenzi::FillRestCMDComand1(const char *FldCant)
{
    // internal orders that serve a supplier order or a client order (not a production disposition) are
    // already counted on those
    BagaValori("SELECT P.CODOBIECT, SUM(COALESCE(P.REST, 0)) FROM <OWNER>.CMDPRODMAT P "
               "JOIN <OWNER>.COMANDA1 L ON L.CODCOMANDA1 = P.CODCOMANDA1 "
               "JOIN <OWNER>.COMANDA C ON C.CODCOMANDA = L.CODCOMANDA "
               "WHERE COALESCE(P.TIP, 0) = 0 AND C.TIPDOC = 53 AND C.OPERAT = 1 AND COALESCE(C.INCHISA, 0) = 0 "
               "AND C.SUBUNITATEA = " +
                   IntToStr(g_Subunitate()) +
                   " AND P.CODOBIECT IN (SELECT CODUNIC FROM TMP_MANEVRA) "
                   "AND NOT EXISTS (SELECT 1 FROM <OWNER>.CMDLINK K "
                   "JOIN <OWNER>.COMANDA1 L2 ON L2.CODCOMANDA1 = K.CODLINIECOMANDA "
                   "JOIN <OWNER>.COMANDA C2 ON C2.CODCOMANDA = L2.CODCOMANDA "
                   "WHERE K.CODCOMANDA1 = L.CODCOMANDA1 AND (C2.TIPDOC = 8 OR "
                   "(C2.TIPDOC = 18 AND COALESCE(C2.DISPLIVRARE, 0) <> 2))) "
                   "GROUP BY P.CODOBIECT HAVING SUM(COALESCE(P.REST, 0)) <> 0",
               FldCant);
}

// The two stock columns use the same query and differ in the warehouse type: 0 here, 3 in
// GSectieClick.
void TFrmComenzi::GDepozitClick(TObject *)
{
    FillStocComand1(0, "STOCDEPOZIT");
}

void TFrmComenzi::GSectieClick(TObject *)
{
    FillStocComand1(3, "STOCSECTIE");
}

void TFrmComenzi::GRestDPSClick(TObject *)
{
    FillRestDPSComand1("RESTDPS");
}

void TFrmComenzi::GRestCMDClick(TObject *)
{
    FillRestCMDComand1("RESTCMD");
}

// The two import entries offer the files waiting in the column's exchange folders, then the menu pops up.
void TFrmComenzi::ArataImportDPS(TBCS *Txt, TBCS *Xls)
{
    if (!PopupDPS)
        return;
    for (int i = 0; i < PopupDPS->Items()->Count(); ++i)
    {
        TMenuItem *m = PopupDPS->Items()->Items(i);
        // The entries are recognised by their exact captions, so a changed menu text must be
        // changed here too; other entries give null and are skipped.
        TBCS *b = m->Caption() == "Import de la interfata BCS"                ? Txt
                  : m->Caption() == "Import de la interfata BCS in format XLS" ? Xls
                                                                              : nullptr;
        if (b)
            b->CheckFilesToImport(m);
    }
    if (ArataMeniu)
        ArataMeniu(PopupDPS, GCalcul);
}

// Certainties and forecasts share one menu, so its import entries are prepared again at each click
// with the folders of the clicked column.
void TFrmComenzi::GCertClick(TObject *)
{
    ArataImportDPS(BCS_Cert, BCS_XLS_Cert);
}

void TFrmComenzi::GPrognozaClick(TObject *)
{
    ArataImportDPS(BCS_Estimat, BCS_XLS_Estimat);
}
