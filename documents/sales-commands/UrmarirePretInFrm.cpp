// The price history of an article: the session's working tables pre-select the lines and stock batches of the N
// most recent document dates, the grids show at most N rows of each side (the limit counts rows), oldest first.
#include "documents/sales-commands/UrmarirePretInFrm.h"

#include "documents/DeschideDoc.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvListeDoc.h"
#include "lists/ListUtils.h"
#include "lists/Lista.h"
#include "lists/QlvDocLst.h"
#include "printing/MPrintDialog.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

// The destructor sets this back to null when it points at the form being destroyed, so code using
// it must expect null.
TFrmUrmarirePretIn *FrmUrmarirePretIn = nullptr;

namespace
{
// Gives an empty text both when the constants are not loaded and when the constant is not found,
// so callers cannot tell the two apart and treat both as not set.
String Cst(const char *Simbol)
{
    TConstObj *c = KConst ? KConst->GetConstObj(Simbol, true) : nullptr;
    return c ? Trim(c->AsString()) : String();
}

// A switch is on only when its trimmed text is exactly "1". " 1 " counts as on; "01", "true" and a
// missing constant count as off.
bool Unu(const char *Simbol)
{
    return Cst(Simbol) == "1";
}

// The result has only digits and perhaps a minus sign, so it can be put into SQL text without
// quotes.
String Cod(int64_t v)
{
    return IntToStr(v);
}

// A document's prefix text: its prefix and series, each empty when null.
String Prefix(const String &A)
{
    // Each part has its own COALESCE because || gives null as soon as one side is null: a prefix
    // without a series would otherwise lose the prefix too. The cast gives the column the same
    // type in each source that is later joined by UNION ALL.
    return "(COALESCE(" + A + ".PREFIXDOC, '') || COALESCE(" + A + ".SERIADOC, ''))::varchar";
}

// A batch's expiry text: its serials' expiry dates, else its own.
String Expirare(const String &NS)
{
    // With TIPSERIE above 0 the serials' dates are joined with commas, in date order. If none of
    // the serials has a date the result is null; the batch's own TG is not used as a fallback in
    // that case.
    return "(CASE WHEN COALESCE(" + NS + ".TIPSERIE, 0) > 0 THEN (SELECT string_agg(TO_CHAR(SR.TG, 'DD.MM.YYYY'), "
           "',' ORDER BY SR.TG) FROM NIRSER SR WHERE SR.CODNIRSTOC = " +
           NS + ".CODNIRSTOC AND SR.TG IS NOT NULL) ELSE TO_CHAR(" + NS + ".TG, 'DD.MM.YYYY') END)::varchar";
}

String FaraSupliment(const String &NS)
{
    // Takes the supplement per unit off the purchase price. With PRET 12, ADAOS 2, SUPLIMENT 30
    // and CANTNIR 10 the result is (12 - 2) - 30 / 10 = 7. A null or zero quantity goes to the
    // ELSE branch, which avoids a division by zero and gives the plain price, here 10.
    return "(CASE WHEN COALESCE(" + NS + ".SUPLIMENT, 0) <> 0 AND COALESCE(" + NS +
           ".CANTNIR, 0) <> 0 THEN (COALESCE(" + NS + ".PRET, 0) - COALESCE(" + NS + ".ADAOS, 0)) - " + NS +
           ".SUPLIMENT / " + NS + ".CANTNIR ELSE COALESCE(" + NS + ".PRET, 0) - COALESCE(" + NS + ".ADAOS, 0) END)";
}

// The primary unit's name of a batch's unit.
String UMPrincipala(const String &UmSec)
{
    // UB is the row of the given unit and U the row with the same CODUM and SECUNDARA 0. LIMIT 1
    // keeps the scalar subquery from failing if several rows match; without a match the name is
    // null.
    return "(SELECT U.DEN_UM1 FROM NUM1 UB JOIN NUM1 U ON U.CODUM = UB.CODUM AND U.SECUNDARA = 0 WHERE UB.CODUM1 = " +
           UmSec + " LIMIT 1)";
}

// Counts up for as long as the program runs and is not reset, so the text of a query differs at
// each build even when its conditions are the same.
int Alias = 0;
String AliasNou()
{
    // The leading space lets the name follow a closing parenthesis directly. Each call gives a new
    // name, so nested and neighbouring subqueries of one statement do not clash; which of them
    // gets which number does not matter.
    return " PG_" + IntToStr(++Alias);
}

// The management method at destination of a transfer's batch.
String MgDest(const String &NS, const String &T)
{
    // Months are compared as year * 12 + month. With methods starting in 2023/1 (24277) and 2023/6
    // (24282) and a transfer in 2023/4 (24280), the first is taken: it is the latest start not
    // after the transfer. MAX settles several rows with the same start, and the result is null if
    // no method had started yet.
    return "(SELECT MAX(Q.MG) FROM (SELECT IA.MG, DENSE_RANK() OVER (ORDER BY IA.ANSTART * 12 + IA.LUNASTART DESC) RK "
           "FROM IOART1 IA WHERE IA.CODIOART = " +
           NS + ".CODIOART AND IA.ANSTART * 12 + IA.LUNASTART <= " + T + ".AN * 12 + " + T + ".LUNA) Q WHERE Q.RK = 1)";
}

// UNION ALL matches columns by position, and the purchase sources carry different extra columns
// such as CODPART or MGDEST. Each branch of SqlIntrari therefore selects this one list; a new grid
// column has to be added here and in all three sources.
const char *const ColoaneIntrari =
    "CODOBIECT, DATADOC, CODDOC, ROUND(PACHIZ_RON, 4) AS PACHIZ_RON, DEN_MONEDA, ROUND(PACHIZ_VAL, 4) AS PACHIZ_VAL, "
    "DEN_UM1, FURNIZOR, PREFIXDOC, NRDOC, ROUND(CURS, 4) AS CURS, TIPNIR, PVAL_DOC, CANT, DATANIR, DEN_SUBUNIT, "
    "DEN_GEST, OBS, ROUND(PACHIZ_RON_FS, 4) AS PACHIZ_RON_FS, OBSDOC, DATA_EXPIRARE";
} // namespace

