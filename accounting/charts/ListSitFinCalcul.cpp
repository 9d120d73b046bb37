// The statement computation window: the definition and charts loaded, the balances computed by the server, the
// cells evaluated and the totals summed.
#include "accounting/charts/ListSitFinFrm.h"

#include "accounting/charts/SitFinEvaluare.h"
#include "accounting/charts/SitFinExpr.h"
#include "accounting/charts/SitFinTotaluri.h"
#include "accounting/charts/SitFinValori.h"

#include "lists/ListUtils.h"
#include "lists/Lista.h"
#include "lists/QlvSaveRestore.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

#include <optional>

namespace
{
// Fills two parallel grids from a statement's definition: Manevra receives the cell values and
// ManevraCor the expression texts behind them. Definition, chart and balance queries are kept in
// members of the window; InitManevra needs Linii loaded, and the expression passes need its rows,
// the charts and the balances in place. Expressions go to FEvaluator, while SumaSimbol turns an
// account symbol into a sum over the balances. Totals come last because they read cells already
// written. Each run of InitBalantaPeLuna reuses one server temporary table, then queries it into a
// member of its own.
struct TCursorGuard
{
    explicit TCursorGuard(TCursor c) { Screen->SetCursor(c); }
    // Runs on an exception too, so the hourglass cannot stay on. It sets the default cursor, not
    // the one shown before the guard.
    ~TCursorGuard() { Screen->SetCursor(crDefault); }
};

// The cast picks one Variant constructor whatever built-in type int64_t is on the platform.
Variant V(int64_t x)
{
    return Variant(static_cast<long long>(x));
}

// The balance of one month computed by the server into TMP_LIST_BALANTA_SEC of the connection's session.
void CalculBalanta(TQlvSQLConnection *K, int32_t An, int32_t Luna, int32_t Plan, int32_t Valuta)
{
    const int64_t sub = g_Subunitate(K);
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(K);
        sp.SetProcName("PKG_LIST_BASE_BALANTA.SETPARAMS");
        sp.Params()[0].SetAsString(String());
        sp.Params()[1].SetAsInteger(0);
        // Plan counts from 1 on the server, while FPlanConturi counts from 0; callers add the 1.
        sp.Params()[2].SetAsInteger(Plan);
        sp.Params()[3].SetAsInteger(Valuta);
        sp.Params()[4].SetAsFloat(1);
        sp.Params()[5].SetAsBoolean(sub != 1);
        sp.Params()[6].SetAsInteger(1);
        sp.ExecProc();
    }
    // Leaves TMP_MANEVRA with a single row, the current subunit's code, committed before the
    // turnovers are made.
    K->ExecuteDirect("BEGIN\rDELETE FROM TMP_MANEVRA;\rINSERT INTO TMP_MANEVRA (CODUNIC) VALUES (" + IntToStr(sub) +
                     ");\rCOMMIT;\rEND;");
    Make_Rulaje_Subunitate(K, !LunaFaraInchideriSubunit(), An, Luna, sub, 1);
    // PROCESSLIST is given this table as its target; without the delete, the previous month's rows
    // could remain among the new ones.
    K->ExecuteDirect("DELETE FROM TMP_LIST_BALANTA_SEC");
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(K);
    sp.SetProcName("PKG_LIST_BASE_BALANTA.PROCESSLIST");
    sp.Params()[0].SetAsString("TMP_LIST_BALANTA_SEC");
    sp.ExecProc();
}

// Gives 0 both when the constants object does not exist and when the constant is not found, so
// callers should test for the value that switches a feature on.
int32_t ConstantaIntreg(const char *Simbol)
{
    TConstObj *c = KConst ? KConst->GetConstObj(Simbol, true) : nullptr;
    return c ? c->AsInteger() : 0;
}
} // namespace

// Uses the working month with plan 1 and Valuta 0, the values InitBalantaPeLuna would pass for
// FPlanConturi 0 in lei. Nothing is returned: the result is the content of TMP_LIST_BALANTA_SEC in
// the connection's session.
void InitBalanta(TQlvSQLConnection *aConnection)
{
    const TAnLuna l = fg_AnLuna_Lucru(aConnection);
    CalculBalanta(NVLConnection(aConnection), l.An, l.Luna, 1, 0);
}

// Returns an open query that the caller owns. If opening or fetching fails, the object is deleted
// here and the exception passes on, so the caller never receives a half-open one.
TQlvDBSQLTable *TFrmListSitFin::Query(const String &Sql, bool Fetch)
{
    auto *q = new TQlvDBSQLTable(nullptr);
    try
    {
        q->SetConnection(Qlv32_MainSQLConnection);
        q->SetSQLText(Sql);
        q->Open();
        if (Fetch)
            q->FetchAll();
    }
    catch (...)
    {
        delete q;
        throw;
    }
    return q;
}

// ---- definition and charts ----

