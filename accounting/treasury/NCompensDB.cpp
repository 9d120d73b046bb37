// Compensation documents: the module's tables and views, a new document's defaults and number, the checks of a
// save with its journal, the settled totals against the server and other users, and the protected deletes.
#include "accounting/treasury/NCompensDB.h"

#include "accounting/treasury/CCmpBase.h"

#include "documents/obligations/TrezorCodes.h"

#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <map>
#include <memory>

TCompensDB *CompensDB = nullptr;

namespace
{
int64_t I(TDataSet *d, int f)
{
    return d->Fields(f)->AsLargeInt();
}
double F(TDataSet *d, int f)
{
    return d->Fields(f)->AsFloat();
}
String S(TDataSet *d, int f)
{
    return d->Fields(f)->AsString();
}
// The cast picks one definite integer type for the Variant, whichever type int64_t stands for on
// the platform.
Variant V(int64_t v)
{
    return Variant(static_cast<long long>(v));
}
// Sums of amounts pick up binary noise, so they are cut to 7 decimals before being compared: 0.1 +
// 0.2 then equals 0.3.
double R7(double x)
{
    return QlvRound(x, 7);
}
double Abs7(double x)
{
    return R7(std::fabs(x));
}
// Months as one running number, so that periods compare across a year's end: December 2024 gives
// 24300 and January 2025 gives 24301.
int32_t AnLuna(TDateTime d)
{
    return int32_t(YearOf(d)) * 12 + int32_t(MonthOf(d));
}
// An empty or non-numeric constant reads as 0, so the callers treat it like a rule that is
// switched off.
int64_t Intreg(const String &s)
{
    int64_t v = 0;
    return TryStrToInt64(Trim(s), v) ? v : 0;
}
void Eroare(const String &Mesaj)
{
    MultiLangMsgDlg(Mesaj, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}
void Avertizare(const String &Mesaj)
{
    MultiLangMsgDlg(Mesaj, String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
}
// A cursor of its own over a table's rows (the shared row store), unfiltered.
std::unique_ptr<TMemTable> Cursor(TDataSet *Sursa)
{
    // The caller owns the cursor and can walk it without moving the record the user stands on. The
    // rows themselves are shared, so a Delete through the cursor removes the row from the source
    // table too.
    auto c = std::make_unique<TMemTable>(nullptr);
    c->CloneCursor(*Sursa, false, true);
    c->SetFiltered(false);
    return c;
}
void Indexeaza(TDataSet *d, const char *Nume, TIndexOptions Opt = {})
{
    // The index name doubles as the name of the field it sorts by. The definition outlives a
    // close, so it is added only when it is not there yet.
    if (d->IndexDefs().IndexOf(Nume) < 0)
        d->IndexDefs().Add(Nume, Nume, Opt);
    d->SetIndexName(Nume);
}
void Formateaza(TDataSet *d, const char *Camp, const char *Fmt)
{
    if (TField *f = d->FindField(Camp))
        f->SetDisplayFormat(Fmt);
}
// The credit meanings are numbered from tsCompensCredit upwards. A new debit meaning must
// therefore stay below that value, or its lines would be taken for credit ones.
bool Credit(int32_t Semn)
{
    return Semn >= tsCompensCredit;
}
} // namespace

TCompensDB::TCompensDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("CompensDB");
    // The tag is the document type of compensations. It goes into the TipDoc of general records,
    // the number book and the journal queries, while the SQL texts below spell 28 out, so the two
    // must change together.
    SetTag(28);
    CompensTable = new TQlvDBMasterTable(this);
    CompensTable->SetName("CompensTable");
    CompensTable->SetTableName("TMP_COMPENS");
    CompensTable->UpdateOptions().KeyFields = "CODCOMPENS";
    // Edits stay in the client's cache until the document is saved, which is why the checks below
    // work on the local rows and compare them with the server's.
    CompensTable->SetCachedUpdates(true);
    CompensTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    CompensTable->SetClearTempsName("EMPTY_COMPENS_TEMPTABLES");
    // Creates a detail table bound to the document. An empty key leaves KeyFields unset, as for
    // the two tables of initial values and the stock movements.
    auto detaliu = [this](const char *name, const char *table, const char *key)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(name);
        t->SetTableName(table);
        if (*key)
            t->UpdateOptions().KeyFields = key;
        t->SetCachedUpdates(true);
        t->SetMasterTable(CompensTable);
        return t;
    };
    General = detaliu("General", "TMP_GENERAL", "CODGENERAL");
    // Debit and credit lines sit in two temporary tables but are read through the same fOBLIGPIF_
    // field positions, as the two link tables are through fSTINGERE_. The column order of each
    // pair has to stay identical.
    OBLIGPIF_DEBIT = detaliu("OBLIGPIF_DEBIT", "TMP_OBLIGPIF", "CODOBLIGPIF");
    OBLIGPIF_DEBIT->SetAutoNumbering(true);
    Stingere_Debit = detaliu("Stingere_Debit", "TMP_STINGERE", "CODSTINGERE");
    OBLIGPIF_CREDIT = detaliu("OBLIGPIF_CREDIT", "TMP_OBLIGPIF_ASOCIAT", "CODOBLIGPIF");
    OBLIGPIF_CREDIT->SetAutoNumbering(true);
    // This table and the next hold the links and lines as they were before the current changes.
    // The save check subtracts them from the server's totals so the document is not counted twice.
    StingereInitial = detaliu("StingereInitial", "TMP_STINGERE_INITIAL", "");
    ObligPIFInitial = detaliu("ObligPIFInitial", "TMP_OBLIGPIF_INITIAL", "");
    Stingere_Credit = detaliu("Stingere_Credit", "TMP_STINGERE_ASOCIAT", "CODSTINGERE");
    Jurnal1Doc = detaliu("Jurnal1Doc", "TMP_JURNAL1", "CODJURNAL1");
    JurnalDoc = detaliu("JurnalDoc", "TMP_JURNAL", "CODJURNAL");
    RulajDoc = detaliu("RulajDoc", "TMP_RULAJ", "");

