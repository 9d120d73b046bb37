// Localities, counties, countries, partner locations and routes against the sandbox: rows added and edited
// through their working tables the way the edit forms do it, the save refusals, the location lookups and the
// route package that moves added locations off their old route.
#include "nomenclatures/NAgendaDB.h"
#include "nomenclatures/NLocalitDB.h"
#include "nomenclatures/GoogleMaps.h"
#include "nomenclatures/NTraseuDB.h"
#include "nomenclatures/NTraseuFrm.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "tools/QlvTools.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/grids/QlvSearchForm.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/os/Http.h"
#include "platform/os/HttpServer.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Threads.h"

#include <QImage>

#include <memory>
#include <vector>

namespace
{
using ListView = BrowseList;

// Runs the location and route modules against a sandbox database and checks both the messages they
// show and the rows they leave behind. The fixture opens one connection, publishes it through the
// globals, allocates the modules on it and binds the master tables to browse lists. A test then
// fills a working table, saves it through NetPost and reads the result back with plain SQL or a
// module's view query. Messages go through a hook into one list, so tests clear it before the step
// they want to judge. The route editor test also drives a real form, by mouse and by HTTP posts.
const TQlvDBModuleClass JudetClass = &TDBJudet::Make, TariClass = &TDBTari::Make, LocalitClass = &TDBLocalit::Make,
                        AgendaClass = &TDBAgenda::Make, TraseeClass = &TTraseeDB::Make;

// Shared ground for the tests: the connection, the browse lists bound to the tables and the
// messages shown so far. Modules live in global pointers, so whatever a test does to them has to
// be undone in TearDown.
class LocationsDB : public DataFixture
{
protected:
    // The connection and user globals are set before any module is allocated, because several
    // functions under test, such as MaiExistaSediuSocial, take no connection argument. The tables
    // are bound last, once their modules exist.
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        // Instead of opening a window, a message is recorded and answered with 1. The lambda
        // captures the fixture, so TearDown has to clear the hook before the fixture goes away.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind) {
            shown.push_back(m);
            return 1;
        };
        TQlvDBModule::AllocModule(DBJudet, JudetClass, conn);
        TQlvDBModule::AllocModule(DBTari, TariClass, conn);
        TQlvDBModule::AllocModule(DBLocalit, LocalitClass, conn);
        TQlvDBModule::AllocModule(DBAgenda, AgendaClass, conn);
        TQlvDBModule::AllocModule(TraseeDB, TraseeClass, conn);
        // The locations' AgendaTable gets no browse list here; a test that needs it sets its
        // connection itself, and ViewOf would return null for it.
        Bind(DBJudet->JudetTable, "SELECT codjudet FROM njudet ORDER BY codjudet", "PKG_JUDET");
        Bind(DBTari->TariTable, "SELECT codtara FROM ntari ORDER BY codtara", "PKG_TARI");
        Bind(DBLocalit->LocalitTable, "SELECT codlocalit FROM nlocalit ORDER BY codlocalit", "PKG_LOCALITATI");
        Bind(TraseeDB->TraseuLivr, "SELECT codtraseulivr FROM traseulivr ORDER BY codtraseulivr", "PKG_TRASEULIVR");
        // Tests lean on these two rows: the symbols TU and AB serve as the existing half of the
        // duplicate checks, and statcomunitar 1 is what the locality view later shows as "Da".
        Exec("INSERT INTO ntari (codtara, den_tara, simbauto, statcomunitar) VALUES (9801, 'Tara UE', 'TU', 1) "
             "ON CONFLICT DO NOTHING");
        Exec("INSERT INTO njudet (codjudet, den_judet, simbauto) VALUES (9701, 'Alba', 'AB') ON CONFLICT DO NOTHING");
    }
    // The order matters: tables let go of their browse lists first, then the modules that own the
    // tables are released, and the lists themselves die with the fixture's members. The base class
    // closes down last.
    void TearDown() override
    {
        for (auto &[t, v] : views)
            t->SetCurrentView(nullptr);
        // Each loop runs until the global pointer is null, so a module allocated more than once
        // during a test is still fully released.
        while (DBJudet)
            TQlvDBModule::ReleaseModule(DBJudet);
        while (DBTari)
            TQlvDBModule::ReleaseModule(DBTari);
        while (DBLocalit)
            TQlvDBModule::ReleaseModule(DBLocalit);
        while (DBAgenda)
            TQlvDBModule::ReleaseModule(DBAgenda);
        while (TraseeDB)
            TQlvDBModule::ReleaseModule(TraseeDB);
        CloseDrepturiUser();
        qlvdata::Hooks().ShowMessage = nullptr;
        QLVDB_UserCode = 0;
        DataFixture::TearDown();
    }
    // Ties a master table to a browse list over the given key query and package. The fixture owns
    // the list through a unique_ptr, so the raw pointer handed to the table stays valid when the
    // vector grows.
    void Bind(TQlvDBMasterTable *t, const String &sql, const String &pkg)
    {
        views.emplace_back(t, std::make_unique<ListView>(conn, sql, pkg));
        t->SetConnection(conn);
        t->SetCurrentView(views.back().second.get());
    }
    // Finds the list by comparing table pointers; a table that never went through Bind gives null.
    ListView *ViewOf(TQlvDBMasterTable *t)
    {
        for (auto &[tt, v] : views)
            if (tt == t)
                return v.get();
        return nullptr;
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Scalar(const String &sql) { return DataFixture::Scalar(conn, sql); }
    // Saves; false when the checks refused it (the row stays in edit mode).
    bool Save(TQlvDBMasterTable *t)
    {
        // Only EAbort counts as a refusal. Any other exception, such as a database error, passes
        // through and fails the test rather than looking like a failed check.
        try
        {
            t->NetPost();
            return true;
        }
        catch (const EAbort &)
        {
            return false;
        }
    }
    // Starts a fresh row whatever the previous step left. A refused save keeps its row in edit
    // mode, so that row is cancelled first; without this the next case would begin on top of the
    // old values.
    void Append(TQlvDBMasterTable *t)
    {
        if (t->NetState() != dsNetBrowse)
            t->NetCancel();
        if (!t->Active())
            t->Open();
        t->NetAppend();
    }
    // Runs a view's query outside any grid. The customize handler goes first because it may
    // rewrite the SQL text, and an exception it throws reaches the caller before anything is
    // queried. An empty filter is passed on as "no filter".
    TQlvSQLRows Rows(TQlvDBDataViewInfo *v, const String &filter = String())
    {
        if (v->OnCustomizeSqlText)
            v->OnCustomizeSqlText(v);
        return TQlvSQLBulk(conn).Query(GetSqlWithOwner(Trim(v->SQL()->Text()), !filter.isEmpty(), filter));
    }

    TQlvSQLConnection *conn = nullptr;
    // Pairs in the order they were bound. The lists must outlive the tables' use of them, which is
    // why TearDown detaches them before releasing modules.
    std::vector<std::pair<TQlvDBMasterTable *, std::unique_ptr<ListView>>> views;
    // Message texts in the order they were shown; comparing the whole vector also proves that
    // nothing extra appeared.
    std::vector<String> shown;
};
} // namespace

