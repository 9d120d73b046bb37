// The credit-note data module: its tables, the defaults of a new note, the discount articles and accounts of the
// firm's constants, the number book of the open note, and the browse and lookup views.
#include "sales/creditnotes/NNoteCreditDB.h"
#include "sales/creditnotes/NNoteCreditDBCampuri.h"

#include "documents/CarneteDoc.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "pricing/CBaseNCR.h"
#include "sales/contracts/NContractDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"

// The module opens a credit note with its detail tables, fills in new notes, and writes the SQL of
// the large browse views. The constructor links the detail tables to NoteCredit and ties the
// events and the small lookup functions to the methods below. Opening NoteCredit runs
// NoteCreditBeforeOpen, which loads the constants and accounts, then NoteCreditAfterOpen, which
// reads the term discount article and builds FCarnet on the open fields. NoteCreditNewRecord
// relies on both and on CodContract2, and FCarnet lives until NoteCredit closes. Make_Sql_Views
// runs apart from this, when a large view asks for its statement.
TNoteCreditDB *NoteCreditDB = nullptr;

namespace
{
using namespace notecredit;

void Format(TDataSet *d, const char *camp, const char *f = "#,##0.##")
{
    if (TField *c = d->FindField(camp))
        c->SetDisplayFormat(f);
}

// Sets the day.month.year edit mask and, like Format, passes over a missing field. A 9 in the mask
// takes a digit but does not insist on one.
void Masca(TDataSet *d, const char *camp)
{
    if (TField *c = d->FindField(camp))
        c->SetEditMask("99.99.9999");
}

// The month must be 1 to 12, since EncodeDate raises an error on any other value; the same holds
// for UltimaZi.
TDateTime PrimaZi(int32_t an, int32_t luna)
{
    return EncodeDate(uint16_t(an), uint16_t(luna), 1);
}

// LastDayOfMonth takes the month first and the year second, the reverse of EncodeDate. The year
// matters because of February: 2024 and 2 give 29.02.2024, while 2023 and 2 give 28.02.2023.
TDateTime UltimaZi(int32_t an, int32_t luna)
{
    return EncodeDate(uint16_t(an), uint16_t(luna), uint16_t(LastDayOfMonth(uint16_t(luna), uint16_t(an))));
}

// One row describes one detail table, so that the constructor can create them all in a single
// loop.
struct TDefDetaliu
{
    // Key may be an empty string but not null, because the constructor reads its first character
    // to decide whether to set the key fields.
    const char *Name, *Table, *Key;
};
// A new detail table needs a row here and an assignment in the constructor, which finds the
// created table by exactly this Name. The last three rows have no key, so KeyFields is left as it
// was for them.
const TDefDetaliu Detalii[] = {
    {"NoteCredit1", "TMP_NOTECREDIT1", "CodNCredit1"},
    {"NoteCreditT", "TMP_NOTECREDITT", "CodNCredit1"},
    {"NoteCreditV", "TMP_NOTECREDITV", "CodNCredit1"},
    {"NoteCreditC", "TMP_NOTECREDITC", "CodNCredit1"},
    {"NoteCreditP", "TMP_NOTECREDITP", "CodNCredit1"},
    {"NoteCreditZ", "TMP_NOTECREDITZ", "CodNCredit1"},
    {"NoteCreditZC", "TMP_NOTECREDITZC", "CodNoteCreditZC"},
    {"NoteCreditFact", "TMP_NOTECREDITFACT", "CodNCFact"},
    {"NCCadouri", "TMP_NCCADOURI", "CodNCCadouri"},
    {"Centralizare", "TMP_CENTRALIZARENC", "CodCentralizare"},
    {"Jurnal1Doc", "TMP_JURNAL1", ""},
    {"JurnalDoc", "TMP_JURNAL", ""},
    {"RulajDoc", "TMP_RULAJ", ""},
};
} // namespace

