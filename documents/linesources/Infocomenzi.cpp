/*
 * Shows which documents make up an article's promised or awaited quantity, by building one SQL
 * query and displaying it in a modal grid. DoShowInfoComenzi creates the form, and the constructor
 * does the loading: it sets up the columns, asks MakeTextSql for the query of the chosen analysis,
 * opens View and then links it to the grid. The branches of both queries return the same columns
 * in the same order, mostly through Ramura, and the agent's name is joined on the outside. CODDOC
 * and TIPDOC identify the document that GridDblClick opens.
 */
#include "documents/linesources/Infocomenzi.h"

#include "documents/DeschideDoc.h"
#include "documents/linesources/SelAvizCmdSql.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "sales/orders/NComandDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Forms.h"

using selaviz::Blanc;

TEInfoComenzi *EInfoComenzi = nullptr;

namespace
{
// Without KConst or without the symbol the result is 0, which MakeTextPromise treats as the
// setting being off.
int64_t ConstantaInfo(const char *Simbol)
{
    TConstObj *c = KConst ? KConst->GetConstObj(Simbol, false) : nullptr;
    return c ? c->AsInteger() : 0;
}
} // namespace

TEInfoComenzi::TEInfoComenzi(TComponent *aOwner, int64_t aCodObiect, TDateTime aDataRef, bool aAlteSubunitati,
                             TInfoComenzi aTipAnaliza)
    : TQlvDBEditForm(aOwner), CodObiect(aCodObiect), DataRef(aDataRef), AlteSubunitati(aAlteSubunitati),
      TipAnaliza(aTipAnaliza)
{
    SetName("EInfoComenzi");
    CreateTitleBar();
    // The fixed format and explicit mask make the date independent of the session's date settings.
    // It must be ready before MakeTextSql, which pastes it into the due-date conditions.
    sRefDate = " To_Date('" + FormatDateTime("DD.MM.YYYY", DataRef) + "', 'DD.MM.YYYY') ";
    SetClientSize(900, 420);
    // View has no owner, so the destructor has to delete it; the grid and the data source belong
    // to the form.
    View = new TQlvDBSQLTable(nullptr);
    View->SetConnection(Qlv32_MainSQLConnection);
    Ds = new TQlvDBDataSource(this);
    Grid = new TQlvDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetAlign(alClient);
    Grid->SetReadOnly(true);
    Grid->SetOptions(Grid->Options() + TDBGridOptions{dgRowSelect} - TDBGridOptions{dgEditing});
    struct TCol
    {
        const char *Camp, *Titlu;
    };
    const bool promise = TipAnaliza == tPromise;
    static const TCol coloane[] = {{"PrefixDoc", "Doc"},     {"NrDoc", "NrDoc"},          {"DataDoc", "Data"},
                                   {"Sursa", "Sursa"},       {"SediuLivrare", "Sediu"},   {"RestAcceptat", "Cantitate"},
                                   {"Den_UM", "UMs"},        {"D1", "D1"},                {"D2", "D2"},
                                   {"D3", "D3"},             {"RestUM1", "Cant.UMs"},     {"Termen", "Termen Livrare"},
                                   {"NUMEAGENT", "Agent"},   {"OBS", "Observatii"},       {"CuLansare", "Lansat"}};
    for (const TCol &c : coloane)
    {
        auto *col = static_cast<TQlvDBColumn *>(Grid->Columns()->Add());
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(String(c.Camp) == "Sursa" ? String(promise ? "Promise catre :" : "Asteptate de la :")
                                                            : String(c.Titlu));
        col->SetReadOnly(true);
        if (String(c.Camp) == "CuLansare")
        {
            col->CheckMarkColor = clBlack;
            col->SetVisible(promise);
        }
    }
    SetCaption(promise ? "Detalii cantitati promise" : "Detalii cantitati nesosite");
    Grid->OnDblClick = [this](TObject *) { GridDblClick(); };
    // The query is opened, formatted and moved to its first row before the grid is linked to it.
    View->SetSQLText(MakeTextSql());
    View->Open();
    if (TField *f = View->FindField("RestAcceptat"))
        f->SetDisplayFormat("#,##0.####");
    View->First();
    Ds->SetDataSet(View);
    Grid->SetDataSource(Ds);
}

TEInfoComenzi::~TEInfoComenzi()
{
    // The grid is detached first, so that it no longer uses View when View is deleted.
    if (Grid)
        Grid->SetDataSource(nullptr);
    delete View;
    View = nullptr;
}

String TEInfoComenzi::MakeTextSql() { return TipAnaliza == tPromise ? MakeTextPromise() : MakeTextNesosite(); }