void TFrmListSitFin::InitColoane()
{
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(Qlv32_MainSQLConnection);
        sp.SetProcName("PKG_SITFIN.TESTCOLOANE");
        sp.Params()[0].SetAsFloat(FCod);
        sp.ExecProc();
    }
    Coloane = Query("SELECT codcoloana, codsitfin, NrCol, denumire, tipcol, corelatie, identificatorcol, flgexport, "
                    "Conta FROM <owner>.SitFinCol WHERE CodSitFin = " +
                        IntToStr(FCod) + " ORDER BY NrCol",
                    false);
}

void TFrmListSitFin::InitLinii()
{
    // CorelatieP starts as a second copy of Corelatie, which gives the loop below a column to
    // overwrite while the original stays available for evaluation. TipLinie is null for a Total
    // outside 0 to 5.
    Linii = Query("SELECT L.*, L.Corelatie CorelatieP,\r"
                  "case \r"
                  "  when L.Total = 0 then 'Corelatie lei' \r"
                  "  when L.Total = 1 then 'Total' \r"
                  "  when L.Total = 2 then 'Introdusa' \r"
                  "  when L.Total = 3 then 'Corelatie valuta' \r"
                  "  when L.Total = 4 then 'Corelatie lei prin curs mediu perioada' \r"
                  "  when L.Total = 5 then 'Corelatie lei prin curs final perioada' \r"
                  "end TipLinie \r"
                  "FROM <owner>.SitFinLin L WHERE L.CodSitFin = " +
                  IntToStr(FCod) + " ORDER BY L.Rnd");
    Linii->IndexDefs().Add("Rnd", "RND");
    Linii->SetIndexName("Rnd");
    // CompleteazaCorelatiiP: the display form of every expression (cached here, never written back)
    Linii->DisableControls();
    // EnableControls must match DisableControls on both paths, or the controls bound to Linii
    // would stay frozen after an error.
    try
    {
        for (Linii->First(); !Linii->Eof(); Linii->Next())
        {
            TryToEdit(Linii);
            Linii->FieldByName("CORELATIEP")->SetAsString(Transforma(Linii->FieldByName("CORELATIE")->AsString()));
            // Posts only when TryToEdit has really put the row in edit state.
            if (Linii->State() == dsEdit)
                Linii->Post();
        }
    }
    catch (...)
    {
        Linii->EnableControls();
        throw;
    }
    Linii->EnableControls();
    // circular totals lose their expression in the window
    std::vector<sitfin::TLinieDef> linii;
    // A second pass over the raw expressions, not the display forms, collects what the circularity
    // check works on.
    for (Linii->First(); !Linii->Eof(); Linii->Next())
        linii.push_back({Linii->FieldByName("RND")->AsLargeInt(), Linii->FieldByName("TOTAL")->AsInteger(),
                         Linii->FieldByName("CORELATIE")->AsString()});
    const std::vector<sitfin::TTotalCircular> circulare = sitfin::GolesteTotaluriCirculare(linii);
    // Only CORELATIE is emptied; CORELATIEP keeps the display form written above. One message
    // after the loop names all the circular totals together.
    for (const sitfin::TTotalCircular &c : circulare)
        if (Linii->Locate("RND", V(c.Rnd)))
        {
            Linii->Edit();
            Linii->FieldByName("CORELATIE")->SetAsString(String());
            Linii->Post();
        }
    Linii->First();
    if (!circulare.empty())
        MultiLangMsgDlg(sitfin::MesajTotaluriCirculare(circulare), "Totaluri eronate", mtWarning, taLeftJustify, {mbOK},
                        mbOK, 0);
}

// Rebuilds an expression token by token: operators and tokens that are not accounts are copied,
// and each account token becomes a bracketed sum of the chart's matching accounts. The chart must
// already be loaded, because a missing one expands every account to empty brackets.
String TFrmListSitFin::Transforma(const String &Expresie)
{
    TQlvDBSQLTable *plan = FPlanConturi == 0 ? Plan : FPlanConturi == 1 ? PlanS : FPlanConturi == 2 ? PlanT : nullptr;
    String r;
    for (const String &t : sitfin::Tokeni(Expresie))
    {
        if (Length(t) == 1 && sitfin::EsteOperator(t[0]))
        {
            r += t;
            continue;
        }
        if (!sitfin::EsteCont(t))
        {
            r += t;
            continue;
        }
        // FilterPlanBySimbol: the accounts of the symbol, in the chart's order
        const String simbol = Copy(t, 2, Length(t) - 3);
        // The last character is the suffix, and the symbol lies between the first character and
        // the last two. In a 6-character token, characters 2 to 4 are the symbol and character 6
        // the suffix; 1 and 5 are dropped.
        const String sufix = RightStr(t, 1);
        String conturi;
        if (plan)
        {
            TMemTable *c = plan->Clone();
            // On the first chart the match is on SIMBOLSITFIN but the text written is SIMBOL, so
            // one statement symbol can stand for several accounts. With matches X and Y and suffix
            // D the result is (XD+YD).
            const String camp = FPlanConturi == 0 ? "SIMBOLSITFIN" : "SIMBOL";
            for (c->First(); !c->Eof(); c->Next())
                if (SameText(c->FieldByName(camp)->AsString(), simbol))
                    conturi += (conturi.isEmpty() ? "" : "+") + c->FieldByName("SIMBOL")->AsString() + sufix;
        }
        // The brackets keep the sum together under the operators around it, for example after a
        // minus. No match gives "()".
        r += "(" + conturi + ")";
    }
    return r;
}