// Builds the controls and ties each grid to its table, but gives the tables no SQL. The data is
// loaded by QlvTitleFormShow each time the form is shown.
TFrmUrmarirePretIn::TFrmUrmarirePretIn(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmUrmarirePretIn");
    CreateTitleBar();
    SetCaption("Istoric preturi pentru articolul ");
    SetClientSize(980, 620);
    TabGrid = new TQlvDBSQLTable(this);
    TabGridE = new TQlvDBSQLTable(this);
    for (TQlvDBSQLTable *t : {TabGrid, TabGridE})
    {
        t->SetConnection(Qlv32_MainSQLConnection);
        t->SetCachedUpdates(true);
    }
    dsGrid = new TDataSource(this);
    dsGrid->SetDataSet(TabGrid);
    dsGridE = new TDataSource(this);
    dsGridE->SetDataSet(TabGridE);

    // The caption is cleared after SetName because a VCL panel can take its name as its caption.
    auto panou = [this](TWinControl *p, const char *Nume, TAlign Al, int Inaltime)
    {
        auto *x = new TPanel(this);
        x->SetName(Nume);
        x->SetParent(p);
        x->SetAlign(Al);
        x->SetHeight(Inaltime);
        x->SetCaption(String());
        return x;
    };
    auto eticheta = [this](TWinControl *p, const char *Nume, const char *Text)
    {
        auto *l = new TLabel(this);
        l->SetName(Nume);
        l->SetParent(p);
        l->SetBounds(8, 8, 300, 18);
        l->SetCaption(Text);
        return l;
    };
    // the sales at the bottom, the purchases over the rest
    PVanz = panou(this, "PVanz", alBottom, 286);
    TPanel *barE = panou(PVanz, "PBarVanz", alTop, 32);
    // The %s stays in the caption until QlvTitleFormShow replaces it with the number of rows asked
    // for. The purchase label works the same way.
    LNrInregE = eticheta(barE, "LNrInregE", "Cele mai recente %s vanzari");
    BFindTextE = intrarifrm::Buton(this, barE, "BFindTextE", String(), 620, 3, 26);
    BFindTextNextE = intrarifrm::Buton(this, barE, "BFindTextNextE", String(), 648, 3, 26);
    BPrintIes = intrarifrm::Buton(this, barE, "BPrintIes", "&Listare", 700, 3, 90);
    BPrintIes->SetHint("Istoric vanzari");
    // The same number is passed as list id by BPrintIesClick; the purchase button uses 364 in the
    // same way.
    BPrintIes->SetTag(365);
    gPreturiE = iesirifrm::Grila(this, PVanz, "gPreturiE", dsGridE, alClient);
    Panel2 = panou(this, "Panel2", alClient, 300);
    TPanel *bar = panou(Panel2, "PBarIntrari", alTop, 32);
    LNrInreg = eticheta(bar, "LNrInreg", "Cele mai recente %s intrari");
    BIesire = intrarifrm::Buton(this, bar, "BIesire", "I&esire", 880, 3, 90);
    BIesire->SetModalResult(mrCancel);
    BIesire->SetCancel(true);
    BFindText = intrarifrm::Buton(this, bar, "BFindText", String(), 620, 3, 26);
    BFindTextNext = intrarifrm::Buton(this, bar, "BFindTextNext", String(), 648, 3, 26);
    BPrintIntr = intrarifrm::Buton(this, bar, "BPrintIntr", "&Listare", 700, 3, 90);
    BPrintIntr->SetHint("Istoric intrari");
    BPrintIntr->SetTag(364);
    gPreturi = iesirifrm::Grila(this, Panel2, "gPreturi", dsGrid, alClient);
    // CODDOC and TIPNIR are not shown but must stay in the query, because the double click reads
    // them to open the document.
    iesirifrm::Coloane(gPreturi, {{"DATADOC", "Data intrarii"},
                                  {"PREFIXDOC", "Doc"},
                                  {"NRDOC", "Nr doc"},
                                  {"FURNIZOR", "Furnizor"},
                                  {"DEN_UM1", "UM"},
                                  {"DEN_MONEDA", "Moneda"},
                                  {"PACHIZ_RON", "PU RON  "},
                                  {"CURS", "Curs"},
                                  {"PACHIZ_VAL", "PUA valuta "},
                                  {"PVAL_DOC", "PU valuta doc"},
                                  {"Cant", "Cant"},
                                  {"DataNir", "Data Nir"},
                                  {"Den_Subunit", "Subunitatea"},
                                  {"PACHIZ_RON_FS", "PU fara supl."},
                                  {"DEN_GEST", "Gestiune"},
                                  {"OBS", "Observatii"},
                                  {"OBSDOC", "Obs.document"},
                                  {"DATA_EXPIRARE", "Data expirare"}});
    iesirifrm::Coloane(gPreturiE, {{"DATADOC", "Data vanzarii"},
                                   {"PREFIXDOC", "Doc"},
                                   {"NRDOC", "Nr doc"},
                                   {"CLIENT", "Client"},
                                   {"PU_DOC", "PU vanz."},
                                   {"DEN_UM1", "UM"},
                                   {"DEN_MONEDA", "Moneda"},
                                   {"PACHIZ_RON", "PUA RON  "},
                                   {"CURS", "Curs"},
                                   {"PACHIZ_VAL", "PUA valuta "},
                                   {"Cant", "Cant"},
                                   {"DataNir", "Data Nir"},
                                   {"Den_Subunit", "Subunitatea"},
                                   {"CURSTRANSF", "Curs transf."},
                                   {"MONTRANSF", "Mon.transf."},
                                   {"PUTRANSF", "PU.transf."},
                                   {"DEN_GEST", "Gestiune"},
                                   {"OBS", "Observatii"},
                                   {"OBSDOC", "Obs.document"}});
    for (TQlvDBGrid *g : {gPreturi, gPreturiE})
        g->SetReadOnly(true);
    // Both search buttons of a grid share one handler, which tells them apart by Sender.
    BFindText->OnClick = [this](TObject *s) { BFindTextClick(s); };
    BFindTextNext->OnClick = [this](TObject *s) { BFindTextClick(s); };
    BFindTextE->OnClick = [this](TObject *s) { BFindTextNextEClick(s); };
    BFindTextNextE->OnClick = [this](TObject *s) { BFindTextNextEClick(s); };
    BPrintIntr->OnClick = [this](TObject *) { BPrintIntrClick(); };
    BPrintIes->OnClick = [this](TObject *) { BPrintIesClick(); };
    gPreturi->OnDblClick = [this](TObject *) { gPreturiDblClick(); };
    gPreturiE->OnDblClick = [this](TObject *) { gPreturiEDblClick(); };
    OnResize = [this](TObject *) { QlvTitleFormResize(); };
}