namespace
{
String NumeAgent()
{
    return "(P.NUME || ' ' || P.PRENUME)" + String(Quelvar_POSTGRES ? SQL_Cast_AsVarchar() : String());
}

String CondSubunitate()
{
    // Subunit codes 0 and 1 add no condition; from 2 upwards the order must belong to that
    // subunit.
    const int64_t s = Qlv32_MainSQLConnection->VS.g_Subunitate;
    return s > 1 ? " AND C.SUBUNITATEA = " + IntToStr(s) : String();
}

String CondData(TDateTime DataRef, const String &Camp, const String &sRefDate)
{
    // A zero date means no limit. Otherwise lines due on or before the date count, and lines
    // without a due date drop out, because a comparison with null is not true.
    return double(DataRef) != 0 ? " AND " + Camp + " <= " + sRefDate : String();
}

// A branch over order lines of X: the common columns, the article's unit and the open, not cancelled order.
String Ramura(const String &Sursa, const String &Sediu, const String &Rest, const String &From,
              const String &Where, const String &D, const String &CuLansare,
              const String &Obiect = "C1.CODOBIECT")
{
    // D is an alias prefix with its dot, such as "M.", and Where starts with AND because it is
    // appended to fixed conditions. RESTUM1 scales ACCEPTUM1 by the share still open: with 120
    // accepted, ACCEPTUM1 10 and 30 remaining it gives 30 / 120 * 10 = 2.5, and the CASE guards
    // the division. An order with null in ANULAT or INCHISA counts as open.
    return " SELECT C.CODCOMANDA CODDOC, C.TIPDOC, C.PREFIXDOC, C.NRDOC, C.DATADOC, " + Sursa + " SURSA, " + Rest +
           " RESTACCEPTAT, C1.TERMEN, C.AGENT, " + Sediu + " SEDIULIVRARE, C1.OBS, " + D + "D1, " + D + "D2, " +
           D + "D3, UM.DEN_UM, CASE WHEN COALESCE(C1.CANTACCEPTAT, 0) = 0 THEN 0 ELSE " + Rest +
           " / C1.CANTACCEPTAT * COALESCE(C1.ACCEPTUM1, 0) END RESTUM1, " + CuLansare +
           " CULANSARE FROM COMANDA1 C1 INNER JOIN COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA " + From +
           " LEFT JOIN NARTOBJ O ON O.CODOBIECT = " + Obiect +
           " LEFT JOIN NART A ON A.CODARTICOL = O.CODARTICOL LEFT JOIN NUM UM ON UM.CODUM = A.UM1 " + " WHERE COALESCE(C.ANULAT, 0) <> 1 AND COALESCE(C.INCHISA, 0) = 0 AND COALESCE(C1.CANTACCEPTAT, 0) <> 0 " +
           Where;
}
} // namespace

// Joins TIPDOC 18 with DISPLIVRARE 0, TIPDOC 92, TIPDOC 44 with this subunit as the source, and
// the materials of TIPDOC 53. The quantity is the order line's remainder, except for the
// materials, where it is M.REST and the article is matched on M.CODOBIECT.
String TEInfoComenzi::MakeTextPromise()
{
    const String x = IntToStr(CodObiect);
    // With the setting at 1, negative remainders are listed too; otherwise a remainder of -5 is
    // left out.
    const String semn = ConstantaInfo("InfoStocPromise") == 1 ? " <> 0" : " > 0";
    const String data = CondData(DataRef, "C1.TERMEN", sRefDate), sub = CondSubunitate();
    const String culans = "COALESCE(C1.CULANSARE, 0)";
    const String partener = "INNER JOIN NPART PA ON PA.CODPART = C.PARTENER ";
    const String sediu = "LEFT JOIN NAGENDA AG ON AG.CODAGENDA = C.CODLOCATIE ";
    const String s =
        Ramura("PA.DEN_PART", "AG.OBS", "C1.RESTACCEPTAT", partener + sediu,
               " AND C.TIPDOC = 18 AND COALESCE(C.DISPLIVRARE, 0) = 0 AND C1.CODOBIECT = " + x +
                   " AND C1.RESTACCEPTAT" + semn + data + sub,
               "C1.", culans) +
        " UNION ALL " +
        Ramura("CASE WHEN COALESCE(C.PARTENER, 0) > 0 THEN PA.DEN_PART ELSE G.DEN_GEST END", "AG.OBS",
               "C1.RESTACCEPTAT", partener + sediu + "LEFT JOIN NGEST G ON G.CODGEST = C.CODGEST ",
               " AND C.TIPDOC = 92 AND C1.CODOBIECT = " + x + " AND C1.RESTACCEPTAT" + semn + data + sub, "C1.",
               culans) +
        " UNION ALL " +
        Ramura("S.DEN_SUBUNIT", Blanc(), "C1.RESTACCEPTAT", "LEFT JOIN NSUBUNIT S ON S.CODSUBUNIT = C.SUBUNITSURSA ",
               " AND C.TIPDOC = 44 AND C.SUBUNITSURSA = " + IntToStr(g_SubunitateDoc) + " AND C1.CODOBIECT = " + x +
                   " AND C1.RESTACCEPTAT" + semn + data,
               "C1.", culans) +
        " UNION ALL " +
        Ramura("G.DEN_GEST", Blanc(), "M.REST",
               "INNER JOIN CMDPRODMAT M ON M.CODCOMANDA1 = C1.CODCOMANDA1 LEFT JOIN NGEST G ON G.CODGEST = C.CODGEST ",
               " AND C.TIPDOC = 53 AND C.OPERAT = 1 AND M.CODOBIECT = " + x + " AND M.REST" + semn +
                   " AND ((C1.CONSUM = 1 AND M.TIP = 1) OR (C1.CONSUM = 2 AND M.TIP <> 2))" + data + sub,
               "M.", culans, "M.CODOBIECT");
    return "SELECT X.*, " + NumeAgent() + " NUMEAGENT FROM (" + s + ") X LEFT JOIN NPERS P ON P.CODPERS = X.AGENT";
}