void TFrmListSitFin::InitAlte()
{
    Alte = Query("SELECT CODALTE,CODSITFIN,FUNCTIE,RAND,COLOANA FROM <owner>.SitFinAlte WHERE CodSitFin = " +
                 IntToStr(FCod) + " ORDER BY Rand");
}

void TFrmListSitFin::InitCorelatii1()
{
    Corelatii1 = Query("SELECT * FROM <owner>.Corelat1 WHERE CodSitFin = " + IntToStr(FCod));
}

void TFrmListSitFin::InitCorelatii2()
{
    // There is no condition on CodSitFin here, unlike the other definition tables, so rows of
    // other statements are loaded too.
    Corelatii2 = Query("SELECT * FROM <owner>.Corelat2");
}

void TFrmListSitFin::InitPlan()
{
    Plan = Query("SELECT P.* \rFROM NCONT P");
}

void TFrmListSitFin::InitPlanSec()
{
    PlanS = Query("SELECT P.* \rFROM NCONTS P");
}

void TFrmListSitFin::InitPlanTert()
{
    PlanT = Query("SELECT P.* \rFROM NCONTT P");
}

namespace
{
// The version of an account in force at month M: its latest start not after M.
String VersiuneLa(const String &Alias, const String &Tabela, const String &Cheie, const String &Cont, int32_t M)
{
    // A month is compared as year * 12 + month: March 2024 is 2024 * 12 + 3 = 24291. Of versions
    // starting at 24277 and 24289, the second is chosen. M must be coded the same way. An account
    // with no version started by M has a null MAX, the equality fails and its row drops out.
    return Alias + ".ANSTART*12+" + Alias + ".LUNASTART = (SELECT MAX(X.ANSTART*12+X.LUNASTART) FROM " + Tabela +
           " X WHERE X." + Cheie + " = " + Cont + " AND X.ANSTART*12+X.LUNASTART <= " + IntToStr(M) + ")";
}
} // namespace

void TFrmListSitFin::InitPlanExtins()
{
    const int32_t m = fg_AnLuna_Lucru().Cod();
    // A null CONTINKIDSOLD is read as -1, so CODCONTSOLD always has a value.
    PlanExtins = Query("SELECT P.*, COALESCE(V.CONTINKIDSOLD, -1) CODCONTSOLD FROM NCONT P "
                       "JOIN NCONT1 V ON V.CODCONT = P.CODCONT WHERE " +
                       VersiuneLa("V", "NCONT1", "CODCONT", "P.CODCONT", m));
}

void TFrmListSitFin::InitPlanSExtins()
{
    const int32_t m = fg_AnLuna_Lucru().Cod();
    // The inner joins keep only secondary accounts that some main account points to in the version
    // valid at month m. One used by several main accounts appears once for each, with a different
    // SIMBOLPS. SumaSimbol skips the accounts absent from this result.
    PlanSExtins = Query("SELECT P.*, COALESCE(V.CONTINKIDSOLD, -1) CODCONTSOLD, C.SIMBOL SIMBOLPS FROM NCONTS P "
                        "JOIN NCONTS1 V ON V.CODCONTS = P.CODCONTS "
                        "JOIN NCONT1 W ON W.CONTSECUNDAR = P.CODCONTS JOIN NCONT C ON C.CODCONT = W.CODCONT WHERE " +
                        VersiuneLa("V", "NCONTS1", "CODCONTS", "P.CODCONTS", m) + " AND " +
                        VersiuneLa("W", "NCONT1", "CODCONT", "W.CODCONT", m));
}

void TFrmListSitFin::InitPlanTExtins()
{
    const int32_t m = fg_AnLuna_Lucru().Cod();
    // Same scheme for the tertiary chart, through CONTTERTIAR. Both the account's own version and
    // the main account's version are pinned to month m; without the two conditions old versions
    // would multiply the rows.
    PlanTExtins = Query("SELECT P.*, COALESCE(V.CONTINKIDSOLD, -1) CODCONTSOLD, C.SIMBOL SIMBOLPP FROM NCONTT P "
                        "JOIN NCONTT1 V ON V.CODCONTT = P.CODCONTT "
                        "JOIN NCONT1 W ON W.CONTTERTIAR = P.CODCONTT JOIN NCONT C ON C.CODCONT = W.CODCONT WHERE " +
                        VersiuneLa("V", "NCONTT1", "CODCONTT", "P.CODCONTT", m) + " AND " +
                        VersiuneLa("W", "NCONT1", "CODCONT", "W.CODCONT", m));
}