TFrmUrmarirePretIn::~TFrmUrmarirePretIn()
{
    // Clears the global pointer only if it is this form, so destroying an older instance does not
    // lose a newer one.
    if (FrmUrmarirePretIn == this)
        FrmUrmarirePretIn = nullptr;
}

// The base class goes first, then the working tables are filled and both queries run again, so
// each showing reflects the current article and settings.
void TFrmUrmarirePretIn::DoShow()
{
    TQlvDBEditForm::DoShow();
    QlvTitleFormShow();
}

void TFrmUrmarirePretIn::ReadChild()
{
    TQlvDBEditForm::ReadChild();
    // Only the height of the sales panel is kept: Panel2 is aligned to the client area and takes
    // what is left. The key must stay the same as in WriteChild.
    PVanz->SetHeight(LoadInteger("PVanz_Height", PVanz->Height()));
}

void TFrmUrmarirePretIn::WriteChild()
{
    TQlvDBEditForm::WriteChild();
    SaveInteger("PVanz_Height", PVanz->Height(), -1);
}

void TFrmUrmarirePretIn::QlvTitleFormResize()
{
    gPreturi->ExpandToGridWidth();
    gPreturiE->ExpandToGridWidth();
}

void TFrmUrmarirePretIn::BFindTextClick(TObject *Sender)
{
    // Any sender other than BFindText continues the search, so a new caller that wants to begin
    // one must pass that button.
    if (Sender == BFindText)
        gPreturi->FindText();
    else
        gPreturi->FindNext();
}

void TFrmUrmarirePretIn::BFindTextNextEClick(TObject *Sender)
{
    if (Sender == BFindTextE)
        gPreturiE->FindText();
    else
        gPreturiE->FindNext();
}

// ---- filters ----

void TFrmUrmarirePretIn::ConstruiesteFiltre()
{
    // N stays a text because it goes into both the SQL and the captions. "25" is kept, while an
    // empty setting, "0", "-3" and "abc" all end as "10". This routine must run before the working
    // tables are filled and the queries are built, since they read N and the filters set here.
    N = Cst("NrPretIntr");
    if (N.isEmpty() || N == "0")
        N = "10";
    // a depth that is not a number would reach the SQL: it counts as the default
    if (StrToIntDef(N, -1) <= 0)
        N = "10";
    // The filters are built by appending, so they start empty; otherwise a second showing would
    // add its conditions to those of the first.
    FiltruVanzari = String();
    FiltruIntrari = String();
    FiltruFurnizor = false;
    const int64_t sub = g_Subunitate(Qlv32_MainSQLConnection);
    if (sub > 1 && Unu("UrmPretSubunit"))
    {
        const String f = " AND %s.SUBUNITATEA IN (SELECT CODSUBUNIT FROM NSUBUNIT WHERE DEN_SUBUNIT = " +
                         QuotedStr(g_denSubunitate(Qlv32_MainSQLConnection)) + ")";
        FiltruVanzari += f;
        FiltruIntrari += f;
    }
    if (Qlv_Part != 0 && Unu("UrmPretCli"))
        FiltruVanzari += " AND %s.PARTENER = " + Cod(Qlv_Part);
    if (Qlv_Part != 0 && Unu("UrmPretFurn"))
    {
        FiltruIntrari += " AND %s.PARTENER = " + Cod(Qlv_Part);
        // Tells SqlIntrari to leave out the transfer source. Its rows show a store in the supplier
        // column, and the partner condition is not applied to them.
        FiltruFurnizor = true;
    }
    if (Unu("UrmPretGestDedicate"))
    {
        // The filter is added only when the table has rows; with an empty table the IN condition
        // would reject each purchase. It names the alias N directly, which ReumpleIntrari gives to
        // NIR, so it needs no %s.
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT COUNT(1) FROM <OWNER>.TMP_GESTDEDICATE");
        q.Open();
        if (q.Fields(0)->AsLargeInt() > 0)
            FiltruIntrari += " AND N.GEST IN (SELECT CODGEST FROM TMP_GESTDEDICATE)";
    }
    // Type 6, whose counterpart is a subunit and not a partner, takes part only when the setting
    // is on. V_URMARIRE_PRETURI tests the same setting for its own list, and the two must agree: a
    // type allowed only there would find no batches loaded.
    TipuriIntrari = Unu("UrmPretAvizeSubunit") ? "1, 2, 3, 4, 5, 6, 7" : "1, 2, 3, 4, 5, 7";
}

namespace
{
String PeDocument(const String &Filtru, const String &Alias)
{
    // Replaces each %s, since the filter may hold several conditions. Text without one, such as an
    // empty filter, comes back unchanged.
    return StringReplace(Filtru, "%s", Alias, {rfReplaceAll});
}
} // namespace