// The order matters: NoteCredit exists before the details that take it as master, and the tables
// and views exist before columns and events are attached to them.
TNoteCreditDB::TNoteCreditDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("NoteCreditDB");
    SetTag(tipnc::Client);
    NoteCredit = new TQlvDBMasterTable(this);
    NoteCredit->SetName("NoteCredit");
    NoteCredit->SetTableName("TMP_NOTECREDIT");
    NoteCredit->UpdateOptions().KeyFields = "CODNCREDIT";
    // Cached updates keep posted changes in the data set until they are applied, so posting a row
    // does not by itself write it to the database. The detail tables work the same way.
    NoteCredit->SetCachedUpdates(true);
    NoteCredit->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    // Holds the created tables by name just long enough to hand them to the members. Looking up a
    // name that is not in Detalii would add an empty entry and leave that member null.
    std::map<String, TQlvDBDetailTable *> d;
    for (const TDefDetaliu &def : Detalii)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(def.Name);
        t->SetTableName(def.Table);
        if (*def.Key)
            t->UpdateOptions().KeyFields = def.Key;
        t->SetCachedUpdates(true);
        t->SetMasterTable(NoteCredit);
        d[def.Name] = t;
    }
    NoteCredit1 = d["NoteCredit1"];
    NoteCreditT = d["NoteCreditT"];
    NoteCreditV = d["NoteCreditV"];
    NoteCreditC = d["NoteCreditC"];
    NoteCreditP = d["NoteCreditP"];
    NoteCreditZ = d["NoteCreditZ"];
    NoteCreditZC = d["NoteCreditZC"];
    NoteCreditFact = d["NoteCreditFact"];
    NCCadouri = d["NCCadouri"];
    Centralizare = d["Centralizare"];
    Jurnal1Doc = d["Jurnal1Doc"];
    JurnalDoc = d["JurnalDoc"];
    RulajDoc = d["RulajDoc"];

    // Builds one of the four views. All of them sit on NoteCredit and the same package; they
    // differ in the permission and in being either a large, detailed view or a small list.
    auto view = [this](const char *name, const char *permisiune, bool mare)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->Package = "PKG_NOTECREDIT";
        v->PermissionName = permisiune;
        v->ViewMode = vmQuery;
        v->SetTable(NoteCredit);
        v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        if (mare)
        {
            v->Detailed = true;
            // This is a starting text: Make_Sql_Views replaces it, and the one filtered by key,
            // when the view asks for its statement.
            v->SQL()->SetText("SELECT * FROM <owner>.v_notecredit");
            v->SQLFilteredByPK()->SetText("SELECT * FROM <owner>.v_notecredit where codncredit = <pk_code>");
            // The configuration call comes first and runs on the module's own connection, then the
            // text is rebuilt. Since this happens at each request, the text follows the current
            // subunit, note type and constants.
            v->OnCustomizeSqlText = [this](TObject *s)
            {
                // the month's configuration the statement's joins read
                if (auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection()))
                    c->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
                if (auto *v = dynamic_cast<TQlvDBDataViewInfo *>(s))
                    Make_Sql_Views(v);
            };
        }
        else
        {
            // The small lists keep this fixed text, as they get no OnCustomizeSqlText handler and
            // Make_Sql_Views ignores them.
            v->SQL()->SetText("SELECT * FROM <owner>.v_lista_notecredit");
            v->GetViewClosed = true;
            v->InfoDecodeTable = "NOTECREDIT";
        }
        return v;
    };
    ViewMareC = view("ViewMareC", "NOTECREDITCLI", true);
    ViewMareF = view("ViewMareF", "NOTECREDITFURN", true);
    ViewMicC = view("ViewMicC", "NOTECREDITCLI", false);
    ViewMicF = view("ViewMicF", "NOTECREDITFURN", false);
    ColoaneViews();

    NoteCredit->BeforeOpen = [this](TDataSet *t) { NoteCreditBeforeOpen(t); };
    NoteCredit->AfterOpen = [this](TDataSet *t) { NoteCreditAfterOpen(t); };
    NoteCredit->AfterClose = [this](TDataSet *t) { NoteCreditAfterClose(t); };
    NoteCredit->OnNewRecord = [this](TDataSet *t) { NoteCreditNewRecord(t); };
    // A new note starts with no number and no book, while an edited one passes on the number and
    // book it already has.
    NoteCredit->BeforeNetAppend = [this](TObject *) { SetNrDocInitial(0, 0); };
    NoteCredit->BeforeNetEdit = [this](TObject *)
    { SetNrDocInitial(NoteCredit->FieldByName("NRDOC")->AsLargeInt(), Cod(NoteCredit, "CARNETDOC")); };
    // FCarnet exists only while NoteCredit is open, hence the check before telling it that the
    // document was given up.
    NoteCredit->BeforeNetCancel = [this](TObject *)
    {
        if (FCarnet)
            FCarnet->OnCancelDocument();
    };
    NoteCredit->OnValidatePost = [this](TObject *s, bool &CanPost) { NoteCreditValidatePost(s, CanPost); };
    NoteCredit->BeforeNetDelete = [this](TObject *) { NoteCreditBeforeNetDelete(NoteCredit); };
    for (TQlvDBDetailTable *t : {NoteCreditT, NoteCreditV, NoteCreditC, NoteCreditP})
        t->AfterOpen = [this](TDataSet *x) { PaginaAfterOpen(x); };
    // Clears the index name before opening, because the DataDoc index is defined only in
    // AfterOpen.
    NoteCreditZ->BeforeOpen = [](TDataSet *t) { t->SetIndexName(String()); };
    NoteCreditZ->AfterOpen = [this](TDataSet *t)
    {
        PaginaAfterOpen(t);
        // walks over the clone go in the order of the document dates
        if (t->IndexDefs().IndexOf("DataDoc") < 0)
            t->IndexDefs().Add("DataDoc", "DataDoc");
        // The clone has its own index list and current index, so the definition is checked there
        // too. The date order is set on the clone alone, which leaves the order of the rows in
        // NoteCreditZ as it was.
        if (TMemTable *c = NoteCreditZ->Clone())
        {
            if (c->IndexDefs().IndexOf("DataDoc") < 0)
                c->IndexDefs().Add("DataDoc", "DataDoc");
            c->SetIndexName("DataDoc");
        }
    };
    NoteCreditZC->AfterOpen = [](TDataSet *t)
    {
        for (const char *c : {"Valoare", "ValoareOld", "Discount", "Creditat"})
            Format(t, c);
    };
    NoteCreditFact->AfterOpen = [](TDataSet *t)
    {
        Format(t, "ValDoc");
        Format(t, "ValT");
        Masca(t, "DataDoc");
    };
    Centralizare->AfterOpen = [](TDataSet *t)
    {
        Format(t, "Facturat");
        Format(t, "Diferente");
    };
    // New rows of these three tables take the key of the current note. NoteCredit must therefore
    // already stand on the note they belong to.
    for (TQlvDBDetailTable *t : {NoteCreditFact, Centralizare, NCCadouri})
        t->OnNewRecord = [this](TDataSet *x)
        { x->FieldByName("CodNCredit")->SetAsLargeInt(Cod(NoteCredit, "CODNCREDIT")); };
    // This just sounds the default beep; the handler raises nothing, so the deletion goes on.
    NoteCreditV->BeforeDelete = [](TDataSet *) { MessageBeep(0); };

    // Gives 0 both when the constants are not loaded and when the symbol is unknown, so a caller
    // cannot tell these cases from a constant whose value is 0.
    Constanta = [](const String &s) -> int64_t
    {
        if (!KConst)
            return 0;
        TConstObj *c = KConst->GetConstObj(s, true);
        return c ? c->AsInteger() : 0;
    };
    // The text counterpart of Constanta: the value is trimmed, and missing constants give an empty
    // string.
    ConstantaText = [](const String &s) -> String
    {
        if (!KConst)
            return String();
        TConstObj *c = KConst->GetConstObj(s, true);
        return c ? Trim(c->AsString()) : String();
    };
    // Without the global work month both values are 0, which PrimaZi and UltimaZi cannot turn into
    // a date.
    LunaLucru = [](int32_t &An, int32_t &Luna)
    {
        An = g_AnLuna ? g_AnLuna->Lucru().An : 0;
        Luna = g_AnLuna ? g_AnLuna->Lucru().Luna : 0;
    };
    Azi = []() { return TDateTime(DataDeAzi()); };
    SubunitateDoc = []() { return GetSubunitateDoc(-1, true); };
    SubunitateSesiune = [this]() { return g_Subunitate(dynamic_cast<TQlvSQLConnection *>(SQLConnection())); };
    // The type is an index into QlvMachete, so it is checked against both ends first; a type
    // outside 0 to NrMachete - 1 gives an empty prefix.
    PrefixTip = [](int32_t Tip) { return Tip >= 0 && Tip < NrMachete ? QlvMachete[Tip].Prefix : String(); };
    // Answers from the contracts module only if both the contract and its annex are open and have
    // rows. The tests run from left to right, so a data set is not read before it is known to
    // exist and be active. On false the four outputs are left untouched, and NoteCreditNewRecord
    // then queries the annex itself.
    ContractDeschis = [](int64_t &Partener, int64_t &Moneda, TDateTime &Start, TDateTime &Stop)
    {
        if (!ContractDB || !ContractDB->Contract || !ContractDB->Contract->Active() ||
            ContractDB->Contract->IsEmpty() || !ContractDB->Contract2 || !ContractDB->Contract2->Active() ||
            ContractDB->Contract2->IsEmpty())
            return false;
        Partener = ContractDB->Contract->Fields(hc::Partener)->AsLargeInt();
        Moneda = ContractDB->Contract->Fields(hc::Moneda)->AsLargeInt();
        Start = ContractDB->Contract2->Fields(sc::Data)->AsDateTime();
        Stop = ContractDB->Contract2->Fields(sc::DataStop)->AsDateTime();
        return true;
    };
    // With the constants loaded, the object is looked up in their article data set, whose current
    // row moves; an object not found there is not searched for in the database. The query serves
    // only when KConst is null. On false the outputs keep their earlier values.
    InfoObiect = [](int64_t CodObiect, int64_t &CodArticol, String &Denumire)
    {
        if (KConst)
        {
            if (!KConst->SetRecordNartObj(CodObiect))
                return false;
            CodArticol = KConst->GetNArtObj()->FieldByName("CODARTICOL")->AsLargeInt();
            Denumire = KConst->GetNArtObj()->FieldByName("DENUMIRE")->AsString();
            return true;
        }
        auto q =
            qlvtools::OpenSql("SELECT CODARTICOL, DENUMIRE FROM <OWNER>.NARTOBJ WHERE CODOBIECT = " + I(CodObiect));
        if (q->Eof())
            return false;
        CodArticol = q->Fields(0)->AsLargeInt();
        Denumire = q->Fields(1)->AsString();
        return true;
    };
    // Goes from object to article, then moves KConst to that article and reads its CONTSERVICIU.
    // The result is 0 for object 0, for an article that is not found, and for a column that is
    // missing or null.
    ContServiciu = [](int64_t CodObiect) -> int64_t
    {
        if (CodObiect == 0)
            return 0;
        const int64_t art = GetArtOfObject(CodObiect);
        if (!KConst || !KConst->SetRecordNart(art))
            return 0;
        TField *f = KConst->GetNArt()->FindField("CONTSERVICIU");
        return f && !f->IsNull() ? f->AsLargeInt() : 0;
    };
    // For a Yes/No question the result is true only on Yes; the other kinds show a single OK
    // button and return whether it was pressed. An unknown kind falls back to a warning.
    Mesaj = [](const String &m, int32_t tip) -> bool
    {
        switch (tip)
        {
        case mesnc::Eroare:
            return MultiLangMsgDlg(m, "Atentie", mtError, taCenter, {mbOK}, mbOK, 0) == mrOk;
        case mesnc::IntrebareDaNu:
            return MultiLangMsgDlg(m, "Atentie", mtWarning, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes;
        case mesnc::Info:
            return MultiLangMsgDlg(m, "Atentie", mtInformation, taCenter, {mbOK}, mbOK, 0) == mrOk;
        default:
            return MultiLangMsgDlg(m, "Atentie", mtWarning, taCenter, {mbOK}, mbOK, 0) == mrOk;
        }
    };
    // JurnTool points to the tool only while the journal records are being made. Both the normal
    // and the error path clear it before the delete, so that no one is left with a pointer to a
    // freed object, and the error is passed on to the caller.
    Contabilizare = [](TNoteCreditDB *m)
    {
        TToolsNCredit *t = new TToolsNCredit(0, m, nullptr, KConst);
        m->JurnTool = t;
        bool ok = false;
        try
        {
            ok = t->MakeJurnRecs(nullptr, false);
        }
        catch (...)
        {
            m->JurnTool = nullptr;
            delete t;
            throw;
        }
        m->JurnTool = nullptr;
        delete t;
        return ok;
    };
    // Gives the row the user stands on in the open view. When there is no view, or it is closed or
    // empty, NoteCredit itself stands in, so the caller gets a data set in either case.
    RandView = [this]() -> TDataSet *
    {
        TDataSet *v = NoteCredit->CurrentViewDataset();
        return v && v->Active() && !v->IsEmpty() ? v : NoteCredit;
    };
}