    // The table can be opened repeatedly, so the helpers of the previous opening are deleted
    // first. Both are plain pointers of this module and exist only between an open and the
    // following close, hence the null tests where CarnetCompens is used.
    CompensTable->AfterOpen = [this](TDataSet *d)
    {
        delete CarnetCompens;
        CarnetCompens = new TCarnetDoc(int32_t(Tag()), CompensTable, fCOMPENS_CarnetDoc, fCOMPENS_NrDoc, -1, -1,
                                       false, false, false);
        delete DocStatus;
        DocStatus = new TQlvDocStatus;
        DocStatus->InitDoc(int32_t(Tag()), CompensTable, nullptr);
        if (TField *f = d->FindField("DataDoc"))
            f->SetEditMask("99.99.9999");
        Formateaza(d, "ValDebit", "#,##0.00");
        Formateaza(d, "ValCredit", "#,##0.00");
    };
    CompensTable->AfterClose = [this](TDataSet *)
    {
        delete CarnetCompens;
        CarnetCompens = nullptr;
        delete DocStatus;
        DocStatus = nullptr;
    };
    // These tables open with no index selected; AfterOpen defines the index if needed and selects
    // it again.
    auto faraIndex = [](TDataSet *d) { d->SetIndexName(String()); };
    for (TQlvDBDetailTable *t : {General, OBLIGPIF_DEBIT, OBLIGPIF_CREDIT, Stingere_Debit, Stingere_Credit,
                                 StingereInitial})
        t->BeforeOpen = faraIndex;
    General->AfterOpen = [](TDataSet *d) { Indexeaza(d, "CodGeneral"); };
    for (TQlvDBDetailTable *t : {OBLIGPIF_DEBIT, OBLIGPIF_CREDIT})
        t->AfterOpen = [](TDataSet *d)
        {
            Indexeaza(d, "CodObligPIF", {ixDescending});
            if (TField *f = d->FindField("Termen"))
                f->SetEditMask("99.99.9999");
            Formateaza(d, "Valoare", "#,##0.00");
            Formateaza(d, "ValProvizion", "#,##0.00");
            // A rate shows at least two and at most six decimals, while amounts are fixed at two
            // and the lei sum at four.
            Formateaza(d, "Curs", "#,##0.00####");
            Formateaza(d, "SumaLei", "#,##0.0000");
        };
    for (TQlvDBDetailTable *t : {Stingere_Debit, Stingere_Credit})
        t->AfterOpen = [](TDataSet *d) { Indexeaza(d, "CodStingatorPIF"); };
    StingereInitial->AfterOpen = [](TDataSet *d) { Indexeaza(d, "CodStingatorPIF", {ixDescending}); };

    CompensTable->OnNewRecord = [this](TDataSet *d) { CompensTableNewRecord(d); };
    CompensTable->OnValidatePost = [this](TObject *Sender, bool &CanPost) { CompensTableValidatePost(Sender, CanPost); };
    // A new document has no earlier number, so the server is told 0 and 0. An edit sends the
    // number and book it starts from instead.
    CompensTable->BeforeNetAppend = [this](TObject *) { SetNrDocInitial(0, 0); };
    CompensTable->BeforeNetEdit = [this](TObject *)
    { SetNrDocInitial(F(CompensTable, fCOMPENS_NrDoc), int32_t(I(CompensTable, fCOMPENS_CarnetDoc))); };
    CompensTable->BeforeNetDelete = [this](TObject *Sender) { CompensTableBeforeNetDelete(Sender); };
    CompensTable->BeforeNetCancel = [this](TObject *)
    {
        if (CarnetCompens)
            CarnetCompens->OnCancelDocument();
    };
    for (TQlvDBDetailTable *t : {OBLIGPIF_DEBIT, OBLIGPIF_CREDIT})
        t->BeforeDelete = [this](TDataSet *d) { OBLIGPIF_DEBITBeforeDelete(d); };
    for (TQlvDBDetailTable *t : {Stingere_Debit, Stingere_Credit})
        t->BeforeDelete = [this](TDataSet *d) { Stingere_DebitBeforeDelete(d); };
    // general records and links made here carry a temporary key the rows naming them follow to the server's
    static int64_t cheieTemporara = 0;
    General->OnNewRecord = [this](TDataSet *d)
    {
        // The counter runs downwards and is shared by general records and links of both sides: a
        // general record may get -1 and the next link -2. Being static, it does not restart for a
        // second instance of the module, so two new rows do not get the same key.
        d->Fields(fGENERAL_CodGeneral)->SetAsLargeInt(--cheieTemporara);
        d->Fields(fGENERAL_TipDoc)->SetAsLargeInt(Tag());
        d->Fields(fGENERAL_CodDoc)->SetAsLargeInt(I(CompensTable, fCOMPENS_CodCompens));
        // Rate 1 is neutral: the document value in the browse view multiplies the line amounts by
        // this rate.
        d->Fields(fGENERAL_Curs)->SetAsFloat(1);
    };
    for (TQlvDBDetailTable *t : {Stingere_Debit, Stingere_Credit})
        t->OnNewRecord = [](TDataSet *d) { d->Fields(fSTINGERE_CodStingere)->SetAsLargeInt(--cheieTemporara); };