// Selects by date and not by number of lines: DENSE_RANK gives all lines of one date the same
// rank. With N at 2 and lines dated on days 10, 10, 9 and 8, the ranks are 1, 1, 2 and 3, so three
// lines are kept. A document with a null TIPDOC counts as type 0 and stays in.
void TFrmUrmarirePretIn::ReumpleVanzari()
{
    const String o = Cod(g_CodObiect);
    // Emptying and filling go to the server in one block, so lines of a formerly shown article do
    // not remain in the table read by both sales sources.
    Qlv32_MainSQLConnection->ExecuteDirect(
        "BEGIN DELETE FROM MAN_IESIRI1; INSERT INTO MAN_IESIRI1 SELECT X1.* FROM IESIRI1 X1 WHERE X1.CODIES1 IN (SELECT "
        "Z.CODIES1 FROM (SELECT I1.CODIES1, DENSE_RANK() OVER (ORDER BY I.DATADOC DESC) RANG FROM IESIRI1 I1 JOIN "
        "IESIRI I ON I.CODIES = I1.CODIES WHERE I1.CODOBIECT = " +
        o + " AND COALESCE(I.TIPDOC, 0) <> 26" + PeDocument(FiltruVanzari, "I") + ") Z WHERE Z.RANG <= " + N +
        "); COMMIT; END;");
}

// Batches reach the article through purchase documents or through output documents. Each side is
// cut to its N latest dates, then both are ranked together and cut again. With N at 2, purchase
// days 9 and 7 and output days 8 and 6, the batches of days 9 and 8 remain.
void TFrmUrmarirePretIn::ReumpleIntrari()
{
    const String o = Cod(g_CodObiect);
    // Builds one side. The document is joined on a key of the same name in NIR, and its alias must
    // be D because the filters are written for it. Batches with a CODTRANSF1 are left out on the
    // purchase side only.
    auto set = [&](const char *Document, const char *Legatura, const String &Tipuri, bool Intrari)
    {
        return "SELECT * FROM (SELECT DISTINCT NS.CODNIRSTOC, D.DATADOC, DENSE_RANK() OVER (ORDER BY D.DATADOC DESC) "
               "R1 FROM NIRSTOC NS JOIN NIR N ON N.CODNIR = NS.CODNIR JOIN " +
               String(Document) + " D ON D." + Legatura + " = N." + Legatura + " WHERE NS.CODOBIECT = " + o +
               (Intrari ? " AND NS.CODTRANSF1 IS NULL" : "") + " AND N.TIPNIR IN (" + Tipuri + ")" +
               PeDocument(FiltruIntrari, "D") + ") A WHERE A.R1 <= " + N;
    };
    // The batches are picked through IN, so a batch found by both sides is still inserted once,
    // and UNION ALL needs no removal of duplicates.
    Qlv32_MainSQLConnection->ExecuteDirect(
        "BEGIN DELETE FROM TMP_NIRSTOC_MAN; INSERT INTO TMP_NIRSTOC_MAN SELECT X.* FROM NIRSTOC X WHERE X.CODNIRSTOC "
        "IN (SELECT V.CODNIRSTOC FROM (SELECT U.CODNIRSTOC, DENSE_RANK() OVER (ORDER BY U.DATADOC DESC) R FROM (" +
        set("INTRARI", "CODINTR", TipuriIntrari, true) + " UNION ALL " +
        set("IESIRI", "CODIES", "19, 20, 21, 22, 24", false) + ") U) V WHERE V.R <= " + N + "); COMMIT; END;");
}

// ---- the sources ----