TNoteCreditDB::~TNoteCreditDB() = default;

TQlvDBModule *TNoteCreditDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TNoteCreditDB(AOwner, UseSQLConnection);
}

void TNoteCreditDB::ColoaneViews()
{
    struct TCol
    {
        const char *Camp, *Titlu;
        int Latime;
    };
    // The old columns are dropped first, so calling ColoaneViews again does not double them.
    auto pune = [](TQlvDBDataViewInfo *v, std::initializer_list<TCol> coloane)
    {
        v->Columns.clear();
        for (const TCol &c : coloane)
        {
            TQlvDBViewColumnDef d;
            d.FieldName = c.Camp;
            d.Title = c.Titlu;
            d.Width = c.Latime;
            v->Columns.push_back(d);
        }
    };
    // For the large views these names must be among the columns that Make_Sql_Views selects. An
    // alias changed there, such as DIFERENTE or ANLUNA, has to be changed here and in the list of
    // ViewMareF as well.
    pune(ViewMareC, {{"DEN_PART", "Partener", 200},
                     {"SeriaDoc", "Seria doc.", 70},
                     {"NrDoc", "Nr.doc", 70},
                     {"CONTRACT", "Contract", 120},
                     {"DATASTART", "Data inceput", 101},
                     {"DATASTOP", "Data sfarsit", 102},
                     {"DIFERENTE", "Diferente", 113},
                     {"Valoare", "Valoare", 113},
                     {"CorectieString", "Tip creditare", 70},
                     {"Facturi", "Facturi", 200},
                     {"ANLUNA", "Luna/An generare", 200},
                     {"DEN_SUBUNIT", "Subunitatea", 200}});
    pune(ViewMareF, {{"DEN_PART", "Partener", 200},
                     {"SeriaDoc", "Seria doc.", 70},
                     {"NrDoc", "Nr.doc", 70},
                     {"CONTRACT", "Contract", 120},
                     {"DATASTART", "Data inceput", 101},
                     {"DATASTOP", "Data sfarsit", 102},
                     {"DIFERENTE", "Diferente", 113},
                     {"Valoare", "Valoare", 113},
                     {"Facturi", "Facturi", 200},
                     {"CorectieString", "Tip creditare", 70},
                     {"ANLUNA", "Luna/An generare", 200},
                     {"DEN_SUBUNIT", "Subunitatea", 200}});
    pune(ViewMicC, {{"DEN_PART", "Partener", 200},
                    {"SeriaDoc", "Seria doc.", 70},
                    {"NrDoc", "Nr.doc", 70},
                    {"CONTRACT", "Contract", 120},
                    {"DATASTART", "Data inceput", 101},
                    {"DATASTOP", "Data sfarsit", 102}});
    pune(ViewMicF, {{"DEN_PART", "Partener", 230},
                    {"SeriaDoc", "Seria doc.", 70},
                    {"NrDoc", "Nr.doc", 70},
                    {"CONTRACT", "Contract", 120},
                    {"DATASTART", "Data inceput", 101},
                    {"DATASTOP", "Data sfarsit", 102}});
}