TEST_F(LocationsDB, CountySymbolsAreUniqueWithoutRegardToCase)
{
    TQlvDBMasterTable *t = DBJudet->JudetTable;
    Append(t);
    t->FieldByName("DEN_JUDET")->SetAsString("Alt judet");
    // "ab" collides with the seeded "AB", so the comparison has to ignore case. The refused row
    // stays in edit mode, and the next two attempts correct that same row instead of appending
    // another.
    t->FieldByName("SIMBAUTO")->SetAsString("ab");
    EXPECT_FALSE(Save(t));
    EXPECT_EQ(shown, std::vector<String>{"Simbol duplicat in baza de date !"});
    t->FieldByName("SIMBAUTO")->SetAsString("");
    shown.clear();
    EXPECT_FALSE(Save(t));
    EXPECT_EQ(shown, std::vector<String>{"Introdu simbolul !"});
    t->FieldByName("SIMBAUTO")->SetAsString("AX");
    ASSERT_TRUE(Save(t));
    EXPECT_EQ(Scalar("SELECT count(*) FROM njudet WHERE simbauto = 'AX'"), "1");

    // the county that holds the symbol saves with it
    ASSERT_TRUE(ViewOf(t)->Go(9701));
    // Moving the browse list only selects the key; the refresh loads that county into the working
    // table, and only then can it be edited.
    t->NetRefresh();
    t->NetEdit();
    t->FieldByName("DEN_JUDET")->SetAsString("Alba de Jos");
    shown.clear();
    // The row still carries "AB", which is in the database under its own key. The duplicate check
    // must leave out the row being saved, or no existing county could be edited.
    EXPECT_TRUE(Save(t));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Scalar("SELECT den_judet FROM njudet WHERE codjudet = 9701"), "Alba de Jos");
}