String TFrmUrmarirePretIn::V_URMARIRE_PRETURI() const
{
    // Types 19 to 24 belong to output documents and are in both lists; the setting only decides
    // about type 6.
    const String tipuri = Unu("UrmPretAvizeSubunit") ? "1, 2, 3, 4, 5, 6, 7, 19, 20, 21, 22, 23, 24"
                                                     : "1, 2, 3, 4, 5, 7, 19, 20, 21, 22, 23, 24";
    // A batch finds its document in one of two ways: through the purchase document of its NIR, or,
    // for types 19 to 24, through a delivery line with negative quantity. COALESCE takes whichever
    // exists. PARTENER holds a subunit code for types 6 and 23, a store code for 7 and 24 and a
    // partner code otherwise, so it can only be read together with TIPNIR.
    const String randuri =
        "SELECT NS.CODOBIECT, COALESCE(INTR.DATADOC, IES.DATADOC) AS DATADOC, COALESCE(INTR.CODINTR, IES.CODIES) AS "
        "CODDOC, CASE WHEN N.TIPNIR IN (6, 23) THEN COALESCE(INTR.CODSUBUNIT, IES.CODSUBUNIT) WHEN N.TIPNIR IN (7, 24) "
        "THEN COALESCE(INTR.CODGESTPROD, IES.CODGESTPROD) ELSE COALESCE(INTR.PARTENER, IES.PARTENER) END AS PARTENER, "
        "COALESCE(IES.MONEDA, INTR.MONEDA, 0) AS MONEDA, NS.PRET - NS.ADAOS AS PACHIZ_RON, NS.PUVAL AS PACHIZ_VAL, "
        "COALESCE(INTR.CURS, IES.CURS, 1) AS CURS, N.TIPNIR, NS.UMSEC, CASE WHEN INTR.CODINTR IS NOT NULL THEN " +
        Prefix("INTR") + " ELSE " + Prefix("IES") +
        " END AS PREFIXDOC, COALESCE(INTR.NRDOC::varchar, IES.NRDOC::varchar) AS NRDOC, NS.CANTNIR AS CANT, N.DATANIR, "
        "COALESCE(INTR.SUBUNITATEA, IES.SUBUNITATEA) AS SUBUNITATEA, G.DEN_GEST, INTR1.OBS, CASE WHEN NS.CODINTR1 IS "
        "NOT NULL THEN INTR1.PU WHEN NS.CODDVI1 IS NOT NULL THEN ID.PU END AS PU, " +
        FaraSupliment("NS") + " AS PACHIZ_RON_FS, COALESCE(INTR.OBS, IES.OBS) AS OBSDOC, " + Expirare("NS") +
        " AS DATA_EXPIRARE FROM TMP_NIRSTOC_MAN NS JOIN NIR N ON N.CODNIR = NS.CODNIR AND COALESCE(N.OPERAT, 0) = 1 "
        "AND COALESCE(N.ANULAT, 0) = 0 JOIN NGEST G ON G.CODGEST = N.GEST LEFT JOIN INTRARI1 INTR1 ON INTR1.CODINTR1 = "
        "NS.CODINTR1 AND N.TIPNIR IN (1, 2, 3, 4, 6, 7) LEFT JOIN DVI1 D1 ON D1.CODDVI1 = NS.CODDVI1 AND N.TIPNIR = 5 "
        "LEFT JOIN INTRARI1 ID ON ID.CODINTR1 = D1.CODINTR1 LEFT JOIN INTRARI INTR ON INTR.CODINTR = N.CODINTR LEFT "
        "JOIN LIVR1 RL ON RL.CODNIRSTOC = NS.CODNIRSTOC AND RL.CANT < 0 AND N.TIPNIR BETWEEN 19 AND 24 LEFT JOIN "
        "IESIRI1 RI1 ON RI1.CODIES1 = RL.CODIES1 LEFT JOIN IESIRI IES ON IES.CODIES = RI1.CODIES WHERE N.TIPNIR IN (" +
        tipuri + ")";
    // Batches equal in all these columns become one row: two with quantities 3 and 5 from the same
    // document at the same price show as 8, with their expiry texts joined. A column added to the
    // inner query must also be listed here, or the outer query cannot see it.
    const String grup = "CODOBIECT, DATADOC, CODDOC, PARTENER, MONEDA, PACHIZ_RON, PACHIZ_VAL, CURS, TIPNIR, UMSEC, "
                        "PREFIXDOC, NRDOC, DATANIR, SUBUNITATEA, DEN_GEST, OBS, PU, PACHIZ_RON_FS, OBSDOC";
    // Looks up the counterpart's name in the table that fits the type, following the meaning
    // PARTENER got in the inner query. PVAL_DOC is null when the currency code is 0, so the
    // document price is shown only for the other currencies.
    return "(SELECT R.CODOBIECT, R.DATADOC, R.CODDOC, R.PACHIZ_RON, M.DEN_MONEDA, R.PACHIZ_VAL, " + UMPrincipala("R.UMSEC") +
           " AS DEN_UM1, (CASE WHEN R.TIPNIR IN (6, 23) THEN S.DEN_SUBUNIT WHEN R.TIPNIR IN (7, 24) THEN GP.DEN_GEST "
           "ELSE P.DEN_PART END)::varchar AS FURNIZOR, R.PREFIXDOC, R.NRDOC, R.CURS, R.TIPNIR, (CASE WHEN "
           "COALESCE(R.MONEDA, 0) = 0 THEN NULL ELSE ROUND(R.PU, 4) END)::numeric AS PVAL_DOC, R.CANT, R.DATANIR, "
           "SB.DEN_SUBUNIT, R.DEN_GEST, R.OBS, R.PACHIZ_RON_FS, COALESCE(P.CODPART, 0) AS CODPART, "
           "COALESCE(GP.CODGEST, 0) AS CODGEST, R.OBSDOC, R.DATA_EXPIRARE FROM (SELECT " +
           grup + ", SUM(CANT) AS CANT, string_agg(DATA_EXPIRARE, ',')::varchar AS DATA_EXPIRARE FROM (" + randuri +
           ")" + AliasNou() + " GROUP BY " + grup +
           ") R LEFT JOIN NMONEDE M ON M.CODMONEDA = R.MONEDA LEFT JOIN NPART P ON P.CODPART = R.PARTENER AND "
           "R.TIPNIR NOT IN (6, 7, 24) LEFT JOIN NSUBUNIT S ON S.CODSUBUNIT = R.PARTENER AND R.TIPNIR IN (6, 23) LEFT "
           "JOIN NGEST GP ON GP.CODGEST = R.PARTENER AND R.TIPNIR IN (7, 24) LEFT JOIN NSUBUNIT SB ON SB.CODSUBUNIT = "
           "R.SUBUNITATEA ORDER BY R.DATADOC DESC)" +
           AliasNou();
}

namespace
{
// The transfer and price-change sources: batches of the article received by a transfer document.
String DinTransfer(int TipNir, bool Valorica, bool Distinct, const String &Extra)
{
    // The article comes from TMP_MANEVRA and not from the pre-selected batches, so these rows are
    // not cut by date; only the LIMIT of the whole query bounds them. Extra is placed right behind
    // the join condition of TRANSF and must therefore begin with AND. Valorica adds an inner join,
    // which keeps only batches whose delivery line has a LIVRVAL row.
    const String randuri =
        "SELECT " + String(Distinct ? "DISTINCT " : "") +
        "NS.CODOBIECT, T.DATADOC, T.CODTRANSF AS CODDOC, COALESCE(NS.PRET, 0) - COALESCE(NS.ADAOS, 0) AS PACHIZ_RON, "
        "(SELECT M0.DEN_MONEDA FROM NMONEDE M0 WHERE M0.CODMONEDA = 0) AS DEN_MONEDA, 0 AS PACHIZ_VAL, " +
        UMPrincipala("NS.UMSEC") + " AS DEN_UM1, G.DEN_GEST AS FURNIZOR, " + Prefix("T") +
        " AS PREFIXDOC, T.NRDOC::varchar AS NRDOC, 1 AS CURS, N.TIPNIR, NULL::numeric AS PVAL_DOC, NS.CANTNIR AS CANT, N.DATANIR, "
        "S.DEN_SUBUNIT, G.DEN_GEST, I1.OBS, " +
        FaraSupliment("NS") + " AS PACHIZ_RON_FS, COALESCE(G.CODGEST, 0) AS CODGEST, T.OBS AS OBSDOC, " +
        Expirare("NS") + " AS DATA_EXPIRARE, " + MgDest("NS", "T") +
        " AS MGDEST FROM NIRSTOC NS JOIN TMP_MANEVRA TM ON TM.CODUNIC = NS.CODOBIECT JOIN NIR N ON N.CODNIR = "
        "NS.CODNIR AND N.TIPNIR = " +
        IntToStr(TipNir) + " JOIN TRANSF T ON T.CODTRANSF = N.CODTRANSF" + Extra +
        " JOIN LIVR1 L1 ON L1.CODLIVR1 = NS.CODLIVR1" +
        (Valorica ? " JOIN LIVRVAL LV ON LV.CODLIVR1 = L1.CODLIVR1" : "") +
        " JOIN NGEST G ON G.CODGEST = N.GEST LEFT JOIN NSUBUNIT S ON S.CODSUBUNIT = T.SUBUNITATEA LEFT JOIN INTRARI1 I1 "
        "ON I1.CODINTR1 = NS.CODINTR1";
    // MGDEST is computed one level deeper because a WHERE clause cannot use a name given in its
    // own SELECT list. A missing method counts as 0 and stays; only method 5 is dropped.
    return "(SELECT * FROM (" + randuri + ")" + AliasNou() + " WHERE COALESCE(MGDEST, 0) <> 5)" + AliasNou();
}
} // namespace

