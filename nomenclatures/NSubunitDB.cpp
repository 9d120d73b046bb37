// Subunits: data module, save and delete rules, facts about a subunit.
#include "nomenclatures/NSubunitDB.h"

#include "documents/JurnDocs.h"
#include "nomenclatures/NSubunitFrm.h"
#include "session/ConstGlobals.h"
#include "session/QlvMainTest.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"

#include <cmath>

// Edits subunits through a master table over a temporary table, with the address and the monthly
// descriptions as detail tables and several lookup views over the same data. The constructor wires
// the event handlers that carry the rules. Opening NSubunit1 creates its month helper and closing
// it destroys the helper, so handlers test the pointer before use. Starting an edit records
// initial values in that helper; the save check compares them with the current ones, and after the
// save the session data is refreshed and document books are offered. The free functions at the end
// run queries about one subunit for other code.
TDBSubunit *DBSubunit = nullptr;

namespace
{
// Showing the message stops nothing by itself: NSubunitValidatePost returns with CanPost still
// false, and NSubunitBeforeNetDelete calls Abort.
void Eroare(const String &Msg)
{
    qlvdata::ShowMessage(Msg, "Eroare", qlvdata::TMsgDlgKind::Error);
}

// A null or closed dataset counts as not being edited, so a caller can test and Post without
// further checks.
bool InEditare(TDataSet *d)
{
    return d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert);
}

// A month becomes one number, so consecutive months differ by 1 across a year's end: December 2023
// gives 2023 * 12 + 12 = 24288 and January 2024 gives 24289. NSubunitValidatePost builds its own
// start with the same formula and compares the two for equality.
int32_t Start(TDataSet *d)
{
    return d->FieldByName("ANSTART")->AsInteger() * 12 + d->FieldByName("LUNASTART")->AsInteger();
}
} // namespace