    auto view = [this](const char *name, const char *caption, const char *drept)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption(caption);
        v->Package = "PKG_COMPENSARI";
        v->PermissionName = drept;
        v->ViewMode = vmQuery;
        v->SetTable(CompensTable);
        return v;
    };
    ViewMare = view("ViewMare", "Compensari", "COMPENSARI");
    ViewMare->SQLFiltered = true;
    ViewMare->Detailed = true;
    ViewMare->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    // The text is rebuilt when the view asks for it, because it holds the working month, the user
    // filter and the subunit as fixed values.
    ViewMare->OnCustomizeSqlText = [this](TObject *) { Make_Sql_Views(ViewMare); };
    V_LISTA_Compens = view("V_LISTA_Compens", "", "COMPENSARI");
    V_LISTA_Compens->SQL()->SetText("select * from <OWNER>.v_lista_compens");
    V_OBLIGATII_STINSE = view("V_OBLIGATII_STINSE", "Compensari care creaza sold", "DOCSTINGATOARE");
    V_OBLIGATII_STINSE->SQLFiltered = true;
    V_OBLIGATII_STINSE->PersistanceEnabled = true;
    V_OBLIGATII_STINSE->SetEditMode({eoView, eoEdit, eoDelete});
    V_OBLIGATII_STINSE->OnCustomizeSqlText = [this](TObject *) { Make_Sql_ObligatiiStinse(); };
    for (TQlvDBDataViewInfo *v : {V_LISTA_Compens, V_OBLIGATII_STINSE})
    {
        v->GetViewClosed = true;
        v->InfoDecodeTable = "COMPENSTABLE";
        v->DecodeFromServerObj = true;
    }
    // Adds the columns in the order listed, which is the order they are kept in. A name in Bold
    // has to be spelled as in the list, since the two texts are compared directly.
    auto coloane = [](TQlvDBDataViewInfo *v, std::initializer_list<std::pair<const char *, const char *>> Lista,
                      std::initializer_list<const char *> Bold = {})
    {
        for (const auto &[camp, titlu] : Lista)
        {
            TQlvDBViewColumnDef d;
            d.FieldName = camp;
            d.Title = titlu;
            for (const char *b : Bold)
                if (d.FieldName == b)
                    d.Bold = true;
            v->Columns.push_back(d);
        }
    };
    coloane(ViewMare, {{"NRDOC", "Proces verbal"},
                       {"DATADOC", "Data"},
                       {"PARTDEBIT", "Partener debit"},
                       {"PARTCREDIT", "Partener credit"},
                       {"OBSD", "Observatii debit"},
                       {"OBSC", "Observatii credit"},
                       {"TipCompens", "Tip document"},
                       {"USERNAME", "Utilizator"},
                       {"DATACREARE", "Data Creare"},
                       {"VALDOC", "Valoare"}});
    coloane(V_LISTA_Compens, {{"CODCOMPENS", "CODCOMPENS"}});
    coloane(V_OBLIGATII_STINSE,
            {{"PREFIXDOC", "Doc"},
             {"NRDOC", "Numar Document"},
             {"DATADOC", "Data"},
             {"VALOARE", "Valoare"},
             {"DEN_PART", "Partener"},
             {"DEN_SUBUNIT", "Subunitatea"}},
            {"NRDOC", "DATADOC"});
}

TCompensDB::~TCompensDB()
{
    // Tables and views are created with the module as their owner and go with it. These three are
    // plain pointers; they are null when not in use, and deleting null does nothing.
    delete JurnTool;
    delete CarnetCompens;
    delete DocStatus;
}

TQlvDBModule *TCompensDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TCompensDB(AOwner, UseSQLConnection);
}

TQlvSQLConnection *TCompensDB::Conn() const
{
    // The cast yields null for a connection of another class, and NVLConnection settles which
    // connection is used then.
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
}

String TCompensDB::Constanta(const String &Simbol) const
{
    // Constants are read for the working month, so the same symbol may give another value once
    // that month changes.
    const TAnLuna l = fg_AnLuna_Lucru(Conn());
    return GetValConstanta(Simbol, l.An, l.Luna, Conn());
}

void TCompensDB::SetNrDocInitial(double NrDoc, int32_t CarnetDoc)
{
    // document numbers are whole numbers kept in a decimal
    TQlvSQLBulk(Conn()).CallProc("PKG_COMPENSARI.SETNRDOC_I", {int64_t(std::llround(NrDoc)), int64_t(CarnetDoc)});
}

// ---- a new document --------------------------------------------------------------------------------------------

void TCompensDB::CompensTableNewRecord(TDataSet *DataSet)
{
    const int64_t subunit = GetSubunitateDoc(0, false);
    DataSet->Fields(fCOMPENS_Subunitatea)->SetAsLargeInt(subunit);
    // The book learns the subunit, and the record its year and month, before SetCarnetDoc and
    // SetNrDoc run at the end. Keep that order, as the number is chosen for the document described
    // so far.
    if (CarnetCompens)
        CarnetCompens->SubunitateDocument = int32_t(subunit);
    const TAnLuna l = fg_AnLuna_Lucru(Conn());
    DataSet->Fields(fCOMPENS_An)->SetAsLargeInt(l.An);
    DataSet->Fields(fCOMPENS_Luna)->SetAsLargeInt(l.Luna);
    // The explicit zeros matter for the type, since the VAT checks at save apply to documents
    // whose TipCompens is 0.
    for (int f : {fCOMPENS_TipCompens, fCOMPENS_PartD, fCOMPENS_PartC})
        DataSet->Fields(f)->SetAsLargeInt(0);
    DataSet->Fields(fCOMPENS_ValDebit)->SetAsFloat(0);
    DataSet->Fields(fCOMPENS_ValCredit)->SetAsFloat(0);
    if (CarnetCompens)
    {
        CarnetCompens->SetCarnetDoc();
        CarnetCompens->SetNrDoc();
    }
}