String TFrmUrmarirePretIn::V_URMARIRE_PRETURI_TRANSFVAL() const
{
    // Type 12 needs a LIVRVAL row for its delivery line. Equal rows are kept, as each stands for
    // its own batch.
    return DinTransfer(12, true, false, String());
}

String TFrmUrmarirePretIn::V_URMARIRE_PRET_MODIPRET() const
{
    // Takes batches of type 13 whose transfer has TIPMODIFPRET 5. Here DISTINCT merges rows that
    // agree in all columns, quantity included.
    return DinTransfer(13, false, true, " AND T.TIPMODIFPRET = 5");
}

namespace
{
String Vanzari(const String &Randuri, const String &Grup)
{
    // With a Grup the rows are first merged on those columns and their quantities summed; with an
    // empty one they pass as they are. Grup must name each column the outer query reads, except
    // CANT. The client is a subunit for delivery type 23 and a partner for the others.
    return "(SELECT R.CODOBIECT, R.DATADOC, R.CODDOC, ROUND(R.PACHIZ_RON, 4) AS PACHIZ_RON, M.DEN_MONEDA, "
           "ROUND(R.PACHIZ_VAL, 4) AS PACHIZ_VAL, " +
           UMPrincipala("R.UMSEC") +
           " AS DEN_UM1, (CASE WHEN R.TIPLIVR = 23 THEN SC.DEN_SUBUNIT ELSE P.DEN_PART END)::varchar AS CLIENT, "
           "R.PREFIXDOC, R.NRDOC, R.CURS, R.TIPLIVR, ROUND(R.PU, 4) AS PU_DOC, ROUND(R.CANT, 5) AS CANT, R.DATANIR, "
           "SB.DEN_SUBUNIT, R.DEN_GEST, R.OBS, R.CURSDOC AS CURSTRANSF, MT.SIMBOL AS MONTRANSF, ROUND(R.PUTRANSF, 4) "
           "AS PUTRANSF, COALESCE(P.CODPART, 0) AS CODPART, R.OBSDOC FROM (" +
           (Grup.isEmpty() ? Randuri : "SELECT " + Grup + ", SUM(CANT) AS CANT FROM (" + Randuri + ")" + AliasNou() +
                                           " GROUP BY " + Grup) +
           ") R LEFT JOIN NMONEDE M ON M.CODMONEDA = R.MONEDA LEFT JOIN NMONEDE MT ON MT.CODMONEDA = R.MONEDATRANSF "
           "LEFT JOIN NPART P ON P.CODPART = R.PARTENER AND R.TIPLIVR <> 23 LEFT JOIN NSUBUNIT SC ON SC.CODSUBUNIT = "
           "R.PARTENER AND R.TIPLIVR = 23 LEFT JOIN NSUBUNIT SB ON SB.CODSUBUNIT = R.SUBUNITATEA ORDER BY R.DATADOC "
           "DESC)" +
           AliasNou();
}

// Supplies the columns common to both sales sources, in one order, so that their UNION ALL fits.
// The caller's FROM must use the aliases ES, ES1, L, L1 and G; what differs between the sources
// comes in as parameters.
String ColoaneVanzare(const String &Partener, const String &PAchiz, const String &PVal, const String &UmSec,
                      const String &DataNir)
{
    // The transfer price is PU divided by CURSDOC: 50 at a rate of 5 gives 10. A null or zero rate
    // is turned into 1, so the price stays 50 and the division cannot fail.
    return "ES.DATADOC, ES.CODIES AS CODDOC, " + Partener + " AS PARTENER, COALESCE(ES.MONEDA, 0) AS MONEDA, " +
           PAchiz + " AS PACHIZ_RON, " + PVal + " AS PACHIZ_VAL, COALESCE(ES.CURS, 1) AS CURS, L.TIPLIVR, " + UmSec +
           " AS UMSEC, " + Prefix("ES") + " AS PREFIXDOC, ES.NRDOC::varchar AS NRDOC, L1.CANT, " + DataNir +
           " AS DATANIR, COALESCE(ES.SUBUNITATEA, 0) AS SUBUNITATEA, G.DEN_GEST, ES1.OBS, ES1.PU, ES.CURSDOC, "
           "ES.MONEDATRANSF, ES1.PU / COALESCE(NULLIF(COALESCE(ES.CURSDOC, 1), 0), 1) AS PUTRANSF, ES.OBS AS OBSDOC";
}
} // namespace

String TFrmUrmarirePretIn::V_URMARIRE_PRETURI_VANZARE() const
{
    // Type 23 is a delivery to a subunit, so the client is then read from CODSUBUNIT and not from
    // PARTENER.
    const String livrari = Unu("UrmPretAvizeSubunit") ? "16, 19, 20, 21, 22, 23" : "16, 19, 20, 21, 22";
    const String randuri =
        "SELECT NS.CODOBIECT, " +
        ColoaneVanzare("CASE WHEN L.TIPLIVR = 23 THEN ES.CODSUBUNIT ELSE ES.PARTENER END", "NS.PRET - NS.ADAOS",
                       "NS.PUVAL", "NS.UMSEC", "N.DATANIR") +
        " FROM MAN_IESIRI1 ES1 JOIN LIVR1 L1 ON L1.CODIES1 = ES1.CODIES1 JOIN IESIRI ES ON ES.CODIES = ES1.CODIES JOIN "
        "LIVR L ON L.CODLIVR = L1.CODLIVR AND L.TIPLIVR IN (" +
        livrari +
        ") JOIN NIRSTOC NS ON NS.CODNIRSTOC = L1.CODNIRSTOC JOIN NIR N ON N.CODNIR = NS.CODNIR JOIN NGEST G ON "
        "G.CODGEST = N.GEST";
    // One sales line can be delivered from several batches. Those that agree in price and all
    // other listed columns are shown as one row with the total quantity; batches with different
    // purchase prices stay apart.
    return Vanzari(randuri, "CODOBIECT, DATADOC, CODDOC, PARTENER, MONEDA, PACHIZ_RON, PACHIZ_VAL, CURS, TIPLIVR, "
                            "UMSEC, PREFIXDOC, NRDOC, DATANIR, SUBUNITATEA, DEN_GEST, OBS, PU, CURSDOC, MONEDATRANSF, "
                            "PUTRANSF, OBSDOC");
}