void TFrmListSitFin::InitSituatii()
{
    ListSit->Append();
    // Raised before use, so each appended situation gets a new CodSit.
    ++Contor;
    ListSit->FieldByName("CodSit")->SetAsInteger(Contor);
    String den = SysNumeFirma();
    if (g_Subunitate() >= 2)
        den += " - subunitate : " + g_denSubunitate();
    ListSit->FieldByName("DenSit")->SetAsString(den);
    ListSit->Post();
}

// ---- balances ----

void TFrmListSitFin::CorespLipsa(String &ConturiLipsa)
{
    // Cleared before the call, so a failing procedure does not leave the list of an earlier month.
    ConturiLipsa.clear();
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_LIST_BASE_UTILS.LIST_SIMBOL_LIPSA");
    sp.ExecProc();
    ConturiLipsa = sp.Params()[0].AsString();
}

void TFrmListSitFin::InitBalantaPeLuna(int32_t aAnLuna, int32_t Valuta, TQlvDBSQLTable *&oBalanta,
                                       String &aConturiLipsa)
{
    TCursorGuard cursor(crHourGlass);
    int32_t an = 0, luna = 0;
    DecodeAnLuna(aAnLuna, an, luna);
    // a month code that names no real month (0 among them) is refused before the server is asked
    EncodeDate(an, luna, DaysInAMonth(an, luna));
    // The global working month is switched for the duration of the computation. The guard's
    // destructor puts the old one back on every exit, an exception included, so the session is not
    // left on the statement's month.
    const TAnLuna vechi = g_AnLuna->Lucru();
    struct TRefacLuna
    {
        TAnLuna Luna;
        ~TRefacLuna() { g_AnLuna->SetLucru(Luna); }
    } reface{vechi};
    g_AnLuna->SetLucru({an, luna});
    CalculBalanta(Qlv32_MainSQLConnection, an, luna, FPlanConturi + 1, Valuta);
    // The pointer is set to null between the delete and the new query. If Query throws, the member
    // is then null, which SumaSimbol counts as 0, and not a pointer to a deleted table.
    delete oBalanta;
    oBalanta = nullptr;
    oBalanta = Query("SELECT b.*, TRIM(b.Simbol) Simb FROM tmp_list_balanta_sec b");
    CorespLipsa(aConturiLipsa);
}

// Valuta is 1 here and 0 in the Lei counterpart. The two share one string of missing accounts, so
// the list kept is that of whichever ran last; the same holds for the other three pairs.
void TFrmListSitFin::InitBalantaI()
{
    InitBalantaPeLuna(int32_t(FAnLunaIni), 1, BalantaI, ConturiLipsaI);
}
void TFrmListSitFin::InitBalantaILei()
{
    InitBalantaPeLuna(int32_t(FAnLunaIni), 0, BalantaILei, ConturiLipsaI);
}
void TFrmListSitFin::InitBalantaF()
{
    InitBalantaPeLuna(int32_t(FAnLunaFin), 1, BalantaF, ConturiLipsaF);
}
void TFrmListSitFin::InitBalantaFLei()
{
    InitBalantaPeLuna(int32_t(FAnLunaFin), 0, BalantaFLei, ConturiLipsaF);
}
// Needs a previous period to be set: a FAnLunaIniP of 0 is refused with an exception by the date
// check in InitBalantaPeLuna.
void TFrmListSitFin::InitBalantaIP()
{
    InitBalantaPeLuna(int32_t(FAnLunaIniP), 1, BalantaIP, ConturiLipsaPI);
}
void TFrmListSitFin::InitBalantaIPLei()
{
    InitBalantaPeLuna(int32_t(FAnLunaIniP), 0, BalantaIPLei, ConturiLipsaPI);
}
void TFrmListSitFin::InitBalantaFP()
{
    InitBalantaPeLuna(int32_t(FAnLunaFinP), 1, BalantaFP, ConturiLipsaPF);
}
void TFrmListSitFin::InitBalantaFPLei()
{
    InitBalantaPeLuna(int32_t(FAnLunaFinP), 0, BalantaFPLei, ConturiLipsaPF);
}