// NSubunit is built first because the two helper lambdas below attach detail tables and views to
// it.
TDBSubunit::TDBSubunit(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBSubunit");
    NSubunit = new TQlvDBMasterTable(this);
    NSubunit->SetName("NSubunit");
    NSubunit->SetTableName("TMP_NSUBUNIT");
    NSubunit->UpdateOptions().KeyFields = "CODSUBUNIT";
    NSubunit->SetClearTempsName("EMPTY_TEMPTABLES");
    NSubunit->SetCachedUpdates(true);
    NSubunit->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    auto detaliu = [this](const char *name, const char *table, const char *key)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(name);
        t->SetTableName(table);
        t->UpdateOptions().KeyFields = key;
        t->SetCachedUpdates(true);
        t->SetMasterTable(NSubunit);
        return t;
    };
    NAgenda = detaliu("NAgenda", "TMP_NAGENDA", "CODAGENDA");
    NSubunit1 = detaliu("NSubunit1", "TMP_NSUBUNIT1", "CODNSUBUNIT1");

    // The views share caption, package, permission, edit form and columns; the callers vary the
    // text and the allowed operations. An empty mode list, as VSubAcces passes, allows no
    // operation from the view.
    auto view = [this](const char *name, const String &sql, TQlvDBEditMode moduri)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption("Subunitati");
        v->Package = "PKG_NOMSUBUNIT";
        v->PermissionName = "SUBUNITATI";
        v->InfoDecodeTable = "NSUBUNIT";
        v->ViewMode = vmQuery;
        v->SQL()->SetText(sql);
        v->SetEditMode(moduri);
        v->SetTable(NSubunit);
        v->Columns.push_back({"DEN_SUBUNIT", "Denumire"});
        v->Columns.push_back({"DEN_LOCALIT", "Localitate"});
        v->Columns.push_back({"SIMBAUTO", "Judet"});
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmSubunit(o); });
        return v;
    };
    const String toate = "select * from <OWNER>.v_nsubunit";
    ViewMare = view("ViewMare", toate, {eoAdd, eoView, eoEdit, eoDelete});
    ViewMare->Detailed = true;
    // The by-key text reads one subunit by its code, with the key put in place of the marker.
    ViewMare->SQLFilteredByPK()->SetText("select * from <OWNER>.v_nsubunit where codsubunit = <pk_code>");
    ViewMic = view("ViewMic", toate, {eoAdd});
    ViewMic->SQLFilteredByPK()->SetText("select * from <OWNER>.v_nsubunit where codsubunit = <pk_code>");
    VSateliti = view("VSateliti", toate, {eoAdd, eoView, eoEdit, eoDelete});
    // Replaces the general text given at construction when the view asks for its SQL. The outer
    // join keeps satellites that have no price category; their TIPPRET is then null.
    VSateliti->OnCustomizeSqlText = [this](TObject *)
    {
        VSateliti->SQL()->SetText("SELECT S.*, C.TIP TIPPRET FROM <OWNER>.NSUBUNIT  S LEFT OUTER JOIN <OWNER>.NCATPRET C "
                                  "ON C.CODCATPRET = S.CODCATPRET  WHERE SATELITQLV = 1");
    };
    // the subunit's own columns by name: its account number would clash with the account's
    VSubAcces = view("VSubAcces",
                     "SELECT S.CODSUBUNIT, S.DEN_SUBUNIT, S.CIF, S.REGCOM, S.NUMEPRESC, S.CODBANKCONT, "
                     "A.CODLOCALIT, L.DEN_LOCALIT, J.DEN_JUDET, J.SIMBAUTO, BC.DEN_CONT, BC.NRCONT "
                     "FROM TMP_SUBUNITDEDICATE D JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = D.CODSUBUNIT "
                     "LEFT JOIN <OWNER>.NAGENDA A ON A.CODSUBUNIT = S.CODSUBUNIT AND A.CODPART IS NULL AND "
                     "A.CODGEST IS NULL AND A.CODPERS IS NULL "
                     "LEFT JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = A.CODLOCALIT "
                     "LEFT JOIN <OWNER>.NJUDET J ON J.CODJUDET = L.CODJUDET "
                     "LEFT JOIN <OWNER>.NBANKCONT BC ON BC.CODBANKCONT = S.CODBANKCONT "
                     "WHERE D.CODSUBUNIT > 1 ORDER BY S.DEN_SUBUNIT",
                     {});

    NSubunit->OnNewRecord = [this](TDataSet *d) { NSubunitNewRecord(d); };
    NSubunit->OnValidatePost = [this](TObject *s, bool &c) { NSubunitValidatePost(s, c); };
    NSubunit->BeforeNetDelete = [this](TObject *s) { NSubunitBeforeNetDelete(s); };
    NSubunit->AfterNetPost = [this](TObject *s) { NSubunitAfterNetPost(s); };
    // The values from before the edit must be taken here, since NSubunitValidatePost later
    // compares them with the current ones to find what changed.
    NSubunit->BeforeNetEdit = [this](TObject *)
    {
        if (NSubunit1_DetailObj)
            NSubunit1_DetailObj->DirtyGetInitial(NSubunit1);
    };
    NSubunit->AfterNetEdit = [this](TObject *)
    {
        if (NSubunit1_DetailObj)
            NSubunit1_DetailObj->CompleteazaCampuriAdaugate();
    };
    // the main window names the session's subunit
    NSubunit->AfterPost = [](TDataSet *d)
    {
        // Only a change to the session's own subunit reaches the caption, and the main window or
        // its button may be absent.
        if (d->FieldByName("CODSUBUNIT")->AsLargeInt() == g_Subunitate() && QlvMainFrm && QlvMainFrm->BSubunit)
            QlvMainFrm->BSubunit->SetCaption(d->FieldByName("DEN_SUBUNIT")->AsString());
    };
    // Whatever the second field held, an address row posted through this table gets 8 there.
    NAgenda->BeforePost = [](TDataSet *d) { d->Fields(1)->SetAsInteger(8); };

    // Clears an index name left from an earlier opening; AfterOpen calls IndexAnLuna again once
    // the table is open.
    NSubunit1->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    NSubunit1->AfterOpen = [this](TDataSet *d)
    {
        IndexAnLuna(d, NSubunit1->Clone());
        // Each opening gets a fresh helper, and the assignment destroys a previous one. Code that
        // needs the helper later should fetch it again instead of keeping the pointer.
        NSubunit1_DetailObj = std::make_unique<TDetailAnLuna>(NSubunit1);
        NSubunit1_DetailObj->AddDirty({2}, {7});
        NSubunit1_DetailObj->OnAddNewMonthRecord = [this](TDataSet *a, TDataSet *b) { DescriereLunaraNoua(a, b); };
    };
    // The helper works on the open table, so it goes away with it; this is why the other handlers
    // test for null.
    NSubunit1->AfterClose = [this](TDataSet *) { NSubunit1_DetailObj.reset(); };
    NSubunit1->OnNewRecord = [this](TDataSet *d) { NSubunit1NewRecord(d); };
    NSubunit1->AfterPost = [this](TDataSet *)
    {
        if (NSubunit1_DetailObj)
            NSubunit1_DetailObj->CompleteazaCampuriAdaugate();
    };
}