TEST_F(LocationsDB, LocalityAndCountryChecksShowEveryMissingValue)
{
    struct Case
    {
        const char *nume;
        int64_t tara;
        std::vector<String> mesaje;
    } cases[] = {
        {"", 9801, {"Introdu denumire localitate"}},
        {"Sat Nou", 0, {" Introdu tara! ``"}},
        {" ", 0, {"Introdu denumire localitate", " Introdu tara! ``"}},
    };
    TQlvDBMasterTable *l = DBLocalit->LocalitTable;
    for (const Case &c : cases)
    {
        Append(l);
        l->FieldByName("DEN_LOCALIT")->SetAsString(c.nume);
        l->FieldByName("CODTARA")->SetAsLargeInt(c.tara);
        shown.clear();
        EXPECT_FALSE(Save(l)) << c.nume;
        EXPECT_EQ(shown, c.mesaje) << c.nume;
    }
    Append(l);
    l->FieldByName("DEN_LOCALIT")->SetAsString("Sat Nou");
    l->FieldByName("CODTARA")->SetAsLargeInt(9801);
    l->FieldByName("CODJUDET")->SetAsLargeInt(9701);
    ASSERT_TRUE(Save(l));
    // Reads the saved row through the module's view to prove the joins: "Da" comes from country
    // 9801, while SIMBAUTO is the county's "AB" and not the country's "TU".
    const TQlvSQLRows r = Rows(DBLocalit->DBVLocalit1, "DEN_LOCALIT = 'Sat Nou'");
    ASSERT_EQ(r.RowCount(), 1);
    EXPECT_EQ(r.AsString(0, r.ColIndex("STATCOMUNITAR_STR")), "Da");
    EXPECT_EQ(r.AsString(0, r.ColIndex("SIMBAUTO")), "AB");
    EXPECT_EQ(Rows(DBLocalit->DBVLocalit, "DEN_LOCALIT = 'Sat Nou'").RowCount(), 1);

    TQlvDBMasterTable *t = DBTari->TariTable;
    Append(t);
    // A new country starts with the flag at 0 rather than null, before anything is typed.
    EXPECT_EQ(t->FieldByName("STATCOMUNITAR")->AsInteger(), 0);
    shown.clear();
    EXPECT_FALSE(Save(t));
    EXPECT_EQ(shown, (std::vector<String>{"Introdu denumire tara", "Introdu simbolul !"}));
    t->FieldByName("DEN_TARA")->SetAsString("Alta");
    t->FieldByName("SIMBAUTO")->SetAsString("tu");
    shown.clear();
    EXPECT_FALSE(Save(t));
    EXPECT_EQ(shown, std::vector<String>{"Simbol duplicat in baza de date !"});
}

namespace
{
// Seeds one partner with three locations in one locality: 9511 active with type 7, 9512 inactive
// with type 4 and 9513 active with type 1. The locality refers to county 9701, which SetUp
// inserts. The locations have no conflict clause, so this can run only once per database.
void AddPartner(TQlvSQLConnection *c)
{
    c->ExecSQL("INSERT INTO nlocalit (codlocalit, den_localit, codjudet) VALUES (9601, 'Abrud', 9701) "
               "ON CONFLICT DO NOTHING");
    c->ExecSQL("INSERT INTO npart (codpart, den_part) VALUES (9501, 'Partener Unu') ON CONFLICT DO NOTHING");
    c->ExecSQL("INSERT INTO nagenda (codagenda, codpart, tip, obs, codlocalit, sediusocial, inactiv, telefon, email) VALUES "
               "(9511, 9501, 0, 'Sediu', 9601, 7, 0, '0721', 'a@x.ro'), "
               "(9512, 9501, 0, 'Vechi', 9601, 4, 1, '0722', NULL), "
               "(9513, 9501, 0, 'Depozit', 9601, 1, 0, NULL, 'd@x.ro')");
}
} // namespace

TEST_F(LocationsDB, RegisteredOfficesAndInvoicingLocations)
{
    AddPartner(conn);
    // another active registered office: refused with the count; the inactive one and the location itself do not count
    EXPECT_TRUE(MaiExistaSediuSocial(9501, 0));
    EXPECT_EQ(shown, std::vector<String>{"Ai precizat 1 sedii sociale !"});
    shown.clear();
    EXPECT_FALSE(MaiExistaSediuSocial(9501, 9511));
    EXPECT_TRUE(shown.empty());

    // the checks of a location being saved, on its working table
    // the location as its module's load leaves it in the working table: under the module's own rows
    conn->SetInstantaModul(DBAgenda->Instanta());
    // Emptied first so that the inserted row is the only one and Open lands on it. Its code 0
    // marks a location not saved yet.
    Exec("DELETE FROM pg_temp.tmp_nagenda");
    Exec("INSERT INTO pg_temp.tmp_nagenda (codagenda, codpart, tip, obs, codlocalit, sediusocial) "
         "VALUES (0, 9501, 0, 'Nou', 9601, 1)");
    TQlvDBMasterTable *a = DBAgenda->AgendaTable;
    // SetUp does not bind this table, so it needs its connection before it can be opened.
    a->SetConnection(conn);
    a->Open();
    struct Case
    {
        int sediu;
        int64_t coresp;
        const char *mesaj; // empty: passes
    } cases[] = {{1, 0, "Introdu sediu facturare"}, {1, 9511, ""}, {3, 0, ""}, {0, 0, "Introdu tip sediu"},
                 {6, 0, "Ai precizat 1 sedii sociale !"}};
    for (const Case &c : cases)
    {
        a->Edit();
        a->FieldByName("SEDIUSOCIAL")->SetAsInteger(c.sediu);
        a->FieldByName("CODCORESP")->SetAsLargeInt(c.coresp);
        shown.clear();
        // The handler is called directly and refuses by turning this false, so it must start true.
        // Nothing is posted, and the Cancel below puts the row back for the next case.
        bool can = true;
        DBAgenda->AgendaTableValidatePost(a, can);
        EXPECT_EQ(can, String(c.mesaj).isEmpty()) << c.sediu;
        EXPECT_EQ(shown, String(c.mesaj).isEmpty() ? std::vector<String>{} : std::vector<String>{c.mesaj}) << c.sediu;
        a->Cancel();
    }

    String email, tel;
    // Values are joined with "; " and nulls leave no empty entry: 9513 has no telephone and 9512
    // no e-mail. Unlike the registered-office count, the inactive 9512 does contribute its number.
    Get_Email_Tel(9501, email, tel);
    EXPECT_EQ(tel, "0721; 0722");
    EXPECT_EQ(email, "a@x.ro; d@x.ro");
    // With a location given, only its own values come back. The telephone must turn empty here,
    // which shows that the output arguments are overwritten and not appended to.
    Get_Email_Tel(9501, email, tel, 9513);
    EXPECT_EQ(tel, "");
    EXPECT_EQ(email, "d@x.ro");
    EXPECT_EQ(GetObsAgenda(9513), "Depozit");
    // A code with no location gives an empty text, not an error.
    EXPECT_EQ(GetObsAgenda(1), "");
}