String TFrmUrmarirePretIn::V_URMARIRE_PRETVANZ_VALORIC() const
{
    // These deliveries take their purchase price and store from LIVRVAL and not from a batch, so
    // there is no foreign-currency price and no NIR date. The nulls carry a type to match the
    // columns of the other source in the UNION ALL. The store is joined with LEFT JOIN, so a row
    // without one is kept.
    const String randuri =
        "SELECT ES1.CODOBIECT, " + ColoaneVanzare("ES.PARTENER", "LV.PRETACHIZ", "NULL::numeric", "L1.UMSEC", "NULL::date") +
        " FROM MAN_IESIRI1 ES1 JOIN TMP_MANEVRA TM ON TM.CODUNIC = ES1.CODOBIECT JOIN LIVR1 L1 ON L1.CODIES1 = "
        "ES1.CODIES1 JOIN IESIRI ES ON ES.CODIES = ES1.CODIES JOIN LIVR L ON L.CODLIVR = L1.CODLIVR AND L.TIPLIVR IN "
        "(19, 20, 21, 22) JOIN LIVRVAL LV ON LV.CODLIVR1 = L1.CODLIVR1 LEFT JOIN NGEST G ON G.CODGEST = LV.GEST";
    // An empty Grup means no merging: each delivery line gives its own row.
    return Vanzari(randuri, String());
}

String TFrmUrmarirePretIn::SqlIntrari() const
{
    String u = "SELECT " + String(ColoaneIntrari) + " FROM " + V_URMARIRE_PRETURI();
    // The transfer source joins only when no supplier filter is active, and the price changes only
    // when their setting is on.
    if (!FiltruFurnizor)
        u += " UNION ALL SELECT " + String(ColoaneIntrari) + " FROM " + V_URMARIRE_PRETURI_TRANSFVAL();
    if (Unu("UrmPretModifPret"))
        u += " UNION ALL SELECT " + String(ColoaneIntrari) + " FROM " + V_URMARIRE_PRET_MODIPRET();
    // The limit applies to the united rows: with N at 10 and three sources, at most 10 rows come
    // back in all, not 10 from each. Several lines of one document each use up a row.
    return "SELECT * FROM (" + u + ")" + AliasNou() + " LIMIT " + N + " OFFSET 0";
}

String TFrmUrmarirePretIn::SqlVanzari() const
{
    // SELECT * works here because both sources pass through Vanzari and so have the same columns
    // in the same order. Changing that shared list changes both at once.
    return "SELECT * FROM (SELECT * FROM " + V_URMARIRE_PRETURI_VANZARE() + " UNION ALL SELECT * FROM " +
           V_URMARIRE_PRETVANZ_VALORIC() + ")" + AliasNou() + " LIMIT " + N + " OFFSET 0";
}

// ---- showing ----

void TFrmUrmarirePretIn::QlvTitleFormShow()
{
    // Emptied first, because the transfer, price-change and value-based sales sources join on this
    // table; codes left from earlier use would bring in other articles.
    CurataTabla("TMP_MANEVRA");
    // A one-row table in memory, since SetCoduriFiltru takes its codes from a data set and there
    // is just the one current article.
    TMemTable cod(nullptr);
    cod.FieldDefs().Add("CodObiect", ftLargeint);
    cod.CreateDataSet();
    cod.Open();
    cod.Append();
    cod.Fields(0)->SetAsLargeInt(g_CodObiect);
    cod.Post();
    SetCoduriFiltru(&cod, "CODOBIECT", tfAll, true);
    // Must come before the next two calls, which put N and the filters into their SQL. They in
    // turn must finish before the queries open, because those read the working tables filled
    // there.
    ConstruiesteFiltre();
    ReumpleVanzari();
    ReumpleIntrari();
    // Both SQL texts are built when this list is set up, so they already use the new filters. Each
    // table is closed before it gets its new text, since it may still be open from a former
    // showing.
    for (auto [t, sql] : {std::pair<TQlvDBSQLTable *, String>{TabGrid, SqlIntrari()}, {TabGridE, SqlVanzari()}})
    {
        t->Close();
        t->SetSQLText(sql);
        t->Open();
        // oldest first
        t->IndexDefs().Add("DataDoc", "DataDoc");
        // The query decides which rows come in; this index then sorts them in the client by date,
        // which leaves the query text unchanged.
        t->SetIndexName("DataDoc");
    }
    SetCaption("Istoric preturi pentru articolul " + GetDenumire(g_CodObiect, "CodObiect", "Denumire", "NARTOBJ"));
    // Formats the fixed text and not the label's present caption, which no longer holds a %s after
    // the first showing.
    LNrInreg->SetCaption(Format("Cele mai recente %s intrari", {N}));
    LNrInregE->SetCaption(Format("Cele mai recente %s vanzari", {N}));
    gPreturi->InitConfig(Name(), String(), String());
    gPreturiE->InitConfig(Name(), String(), String());
    // Without the BLIND right the purchase prices are hidden in both grids, while the selling
    // price PU_DOC stays visible. The values remain in the data sets; only the columns are hidden.
    // This follows InitConfig so that the hiding has the last word on the columns.
    if (!AccesGranted("BLIND"))
    {
        for (const char *c : {"PACHIZ_RON", "PACHIZ_VAL", "PACHIZ_RON_FS", "PVAL_DOC"})
            if (TQlvDBColumn *k = gPreturi->GetColumnByFieldName(c))
                k->SetHidden(true);
        for (const char *c : {"PACHIZ_RON", "PACHIZ_VAL"})
            if (TQlvDBColumn *k = gPreturiE->GetColumnByFieldName(c))
                k->SetHidden(true);
    }
}