// ---- the browse views ------------------------------------------------------------------------------------------

void TCompensDB::Make_Sql_Views(TQlvDBDataViewInfo *V)
{
    if (V != ViewMare)
    {
        V->SQLFiltered = false;
        return;
    }
    const TAnLuna l = fg_AnLuna_Lucru(Conn());
    // The month filter uses the same running number as AnLuna, so March 2024 is 24291. Inside this
    // method the name F means the filter text and hides the helper that reads a decimal field.
    String F = " WHERE C.AN * 12 + C.LUNA = " + IntToStr(int64_t(l.An) * 12 + l.Luna);
    // The user filters exclude one another. A chosen list or group of users wins and goes through
    // TMP_USERDOC; otherwise DocUserCurent = 1 limits the view to the user's own documents;
    // otherwise no user filter is added.
    if (!(Constanta("DocUsers") + Constanta("DocGrupUserCurent")).isEmpty())
        F += " AND EXISTS (SELECT CODUTILIZATOR FROM <OWNER>.TMP_USERDOC WHERE CODUTILIZATOR = C.USERID )";
    else if (Intreg(Constanta("DocUserCurent")) == 1)
        F += " AND C.USERID = " + IntToStr(g_UserID(Conn()));
    // A subunit below 2 does not stand for a single subunit, so the documents of the subunits in
    // TMP_SUBUNITDEDICATE are shown. From 2 upwards the match is exact.
    if (g_Subunitate(Conn()) < 2)
        F += " AND C.SUBUNITATEA IN (SELECT CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE)";
    else
        F += " AND C.SUBUNITATEA = " + IntToStr(g_Subunitate(Conn()));
    // The query is wrapped in an outer select so that the view's filter can name calculated
    // columns such as VALDOC or PARTDEBIT. VALDOC adds the lines at their general record's rate: a
    // line of 100 at rate 5 counts 500, and a missing rate counts as 1.
    const String s =
        String(" SELECT * FROM (SELECT ") +
        " C.CODCOMPENS, C.DATADOC, C.NRDOC, C.OBSD, C.OBSC, COALEsce(C.TIPCOMPENS, 0) AS TIPCOMPENS," +
        " PD.DEN_PART AS PARTDEBIT, PC.DEN_PART AS PARTCREDIT, " + " (to_char(C.DATACREARE, 'dd.mm.yyyy hh24:mi'))" +
        (Quelvar_POSTGRES ? "::varchar" : "") + " DATACREARE, UT.USERNAME, " +
        " (SELECT SUM(COALEsce(G.CURS, 1) * O.VALOARE) FROM <OWNER>.GENERAL G, <OWNER>.OBLIGPIF O WHERE G.TIPDOC = "
        "28 AND G.CODDOC = C.CODCOMPENS AND O.CODGENERAL = G.CODGENERAL AND G.SEMNIFICATIE IN (1350, 1351, 1352, "
        "1353)) AS VALDOC " +
        " FROM " + " <OWNER>.COMPENS C " + " LEFT OUTER JOIN <OWNER>.NPART PD ON PD.CODPART = C.PARTD " +
        " LEFT OUTER JOIN <OWNER>.NPART PC ON PC.CODPART = C.PARTC " +
        " LEFT OUTER JOIN QLVADMIN.UTILIZATOR UT  ON C.USERID = UT.CODUTILIZATOR " + F + ") A ";
    V->SQL()->Clear();
    V->SQL()->Add(s);
    V->SQL()->Add(" <where_filter> ");
    // The single-document query keeps the inner conditions. A document outside the working month,
    // the user filter or the subunit is therefore not found by its key either.
    V->SQLFilteredByPK()->SetText(s + " WHERE " + "CODCOMPENS" + "=<pk_code>");
}

void TCompensDB::Make_Sql_ObligatiiStinse()
{
    // On PostgreSQL the cast gives the literal a definite character type as a column of the inner
    // select.
    const String prefix = Quelvar_POSTGRES ? "'PV'::varchar" : "'PV'";
    V_OBLIGATII_STINSE->SQL()->Clear();
    // Lists obligations created by compensations that have been settled at least in part: one of
    // 100 with 60 left appears, one with the full 100 left does not. The text is added piece by
    // piece, and the filter again stands outside the inner select.
    for (const String &l :
         {String("SELECT * FROM ("), String(" SELECT C.CODCOMPENS AS CODDOC, G.TIPDOC, " + prefix + " AS PREFIXDOC,"),
          String(" C.NRDOC, C.DATADOC, C.TIPCOMPENS, P.DEN_PART, O.VALOARE, O.TERMEN, S.DEN_SUBUNIT"),
          String(" FROM <OWNER>.OBLIGPIF O, <OWNER>.GENERAL G, <OWNER>.COMPENS C, <OWNER>.NPART P, <OWNER>.NSUBUNIT S"),
          String(" WHERE O.SEMNIFICATIE IN (1301, 1351, 1303) AND O.VALOARE <> 0 AND O.VALOARE <> O.REST"),
          String(" AND G.CODGENERAL = O.CODGENERAL AND C.CODCOMPENS = G.CODDOC AND O.CODPART = P.CODPART"),
          String(" AND C.SUBUNITATEA = S.CODSUBUNIT"), String(") a_PG"), String("<where_filter>")})
        V_OBLIGATII_STINSE->SQL()->Add(l);
}

// ---- save ------------------------------------------------------------------------------------------------------