TEST_F(LocationsDB, LookupsHidePersonalDataWithoutTheRight)
{
    AddPartner(conn);
    // The contact is tied to the partner and to no location, yet the views below find it under
    // 9511 as well as under 9513.
    Exec("INSERT INTO nperscontact (codpersc, codpart, nume, prenume, telefon, email, datanastere) "
         "VALUES (9521, 9501, 'Pop', 'Ana', '0744', 'ana@x.ro', DATE '1990-01-02')");
    DBAgenda->CodPart = 9501;
    GetDrepturiUser(1);
    TQlvSQLRows r = Rows(DBAgenda->ViewMicLocatiiTraseu, "CODAGENDA = 9511");
    ASSERT_EQ(r.RowCount(), 1);
    EXPECT_EQ(r.AsString(0, r.ColIndex("TELEFON")), "***");
    EXPECT_EQ(r.AsString(0, r.ColIndex("SSOC")), "SS+L+F");
    r = Rows(DBAgenda->ViewMicPersContact, "CODAGENDA = 9511");
    ASSERT_EQ(r.RowCount(), 1);
    EXPECT_EQ(r.AsString(0, r.ColIndex("EMAIL")), "***");
    EXPECT_EQ(r.AsString(0, r.ColIndex("DATANASTERE")), "***");
    EXPECT_EQ(r.AsString(0, r.ColIndex("PERSOANA")), "Pop Ana");

    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces) "
                                 "VALUES (1, 5500, 'PERSGDPR', 63)");
    // Rights are read once per user, so the row just inserted has no effect until they are closed
    // and loaded again.
    CloseDrepturiUser();
    GetDrepturiUser(1);
    r = Rows(DBAgenda->ViewMicPersContact, "CODAGENDA = 9513");
    ASSERT_EQ(r.RowCount(), 1);
    EXPECT_EQ(r.AsString(0, r.ColIndex("TELEFON")), "?");
    EXPECT_EQ(r.AsString(0, r.ColIndex("EMAIL")), "ana@x.ro");
    EXPECT_EQ(Rows(DBAgenda->ViewMare, "CODAGENDA = 9511").RowCount(), 1);
    EXPECT_EQ(Rows(DBAgenda->ViewMicPersonal).ColIndex("NUMEPRENUME") >= 0, true);

    // a filter list is made of codes only
    DBAgenda->sListaZone = "1) OR (1=1";
    EXPECT_THROW(DBAgenda->ViewMicLocatiiTraseuCustomizeSqlText(DBAgenda->ViewMicLocatiiTraseu), Exception);
    // The list has to be emptied before the view is used again, since its customize handler would
    // keep throwing on the bad text.
    DBAgenda->sListaZone.clear();
    DBAgenda->sListaLocalit = "9601, 9602";
    // All three locations of the partner lie in 9601, the inactive one included; the partner's own
    // view further down returns only two.
    EXPECT_EQ(Rows(DBAgenda->ViewMicLocatiiTraseu).RowCount(), 3);

    // the locations setter makes the partner current on the server and in the module
    DBAgenda->CodPart = 0;
    SetPartenerCurent_Locatii(9501);
    EXPECT_EQ(DBAgenda->CodPart, 9501);
    r = Rows(DBAgenda->ViewMicLocatiiPart);
    EXPECT_EQ(r.RowCount(), 2) << "the inactive location is left out";
}