void TFrmListSitFin::InitBalantaPrec()
{
    TQlvSQLConnection *k = Qlv32_MainSQLConnection;
    delete BalantaPrec;
    BalantaPrec = nullptr;
    // Unless the constant is 1, the previous-year balance is switched off. The table is still
    // emptied and opened, so BalantaPrec exists with no rows and each lookup in it gives 0.
    if (ConstantaIntreg("BalAnPrecSitFin") != 1)
    {
        k->ExecuteDirect("DELETE FROM TMP_LIST_BALANTA_SEC_PREC");
        BalantaPrec = Query("SELECT b.*, TRIM(b.Simbol) Simb FROM tmp_list_balanta_sec_prec b");
        return;
    }
    const TAnLuna l = fg_AnLuna_Lucru();
    const int64_t sub = g_Subunitate();
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(k);
        sp.SetProcName("PKG_LIST_BASE_BAL_IFRS.SETPARAMS");
        // The values go to SETPARAMS by position, so their order must follow the procedure's. For
        // March 2024, FPlanConturi 0 and subunit 1 they are 0, 0, 1, 0, 0, 1, 3, 2023 and the job
        // code: the same month, one year back.
        const int64_t valori[] = {0, 0, FPlanConturi + 1, 0, sub != 1 ? 1 : 0, 1, l.Luna, l.An - 1, aCodJob1};
        for (int i = 0; i < 9; ++i)
            sp.Params()[i].SetAsFloat(double(valori[i]));
        sp.ExecProc();
        SetVariabileLista(&sp, JOBS_Subunitatea, aCodJob1);
    }
    k->ExecuteDirect("BEGIN\rDELETE FROM TMP_MANEVRA;\rINSERT INTO TMP_MANEVRA (CODUNIC) VALUES (" + IntToStr(sub) +
                     ");\rCOMMIT;\rEND;");
    Make_Rulaje_Subunitate(k, !LunaFaraInchideriSubunit(), l.An - 1, l.Luna, sub, 1);
    k->ExecuteDirect("DELETE FROM TMP_LIST_BALANTA_SEC_PREC");
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(k);
        sp.SetProcName("PKG_LIST_BASE_BAL_IFRS.PROCESSLIST");
        sp.Params()[0].SetAsString("TMP_LIST_BALANTA_SEC_PREC");
        sp.ExecProc();
    }
    BalantaPrec = Query("SELECT b.*, TRIM(b.Simbol) Simb FROM tmp_list_balanta_sec_prec b");
}

// Adds one row per statement line to both grids, in the order of Linii. The expression passes
// later step through the three tables together and rely on that order. Rows are appended without
// emptying the grids, so they must be empty beforehand.
void TFrmListSitFin::InitManevra()
{
    Manevra->First();
    Linii->First();
    for (; !Linii->Eof(); Linii->Next())
        for (TMemTable *t : {Manevra, ManevraCor})
        {
            t->Append();
            const int n = t->FieldCount();
            // The last three fields are reserved for line type, remarks and budget value. Before
            // them, fields are recognised by type alone: an integer takes the line's RND and a
            // string of size 100 its name; the others stay unset. With 10 fields, 0 to 6 are
            // tested and 7 to 9 written below.
            for (int i = 0; i < n - 3; ++i)
            {
                TField *f = t->Fields(i);
                if (f->DataType() == ftInteger)
                    f->SetAsLargeInt(Linii->FieldByName("RND")->AsLargeInt());
                else if (f->DataType() == ftString && f->Size() == 100)
                    f->SetAsString(Linii->FieldByName("DENUMIRE")->AsString());
            }
            t->Fields(n - 3)->SetAsString(Linii->FieldByName("TIPLINIE")->AsString());
            t->Fields(n - 2)->SetAsString(Linii->FieldByName("OBS")->AsString());
            t->Fields(n - 1)->SetAsFloat(Linii->FieldByName("VALSUPLIM")->AsFloat());
            t->Post();
        }
    Manevra->First();
    Linii->First();
}

// ---- evaluation ----

TQlvDBSQLTable *TFrmListSitFin::BalantaDupaFamilie(int Familie) const
{
    // Familie is the numeric value of a sitfin::TBalanta. The result is null for a balance not
    // loaded yet as well as for an unknown value, so callers must test it.
    switch (sitfin::TBalanta(Familie))
    {
    case sitfin::TBalanta::Balanta:
        return Balanta;
    case sitfin::TBalanta::Prec:
        return BalantaPrec;
    case sitfin::TBalanta::I:
        return BalantaI;
    case sitfin::TBalanta::ILei:
        return BalantaILei;
    case sitfin::TBalanta::F:
        return BalantaF;
    case sitfin::TBalanta::FLei:
        return BalantaFLei;
    case sitfin::TBalanta::IP:
        return BalantaIP;
    case sitfin::TBalanta::IPLei:
        return BalantaIPLei;
    case sitfin::TBalanta::FP:
        return BalantaFP;
    case sitfin::TBalanta::FPLei:
        return BalantaFPLei;
    }
    return nullptr;
}