// Defined here, where TDetailAnLuna is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
TDBSubunit::~TDBSubunit() = default;

TQlvDBModule *TDBSubunit::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBSubunit(AOwner, UseSQLConnection);
}

// A new subunit receives its first monthly description at once. Append fires NSubunit1NewRecord,
// which fills in the parent code and the starting month before the row is posted.
void TDBSubunit::NSubunitNewRecord(TDataSet *DataSet)
{
    DataSet->Fields(10)->SetAsInteger(0);
    DataSet->Fields(15)->SetAsInteger(0);
    if (NSubunit1->Active())
    {
        NSubunit1->Append();
        NSubunit1->Post();
        if (NSubunit1_DetailObj)
            NSubunit1_DetailObj->CompleteazaCampuriAdaugate();
    }
}

// The row being inserted is not yet in RecordCount, so a count of 0 marks the first description of
// the subunit.
void TDBSubunit::NSubunit1NewRecord(TDataSet *DataSet)
{
    if (NSubunit->Active())
        DataSet->Fields(1)->SetValue(NSubunit->FieldByName("CODSUBUNIT")->Value());
    DataSet->Fields(6)->SetAsInteger(0);
    // the first description of a subunit starts with the firm, the later ones in the working month
    IncepeRandLunar(DataSet->FieldByName("ANSTART"), DataSet->FieldByName("LUNASTART"), NSubunit1_DetailObj.get(),
                    LunaRandNou(DataSet->RecordCount() == 0));
}

// Gives a new interval the contents of a neighbouring one, so the user starts from existing values
// in fields 2 and 3. Field 2 is the one NSubunitValidatePost refuses when empty or zero.
void TDBSubunit::DescriereLunaraNoua(TDataSet *Prior, TDataSet *Next)
{
    // The earlier neighbour wins, then the later one, and a neighbour counts only when it holds
    // exactly one row. With Prior empty and Next holding one row, Next is copied; with neither
    // usable, nothing is.
    TDataSet *src = Prior && Prior->RecordCount() == 1 ? Prior : Next && Next->RecordCount() == 1 ? Next : nullptr;
    if (src)
    {
        src->First();
        TryToEdit(NSubunit1);
        for (int i : {2, 3})
            NSubunit1->Fields(i)->SetValue(src->Fields(i)->Value());
        TryToPost(NSubunit1);
    }
    // Runs even when nothing was copied, because the interval has changed anyway. The card sets
    // this callback and clears it on destruction.
    if (OnIntervalNou && NSubunit1_DetailObj)
        OnIntervalNou(NSubunit1_DetailObj->LabelInterval());
}