TEST_F(LocationsDB, RouteChecksAndTheMoveOfAddedStops)
{
    platform::testing::Harness h;
    Quelvar_DeskTopApp = true; // the question is a window
    AddPartner(conn);
    Exec("INSERT INTO traseulivr (codtraseulivr, dentraseu, tip) VALUES (9901, 'Traseu vechi', 0)");
    // Places 9511 on the old route, which is what makes the later save ask before moving it. 9513
    // starts on no route.
    Exec("UPDATE nagenda SET codtraseu = 9901, poztraseu = 1 WHERE codagenda = 9511");
    TQlvDBMasterTable *t = TraseeDB->TraseuLivr;
    Append(t);
    TQlvDBDetailTable *a = TraseeDB->Agenda;
    ASSERT_TRUE(a->Active());
    // Appending a route gives it one detail row of its own, the starting point. It has no location
    // code, and its address and position belong to the route header.
    ASSERT_EQ(a->RecordCount(), 1) << "the start row";
    a->First();
    a->Edit();
    a->FieldByName("Adresa")->SetAsString("Str. Pornirii 1");
    a->FieldByName("Lat")->SetAsFloat(45.5);
    a->Post();
    for (const auto &[cod, poz] : {std::pair<int64_t, int>{9511, 1}, {9513, 2}})
    {
        a->Append();
        a->FieldByName("CodAgenda")->SetAsLargeInt(cod);
        a->FieldByName("Firma")->SetAsString("Partener Unu");
        a->FieldByName("PozTraseu")->SetAsInteger(poz);
        a->Post();
    }

    struct Case
    {
        const char *nume;
        int ore, minute;
        std::vector<String> mesaje;
    } cases[] = {
        {"", 0, 0, {"Introdu denumire traseu"}},
        {"Nou", 0, 60, {"Minute invalide !"}},
        {"Nou", -1, 0, {"Ore invalide !"}},
        {"Nou", -1, -1, {"Minute invalide !", "Ore invalide !"}},
    };
    // The row is appended once, before this loop, and not per case as elsewhere: a new Append
    // would cancel the route and lose the stops just added. Each refusal leaves it in edit mode
    // for the next values.
    for (const Case &c : cases)
    {
        t->FieldByName("DenTraseu")->SetAsString(c.nume);
        t->FieldByName("Ore")->SetAsInteger(c.ore);
        t->FieldByName("Minute")->SetAsInteger(c.minute);
        shown.clear();
        EXPECT_FALSE(Save(t)) << c.nume << c.ore << c.minute;
        EXPECT_EQ(shown, c.mesaje);
    }
    // The field checks run before the question about moving stops, so none of the refused saves
    // may have opened a window.
    EXPECT_TRUE(h.ModalHistory().empty());

    t->FieldByName("DenTraseu")->SetAsString("Traseu nou");
    t->FieldByName("Ore")->SetAsInteger(0);
    t->FieldByName("Minute")->SetAsInteger(59);
    // two stops added, one question; No keeps the route unsaved
    h.ExpectModalResult("TMessageForm", mrNo);
    shown.clear();
    // Answering No aborts the save without a message, and the route stays in edit mode, so the
    // same save can be repeated and asks again. That is why the history holds two windows after
    // Yes.
    EXPECT_FALSE(Save(t));
    EXPECT_EQ(h.ModalHistory().size(), 1u);
    EXPECT_TRUE(shown.empty()) << shown.front().toStdString();
    h.ExpectModalResult("TMessageForm", mrYes);
    ASSERT_TRUE(Save(t));
    EXPECT_EQ(h.ModalHistory().size(), 2u);
    const String nou = Scalar("SELECT codtraseulivr FROM traseulivr WHERE dentraseu = 'Traseu nou'");
    ASSERT_FALSE(nou.isEmpty());
    // The result reads as route code, slash, position, so both parts of the move are checked at
    // once.
    EXPECT_EQ(Scalar("SELECT codtraseu || '/' || poztraseu FROM nagenda WHERE codagenda = 9511"), nou + "/1");
    EXPECT_EQ(Scalar("SELECT codtraseu || '/' || poztraseu FROM nagenda WHERE codagenda = 9513"), nou + "/2");
    EXPECT_EQ(Scalar("SELECT count(*) FROM nagenda WHERE codtraseu = 9901"), "0") << "moved off the old route";
    // the start row's address and position went into the header
    EXPECT_EQ(Scalar("SELECT adresa || ' ' || lat FROM traseulivr WHERE dentraseu = 'Traseu nou'"), "Str. Pornirii 1 45.50000000");
}

namespace
{
// Writes the list as text, one entry per row in display order: the location code, then "+" for a
// ticked box or "-" for an empty one. The code is stored as an integer in the item's object
// pointer, and 0 is the start row.
String Lista(TCheckListBox *l)
{
    String s;
    for (int i = 0; i < l->Items()->Count(); ++i)
        s += (i ? " " : "") + QString::number(reinterpret_cast<intptr_t>(l->Items()->Objects(i))) +
             (l->Checked(i) ? "+" : "-");
    return s;
}
} // namespace