void TFrmUrmarirePretIn::gPreturiDblClick()
{
    // Does nothing while TMP_INTRARI is being edited, or when no row can be opened.
    if (TableEditInProgress("TMP_INTRARI") || !TabGrid->Active() || TabGrid->IsEmpty())
        return;
    // The type goes along with the code, because CODDOC can be the key of a purchase, an output
    // document or a transfer, and the number alone does not tell which.
    DeschideEditForm(nullptr, TabGrid->FieldByName("CodDoc")->AsLargeInt(), TabGrid->FieldByName("TipNir")->AsInteger());
}

void TFrmUrmarirePretIn::gPreturiEDblClick()
{
    // Tests the output documents' working table here, since the sales grid opens documents of that
    // side.
    if (TableEditInProgress("TMP_IESIRI") || !TabGridE->Active() || TabGridE->IsEmpty())
        return;
    DeschideEditForm(nullptr, TabGridE->FieldByName("CodDoc")->AsLargeInt(),
                     TabGridE->FieldByName("TipLivr")->AsInteger());
}

// ---- printing ----

namespace
{
// Describes one printable column. The two flags say in which list it appears, so a single table
// serves both lists. Lungime is filled for text columns and is 0 for numbers and dates.
struct TColoana
{
    const char *Nume, *Titlu;
    TFieldType Tip;
    int Lungime;
    bool Intrari, Vanzari;
};
// The entries are added to the list in this order. FURNIZOR appears only among the purchases and
// CLIENT only among the sales, while DATADOC is in both.
const TColoana Coloane[] = {
    {"PREFIXDOC", "Prefix", ftString, 20, true, true},
    {"NRDOC", "Nr doc.", ftBCD, 0, true, true},
    {"DATADOC", "Data doc.", ftDateTime, 0, true, true},
    {"FURNIZOR", "Furnizor", ftString, 200, true, false},
    {"CLIENT", "CLIENT", ftString, 200, false, true},
    {"PU_DOC", "PU vanz.", ftBCD, 0, false, true},
    {"CANT", "Cantitate", ftBCD, 0, true, true},
    {"DEN_UM1", "UM", ftString, 200, true, true},
    {"PACHIZ_RON", "PUA RON", ftBCD, 0, true, true},
    {"DEN_MONEDA", "Moneda", ftString, 200, true, true},
    {"CURS", "Curs", ftBCD, 0, true, true},
    {"PACHIZ_VAL", "PUA valuta", ftBCD, 0, true, true},
    {"PVAL_DOC", "PU valuta doc", ftBCD, 0, true, false},
    {"PACHIZ_RON_FS", "PU fara supl.", ftBCD, 0, true, false},
    {"MONTRANSF", "Moneda transf.", ftString, 200, false, true},
    {"CURSTRANSF", "Curs transf.", ftBCD, 0, false, true},
    {"PUTRANSF", "PU transf.", ftBCD, 0, false, true},
    {"DATANIR", "Data NIR", ftDateTime, 0, true, true},
    {"DEN_SUBUNIT", "Subunitatea", ftString, 200, true, true},
    {"DEN_GEST", "Gestiunea", ftString, 200, true, true},
    {"OBS", "Observatii", ftString, 450, true, true},
};

// A printed list for one article. It is used in a fixed order: the constructor creates the list,
// MakeStructure adds the columns and prepares the data, and only then can it be printed.
class TListIstoric : public TListDoc
{
public:
    // CodDoc carries the article's code here, not a document's; SetParamsOnServer sends it to the
    // server package. Id is set first because it chooses the list to create and later the package
    // and columns.
    TListIstoric(int32_t aId, int64_t aCodObiect, TComponent *Sender)
    {
        Id = aId;
        CodDoc = aCodObiect;
        UseFrame(nullptr);
        CreeazaLista(Id, Sender);
    }
    // Any id other than 364 selects the sales package, the same split that MakeStructure uses for
    // the columns.
    String Pachet() const { return Id == 364 ? "PKG_LIST_BASE_ISTORICPRETINTR" : "PKG_LIST_BASE_ISTORICPRETIES"; }
    void SetParamsOnServer() override
    {
        qlvtools::CallProc(Pachet() + ".SetParams", {CodDoc});
    }
    bool MakeStructure() override
    {
        // Guards against a list that could not be created; the caller then stops without printing.
        if (!Lista)
            return false;
        Lista->IsDocument = true;
        for (const TColoana &c : Coloane)
            if (Id == 364 ? c.Intrari : c.Vanzari)
                Lista->AddField(c.Nume, c.Titlu, c.Tip, c.Lungime, {ctStandard});
        // The article must reach the package before InitforDoc, which is given that package's
        // ProcessList as the source of the rows.
        SetParamsOnServer();
        Lista->ReadParamsFromOracle = true;
        return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LST_IP", Pachet() + ".ProcessList", String(), true);
    }
};
} // namespace

void TFrmUrmarirePretIn::Listeaza(int32_t Id, TQlvGlassButton *Buton)
{
    // When this returns false nothing is created or printed.
    if (!CereVerLista(Id, Buton, false, "Versiuni posibile", true))
        return;
    // The list is local and ends with this method, so everything that needs it must happen before
    // the return.
    TListIstoric l(Id, g_CodObiect, Buton);
    if (!l.Lista || !l.MakeStructure())
        return;
    l.ListareDetalii(String());
}

void TFrmUrmarirePretIn::BPrintIntrClick()
{
    // The id must be 364, because TListIstoric picks the purchase columns and package by that
    // number; the sales button passes 365.
    Listeaza(364, BPrintIntr);
}

void TFrmUrmarirePretIn::BPrintIesClick()
{
    Listeaza(365, BPrintIes);
}