// The checks run in order and stop at the first failure, so the user sees one message at a time.
void TDBSubunit::NSubunitValidatePost(TObject *, bool &CanPost)
{
    TQlvDBMasterTable *t = NSubunit;
    // Refusal is the starting point: every early return below leaves the save blocked, and the
    // last line alone permits it.
    CanPost = false;
    if (!TestAsString(t->FieldByName("DEN_SUBUNIT"), String(), "Introdu denumire subunitate", nullptr))
        return;
    // Tests the length on the current monthly row: \"12\" passes, \"1234\" is refused. The card's
    // edit box has the same limit of 3.
    if (NSubunit1->Active() && !NSubunit1->IsEmpty() && NSubunit1->Fields(10)->AsString().length() > 3)
    {
        Eroare("Grupa de declaratie poate avea maxim 3 cifre``");
        return;
    }
    // Field 6 equal to 1 marks a satellite, which must also have a short name, a starting year and
    // a starting month. The tests short-circuit, so later ones are not reached after a failure.
    if (t->Fields(6)->AsInteger() == 1 &&
        (!TestAsString(t->Fields(9), String(), "Introdu nume prescurtat satelit", nullptr) ||
         !TestAsInteger(t->Fields(7), 0, "Introdu an pornire satelit", nullptr) ||
         !TestAsInteger(t->Fields(8), 0, "Introdu Luna pornire satelit", nullptr)))
        return;
    // A missing address row and a zero locality code are treated alike.
    if (!NAgenda->Active() || NAgenda->IsEmpty() || NAgenda->Fields(2)->AsLargeInt() == 0)
    {
        Eroare("Introdu localitate");
        return;
    }
    if (!TestAsString(t->FieldByName("DEN_SUBUNIT"), String(), "Introdu denumire subunitate", nullptr))
        return;
    // A row still being typed must be posted first, otherwise the clone below would not contain
    // its new values.
    if (InEditare(NSubunit1))
        NSubunit1->Post();
    TDetailAnLuna *d = NSubunit1_DetailObj.get();
    // Year and month both 0 mean that no description covers the working month; a missing helper,
    // when NSubunit1 is closed, has the same effect.
    if (!d || (d->AnStartCurent == 0 && d->LunaStartCurenta == 0))
    {
        Eroare("Nu exista nici o descriere valabila pe luna in lucru");
        return;
    }
    const int32_t start = d->AnStartCurent * 12 + d->LunaStartCurenta;
    // Walking a clone leaves the cursor of NSubunit1, and so the row shown on the card, where it
    // was.
    TMemTable k;
    k.CloneCursor(*NSubunit1, true);
    for (k.First(); !k.Eof(); k.Next())
        if (Start(&k) == start)
        {
            // Only the description in force is checked here; intervals with another start are
            // passed over.
            if (k.Fields(2)->IsNull() || k.Fields(2)->AsLargeInt() == 0)
            {
                Eroare("Introdu descriere contabila la nivel de luna");
                return;
            }
            d->DirtyGetCurrent(&k);
        }
    // Same encoding as start; the two bound the months handed to SetDirtyJurn.
    const int32_t sfarsit = d->AnSfarsitCurent * 12 + d->LunaSfarsitCurenta;
    // Differences that round to zero are ignored: 3 against 3.2 is skipped, while 3 against 4
    // calls SetDirtyJurn with 4. A journal type of 7 is passed as 700. If that call returns false
    // the save is refused, though calls for earlier entries have already been made.
    for (const TDetailAnLuna::TDirtyEntry &e : d->DirtyColl)
        if (std::nearbyint(e.Initial - e.Current) != 0 &&
            !SetDirtyJurn(600, t->FieldByName("CODSUBUNIT")->AsLargeInt(), int64_t(e.JurnType) * 100,
                          int64_t(std::llround(e.Current)), start, sfarsit))
            return;
    CanPost = true;
}

void TDBSubunit::NSubunitAfterNetPost(TObject *)
{
    // A positive LastRecId takes precedence; otherwise the code of the master record is used.
    const int64_t cod = NSubunit->LastRecId() > 0 ? NSubunit->LastRecId() : NSubunit->MasterRecord();
    if (Qlv32_MainSQLConnection)
        Qlv32_MainSQLConnection->VS.Old_g_Subunitate = 0;
    if (cod == g_Subunitate())
        SetInfoSubunitate();
    // a failure here reaches the caller: the subunit itself is already written
    const int64_t carnete = qlvtools::AsInt0(qlvtools::CallFunc("PKG_NOMSUBUNIT.CATECARNETE", {cod}));
    // The offer below is meant for a subunit with no document books, so any other count ends the
    // work here.
    if (carnete != 0)
        return;
    // The hook is optional: without it, or with an answer other than Y, nothing is generated.
    const auto &confirma = QlvDBTablesHooks().Confirm;
    if (confirma && confirma("Doresti generare automata a carnetelor de documente ?", "Confirmare", "YN") == 'Y')
        GenereazaCarnete(int32_t(cod));
}