TEST_F(LocationsDB, RouteEditorOrdersStopsAndTakesTheMapsMessages)
{
    platform::testing::Harness h;
    Quelvar_DeskTopApp = true;
    AddPartner(conn);
    Exec("INSERT INTO nagenda (codagenda, codpart, tip, obs, codlocalit, sediusocial) VALUES "
         "(9514, 9501, 0, 'Magazin', 9601, 2), (9515, 9501, 0, 'Punct', 9601, 2)");
    Exec("INSERT INTO traseulivr (codtraseulivr, dentraseu, tip, ore, minute) VALUES (9901, 'Traseu vechi', 0, 1, 30)");
    // Positions become 1, 3 and 4 for 9511, 9513 and 9514, with a gap at 2. 9515 is on the route
    // without a position, so it appears last and unticked.
    Exec("UPDATE nagenda SET codtraseu = 9901, poztraseu = codagenda - 9510 WHERE codagenda IN (9511, 9513, 9514)");
    Exec("UPDATE nagenda SET codtraseu = 9901, poztraseu = NULL WHERE codagenda = 9515");
    TQlvDBMasterTable *t = TraseeDB->TraseuLivr;
    t->Open();
    // The browse list was filled in SetUp, before route 9901 existed, so it must be reloaded
    // before Go can find it. The route is put into edit mode before the form is made, and the list
    // opens enabled.
    ViewOf(t)->Reload();
    ASSERT_TRUE(ViewOf(t)->Go(9901));
    t->NetRefresh();
    t->NetEdit();
    // Port 0 lets the system pick a free one; the real number is read from the form's server when
    // the URL is built.
    MapMessagePort = 0;
    std::unique_ptr<TTraseeLivrForm> f(NewForm<TTraseeLivrForm>(nullptr));
    f->Show();
    TCheckListBox *l = f->LTraseu;
    EXPECT_TRUE(l->Enabled());
    EXPECT_EQ(Lista(l), "0+ 9511+ 9513+ 9514+ 9515-");

    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/TraseuStructura.png", &why))
        << why.toStdString();

    // "-" on the stop at position 3 (9513): the others close up
    ASSERT_TRUE(TraseeDB->Agenda->Locate("CodAgenda", Variant(static_cast<long long>(9513))));
    h.Click(f->bDelAgenda);
    EXPECT_EQ(Lista(l), "0+ 9511+ 9514+ 9515-");
    ASSERT_TRUE(TraseeDB->Agenda->Locate("CodAgenda", Variant(static_cast<long long>(9514))));
    // Deleting 9513 renumbers the rest without gaps, so 9514 goes from position 4 to 2.
    EXPECT_EQ(TraseeDB->Agenda->FieldByName("PozTraseu")->AsInteger(), 2);
    // the start row is not deleted with "-"
    ASSERT_TRUE(TraseeDB->Agenda->Locate("CodAgenda", Variant(static_cast<long long>(0))));
    h.Click(f->bDelAgenda);
    EXPECT_EQ(Lista(l), "0+ 9511+ 9514+ 9515-");

    // a box ticked: behind the last stop
    l->SetItemIndex(3);
    l->SetChecked(3, true);
    // The box is set from code, so the click handler is called by hand, with the item selected
    // first as a real click would leave it.
    f->LTraseuClickCheck(l);
    EXPECT_EQ(Lista(l), "0+ 9511+ 9514+ 9515+");
    l->SetItemIndex(1);
    l->SetChecked(1, false);
    f->LTraseuClickCheck(l);
    // An unticked stop drops behind the ticked ones, and the remaining stops keep their order.
    EXPECT_EQ(Lista(l), "0+ 9514+ 9515+ 9511-");

    // the map's messages, as the page posts them
    platform::HttpClient http;
    http.ContentType = "application/x-www-form-urlencoded";
    const String url = "http://127.0.0.1:" + QString::number(f->IdHTTPServer->Port()) + "/";
    // Sends one message the way the map page does, with the server's token. The reply is 200 even
    // when the form ignores the message, as happens later outside edit mode, so the effect has to
    // be checked on the list.
    auto post = [&](const String &op, const String &id) {
        const int before = int(f->ExecThread->ErrorMessage().size());
        (void)before;
        EXPECT_EQ(http.Post(url, ("Op=" + op + "&id=" + id + "&token=" + f->IdHTTPServer->Token()).toStdString())
                      .StatusCode,
                  200);
        // The request arrives on another thread and its work is handed to the main one. Pumping
        // here lets it run before the caller looks at the list.
        for (int i = 0; i < 20; ++i)
            CheckSynchronize(10);
    };
    post("CLICK", "9511");
    EXPECT_EQ(l->ItemIndex(), 3);
    // The answer is prepared before the post because the question opens while the post's queued
    // work is being pumped.
    h.ExpectModalResult("TMessageForm", mrYes);
    post("DEL", "9514");
    EXPECT_EQ(Lista(l), "0+ 9515+ 9511-");
    EXPECT_FALSE(TraseeDB->Agenda->Locate("CodAgenda", Variant(static_cast<long long>(9514))));
    ASSERT_FALSE(f->GoogleMap->CommandList.empty());
    EXPECT_EQ(f->GoogleMap->CommandList.back()->Cod, "9514");
    // A double click on the start clears every stop from the route but leaves the start itself
    // ticked.
    post("DBLCLICK", "START");
    EXPECT_EQ(Lista(l), "0+ 9515- 9511-");
    l->SetItemIndex(2);
    post("DBLCLICK", "9511");
    // A double click on an unticked stop puts it back on the route, ahead of the stops that are
    // still off it.
    EXPECT_EQ(Lista(l), "0+ 9511+ 9515-");
    // the route drawn: the start and the stops on the route
    f->BRutaClick(nullptr);
    // Only ticked entries are passed on, so 9515 is left out although it still belongs to the
    // route.
    EXPECT_TRUE(f->Memo1->Lines()->Text().contains("DoRoute([\"START\",\"9511\"])"));

    // the navigator's save writes the list's order back first, and the list is closed after it
    h.Click(f->TraseeLivrNav->BtnSave());
    EXPECT_EQ(t->NetState(), dsNetBrowse);
    EXPECT_FALSE(l->Enabled());
    // 9511 is stored at position 1, while 9515 stays linked to the route with no position. 9513
    // and 9514 were deleted and no longer appear. COALESCE keeps the null position visible, since
    // string_agg would skip a null entry.
    EXPECT_EQ(Scalar("SELECT string_agg(codagenda || ':' || COALESCE(poztraseu::text, '-'), ' ' ORDER BY codagenda) "
                     "FROM nagenda WHERE codtraseu = 9901"),
              "9511:1 9515:-");
    // not editing: the map's right click does nothing
    post("DEL", "9511");
    EXPECT_EQ(Lista(l), "0+ 9511+ 9515-");

    // dragging: onto a place between two stops it becomes one; the start neither moves nor is dropped on
    f->TraseeLivrNav->DoOperation(nopEdit);
    EXPECT_EQ(t->NetState(), dsNetEdit);
    EXPECT_TRUE(l->Enabled()) << "opened again by the navigator's edit";
    f->LGraficDoc->SetActivePage(f->TSMap);
    // The page is switched from code, so its change handler is called by hand to bring the map
    // into use.
    f->LGraficDocChange(f->LGraficDoc);
    EXPECT_TRUE(f->GoogleMapActive);
    h.ProcessMessages();
    // the mouse presses on an entry, moves past the drag threshold and lets go over another one
    auto drag = [&](int row, int to) {
        const int y = l->ItemRect(row).Top + 2, ty = l->ItemRect(to).Top + 2;
        h.MouseDown(l, mbLeft, 40, y);
        h.MouseMove(l, 40, y + 8, {ssLeft});
        h.MouseMove(l, 40, ty, {ssLeft});
        h.MouseMove(l, 41, ty, {ssLeft});
        h.MouseUp(l, mbLeft, 41, ty);
    };
    l->SetTopIndex(0);
    // 9515 is dropped on 9511's row, takes its place and gets ticked on the way.
    drag(2, 1);
    EXPECT_EQ(Lista(l).toStdString(), "0+ 9515+ 9511+");
    drag(0, 2);
    EXPECT_EQ(Lista(l).toStdString(), "0+ 9515+ 9511+");
    drag(1, 0);
    EXPECT_EQ(Lista(l).toStdString(), "0+ 9515+ 9511+");
    drag(1, 2);
    EXPECT_EQ(Lista(l).toStdString(), "0+ 9511+ 9515+");

    // geocoding the stops without a position; only the start row moves the route's own
    platform::LoopbackHttpServer geo([](const platform::HttpServerRequest &) {
        return platform::HttpServerResponse{200, "OK", {{"Content-Type", "text/xml"}},
                                            "<GeocodeResponse><status>OK</status><result><geometry><location>"
                                            "<lat>46.25</lat><lng>23.5</lng></location></geometry></result>"
                                            "</GeocodeResponse>"};
    });
    const String oldGeo = MapGeocodeUrl;
    MapGeocodeUrl = geo.BaseUrl() + "/maps/api/geocode/xml";
    ASSERT_TRUE(TraseeDB->Agenda->Locate("CodAgenda", Variant(static_cast<long long>(9515))));
    EXPECT_TRUE(f->GeocodeazaRand());
    // Geocoding stop 9515 must not touch the header, which has no latitude yet and reads as 0.
    EXPECT_EQ(t->FieldByName("Lat")->AsFloat(), 0);
    f->GeocodeazaToate();
    ASSERT_TRUE(TraseeDB->Agenda->Locate("CodAgenda", Variant(static_cast<long long>(0))));
    EXPECT_DOUBLE_EQ(TraseeDB->Agenda->FieldByName("Lat")->AsFloat(), 46.25);
    EXPECT_DOUBLE_EQ(t->FieldByName("Lng")->AsFloat(), 23.5);
    MapGeocodeUrl = oldGeo;

    // the delivery locations of open client orders with something left to deliver: only 9514 comes (9511 is a
    // stop already, 9513's order is closed, 9515's only line went out already)
    Exec("INSERT INTO comanda (codcomanda, tipdoc, partener, inchisa, codlocatie) VALUES (9951, 18, 9501, 0, 9514), "
         "(9952, 18, 9501, 1, 9513), (9953, 18, 9501, 0, 9515), (9954, 18, 9501, 0, 9511), (9955, 8, 9501, 0, 9513)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, restacceptat) VALUES (99511, 9951, 2), (99512, 9951, 0), "
         "(99521, 9952, 5), (99531, 9953, 1), (99541, 9954, 3), (99551, 9955, 3)");
    Exec("INSERT INTO ieslink (codieslink, codliniecomanda) VALUES (99531, 99531)");
    // back on the structure tab the list's order went into the stops
    {
        // Clicks the middle of the tab itself, so the page change goes through the control's own
        // events.
        const TRect r = f->LGraficDoc->TabRect(0);
        h.Click(f->LGraficDoc, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    EXPECT_EQ(f->LGraficDoc->ActivePage(), f->TSStructura);
    h.Click(f->PreluareComenziB);
    EXPECT_EQ(Lista(l).toStdString(), "0+ 9511+ 9515+ 9514-");
    ASSERT_TRUE(TraseeDB->Agenda->Locate("CodAgenda", Variant(static_cast<long long>(9514))));
    EXPECT_EQ(TraseeDB->Agenda->FieldByName("Sediu")->AsString(), "Magazin");
    EXPECT_EQ(TraseeDB->Agenda->FieldByName("SSoc")->AsInteger(), 0);
    // The stop taken over is marked as new in this edit and enters the list unticked at the end.
    // Four rows remain after the second click: the start, 9511, 9515 and 9514.
    EXPECT_EQ(TraseeDB->Agenda->FieldByName("Nou")->AsInteger(), 1);
    h.Click(f->PreluareComenziB);
    EXPECT_EQ(TraseeDB->Agenda->RecordCount(), 4) << "taken once";

    // "+": the partner locations' lookup; every row chosen there becomes a stop, once, and the window stays
    QlvSearchFormsInstall();
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces) "
                                 "VALUES (1, 5505, 'AGENDA', 63)");
    // The right to the locations was added after the rights were loaded, so they are read again
    // before the lookup is opened.
    CloseDrepturiUser();
    GetDrepturiUser(1);
    Qlv32_DataSincron = true;
    shown.clear();
    ASSERT_NE(f->DCAgenda, nullptr);
    // Proves that the window really appeared, since the checks inside the callback would otherwise
    // be skipped in silence. Cancel closes it without choosing a row.
    bool opened = false;
    h.ExpectModal([&](TCustomForm &m) {
        auto *sf = dynamic_cast<TQlvSForm *>(&m);
        ASSERT_NE(sf, nullptr) << m.ClassName().toStdString();
        opened = true;
        EXPECT_TRUE(sf->BSelectAll->Visible());
        sf->SetModalResult(mrCancel);
    });
    h.Click(f->bAddAgenda);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(shown.empty()) << shown.front().toStdString();
    ASSERT_NE(f->DCAgenda->Props(), nullptr);
    EXPECT_TRUE(DBAgenda->ViewMicLocatiiTraseu->UseSelectAll);
    // rows as the window hands them to its choice handler
    auto choose = [&](int64_t cod) {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(GetSqlWithOwner(Trim(DBAgenda->ViewMicLocatiiTraseu->SQL()->Text()), true,
                                     "CODAGENDA = " + IntToStr(cod)));
        q.Open();
        ASSERT_FALSE(q.IsEmpty());
        QChar k(13);
        bool take = true;
        f->DCAgenda->Props()->OnChoose(k, &q, take);
        EXPECT_FALSE(take) << "the lookup keeps its row";
        f->GetTraseuItems();
    };
    choose(9513);
    EXPECT_EQ(Lista(l).toStdString(), "0+ 9511+ 9515+ 9513- 9514-");
    // 9511 is already a stop, so choosing it again changes nothing.
    choose(9511);
    EXPECT_EQ(Lista(l).toStdString(), "0+ 9511+ 9515+ 9513- 9514-");
    // Drops the pending edit before the form closes, so the stops chosen above are not saved.
    t->NetCancel();
    f->Close();
}