bool TCompensDB::DateValideLinii()
{
    const TDateTime data = CompensTable->Fields(fCOMPENS_DataDoc)->AsDateTime();
    // The tables themselves are walked here, not cursors over them. When a check fails, the faulty
    // line stays current and the focus lands in its field.
    for (TQlvDBDetailTable *t : {OBLIGPIF_DEBIT, OBLIGPIF_CREDIT})
        for (t->First(); !t->Eof(); t->Next())
        {
            auto focus = [t](int f)
            {
                if (TField *c = t->Fields(f))
                    c->FocusControl();
            };
            if (I(t, fOBLIGPIF_ICont) == 0)
            {
                Eroare("Nu ai selectat contul !");
                focus(fOBLIGPIF_SimbolCont);
                return false;
            }
            const int64_t semn = I(t, fOBLIGPIF_Semnificatie);
            // Negative amounts are refused only for the two meanings without a link; the other
            // meanings may carry them.
            if (F(t, fOBLIGPIF_Valoare) < 0 && (semn == tsCompensDebitFaraLeg || semn == tsCompensCreditFaraLeg))
            {
                Eroare("La acest tip de compensare nu sunt admise valori negative");
                focus(fOBLIGPIF_Valoare);
                return false;
            }
            // Moneda 0 needs no rate. For another currency a rate of 0 would turn the line's
            // amount into nothing.
            if (I(t, fOBLIGPIF_Moneda) != 0 && F(t, fOBLIGPIF_Curs) == 0)
            {
                Eroare("Nu ai introdus cursul !");
                focus(fOBLIGPIF_Curs);
                return false;
            }
            // A settled document may share the compensation's date but not follow it: with a
            // compensation of 15.03 a document of 16.03 is refused. An empty compensation date
            // skips the test and is dealt with by the caller.
            if (double(data) != 0 && double(data) < F(t, fOBLIGPIF_DataDoc))
            {
                Eroare("Exista documente cu data mai mare decat data compensarii");
                return false;
            }
        }
    return true;
}

bool TCompensDB::CoerentaStingeri()
{
    for (TQlvDBDetailTable *t : {OBLIGPIF_DEBIT, OBLIGPIF_CREDIT})
    {
        // The check runs on a cursor of its own, so the user's current line does not move,
        // whatever rows it visits.
        auto c = Cursor(t);
        bool tva = false;
        if (!Valid_Neconcord_Stingeri_Oblig(c.get(), tva))
        {
            Eroare("Sunt obligatii de incasat deja stinse la care acum ## valoarea stingerilor depaseste valoarea "
                   "obligatiei !!");
            return false;
        }
    }
    return true;
}

void TCompensDB::FocusLinieCompens(int64_t CodObligPIF)
{
    // The debit side is searched first. The link naming the settled obligation gives the line that
    // settles it, and that line becomes current in its table. If neither side has such a link,
    // nothing moves.
    const std::pair<TQlvDBDetailTable *, TQlvDBDetailTable *> laturi[] = {{Stingere_Debit, OBLIGPIF_DEBIT},
                                                                           {Stingere_Credit, OBLIGPIF_CREDIT}};
    for (const auto &[legaturi, linii] : laturi)
    {
        auto c = Cursor(legaturi);
        if (c->Locate("CodStinsPIF", V(CodObligPIF)))
        {
            linii->Locate("CodObligPIF", V(I(c.get(), fSTINGERE_CodStingatorPIF)));
            return;
        }
    }
}