// ---- discount articles

void TNoteCreditDB::InitTblArtDisc(const String &Simbol, int32_t AnLuna, std::unique_ptr<TQlvDBSQLTable> &Table)
{
    // Dropped before the new query runs: if that fails, Table stays null and AduPrimulServTer
    // returns 0 instead of an article from another month.
    Table.reset();
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection ? Qlv32_MainSQLConnection
                                             : dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    const String al = I(AnLuna);
    // The symbol is put in upper case to match UPPER(C1.SIMBOL), and its quotes are doubled so
    // that an apostrophe does not end the SQL literal.
    const String simbol = "'" + UpperCase(Simbol).replace("'", "''") + "'";
    // The constant's values are matched with the object codes as text, hence the cast of
    // CODOBIECT. The inner joins drop a value that has no object, or whose article or rate has no
    // record by that month. The final ordering decides which article AduPrimulServTer finds first.
    q->SetSQLText("SELECT O.CODOBIECT, T1.PROCENT FROM <OWNER>.CONST1 C1 INNER JOIN <OWNER>.CONSTLUNA CL ON "
                  "CL.codconst1 = C1.codConst1 INNER JOIN <OWNER>.CONSTVAL CV ON cv.codconstluna = cL.codconstluna "
                  "INNER JOIN <OWNER>.NARTOBJ O ON cv.VALOARE = " +
                  SQL_Cast_AsVarchar2("O.CODOBIECT", "30") +
                  " INNER JOIN <OWNER>.NART1 A1 ON A1.CODARTICOL = O.CODARTICOL INNER JOIN <OWNER>.NTVA1 T1 ON "
                  "T1.CODTVA = A1.CODTVA WHERE UPPER(C1.SIMBOL) = " +
                  simbol +
                  " AND CL.ANSTART * 12 + CL.LUNASTART = (SELECT MAX(X.ANSTART * 12 + X.LUNASTART) FROM "
                  "<OWNER>.CONSTLUNA X WHERE X.CODCONST1 = C1.CODCONST1 AND X.ANSTART * 12 + X.LUNASTART <= " +
                  al +
                  // the article's and the rate's records of the month: the latest that began by then
                  ") AND A1.ANSTART * 12 + A1.LUNASTART = (SELECT MAX(Y.ANSTART * 12 + Y.LUNASTART) FROM "
                  "<OWNER>.NART1 Y WHERE Y.CODARTICOL = A1.CODARTICOL AND Y.ANSTART * 12 + Y.LUNASTART <= " +
                  al +
                  ") AND T1.ANSTART * 12 + T1.LUNASTART = (SELECT MAX(Z.ANSTART * 12 + Z.LUNASTART) FROM "
                  "<OWNER>.NTVA1 Z WHERE Z.CODTVA = T1.CODTVA AND Z.ANSTART * 12 + Z.LUNASTART <= " +
                  al + ") ORDER BY CV.VALOARE");
    q->Open();
    // Handed over only once it is open, so that a non-null Table has already run its query.
    Table = std::move(q);
}

// Moves the list to its first row and returns the object there. A list that is null, closed or
// empty gives 0, which ContServiciu in turn answers with account 0.
int64_t TNoteCreditDB::AduPrimulServTer()
{
    if (!TObjAcTer || !TObjAcTer->Active() || TObjAcTer->IsEmpty())
        return 0;
    TObjAcTer->First();
    return TObjAcTer->Fields(0)->AsLargeInt();
}