// The session's own subunit cannot be deleted. Abort raises the silent exception, which carries
// the refusal to the code running the delete.
void TDBSubunit::NSubunitBeforeNetDelete(TObject *)
{
    TDataSet *v = NSubunit->CurrentViewDataset();
    // The code comes from the current row of the view when that is open and not empty, otherwise
    // from the master record.
    const int64_t cod = v && v->Active() && !v->IsEmpty() ? v->FieldByName("CODSUBUNIT")->AsLargeInt()
                                                          : NSubunit->MasterRecord();
    if (cod == g_Subunitate())
    {
        Eroare("Nu puteti sterge subunitatea pe care lucrati momentan ...");
        Abort();
    }
}

// The statement is appended to the text already in the query, which is why that must be empty on
// entry. The query stays open on return so the caller can read the columns.
bool GetInfoSubunitate(int64_t CodSubunit, TQlvDBSQLTable *Query)
{
    if (!Query)
        return false;
    // An open query is closed before its connection and text are changed.
    if (Query->Active())
        Query->Close();
    Query->SetConnection(Qlv32_MainSQLConnection);
    // On PostgreSQL the address function is called as a row source with an extra leading NULL and
    // its result column selected; elsewhere it is a plain scalar call.
    const String adresa =
        Quelvar_POSTGRES
            ? String("(SELECT QUELVAR_RESULT FROM <OWNER>.GetAdresa(NULL, nag.sector, nag.strada, nag.nr1, nag.nr2, "
                     "nag.bloc, nag.scara, nag.etaj, nag.apart, nag.codpostal))")
            : String("<OWNER>.GetAdresa(nag.sector, nag.strada, nag.nr1, nag.nr2, nag.bloc, nag.scara, nag.etaj, "
                     "nag.apart, nag.codpostal)");
    // The address join takes the row with no partner, management unit or person code, so addresses
    // of those do not multiply the result. Outer joins leave nulls where address, account or bank
    // is missing, so a row still comes back for an existing subunit.
    Query->SetSQLText(Query->SQLText() +
                      "SELECT s.DEN_SUBUNIT, s.CIF, s.REGCOM, s.CODBANKCONT, " + adresa +
                      " AS ADRESA, nag.TELEFON, l.DEN_LOCALIT, j.SIMBAUTO, j.DEN_JUDET, nag.CodLocalit, "
                      "bc.DEN_CONT, bc.NRCONT, b.DENUMIRE AS DEN_BANCA, b.SIMBOL AS SIMB_BANCA "
                      "FROM <OWNER>.NSUBUNIT s "
                      "LEFT JOIN <OWNER>.NAGENDA nag ON nag.CODSUBUNIT = s.CODSUBUNIT AND nag.CODPART IS NULL AND "
                      "nag.CODGEST IS NULL AND nag.CODPERS IS NULL "
                      "LEFT JOIN <OWNER>.NLOCALIT l ON l.CODLOCALIT = nag.CODLOCALIT "
                      "LEFT JOIN <OWNER>.NJUDET j ON j.CODJUDET = l.CODJUDET "
                      "LEFT JOIN <OWNER>.NBANKCONT bc ON bc.CODBANKCONT = s.CODBANKCONT "
                      "LEFT JOIN <OWNER>.NBANK b ON b.CODBANK = bc.CODBANK "
                      "WHERE s.CODSUBUNIT = " +
                      IntToStr(CodSubunit));
    Query->Open();
    return !Query->Eof();
}

// The query lives on the stack, so it is released on return, whichever result is given.
int32_t GetGMaster(int64_t CodSubunit)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText("SELECT CODGEST FROM <OWNER>.NGEST WHERE CODSUBUNIT = :sub AND gmaster = 1");
    q.ParamByName("sub").SetAsLargeInt(CodSubunit);
    q.Open();
    return q.Eof() ? 0 : q.Fields(0)->AsInteger();
}