bool TCompensDB::ValidareStingeriDinRestNegativ()
{
    struct TRand
    {
        double Valoare = 0, TVA = 0, TotalStins = 0, TotalTVAStins = 0, Blocat = 0, TVABlocat = 0, StinsInitial = 0,
               StinsDocCurent = 0, TVAStinsInitial = 0, TVAStinsDocCurent = 0;
        int64_t Semnificatie = 0;
    };
    auto sd = Cursor(Stingere_Debit), sc = Cursor(Stingere_Credit);
    // Both sides put the obligations they settle into TMP_MANEVRA, which the query reads through
    // EXISTS. Without clearing it first, codes left from an earlier use would bring foreign
    // obligations into the check.
    CurataTabla("TMP_MANEVRA", Conn());
    for (TDataSet *s : {sd.get(), sc.get()})
        SetCoduriFiltru(s, "CodStinsPIF", tfAll, true, {}, Conn());
    // The rows are keyed by obligation, so one settled from both the debit and the credit side
    // gets a single row and its amounts add up there.
    std::map<int64_t, TRand> randuri;
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conn());
        // Amounts locked by other users count as settled, because their documents may still be
        // saved. The user's own locks are left out, since the current document is counted from its
        // local links below. The columns are read by position, so their order must match the reads
        // after Open.
        q.SetSQLText(" SELECT O.CODOBLIGPIF, O.VALOARE, O.SEMNIFICATIE, G.TVA, " +
                     SQL_GET("PKG_TREZOR.TOTAL_STINS_OBLIGATIE", "O.CODOBLIGPIF") + " AS TOTALSTINS, " +
                     SQL_GET("PKG_TREZOR.TOTAL_STINS_TVA", "O.CODOBLIGPIF") +
                     " AS TOTALTVASTINS, (SELECT SUM(VALOARE) FROM <OWNER>.OBLIGPIFLOCK WHERE CODOBLIGPIF = "
                     "O.CODOBLIGPIF AND USERID <> " +
                     IntToStr(g_UserID(Conn())) +
                     ") AS BLOCAT, 0.0 AS TVABLOCAT, 0.0 AS STINSINITIAL, 0.0 AS STINSDOCCURENT, 0.0 AS "
                     "TVASTINSINITIAL, 0.0 AS TVASTINSDOCCURENT FROM <OWNER>.OBLIGPIF O, <OWNER>.GENERAL G WHERE "
                     "G.CODGENERAL = O.CODGENERAL AND EXISTS (SELECT * FROM <OWNER>.TMP_MANEVRA WHERE CODUNIC = "
                     "O.CODOBLIGPIF)");
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
        {
            TRand &r = randuri[q.Fields(0)->AsLargeInt()];
            r.Valoare = q.Fields(1)->AsFloat();
            r.Semnificatie = q.Fields(2)->AsLargeInt();
            r.TVA = q.Fields(3)->AsFloat();
            r.TotalStins = q.Fields(4)->AsFloat();
            r.TotalTVAStins = q.Fields(5)->AsFloat();
            r.Blocat = q.Fields(6)->AsFloat();
            r.TVABlocat = q.Fields(7)->AsFloat();
        }
    }
    // Adds the links of one table to the totals named by the two member pointers, which lets the
    // same loop serve the initial and the current state. Links to obligations the query did not
    // return are passed over.
    auto preiaDinTemp = [&randuri](TDataSet *Temp, TDataSet *TempTVA, double TRand::*Dest, double TRand::*DestTVA)
    {
        for (Temp->First(); !Temp->Eof(); Temp->Next())
        {
            auto it = randuri.find(I(Temp, fSTINGERE_CodStinsPIF));
            if (it == randuri.end())
                continue;
            it->second.*Dest = R7(it->second.*Dest + F(Temp, fSTINGERE_Valoare));
            // The VAT is not on the link but on the line that settles, so it is fetched through
            // the settling key from the lines of the same side and state.
            if (TempTVA->Locate("CodObligPIF", V(I(Temp, fSTINGERE_CodStingatorPIF))))
                it->second.*DestTVA = R7(it->second.*DestTVA + F(TempTVA, fOBLIGPIF_TVA));
        }
    };
    {
        auto si = Cursor(StingereInitial), oi = Cursor(ObligPIFInitial);
        preiaDinTemp(si.get(), oi.get(), &TRand::StinsInitial, &TRand::TVAStinsInitial);
        auto od = Cursor(OBLIGPIF_DEBIT), oc = Cursor(OBLIGPIF_CREDIT);
        preiaDinTemp(sd.get(), od.get(), &TRand::StinsDocCurent, &TRand::TVAStinsDocCurent);
        preiaDinTemp(sc.get(), oc.get(), &TRand::StinsDocCurent, &TRand::TVAStinsDocCurent);
    }
    // VAT is checked only for documents of type 0; the amount check further down applies to every
    // type.
    const bool clasica = I(CompensTable, fCOMPENS_TipCompens) == 0;
    for (const auto &[cod, r] : randuri)
    {
        // The document's earlier share is taken out and its present one put in. With 70 settled on
        // the server, 30 of it from this document, 50 now and 10 locked by others, the result is
        // 70 - 30 + 50 + 10 = 100, which an obligation of 100 just covers.
        const double stins = R7(r.TotalStins - r.StinsInitial + r.StinsDocCurent + r.Blocat);
        const double stinsTVA = R7(r.TotalTVAStins - r.TVAStinsInitial + r.TVAStinsDocCurent + r.TVABlocat);
        String mesaj;
        // Absolute values let negative obligations follow the same rule: -120 settled against -100
        // is refused. Obligations with value 0 are not tested for the amount.
        if (r.Valoare != 0 && Abs7(stins) > Abs7(r.Valoare))
            mesaj = "Atentie ! Valoarea stingerilor depaseste valoare obligatiei create de documentul  #%s";
        else if (clasica && r.Semnificatie != tsCompensDebitLitigii && r.TVA != 0)
        {
            // Two errors are told apart: more VAT settled than the document had, or a fully
            // settled amount with VAT left over. For 119 including 19 VAT, settling 119 with 18
            // VAT leaves 1, above the tolerance of 0.001, and is refused.
            if (Abs7(stinsTVA) > Abs7(r.TVA))
                mesaj = "Atentie ! Valoarea TVA-ului stins depaseste valoare TVA-ului initial de pe documentul  # %s";
            else if (Abs7(stins) == Abs7(r.Valoare) && Abs7(r.TVA) - Abs7(stinsTVA) > 0.001)
                mesaj = "Atentie ! Obligatia de plata/incasare a fost stinsa integral insa TVA-ul a ramas nestins  #%s";
        }
        // The check stops at the first obligation that fails, in key order, and takes the user to
        // the line settling it.
        if (!mesaj.isEmpty())
        {
            Eroare(StringReplace(mesaj, "%s", GetInfoDocObligStins(cod), {}));
            FocusLinieCompens(cod);
            return false;
        }
    }
    return true;
}