// Finds the unit of the object's article that is not marked as secondary; a null mark counts as
// not secondary. The outputs are set beforehand, so an object without such a unit yields code 0
// and the placeholder text.
void TNoteCreditDB::GetCodDenUMSec(int64_t aCodObiect, int64_t &CodUM1, String &Den_UM1)
{
    CodUM1 = 0;
    Den_UM1 = "... nedefinit ...";
    auto q =
        qlvtools::OpenSql("select NUM1.codum1, NUM1.Den_UM1 from <OWNER>.nartobj obj inner join <OWNER>.nart art "
                          "on obj.codarticol = art.codarticol inner join <OWNER>.num1 on art.codum = num1.codum and "
                          "COALESCE(num1.secundara, 0) = 0 where codobiect = " +
                          I(aCodObiect));
    if (!q->Eof())
    {
        CodUM1 = q->Fields(0)->AsLargeInt();
        Den_UM1 = q->Fields(1)->AsString();
    }
}

// ---- header events

void TNoteCreditDB::NoteCreditBeforeOpen(TDataSet *)
{
    KArtDiscAcVol = Constanta("ArtDiscAcVol");
    KArtDiscAcCant = Constanta("ArtDiscAcCant");
    KArtPenAcTer = Constanta("ArtPenAcTer");
    KArtDiscPrimTer = Constanta("ArtDiscPrimTer");
    KArtDiscPrimVol = Constanta("ArtDiscPrimVol");
    KArtDiscPrimCant = Constanta("ArtDiscPrimCant");
    KArtPenPrimTer = Constanta("ArtPenPrimTer");
    KArtDiscOffInvoiceF = Constanta("ArtDiscOffInvoiceF");
    KArtDiscOffInvoiceC = Constanta("ArtDiscOffInvoiceC");
    ContDiscOffInvoiceF = Constanta("CDiscOffInvoiceF");
    ContDiscOffInvoiceC = Constanta("CDiscOffInvoiceC");
    if (Client())
    {
        // the term article as it stands now: the opening sets it afterwards
        ContT = ContServiciu(KArtDiscAcTer);
        ContV = ContServiciu(KArtDiscAcVol);
        ContC = ContServiciu(KArtDiscAcCant);
        ContP = ContServiciu(KArtPenAcTer);
        // The off-invoice constant already holds an account, so it is taken directly instead of
        // through ContServiciu; the supplier branch does the same.
        ContZ = ContDiscOffInvoiceC;
    }
    else
    {
        ContT = ContServiciu(KArtDiscPrimTer);
        ContV = ContServiciu(KArtDiscPrimVol);
        ContC = ContServiciu(KArtDiscPrimCant);
        ContP = ContServiciu(KArtPenPrimTer);
        ContZ = ContDiscOffInvoiceF;
    }
}

// Runs once the fields exist: it sets their masks and formats, reads the discount list for the
// month of the current row, and builds the number book.
void TNoteCreditDB::NoteCreditAfterOpen(TDataSet *d)
{
    for (const char *c : {"DATASTART", "DATASTOP", "DataStartD", "DataStopD", "DATADOC"})
        Masca(d, c);
    for (const char *c : {"TotalT", "TotalLeiT", "TotalV", "TotalLeiV", "TotalC", "TotalLeiC", "TotalP", "TotalLeiP",
                          "TotalZ", "TotalLeiZ", "TotalFact", "TotalDif"})
        Format(d, c);
    InitTblArtDisc("ARTDISCACTER", int32_t(Cod(d, "AN") * 12 + Cod(d, "LUNA")), TObjAcTer);
    KArtDiscAcTer = AduPrimulServTer();
    auto poz = [d](const char *c) { return int32_t(d->FieldByName(c)->Index()); };
    // FCarnet is given field positions, not names, so it is built again at each opening, when the
    // positions of the open data set are known.
    FCarnet = std::make_unique<TCarnetDoc>(TipDocument(), d, poz("CARNETDOC"), poz("NRDOC"), poz("SERIADOC"), -1, true,
                                           false, false);
}

// FCarnet works on the fields of the open data set, so it goes away when that closes. This is why
// its users test it for null.
void TNoteCreditDB::NoteCreditAfterClose(TDataSet *)
{
    FCarnet.reset();
}

// Takes the code of the annex, not of the contract, and describes the contract above it, for
// instance 15/01.01.2024-31.12.2024. An unknown annex gives an empty string.
String TNoteCreditDB::DetaliiContract(int64_t CodContract2)
{
    auto q = qlvtools::OpenSql("select C.NrDoc||'/'||to_char(C.DataStart, 'DD.MM.YYYY')||'-'||to_char(C.DataStop, "
                               "'DD.MM.YYYY') from <OWNER>.contract2 C2 inner join <OWNER>.contract C on "
                               "c2.codcontract = c.codcontract where codcontract2 = " +
                               I(CodContract2));
    return q->Eof() ? String() : q->Fields(0)->AsString();
}