// Finds the accounts behind a symbol in the active chart and adds up their values. ValoareCont
// decides which balance and which field it needs and asks for them through the callback, which
// looks up the account's row. Whatever cannot be found counts 0 and does not stop the sum.
double TFrmListSitFin::SumaSimbol(const String &Simbol, int32_t TipCol, int32_t TipConta, QChar Latura,
                                  int32_t TipLinie, bool OnlyBal)
{
    // GetConturiBySimbol
    static const char *const cereri[] = {
        "SELECT Simbol, CodCont FROM ncont WHERE UPPER(simbolsitfin) = UPPER(:simbol) ORDER BY Simbol",
        "SELECT Simbol, CodContS FROM nconts WHERE UPPER(simbol) = UPPER(:simbol) ORDER BY Simbol",
        "SELECT Simbol, CodContT FROM ncontt WHERE UPPER(simbol) = UPPER(:simbol) ORDER BY Simbol"};
    // Also keeps the index into the three queries from running past the end.
    if (FPlanConturi > 2)
        return 0;
    TConturi->Close();
    TConturi->SetSQLText(cereri[FPlanConturi]);
    TConturi->ParamByName("simbol").SetAsString(Simbol);
    TConturi->Open();
    TConturi->FetchAll();
    double v = 0;
    for (TConturi->First(); !TConturi->Eof(); TConturi->Next())
    {
        // Trimmed to match SIMB, which the balance queries build with TRIM.
        String simbolBal = Trim(TConturi->Fields(0)->AsString());
        if (FPlanConturi != 0)
        {
            TQlvDBSQLTable *ext = FPlanConturi == 1 ? PlanSExtins : PlanTExtins;
            TMemTable *c = ext ? ext->Clone() : nullptr;
            // An account missing from the extended chart, for instance one with no version in
            // force, adds nothing.
            if (!c || !c->Locate(FPlanConturi == 1 ? "CODCONTS" : "CODCONTT", TConturi->Fields(1)->Value()))
                continue;
            simbolBal = Trim(c->FieldByName("SIMBOL")->AsString());
        }
        // GetValoareCamp
        v += sitfin::ValoareCont(TipCol, TipConta, Latura, TipLinie, OnlyBal,
                                 [&](sitfin::TBalanta Bal, const char *Camp) -> double
                                 {
                                     TQlvDBSQLTable *b = BalantaDupaFamilie(int(Bal));
                                     if (!b || !*Camp)
                                         return 0;
                                     // The lookup moves a clone's cursor, so the balance's own
                                     // position is left alone. An account without a row in that
                                     // balance gives 0.
                                     TMemTable *c = b->Clone();
                                     if (!c->Locate("SIMB", Variant(simbolBal), {loCaseInsensitive}))
                                         return 0;
                                     return c->FieldByName(Camp)->AsFloat();
                                 });
    }
    return v;
}

// Expresie is passed by reference: the calculation passes hand over a copy of the line's
// expression and store what comes back as the cell's text.
double TFrmListSitFin::ExprProcesata(String &Expresie, int32_t TipCol, int32_t TipLinie, int32_t TipConta,
                                     int32_t ForceTipContCol, bool OnlyBal)
{
    return FEvaluator->ExprProcesata(Expresie, TipCol, TipLinie, TipConta, ForceTipContCol, OnlyBal);
}

double TFrmListSitFin::GetValFromRndCol(const String &Col, int64_t Rnd, int64_t CodSitFin)
{
    return FEvaluator->GetValFromRndCol(Col, Rnd, CodSitFin);
}

int64_t TFrmListSitFin::GetCodSitFinByCodF(const String &CodF)
{
    return FEvaluator->GetCodSitFinByCodF(CodF);
}

// Works on the current row of Alte, so the caller must position it first. The procedure named
// there gets no input, and its first parameter is read back as the value, rounded to 4 decimals.
double TFrmListSitFin::GetValFunctie()
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName(Alte->FieldByName("FUNCTIE")->AsString());
    sp.ExecProc();
    return QlvRound(sp.Params()[0].AsFloat(), 4);
}

namespace
{
// Both grids must stand on the same line. The value is written by field position and the text by
// field name; a column with no namesake in ManevraCor gets a value but no text.
void ScrieCelula(TMemTable *Manevra, TMemTable *ManevraCor, int Pos, const String &NumeCor, double Valoare,
                 const String &Text)
{
    Manevra->Edit();
    Manevra->Fields(Pos)->SetAsFloat(Valoare);
    Manevra->Post();
    if (TField *f = ManevraCor->FindField(NumeCor))
    {
        ManevraCor->Edit();
        f->SetAsString(Text);
        ManevraCor->Post();
    }
}
} // namespace