void TCompensDB::CompensTableValidatePost(TObject *, bool &CanPost)
{
    struct TGarda
    {
        TCompensDB *M;
        bool &CanPost;
        // The destructor runs on each way out of the method, also when Abort throws. Since CanPost
        // is held by reference, its value at that moment is the one used.
        ~TGarda()
        {
            if (M->Accelerator)
                M->Accelerator->StopWizard = !CanPost;
        }
    } garda{this, CanPost};
    TDataSet *h = CompensTable;
    // A line still being edited is posted first. The emptiness test and the cursors below would
    // otherwise miss its last changes.
    TryToPost(OBLIGPIF_DEBIT);
    TryToPost(OBLIGPIF_CREDIT);
    if (OBLIGPIF_DEBIT->IsEmpty() || OBLIGPIF_CREDIT->IsEmpty())
    {
        Eroare("Nu ai introdus linii compensari");
        Abort();
    }
    const TAnLuna l = fg_AnLuna_Lucru(Conn());
    TDateTime inceputLuna;
    TryEncodeDate(l.An, l.Luna, 1, inceputLuna);
    // A field can be assigned only in an editing state, but calling Edit during an insert or a
    // running edit is needless, so the state is tested first.
    auto edit = [h]
    {
        if (h->State() != dsEdit && h->State() != dsInsert)
            h->Edit();
    };
    // the latest settled document of the working month or later dates the compensation
    double referinta = double(h->Fields(fCOMPENS_DataDoc)->AsDateTime());
    for (TQlvDBDetailTable *t : {OBLIGPIF_DEBIT, OBLIGPIF_CREDIT})
    {
        auto c = Cursor(t);
        for (c->First(); !c->Eof(); c->Next())
        {
            const double d = F(c.get(), fOBLIGPIF_DataDoc);
            // Only documents from the first day of the working month onwards can move the
            // reference. With March as working month and documents of 28.02, 12.03 and 20.03, an
            // empty date becomes 20.03; with the February one alone it stays empty and the date
            // test below stops the save.
            if (d > referinta && d >= double(inceputLuna))
                referinta = d;
        }
    }
    // A date the user entered is kept even if a settled document is later; DateValideLinii then
    // refuses that combination.
    if (double(h->Fields(fCOMPENS_DataDoc)->AsDateTime()) == 0 && referinta != 0)
    {
        edit();
        h->Fields(fCOMPENS_DataDoc)->SetAsDateTime(TDateTime(referinta));
    }
    // The reference may come from a line as well as from the document, so a settled document of a
    // month after the working one also stops the save here.
    if (referinta != 0 && AnLuna(TDateTime(referinta)) > l.An * 12 + l.Luna)
    {
        Eroare("Data documentului nu poate apartine unei luni ulterioare");
        Abort();
    }
    // a line directly on an expense or income account, or a currency settlement at another rate than its
    // document's, posts through the management unit
    const String clasaChelt = Constanta("ClasaChelt"), clasaVenit = Constanta("ClasaVenit");
    bool cuGestiune = false;
    for (TQlvDBDetailTable *t : {OBLIGPIF_DEBIT, OBLIGPIF_CREDIT})
    {
        auto c = Cursor(t);
        for (c->First(); !cuGestiune && !c->Eof(); c->Next())
        {
            const int64_t semn = I(c.get(), fOBLIGPIF_Semnificatie);
            const String simbol = S(c.get(), fOBLIGPIF_SimbolCont);
            // An account belongs to a class when its symbol begins with the constant: with class
            // "6", account "6021" matches and "4016" does not. An empty constant is excluded
            // beforehand so that it selects nothing.
            const bool peCont = (semn == tsCompensDebitPeCont || semn == tsCompensCreditPeCont) &&
                                ((!clasaChelt.isEmpty() && Pos(clasaChelt, simbol) == 1) ||
                                 (!clasaVenit.isEmpty() && Pos(clasaVenit, simbol) == 1));
            // Such a line settles at another rate than its document had, which leaves an exchange
            // difference to be posted. Lines without a currency cannot have one.
            const bool difCurs = (semn == tsCompensDebit || semn == tsCompensCredit) &&
                                 I(c.get(), fOBLIGPIF_Moneda) != 0 &&
                                 F(c.get(), fOBLIGPIF_Curs) != F(c.get(), fOBLIGPIF_CursDocStins);
            cuGestiune = peCont || difCurs;
        }
    }
    if (cuGestiune && I(h, fCOMPENS_CodGest) == 0)
    {
        // GestServValidare sets how strict the missing unit is: 1 shows the message and stops the
        // save, 3 shows it and goes on, other values ask for nothing.
        const int64_t regula = Intreg(Constanta("GestServValidare"));
        if (regula == 1 || regula == 3)
        {
            Eroare("Introdu gestiune cheltuieli/venituri");
            if (regula == 1)
            {
                h->Fields(fCOMPENS_CodGest)->FocusControl();
                Abort();
            }
        }
    }
    // A saved document needs a real subunit, so values below 2 become 2. The views likewise treat
    // values below 2 as no single subunit.
    if (I(h, fCOMPENS_Subunitatea) < 2)
    {
        edit();
        h->Fields(fCOMPENS_Subunitatea)->SetAsLargeInt(2);
    }
    if (!TestAsInteger(h->Fields(fCOMPENS_NrDoc), 0, "Introdu numar document.", nullptr))
        Abort();
    // The two sides are compared at two decimals: 100.004 against 100.00 passes, 100.01 against
    // 100.00 does not.
    if (QlvRound(F(h, fCOMPENS_ValDebit), 2) != QlvRound(F(h, fCOMPENS_ValCredit), 2))
    {
        Eroare("Valorile compensate nu sunt egale !");
        Abort();
    }
    if (!DateValideLinii())
        Abort();
    // A failure here refuses the save through CanPost without raising Abort, so the rest of the
    // method still runs, but the server check and the journal are skipped.
    CanPost = CoerentaStingeri();
    if (CanPost && !ValidareStingeriDinRestNegativ())
        Abort();
    if (CanPost)
    {
        if (Quelvar_POSTGRES)
        {
            if (!TestAsDateTime(h->Fields(fCOMPENS_DataDoc), TDateTime(0), "Introdu data document !!", nullptr))
                Abort();
        }
        else if (!TestAsString(h->Fields(fCOMPENS_DataDoc), String(), "Introdu Data proces verbal", nullptr))
            Abort();
        // The journal is built last, when the lines, totals and date have passed their checks.
        // JurnTool is a member only for the length of that run.
        JurnTool = new TToolsCompens(this, nullptr, KConst);
        try
        {
            CanPost = JurnTool->MakeJurnRecs(nullptr);
        }
        catch (...)
        {
            // The pointer is cleared after the delete, because the module's destructor deletes
            // JurnTool as well and would otherwise free it a second time.
            delete JurnTool;
            JurnTool = nullptr;
            throw;
        }
        delete JurnTool;
        JurnTool = nullptr;
    }
    if (Accelerator)
        Accelerator->StopWizard = !CanPost;
    // This is a reminder and does not change CanPost: the document already has tax declaration
    // records, which may no longer agree with it.
    if (Count_TipDocCodDoc("TAXDECL", Tag(), I(h, fCOMPENS_CodCompens)) > 0)
        Avertizare("``Verifica inregistrarile SAF-T!");
}