// Fills a new note from the session, the accounts loaded at opening and, when CodContract2 is set,
// from the contract. CodContract2 must have its value before the record is added, as it decides
// where the partner, currency and period come from.
void TNoteCreditDB::NoteCreditNewRecord(TDataSet *d)
{
    const int64_t sub = SubunitateDoc();
    d->FieldByName("SUBUNITATEA")->SetAsLargeInt(sub);
    // The book gets the subunit here, ahead of the SetCarnetDoc and SetNrDoc calls further down.
    if (FCarnet)
        FCarnet->SubunitateDocument = int32_t(sub);
    int32_t an = 0, luna = 0;
    LunaLucru(an, luna);
    d->FieldByName("AN")->SetAsLargeInt(an);
    d->FieldByName("LUNA")->SetAsLargeInt(luna);
    d->FieldByName("CODCONTRACT2")->SetAsLargeInt(CodContract2);
    d->FieldByName("TIPDOC")->SetAsLargeInt(TipDocument());
    d->FieldByName("CODCONTT")->SetAsLargeInt(ContT);
    d->FieldByName("CODCONTV")->SetAsLargeInt(ContV);
    d->FieldByName("CODCONTC")->SetAsLargeInt(ContC);
    d->FieldByName("CODCONTP")->SetAsLargeInt(ContP);
    d->FieldByName("CODCONTZ")->SetAsLargeInt(ContZ);
    for (const char *c : {"CORECTIE", "Previzionare", "IesiriPeVolum"})
        d->FieldByName(c)->SetAsLargeInt(0);
    d->FieldByName("PREFIXDOC")->SetAsString(PrefixTip(TipDocument()));
    // Without an annex the note covers the whole work month, and the partner and currency are left
    // for the user to fill in.
    if (CodContract2 < 1)
    {
        d->FieldByName("DATASTART")->SetAsDateTime(PrimaZi(an, luna));
        d->FieldByName("DataStartD")->SetAsDateTime(PrimaZi(an, luna));
        d->FieldByName("DATASTOP")->SetAsDateTime(UltimaZi(an, luna));
        d->FieldByName("DataStopD")->SetAsDateTime(UltimaZi(an, luna));
        d->FieldByName("CONTRACT")->SetAsString("...fara...");
    }
    else
    {
        int64_t partener = 0, moneda = 0;
        TDateTime start = 0, stop = 0;
        // The contract open in the contracts module comes first. If the query finds no annex
        // either, the values stay 0 and are written to the note as they are.
        if (!ContractDeschis(partener, moneda, start, stop))
        {
            // no contract open in the contracts module: the annex's own contract
            auto q = qlvtools::OpenSql("SELECT C.PARTENER, COALESCE(C.MONEDA, 0), C2.DATA, C2.DATASTOP FROM "
                                       "<OWNER>.CONTRACT2 C2 INNER JOIN <OWNER>.CONTRACT C ON C.CODCONTRACT = "
                                       "C2.CODCONTRACT WHERE C2.CODCONTRACT2 = " +
                                       I(CodContract2));
            if (!q->Eof())
            {
                partener = q->Fields(0)->AsLargeInt();
                moneda = q->Fields(1)->AsLargeInt();
                start = q->Fields(2)->AsDateTime();
                stop = q->Fields(3)->AsDateTime();
            }
        }
        d->FieldByName("CODPART")->SetAsLargeInt(partener);
        d->FieldByName("CODMONEDA")->SetAsLargeInt(moneda);
        // A zero date means that none was found, and the field is then left unset; written out, it
        // would show as 30.12.1899.
        for (const char *c : {"DATASTART", "DataStartD"})
            if (start != 0)
                d->FieldByName(c)->SetAsDateTime(start);
        for (const char *c : {"DATASTOP", "DataStopD"})
            if (stop != 0)
                d->FieldByName(c)->SetAsDateTime(stop);
        d->FieldByName("CONTRACT")->SetAsString(DetaliiContract(CodContract2));
    }
    const TDateTime azi = Azi();
    int ya = 0, ma = 0, da = 0;
    DecodeDate(azi, ya, ma, da);
    // A note for a past month is dated on its last day, any other on today with the time cut off.
    // With work month 2/2024 (24290) and today in March 2024 (24291) the date is 29.02.2024; a
    // work month later than today also gets today.
    d->FieldByName("DATADOC")->SetAsDateTime(
        an * 12 + luna < int32_t(ya) * 12 + int32_t(ma) ? UltimaZi(an, luna) : TDateTime(double(int64_t(double(azi)))));
    // The constant for this side must be exactly 1 for the note to be numbered from a book.
    // NumerotareCarnet is set even when there is no FCarnet, but then no book or number is chosen.
    if ((Client() && Constanta("CarnetNoteCreditC") == 1) || (!Client() && Constanta("CarnetNoteCreditF") == 1))
    {
        d->FieldByName("NumerotareCarnet")->SetAsLargeInt(1);
        if (FCarnet)
        {
            FCarnet->SetCarnetDoc();
            FCarnet->SetNrDoc();
        }
    }
    InitTblArtDisc("ARTDISCACTER", an * 12 + luna, TObjAcTer);
    // the opening read the list of the row it stood on, which a new note's month need not be
    KArtDiscAcTer = AduPrimulServTer();
}

// Shared by the detail pages, whose columns differ; names a page lacks are passed over by Format
// and Masca.
void TNoteCreditDB::PaginaAfterOpen(TDataSet *d)
{
    for (const char *c : {"Valoare", "ValoareOld", "ValDoc", "ValLei", "Discount", "Creditat", "Previzionat",
                          "ValPlata", "Val", "ValFaraTVA"})
        Format(d, c);
    Masca(d, "Termen");
}

// ---- views