void TFrmListSitFin::CalculeazaExpresii()
{
    const sitfin::TCursuri cursuri{FCursMed, FCursMax, FCursMedP, FCursMaxP};
    Manevra->First();
    ManevraCor->First();
    Linii->First();
    const int n = Manevra->FieldCount();
    // The three tables advance together, because InitManevra created the grid rows in the order of
    // Linii. Moving any of these cursors inside the loop would put values on the wrong line.
    for (; !Manevra->Eof() && !Linii->Eof(); Manevra->Next(), ManevraCor->Next(), Linii->Next())
    {
        const int64_t rnd = Linii->FieldByName("RND")->AsLargeInt();
        const int32_t kind = Linii->FieldByName("TOTAL")->AsInteger();
        const int32_t tipConta = Linii->FieldByName("TIPCONTA")->AsInteger();
        const String corelatie = Linii->FieldByName("CORELATIE")->AsString();
        // Stops before the three trailing fields: with 10 fields, i runs from 0 to 6.
        for (int i = 0; i <= n - 4; ++i)
        {
            // Field i belongs to column i + 1, so in this pass each column has exactly one field.
            GoToColoana(i + 1);
            const int32_t t = Coloane->FieldByName("TIPCOL")->AsInteger();
            const int64_t nrCol = Coloane->FieldByName("NRCOL")->AsLargeInt();
            const String numeCor = Manevra->Fields(i)->FieldName();
            // The clone is scanned while Alte itself is moved to the matching row, which is where
            // GetValFunctie reads the procedure's name.
            TMemTable *alte = Alte->Clone();
            bool functie = false;
            for (alte->First(); !alte->Eof(); alte->Next())
                if (alte->FieldByName("RAND")->AsLargeInt() == rnd &&
                    alte->FieldByName("COLOANA")->AsLargeInt() == nrCol)
                {
                    Alte->Locate("CODALTE", alte->FieldByName("CODALTE")->Value());
                    ScrieCelula(Manevra, ManevraCor, i, numeCor, GetValFunctie(),
                                Alte->FieldByName("FUNCTIE")->AsString());
                    functie = true;
                    break;
                }
            // A function attached to the cell wins over the line's expression, and it applies even
            // where the column type is not a calculated one.
            if (functie || !sitfin::EsteTipCalculat(t) || corelatie.isEmpty())
                continue;
            const int32_t conta = Coloane->FieldByName("CONTA")->AsInteger();
            String e = corelatie;
            double v = 0;
            // Kinds 0 and 3 are evaluated directly. Kinds 4 and 5 are divided by an exchange rate,
            // for column types 9 to 32 only: a sum of 1000 at a rate of 5 gives 200. Other cells
            // are left as they are; totals, kind 1, are filled by a later pass.
            if (kind == 0 || kind == 3)
                v = ExprProcesata(e, t, kind, tipConta, conta, false);
            else if ((kind == 4 || kind == 5) && t >= 9 && t <= 32)
            {
                const double d = sitfin::DivizorCurs(t, kind, cursuri);
                v = ExprProcesata(e, t, kind, tipConta, conta, false);
                // a rate of 0 gives no value rather than an infinite one
                v = d == 0.0 ? 0.0 : v / d;
            }
            else
                continue;
            ScrieCelula(Manevra, ManevraCor, i, numeCor, v, e);
        }
    }
}

// Evaluates one month's fields of the grid by months, so it is called once per month, with that
// month's balances loaded. Fields of the other months are passed over and keep their values.
void TFrmListSitFin::CalculeazaExpresiiPeLuna(int32_t aAnLuna)
{
    Manevra->First();
    ManevraCor->First();
    Linii->First();
    const int n = Manevra->FieldCount();
    const String luna = IntToStr(aAnLuna);
    for (; !Manevra->Eof() && !Linii->Eof(); Manevra->Next(), ManevraCor->Next(), Linii->Next())
    {
        const int32_t kind = Linii->FieldByName("TOTAL")->AsInteger();
        const int32_t tipConta = Linii->FieldByName("TIPCONTA")->AsInteger();
        const String corelatie = Linii->FieldByName("CORELATIE")->AsString();
        for (int i = 0; i <= n - 4; ++i)
        {
            const String nume = Manevra->Fields(i)->FieldName();
            // A month field is named column number, underscore, month code. In "3_24291" the
            // underscore is at position 2, so column 3 and month 24291 are read. Five characters
            // are compared, so the code must have five digits.
            const int u = Pos("_", nume);
            if (u > 0 && Copy(nume, u + 1, 5) != luna)
                continue;
            // A name without an underscore must be the column number itself; such a field is
            // evaluated again for each month.
            GoToColoana(StrToInt64(u > 0 ? Copy(nume, 1, u - 1) : nume));
            const int32_t t = Coloane->FieldByName("TIPCOL")->AsInteger();
            if (!sitfin::EsteTipCalculat(t) || corelatie.isEmpty())
                continue;
            const int32_t conta = Coloane->FieldByName("CONTA")->AsInteger();
            String e = corelatie;
            double v = 0;
            if (kind == 0 || kind == 3)
                v = ExprProcesata(e, t, kind, tipConta, conta, true);
            else if ((kind == 4 || kind == 5) && t >= 9 && t <= 32)
            {
                // Here the rate depends on the line's kind alone: FCursMed for 4 and FCursMax for
                // 5. A rate of 0 gives 0.
                const double d = kind == 4 ? FCursMed : FCursMax;
                v = ExprProcesata(e, t, kind, tipConta, conta, true);
                v = d == 0.0 ? 0.0 : v / d;
            }
            else
                continue;
            ScrieCelula(Manevra, ManevraCor, i, nume, v, e);
        }
    }
}