TEST_F(LocationsDB, ExtensionTablesOfTheListedDocumentTypesAreCheckedOnTheServer)
{
    // to_regclass gives null for a table that does not exist, which makes this a test without an
    // error.
    auto exists = [&](const char *table) { return Scalar(String("SELECT CASE WHEN to_regclass('") + table + "') IS NULL THEN 'no' ELSE 'yes' END");
    };
    // Configures one extra field for each of two extension tables. The names are in mixed case
    // here but are looked up in lower case in the catalogue below.
    Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (9961, 'NAgendaExt'), (9962, 'COMANDC')");
    Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp) VALUES (99611, 9961, 'Culoare'), "
         "(99621, 9962, 'Rampa')");
    // the order's extension tables exist with their key and link; the check adds the configured fields
    auto coloane = [&](const char *table)
    {
        return Scalar(String("SELECT string_agg(column_name, ',' ORDER BY column_name) FROM information_schema.columns "
                             "WHERE table_name = '") +
                      table + "'");
    };
    // the locations' module checks its own extension table when it is made
    while (DBAgenda)
        TQlvDBModule::ReleaseModule(DBAgenda);
    TQlvDBModule::AllocModule(DBAgenda, AgendaClass, conn);
    EXPECT_EQ(Scalar("SELECT count(*) FROM information_schema.columns WHERE table_name = 'nagendaext' AND "
                     "column_name = 'culoare'"),
              "1");
    EXPECT_EQ(coloane("comandc"), "codcomanda,codcomandc");
    // Without a list of types the check leaves the order tables alone, even though a field is
    // configured for one of them.
    checkStructExtensieForTipDocs(nullptr);
    EXPECT_EQ(coloane("comandc"), "codcomanda,codcomandc");
    // type 18: the client order and its lines, not the internal orders
    TStringList tipuri;
    // The type is accepted with a leading space.
    tipuri.Add(" 18");
    checkStructExtensieForTipDocs(&tipuri, conn);
    EXPECT_EQ(exists("comandc1"), "yes");
    EXPECT_EQ(coloane("comandi"), "codcomanda,codcomandi");
    EXPECT_EQ(coloane("comandc"), "codcomanda,codcomandc,rampa");
}