// Joins TIPDOC 8, TIPDOC 44 with this subunit in SUBUNITATEA, TIPDOC 18 with DISPLIVRARE 2, and
// production. The first three skip lines with a non-zero CULANSARE; production is worked out from
// ordered, scheduled and linked quantities.
String TEInfoComenzi::MakeTextNesosite()
{
    const String x = IntToStr(CodObiect);
    const String data = CondData(DataRef, "C1.TERMEN", sRefDate), sub = CondSubunitate();
    const String comun = " AND C1.CODOBIECT = " + x + " AND C1.RESTACCEPTAT > 0" + data;
    const String sd = IntToStr(g_SubunitateDoc);
    // The CONSUM and TIP tests are the reverse of those in MakeTextPromise: for CONSUM 1 or 2, a
    // CMDPRODMAT row with a TIP passes the test of just one of the two queries.
    const String prodBaza = " AND C.TIPDOC = 53 AND C.OPERAT = 1 AND C1.CODOBIECT = " + x +
                            " AND ((C1.CONSUM = 1 AND M.TIP <> 1) OR (C1.CONSUM = 2 AND M.TIP = 2))" + sub;
    const String joinProd = "INNER JOIN CMDPRODMAT M ON M.CODCOMANDA1 = C1.CODCOMANDA1 "
                            "LEFT JOIN NGEST G ON G.CODGEST = C.CODGEST ";
    // The part not yet scheduled: the ordered quantity less what programme lines cover and less
    // links made without a programme line. With 100 ordered, 60 scheduled and 10 linked directly,
    // 30 remain. Links that carry a CODPROGRAMF1 are left to restPF, or they would be subtracted
    // twice.
    const String restCmd = "(COALESCE(M.CANT, 0) - COALESCE((SELECT SUM(PF.CANTPROGRAMAT) FROM PROGRAMF1 PF WHERE "
                           "PF.CODCOMANDA1 = C1.CODCOMANDA1), 0) - COALESCE((SELECT SUM(L.CANT) FROM INTRPRODLINK L "
                           "WHERE L.CODLINIECOMANDA = M.CODCMDPRODMAT AND L.CODPROGRAMF1 IS NULL), 0))";
    const String a = Ramura("G.DEN_GEST", Blanc(), restCmd, joinProd, prodBaza + data, "M.", "0");
    // programme lines: the programme is the document, its line's term the due date
    const String restPF = "(PF.CANTPROGRAMAT - COALESCE((SELECT SUM(L.CANT) FROM INTRPRODLINK L WHERE "
                          "L.CODPROGRAMF1 = PF.CODPROGRAMF1), 0))";
    // The column order must match Ramura's, since UNION ALL pairs columns by position. P is
    // PROGRAMF inside this branch and NPERS in the outer query; the two scopes do not clash.
    const String b =
        "SELECT P.CODPROGRAMF CODDOC, 68 TIPDOC, 'PF'" + SQL_Cast_AsVarchar() + " PREFIXDOC, P.NRDOC, P.DATAINREG DATADOC, "
        "G.DEN_GEST SURSA, " + restPF + " RESTACCEPTAT, PF.TERMEN, C.AGENT, " + Blanc() +
        " SEDIULIVRARE, C1.OBS, M.D1, M.D2, M.D3, UM.DEN_UM, CASE WHEN COALESCE(C1.CANTACCEPTAT, 0) = 0 THEN 0 ELSE " +
        restPF + " / C1.CANTACCEPTAT * COALESCE(C1.ACCEPTUM1, 0) END RESTUM1, 0 CULANSARE "
        "FROM PROGRAMF1 PF INNER JOIN PROGRAMF P ON P.CODPROGRAMF = PF.CODPROGRAMF "
        "INNER JOIN COMANDA1 C1 ON C1.CODCOMANDA1 = PF.CODCOMANDA1 INNER JOIN COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA "
        "INNER JOIN NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT INNER JOIN NART A ON A.CODARTICOL = O.CODARTICOL "
        "LEFT JOIN NUM UM ON UM.CODUM = A.UM1 " + joinProd +
        " WHERE COALESCE(C.ANULAT, 0) <> 1 AND COALESCE(C.INCHISA, 0) = 0 AND COALESCE(C1.CANTACCEPTAT, 0) <> 0 " +
        prodBaza + CondData(DataRef, "PF.TERMEN", sRefDate);
    // Rows that agree in the grouped columns are added into one, so positive and negative
    // remainders offset each other before the outer filter tests the sum.
    const String productie =
        "SELECT CODDOC, TIPDOC, PREFIXDOC, NRDOC, DATADOC, SURSA, SUM(RESTACCEPTAT) RESTACCEPTAT, TERMEN, AGENT, "
        "SEDIULIVRARE, OBS, D1, D2, D3, DEN_UM, SUM(RESTUM1) RESTUM1, 0 CULANSARE FROM (" + a + " UNION ALL " + b +
        ") PR GROUP BY CODDOC, TIPDOC, PREFIXDOC, NRDOC, DATADOC, SURSA, TERMEN, AGENT, SEDIULIVRARE, OBS, D1, D2, D3, "
        "DEN_UM";
    const String s =
        Ramura("PA.DEN_PART", "AG.OBS", "C1.RESTACCEPTAT",
               "LEFT JOIN NPART PA ON PA.CODPART = C.PARTENER LEFT JOIN NAGENDA AG ON AG.CODAGENDA = C.CODLOCATIE ",
               " AND C.TIPDOC = 8 AND C.OPERAT = 1 AND COALESCE(C1.CULANSARE, 0) = 0" + comun + sub, "C1.", "0") +
        " UNION ALL " +
        Ramura("S.DEN_SUBUNIT", Blanc(), "C1.RESTACCEPTAT", "LEFT JOIN NSUBUNIT S ON S.CODSUBUNIT = C.SUBUNITSURSA ",
               " AND C.TIPDOC = 44 AND C.SUBUNITATEA = " + sd + " AND COALESCE(C1.CULANSARE, 0) = 0" + comun, "C1.",
               "0") +
        " UNION ALL " +
        Ramura("'DP'" + SQL_Cast_AsVarchar(), Blanc(), "C1.RESTACCEPTAT", String(),
               " AND C.TIPDOC = 18 AND C.DISPLIVRARE = 2 AND C.SUBUNITATEA = " + sd +
                   " AND COALESCE(C1.CULANSARE, 0) = 0" + comun,
               "C1.", "0") +
        " UNION ALL " + productie;
    // Production remainders are calculated without a filter of their own, so rows with 0 left are
    // removed here; negative ones stay.
    return "SELECT X.*, " + NumeAgent() + " NUMEAGENT FROM (" + s + ") X LEFT JOIN NPERS P ON P.CODPERS = X.AGENT "
           "WHERE X.RESTACCEPTAT <> 0";
}

void TEInfoComenzi::GridDblClick()
{
    if (!View->Active() || View->IsEmpty())
        return;
    if (ComandDB && ComandDB->ComandTable)
    {
        const TDataSetState st = ComandDB->ComandTable->State();
        if (st == dsEdit || st == dsInsert || st == dsSetKey)
            return;
    }
    // For programme rows TIPDOC is 68 and CODDOC is the programme's code, so the call names the
    // programme and not the order behind it.
    DeschideEditForm(this, View->FieldByName("CODDOC")->AsLargeInt(), View->FieldByName("TIPDOC")->AsInteger());
}

void DoShowInfoComenzi(int64_t CodObiect, TDateTime DataRef, bool AlteSubunitati, TInfoComenzi TipAnaliza)
{
    // Cleans up on return and on an exception. The constructor opens the query and can throw; the
    // global is then not assigned, and deleting null does nothing.
    struct TGarda
    {
        ~TGarda()
        {
            delete EInfoComenzi;
            EInfoComenzi = nullptr;
        }
    } garda;
    EInfoComenzi = new TEInfoComenzi(Application, CodObiect, DataRef, AlteSubunitati, TipAnaliza);
    EInfoComenzi->ShowModal();
}