// ---- deletes ---------------------------------------------------------------------------------------------------

void TCompensDB::OBLIGPIF_DEBITBeforeDelete(TDataSet *DataSet)
{
    // The handler also receives cursors, which are other objects than the table they read. For
    // those the side comes from the line's meaning.
    const bool credit = DataSet == OBLIGPIF_CREDIT || Credit(int32_t(I(DataSet, fOBLIGPIF_Semnificatie)));
    const int64_t semn = I(DataSet, fOBLIGPIF_Semnificatie), cod = I(DataSet, fOBLIGPIF_CodObligPIF);
    // Abort raised here cancels the delete that called the handler, so the line and its links stay
    // in place.
    auto protejata = [this](int64_t Cod)
    {
        if (Obligatie_Stinsa(Cod, Conn()) > 0)
        {
            Eroare("Sunt tranzactii care sting aceasta obligatie de plata/incasare !## Nu o poti sterge !");
            Abort();
        }
    };
    // Lines without a link create an obligation of their own, which other transactions may already
    // have settled. Deleting it would leave those settlements pointing at nothing.
    if (semn == tsCompensDebitFaraLeg || semn == tsCompensCreditFaraLeg)
        protejata(cod);
    if (semn == tsCompensCredit)
    {
        // the uncertain-client debit line that came from the obligation this line settles goes with it
        auto legaturi = Cursor(Stingere_Credit);
        // The path goes from this credit line to its link, from the link to the settled
        // obligation, and from there to the debit line that names the obligation in
        // CodObligAsociat.
        if (legaturi->Locate("CodStingatorPIF", V(cod)))
        {
            const int64_t stins = I(legaturi.get(), fSTINGERE_CodStinsPIF);
            auto debit = Cursor(OBLIGPIF_DEBIT);
            if (debit->Locate("CodObligAsociat", V(stins)) &&
                I(debit.get(), fOBLIGPIF_Semnificatie) == tsCompensDebitLitigii)
            {
                // The linked debit line is tested before anything is removed, so a refusal leaves
                // both lines whole.
                protejata(I(debit.get(), fOBLIGPIF_CodObligPIF));
                // The handlers are attached to the module's tables and not to this cursor, so the
                // clean-up is called by hand before the row goes. It removes the debit line's
                // general record and link and lowers the debit total.
                OBLIGPIF_DEBITBeforeDelete(debit.get());
                debit->Delete();
            }
        }
    }
    {
        // The general record made for the line goes with it; a line whose record is not found is
        // deleted all the same.
        auto g = Cursor(General);
        if (g->Locate("CodGeneral", V(I(DataSet, fOBLIGPIF_CodGeneral))))
            g->Delete();
    }
    auto legaturi = Cursor(credit ? Stingere_Credit : Stingere_Debit);
    if (legaturi->Locate("CodStingatorPIF", V(cod)))
    {
        // The lock is released while the link row still exists, because its two keys are read from
        // that row. As above, a cursor's Delete does not call the handler itself.
        Stingere_DebitBeforeDelete(legaturi.get());
        legaturi->Delete();
    }
    const int total = credit ? fCOMPENS_ValCredit : fCOMPENS_ValDebit;
    if (CompensTable->State() != dsEdit && CompensTable->State() != dsInsert)
        CompensTable->Edit();
    // The header total follows the lines: deleting a line of 150 lei from a side of 500 leaves
    // 350. The save compares the two totals, so skipping this step would make a balanced document
    // fail.
    CompensTable->Fields(total)->SetAsFloat(F(CompensTable, total) - F(DataSet, fOBLIGPIF_SumaLei));
}

void TCompensDB::Stingere_DebitBeforeDelete(TDataSet *DataSet)
{
    // The lock is identified by both the settled and the settling obligation, so other lines'
    // locks on the same obligation remain.
    UnLockValStinsaOblig(I(DataSet, fSTINGERE_CodStinsPIF), I(DataSet, fSTINGERE_CodStingatorPIF));
}

bool TCompensDB::ObligatiiStinse()
{
    const int64_t cod = I(CompensTable, fCOMPENS_CodCompens);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn());
    // Counts the links, from whatever document, that settle an obligation created by this
    // compensation. COUNT returns one row even when nothing matches, so the field can be read
    // without testing for an empty result.
    q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.STINGERE S WHERE S.CODSTINSPIF IN (SELECT O.CODOBLIGPIF FROM "
                 "<OWNER>.OBLIGPIF O, <OWNER>.GENERAL G WHERE G.CODGENERAL = O.CODGENERAL AND G.TIPDOC = 28 AND "
                 "G.CODDOC = " +
                 IntToStr(cod) + ")");
    q.Open();
    // A document held in the cheque drawer counts as settled too, even with no link to its
    // obligations.
    return q.Fields(0)->AsLargeInt() != 0 || Document_In_Sertar_CECuri(int32_t(Tag()), cod, Conn());
}

void TCompensDB::CompensTableBeforeNetDelete(TObject *)
{
    // The test runs against the server before the delete is sent, and Abort cancels the whole
    // delete, leaving the document and its lines untouched.
    if (ObligatiiStinse())
    {
        Avertizare("Documentul contine obligatii de plata/incasare care au fost stinse prin alte tranzactii. ## Nu "
                   "pot sterge !!");
        Abort();
    }
}