void TNoteCreditDB::Make_Sql_Views(TQlvDBDataViewInfo *V)
{
    if (V != ViewMareC && V != ViewMareF)
        return;
    const bool client = V == ViewMareC;
    const String vc = SQL_Cast_AsVarchar();
    const int64_t sub = SubunitateSesiune();
    // A session subunit of 2 or more limits the view to that subunit; below 2 the subunits listed
    // in TMP_SUBUNITDEDICATE are shown. The text begins with AND because it follows the test on
    // the type, and the resulting tip goes into every subquery and the outer WHERE alike.
    const String f = sub < 2 ? String(" AND NC.SUBUNITATEA IN (SELECT CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE)")
                             : " AND NC.SUBUNITATEA = " + I(sub);
    const String tip = "NC.TipDoc = " + I(TipNota) + f;
    String rep, facturat, cor;
    if (client)
    {
        // On the client side a line counts by its change, new value less old. Nulls are taken as
        // 0, so a line without an old value counts in full.
        rep = "SELECT NC.CODNCREDIT, SUM(COALESCE(NC1.VALOARE,0) - COALESCE(NC1.VALOAREOLD,0)) VALOARE FROM "
              "<OWNER>.NOTECREDIT NC INNER JOIN <OWNER>.NOTECREDIT1 NC1 ON NC1.CODNCREDIT = NC.CODNCREDIT WHERE " +
              tip + " GROUP BY NC.CODNCREDIT";
        // The value is the VALDOC stored with the attachment; the delivery is joined just to build
        // its text for DOCS. It is found through the attached line if that exists, otherwise
        // through the document code, and the left joins keep the amount even when neither is
        // found.
        facturat = "SELECT NC.CODNCREDIT, SUM(NCF.VALDOC) VALOARE, " +
                   SQL_STRING_AGG("i.prefixdoc||i.nrdoc||'/'||to_char(i.datadoc,'dd.mm.yyyy')", ',') +
                   " DOCS FROM <OWNER>.NOTECREDIT NC INNER JOIN <OWNER>.NOTECREDITFACT NCF ON NCF.CODNCREDIT = "
                   "NC.CODNCREDIT LEFT JOIN <OWNER>.IESIRI1 I1 ON NCF.CODDOC1 = I1.CODIES1 LEFT JOIN <OWNER>.IESIRI I "
                   "ON (NCF.CODDOC = I.CODIES AND NCF.TIPDOC = I.TIPDOC AND I1.CODIES1 IS NULL) OR (I1.CODIES = "
                   "I.CODIES AND NCF.TIPDOC = I.TIPDOC AND I1.CODIES1 > 0) WHERE " +
                   tip + " GROUP BY NC.CODNCREDIT";
        // Grouped by the corrected note, CODNCCORECTIE, but named CODNCREDIT so that it joins to
        // the original. The signs are the reverse of REP: a correction from 30 down to 10 gives
        // 20, which is then taken off the original's difference.
        cor = "SELECT NC.CODNCCORECTIE CODNCREDIT, SUM(NC1.VALOAREOLD - NC1.VALOARE) VALOARE FROM <OWNER>.NOTECREDIT "
              "NC INNER JOIN <OWNER>.NOTECREDIT1 NC1 ON NC1.CODNCREDIT = NC.CODNCREDIT WHERE NC.CORECTIE = 1 AND " +
              tip + " GROUP BY NC.CODNCCORECTIE";
    }
    else
    {
        rep = "SELECT NC.CODNCREDIT, SUM(NC1.VALOARE) VALOARE FROM <OWNER>.NOTECREDIT NC INNER JOIN "
              "<OWNER>.NOTECREDIT1 NC1 ON NC1.CODNCREDIT = NC.CODNCREDIT WHERE " +
              tip + " GROUP BY NC.CODNCREDIT";
        const String doc = "I.PREFIXDOC||I.NRDOC||'/'||to_char(I.DATADOC,'dd.mm.yyyy')";
        // Scales a line by the share of the document that is attached. With VALDOC 500 and VALT
        // 1000 a line of 200 counts as 100; with no VALT the ratio is 1 and it counts in full.
        const String raport = " * NCF.VALDOC / COALESCE(NCF.VALT,NCF.VALDOC)";
        // Keeps out the rows for which the divisor above would be 0 or null, so raport does not
        // divide by zero. The nesting must follow that of raport.
        const String nenul = " AND COALESCE(NCF.VALT,COALESCE(NCF.VALDOC,0)) <> 0";
        // For articles of type '0' the quantity column alone is the amount, so 10 counts as 10;
        // otherwise 10 at a price of 5 counts as 50.
        const String pu = "CASE WHEN ART.TIPARTICOL = '0' THEN I1.CANT ELSE I1.CANT * I1.PU END";
        // Turns the sign of lines carrying the off-invoice article, and of those with the primary
        // volume article when the note has type 59 and IESIRIPEVOLUM 1. The codes are read from
        // the constants each time and fixed in the text, with 0 standing for a missing constant.
        const String semnIntr = "CASE WHEN I1.CODOBIECT = " + I(Constanta("ArtDiscOffInvoiceF")) +
                                " THEN -1 ELSE 1 END * CASE WHEN NC.TIPDOC = 59 AND COALESCE(NC.IESIRIPEVOLUM,0) = 1 "
                                "AND I1.CODOBIECT = " +
                                I(Constanta("ArtDiscPrimVol")) + " THEN -1 ELSE 1 END";
        // For document type 21 the line's VAT is taken off the amount: 10 at 12.1 with VAT 21
        // counts as 100. The test for article type '0' comes first, so such lines use the quantity
        // whatever the document type.
        const String valIes = "CASE WHEN ART.TIPARTICOL = '0' THEN I1.CANT WHEN I.TIPDOC = 21 THEN I1.CANT * I1.PU - "
                              "I1.TVA ELSE I1.CANT * I1.PU END";
        auto parte = [&](const String &from, const String &val, const String &cond)
        {
            return "SELECT NC.CODNCREDIT, " + doc + " DOC, SUM(" + val + raport +
                   ") VALOARE FROM <OWNER>.NOTECREDIT NC INNER JOIN <OWNER>.NOTECREDITFACT NCF ON NCF.CODNCREDIT = "
                   "NC.CODNCREDIT " +
                   from +
                   " INNER JOIN <OWNER>.NARTOBJ OBJ ON OBJ.CODOBIECT = I1.CODOBIECT INNER JOIN <OWNER>.NART ART ON "
                   "ART.CODARTICOL = OBJ.CODARTICOL WHERE " +
                   tip + cond + nenul + " GROUP BY NC.CODNCREDIT, I.PREFIXDOC, I.NRDOC, I.DATADOC";
        };
        // An attachment may point to a whole document through CODDOC or to a single line through
        // CODDOC1, and to entries or deliveries, which makes four branches. UNION ALL is needed
        // because a plain UNION would merge two rows with the same note, document and value and
        // lose one of the amounts.
        const String u =
            parte("INNER JOIN <OWNER>.INTRARI I ON NCF.CODDOC = I.CODINTR AND NCF.TIPDOC = I.TIPDOC INNER JOIN "
                  "<OWNER>.INTRARI1 I1 ON I1.CODINTR = I.CODINTR",
                  semnIntr + " * " + pu, "") +
            " UNION ALL " +
            parte("INNER JOIN <OWNER>.INTRARI1 I1 ON I1.CODINTR1 = NCF.CODDOC1 INNER JOIN <OWNER>.INTRARI I ON "
                  "I.CODINTR = I1.CODINTR AND I.TIPDOC = NCF.TIPDOC",
                  semnIntr + " * " + pu, "") +
            " UNION ALL " +
            parte("INNER JOIN <OWNER>.IESIRI I ON NCF.CODDOC = I.CODIES AND NCF.TIPDOC = I.TIPDOC INNER JOIN "
                  "<OWNER>.IESIRI1 I1 ON I1.CODIES = I.CODIES",
                  valIes, "") +
            " UNION ALL " +
            parte("INNER JOIN <OWNER>.IESIRI1 I1 ON I1.CODIES1 = NCF.CODDOC1 INNER JOIN <OWNER>.IESIRI I ON I.CODIES = "
                  "I1.CODIES",
                  valIes, "");
        // Adds up the branches per note and joins the document texts into the list shown as
        // FACTURI.
        facturat = "SELECT CODNCREDIT, SUM(VALOARE) VALOARE, " + SQL_STRING_AGG("DOC", ',') + " DOCS FROM (" + u +
                   ") U GROUP BY CODNCREDIT";
        cor = "SELECT NC.CODNCCORECTIE CODNCREDIT, SUM(NC1.VALOARE) VALOARE FROM <OWNER>.NOTECREDIT NC INNER JOIN "
              "<OWNER>.NOTECREDIT1 NC1 ON NC1.CODNCREDIT = NC.CODNCREDIT WHERE NC.CORECTIE = 1 AND " +
              tip + " GROUP BY NC.CODNCCORECTIE";
    }
    // Gives the same number and period text as DetaliiContract, for whichever contract alias is
    // passed.
    auto contract = [&](const char *a)
    {
        return String(a) + ".NRDOC||'/'||to_char(" + a + ".DATASTART,'DD.MM.YYYY')||'-'||to_char(" + a +
               ".DATASTOP,'DD.MM.YYYY')";
    };
    TStrings *s = V->SQL();
    // Drops the text of the previous request, since the lines below are appended.
    s->Clear();
    // The whole query is wrapped in an outer SELECT, closed on the WHERE line below, so that
    // filters can be added after it on the finished columns, including computed ones such as
    // DIFERENTE.
    s->Add("SELECT * FROM (WITH REP AS (" + rep + "), FACTURAT AS (" + facturat + "), COR AS (" + cor + ")");
    s->Add("SELECT NC.CODNCREDIT, NC.NrDoc, NC.SeriaDoc, NC.CODCONTRACT2, NC.CODPART, NC.TIPDOC, P.DEN_PART, "
           "NC.DataStart, NC.DataStop, NC.AN, NC.LUNA,");
    // The contract reached through the annex wins over the one stored on the note itself; with
    // neither, the text is the same '...fara...' that NoteCreditNewRecord writes.
    s->Add("(CASE WHEN COALESCE(C.CodContract, 0) = 0 THEN CASE WHEN COALESCE(CC.codcontract,0) = 0 THEN "
           "'...fara...' ELSE " +
           contract("CC") + " END ELSE " + contract("C") + " END)" + vc + " AS Contract,");
    // What the note grants less what is attached and what was corrected: 100 - 70 - 20 leaves 10.
    // Notes that are themselves corrections, or of the Increase/Decrease kind, show 0.
    s->Add("CASE WHEN COALESCE(nc.corectie,0) = 0 THEN ROUND(COALESCE(Rep.Valoare,0) - COALESCE(Facturat.Valoare,0) - "
           "COALESCE(COR.Valoare,0), 2) ELSE 0 END AS DIFERENTE,");
    s->Add("(CASE COALESCE(NC.Corectie,0) WHEN 1 THEN 'Corectie' WHEN 2 THEN 'Increase/Decrease' ELSE 'Nota credit' "
           "END)" +
           vc + " AS CorectieString, COALESCE(NC.Corectie,0) AS Corectie, FACTURAT.DOCS AS FACTURI,");
    // The month is padded to two digits and comes before the year, so March 2024 reads 03 2024.
    s->Add("(LPAD(CAST(NC.LUNA AS VARCHAR(2)), 2, '0')||' '||CAST(NC.AN AS VARCHAR(4)))" + vc + " AS ANLUNA,");
    s->Add(String(client ? "ROUND(REP.Valoare, 2)" : "REP.Valoare") + " AS Valoare, S.DEN_SUBUNIT");
    s->Add("FROM <OWNER>.NOTECREDIT NC INNER JOIN <OWNER>.NPART P ON P.CODPART = NC.CODPART");
    s->Add("LEFT JOIN <OWNER>.CONTRACT2 C2 ON C2.CODCONTRACT2 = NC.CODCONTRACT2 LEFT JOIN <OWNER>.CONTRACT C ON "
           "C.CODCONTRACT = C2.CODCONTRACT LEFT JOIN <OWNER>.CONTRACT CC ON CC.CODCONTRACT = NC.CODCONTRACT");
    // Left joins, so a note without lines, attached documents or corrections still appears; the
    // missing sums are taken as 0 in DIFERENTE.
    s->Add("LEFT JOIN <OWNER>.NSUBUNIT S ON NC.SUBUNITATEA = S.CODSUBUNIT LEFT JOIN REP ON REP.CODNCREDIT = "
           "NC.CODNCREDIT LEFT JOIN FACTURAT ON FACTURAT.CODNCREDIT = NC.CODNCREDIT LEFT JOIN COR ON COR.CODNCREDIT = "
           "NC.CODNCREDIT");
    s->Add("WHERE " + tip + String(client ? ") A_PG" : ") C_PG"));
    // Taken before the filter mark is added: the text by key ends in its own where, and the
    // general text in <where_filter>. Swapping the two steps would leave the mark in the middle of
    // the statement by key.
    V->SQLFilteredByPK()->SetText(s->Text() + " where CODNCREDIT=<pk_code>");
    s->Add(" <where_filter>");
}