// ---- totals ----

void TFrmListSitFin::TotaluriInColoana(int Pos, TMemTable *Clona, TField *CampRnd, bool PerioadaIntreaga)
{
    // The lookup needs a clone of its own, because the loop below keeps moving Linii.
    TMemTable *linii = Linii->Clone();
    const sitfin::TCautaRand cauta = [&](int64_t Rnd) -> std::optional<sitfin::TRandTotal>
    {
        // A row number missing from either the grid or the definition gives no result, and
        // GetTotal has to deal with it.
        if (!Clona->Locate(CampRnd->FieldName(), V(Rnd)) || !linii->Locate("RND", V(Rnd)))
            return std::nullopt;
        sitfin::TRandTotal r;
        r.EsteTotal = linii->FieldByName("TOTAL")->AsInteger() == 1;
        r.Corelatie = linii->FieldByName("CORELATIE")->AsString();
        // Values come from the same column as the total. Clona shares the data of Manevra, so
        // totals already posted are visible, while its separate cursor leaves the row being
        // written in place.
        r.Valoare = Clona->Fields(Pos)->AsFloat();
        return r;
    };
    const String numeCor = Manevra->Fields(Pos)->FieldName();
    Manevra->First();
    ManevraCor->First();
    for (; !Manevra->Eof(); Manevra->Next(), ManevraCor->Next())
    {
        // Lines other than totals are skipped, which keeps the values set by the expression
        // passes.
        if (!Linii->Locate("RND", V(Manevra->FieldByName(CampRnd->FieldName())->AsLargeInt())) ||
            Linii->FieldByName("TOTAL")->AsInteger() != 1)
            continue;
        String e = Linii->FieldByName("CORELATIE")->AsString();
        double v = 0;
        if (!PerioadaIntreaga)
            v = sitfin::GetTotal(e, cauta); // per month an error ends the computation
        else
            try
            {
                v = sitfin::GetTotal(e, cauta);
            }
            catch (const Exception &)
            {
                // a total that cannot be evaluated is signalled and counts 0; its text stays the expression
                MessageBeep(0);
                v = 0;
                e = Linii->FieldByName("CORELATIE")->AsString();
            }
        ScrieCelula(Manevra, ManevraCor, Pos, numeCor, v, e);
    }
}

// Must follow CalculeazaExpresii, whose cells are the terms of the totals. Fields and columns are
// paired by position, field i with column i + 1.
void TFrmListSitFin::CalculeazaTotaluri()
{
    TMemTable clona(nullptr);
    clona.CloneCursor(*Manevra, true);
    TField *rnd = nullptr;
    // The field holding the row number is known only by its integer type; with several, the last
    // one is taken. Without one there is nothing to look rows up by, and no total is made.
    for (int i = 0; i < Manevra->FieldCount(); ++i)
        if (Manevra->Fields(i)->DataType() == ftInteger)
            rnd = Manevra->Fields(i);
    if (!rnd)
        return;
    for (int i = 0; i <= Manevra->FieldCount() - 4; ++i)
    {
        GoToColoana(i + 1);
        if (sitfin::EsteTipCalculat(Coloane->FieldByName("TIPCOL")->AsInteger()))
            TotaluriInColoana(i, &clona, rnd, true);
    }
    // The totals leave Linii wherever the last lookup ended, so it goes back to the first line.
    Linii->First();
}

// Handles the fields of all months in one pass, so it belongs after CalculeazaExpresiiPeLuna has
// run for each month. An expression that cannot be evaluated raises an exception that ends the
// pass.
void TFrmListSitFin::CalculeazaTotaluriPeLuna()
{
    TMemTable clona(nullptr);
    clona.CloneCursor(*Manevra, true);
    TField *rnd = nullptr;
    int pozRnd = -1;
    for (int i = 0; i < Manevra->FieldCount(); ++i)
        if (Manevra->Fields(i)->DataType() == ftInteger)
        {
            rnd = Manevra->Fields(i);
            pozRnd = i;
        }
    if (!rnd)
        return;
    for (int i = 0; i <= Manevra->FieldCount() - 4; ++i)
    {
        // The row-number field is left out before its name is parsed, since StrToInt64 raises on a
        // name that is not a number.
        if (i == pozRnd)
            continue;
        const String nume = Manevra->Fields(i)->FieldName();
        const int u = Pos("_", nume);
        // The column number is the part before the underscore, so all the months of a column share
        // its type.
        GoToColoana(StrToInt64(u > 0 ? Copy(nume, 1, u - 1) : nume));
        if (sitfin::EsteTipCalculat(Coloane->FieldByName("TIPCOL")->AsInteger()))
            TotaluriInColoana(i, &clona, rnd, false);
    }
    Linii->First();
}
