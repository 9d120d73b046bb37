// Subunits against the sandbox: saved through their working tables the way their card does it, the save refusals
// in their order, where monthly descriptions start, the question about number books, the delete of the session's
// own subunit and the facts documents print about a subunit.
#include "nomenclatures/NSubunitDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "session/ConstGlobals.h"
#include "tools/DetailAnLuna.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"

#include <memory>
#include <vector>

namespace
{
const TQlvDBModuleClass SubunitClass = &TDBSubunit::Make;

// Gives each test a fresh connection signed in as user 1 on subunit 2, with January 2024 as the
// initial month and March 2024 as the working month. The gap between the two months lets a test
// tell which one a start date came from. Dialogs never wait for a person: their texts land in
// shown, titles and asked, which the tests then check.
class Subunit : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        conn->VS.g_Subunitate = 2;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        Qlv32_MainSQLConnection = conn;
        conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        // The propagation flag is raised only around the two setters; the database session already
        // received its month from pkg_globals_setlunalucru, so both sides must name the same one,
        // 2024/3.
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetInitial({2024, 1});
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SkipPropagarePeServer = false;
        // The lambdas capture this fixture, so TearDown has to clear both hooks before the object
        // goes away.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &t, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            titles.push_back(t);
            return 1;
        };
        // Every question is answered No, so a save goes on without generating anything; the tests
        // only count and read the questions.
        QlvDBTablesHooks().Confirm = [this](const String &m, const String &, const String &)
        {
            asked.push_back(m);
            return 'N';
        };
        // Description 71 is the default of Date::descriere; ON CONFLICT keeps a row that is
        // already there.
        Exec("INSERT INTO iofilial (codiofilial, den_iofilial) VALUES (71, 'decont') ON CONFLICT DO NOTHING");
    }
    void TearDown() override
    {
        // The list is a member and outlives TearDown, but the module's table must let go of it
        // before the module is released.
        if (DBSubunit)
            DBSubunit->NSubunit->SetCurrentView(nullptr);
        // Modul() allocates on each call, and Nou() calls it too, so one release may not be
        // enough; the loop runs until the global pointer is null.
        while (DBSubunit)
            TQlvDBModule::ReleaseModule(DBSubunit);
        delete g_AnLuna;
        g_AnLuna = nullptr;
        qlvdata::Hooks().ShowMessage = nullptr;
        QlvDBTablesHooks().Confirm = nullptr;
        DataFixture::TearDown();
    }

    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(conn, sql); }

    // Can be called repeatedly in a test: the browse list is created and attached only the first
    // time, and the table is opened only when it is closed.
    TDBSubunit *Modul()
    {
        TQlvDBModule::AllocModule(DBSubunit, SubunitClass, conn);
        if (!list)
        {
            list = std::make_unique<BrowseList>(conn, "SELECT codsubunit FROM nsubunit ORDER BY codsubunit",
                                                "PKG_NOMSUBUNIT");
            DBSubunit->NSubunit->SetConnection(conn);
            DBSubunit->NSubunit->SetCurrentView(list.get());
        }
        if (!DBSubunit->NSubunit->Active())
            DBSubunit->NSubunit->Open();
        return DBSubunit;
    }

    // The defaults describe an ordinary subunit that saves without a refusal, so a test sets only
    // the fields it is about.
    struct Date
    {
        String nume = "Punct nou";
        String grupa;
        int satelit = 0, an = 0, luna = 0;
        String presc;
        // Zero in either field stands for a value not chosen and makes the save refuse.
        int64_t localitate = 1, descriere = 71;
    };
    // A new subunit typed as the card does it: the address row and the month's description.
    void Nou(const Date &d)
    {
        // The master row is left unposted on return: the caller must finish with NetPost or
        // NetCancel. Both detail rows are posted first, so they are in place when the master is
        // saved.
        TQlvDBMasterTable *t = Modul()->NSubunit;
        if (!t->Active())
            t->Open();
        t->NetAppend();
        t->FieldByName("DEN_SUBUNIT")->SetAsString(d.nume);
        t->FieldByName("SATELITQLV")->SetAsInteger(d.satelit);
        t->FieldByName("ANPORNIRE")->SetAsInteger(d.an);
        t->FieldByName("LUNAPORNIRE")->SetAsInteger(d.luna);
        t->FieldByName("NUMEPRESC")->SetAsString(d.presc);
        TQlvDBDetailTable *a = DBSubunit->NAgenda;
        a->Append();
        a->FieldByName("CODLOCALIT")->SetAsLargeInt(d.localitate);
        a->FieldByName("STRADA")->SetAsString("Str. Noua");
        a->Post();
        TQlvDBDetailTable *m = DBSubunit->NSubunit1;
        // Edits the month row that is already present after NetAppend instead of appending, so a
        // new subunit is saved with a single description.
        m->First();
        m->Edit();
        m->FieldByName("CODIOFILIAL")->SetAsLargeInt(d.descriere);
        m->FieldByName("GRDECLARATIE")->SetAsString(d.grupa);
        m->Post();
    }
    // Returns the highest code bearing that name, or -1 when there is none, since max over no rows
    // is NULL.
    int64_t Salvat(const String &nume)
    {
        return Val("SELECT COALESCE(max(codsubunit), -1) FROM nsubunit WHERE den_subunit = '" + nume + "'").toLongLong();
    }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<BrowseList> list;
    std::vector<String> shown, titles, asked;
};
} // namespace

TEST_F(Subunit, SaveRefusalsInTheirOrder)
{
    struct Caz
    {
        Date d;
        String mesaj;
    };
    std::vector<Caz> cazuri;
    // Each case starts from the valid defaults and breaks only what its lambda changes.
    auto caz = [&](auto f, const String &mesaj)
    {
        Date d;
        f(d);
        cazuri.push_back({d, mesaj});
    };
    // Several cases carry two faults to pin the order. Here both the name and the four-character
    // group are wrong, and the name is reported; in the next case the group wins over the missing
    // locality.
    caz([](Date &d) { d.nume = ""; d.grupa = "1234"; }, "Introdu denumire subunitate");
    caz([](Date &d) { d.grupa = "1234"; d.localitate = 0; }, "Grupa de declaratie poate avea maxim 3 cifre``");
    caz([](Date &d) { d.satelit = 1; d.localitate = 0; }, "Introdu nume prescurtat satelit");
    // Month 2 is filled in while the year stays 0, so the message must be about the year; the
    // following case turns this around.
    caz([](Date &d) { d.satelit = 1; d.presc = "SAT"; d.luna = 2; }, "Introdu an pornire satelit");
    caz([](Date &d) { d.satelit = 1; d.presc = "SAT"; d.an = 2024; }, "Introdu Luna pornire satelit");
    caz([](Date &d) { d.localitate = 0; d.descriere = 0; }, "Introdu localitate");
    caz([](Date &d) { d.descriere = 0; }, "Introdu descriere contabila la nivel de luna");
    for (const Caz &c : cazuri)
    {
        shown.clear();
        titles.clear();
        Nou(c.d);
        EXPECT_ANY_THROW(DBSubunit->NSubunit->NetPost()) << c.mesaj.toStdString();
        // Exactly one message means the checks stop at the first fault.
        ASSERT_EQ(shown.size(), 1u) << c.mesaj.toStdString();
        EXPECT_EQ(shown[0], c.mesaj);
        // Drops the refused row so that the next Nou() can append again.
        DBSubunit->NSubunit->NetCancel();
    }
    EXPECT_EQ(Val("SELECT count(*) FROM nsubunit WHERE den_subunit = 'Punct nou'"), "0");
    EXPECT_TRUE(asked.empty()) << "a refused subunit is not offered number books";

    // three characters of declaration group and no satellite data on an ordinary subunit
    shown.clear();
    Date bun;
    bun.nume = "Punct bun";
    bun.grupa = "123";
    Nou(bun);
    DBSubunit->NSubunit->NetPost();
    EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown[0].toStdString());
    const int64_t cod = Salvat("Punct bun");
    // Codes 1 and 2 belong to sandbox subunits used by other tests, so a new one must come after
    // them.
    ASSERT_GT(cod, 2);
    const String c = IntToStr(cod);
    // Joining with || gives NULL if any column is NULL, so this also catches a value left unset.
    // Month 1 is the initial month, not the working month 3.
    EXPECT_EQ(Val("SELECT codiofilial || '/' || anstart || '/' || lunastart || '/' || grdeclaratie || '/' || rezervat6 "
                  "FROM nsubunit1 WHERE codsubunit = " + c),
              "71/2024/1/123/0")
        << "the first description starts with the firm";
    EXPECT_EQ(Val("SELECT tip || '/' || codlocalit || '/' || strada FROM nagenda WHERE codsubunit = " + c),
              "8/1/Str. Noua");
    EXPECT_EQ(Val("SELECT rezervat10 || '/' || rezervat15 FROM nsubunit WHERE codsubunit = " + c), "0/0");
    ASSERT_EQ(asked.size(), 1u) << "a subunit without number books asks once";
    EXPECT_EQ(asked[0], "Doresti generare automata a carnetelor de documente ?");
    EXPECT_EQ(Val("SELECT count(*) FROM doccarnete WHERE subunitatea = " + c), "0") << "No saves it without books";
    EXPECT_EQ(Val("SELECT den_localit FROM v_nsubunit WHERE codsubunit = " + c),
              Val("SELECT den_localit FROM nlocalit WHERE codlocalit = 1"));
}

TEST_F(Subunit, LaterDescriptionStartsInTheWorkingMonthAndTakesTheSettlementDescription)
{
    Date d;
    d.nume = "Punct lunar";
    Nou(d);
    DBSubunit->NSubunit->NetPost();
    const int64_t cod = Salvat("Punct lunar");
    ASSERT_TRUE(list->Go(cod));
    TQlvDBMasterTable *t = DBSubunit->NSubunit;
    t->NetRefresh();
    t->NetEdit();
    String interval;
    DBSubunit->OnIntervalNou = [&](const String &s) { interval = s; };
    ASSERT_TRUE(DBSubunit->NSubunit1_DetailObj->AddNewRecord());
    TQlvDBDetailTable *m = DBSubunit->NSubunit1;
    // Year and month are folded into one number: 2024 * 100 + 3 = 202403.
    EXPECT_EQ(m->FieldByName("ANSTART")->AsInteger() * 100 + m->FieldByName("LUNASTART")->AsInteger(), 202403);
    EXPECT_EQ(m->FieldByName("CODIOFILIAL")->AsLargeInt(), 71) << "copied from the description before it";
    EXPECT_FALSE(interval.isEmpty()) << "the card's interval label is refreshed";
    // The first save has already asked once; clearing makes the later count cover the second save
    // alone.
    asked.clear();
    t->NetPost();
    EXPECT_EQ(Val("SELECT string_agg(anstart || '/' || lunastart, ',' ORDER BY anstart, lunastart) FROM nsubunit1 "
                  "WHERE codsubunit = " + IntToStr(cod)),
              "2024/1,2024/3");
    EXPECT_EQ(asked.size(), 1u) << "still no books: asked again on this save";
}

TEST_F(Subunit, BooksAreNotOfferedWhenTheSubunitHasThem)
{
    // Books are generated and the descriptions reduced to one valid row before the module opens
    // its tables, so neither a refusal nor the question has a reason to appear.
    Exec("SELECT pkg_nomsubunit_genereazacarnete(NULL, 2)");
    Exec("DELETE FROM nsubunit1 WHERE codsubunit = 2");
    Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, codiofilial) VALUES (9902, 2, 2024, 1, 71)");
    TDBSubunit *m = Modul();
    ASSERT_TRUE(list->Go(2));
    m->NSubunit->NetRefresh();
    m->NSubunit->NetEdit();
    m->NSubunit->FieldByName("CIF")->SetAsString("RO999");
    m->NSubunit->NetPost();
    EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown[0].toStdString());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Val("SELECT cif FROM nsubunit WHERE codsubunit = 2"), "RO999");
    EXPECT_EQ(Val("SELECT count(*) FROM nagenda WHERE codsubunit = 2 AND codpart IS NULL"), "1")
        << "the address row is kept, not doubled";
}

// The session runs on subunit 2, so deleting it must throw and leave the row, while another
// subunit can be deleted.
TEST_F(Subunit, TheSessionsOwnSubunitIsNotDeleted)
{
    TDBSubunit *m = Modul();
    ASSERT_TRUE(list->Go(2));
    m->NSubunit->NetRefresh();
    EXPECT_ANY_THROW(m->NSubunit->NetDelete());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Nu puteti sterge subunitatea pe care lucrati momentan ...");
    EXPECT_EQ(titles[0], "Eroare");
    EXPECT_EQ(Val("SELECT count(*) FROM nsubunit WHERE codsubunit = 2"), "1");

    Date d;
    d.nume = "De sters";
    Nou(d);
    m->NSubunit->NetPost();
    const int64_t cod = Salvat("De sters");
    list->Reload();
    ASSERT_TRUE(list->Go(cod));
    m->NSubunit->NetRefresh();
    // Removes the refusal recorded above, so an empty list proves the second delete was silent.
    shown.clear();
    m->NSubunit->NetDelete();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Val("SELECT count(*) FROM nsubunit WHERE codsubunit = " + IntToStr(cod)), "0");
    // The address row saved by Nou() must go together with its subunit.
    EXPECT_EQ(Val("SELECT count(*) FROM nagenda WHERE codsubunit = " + IntToStr(cod)), "0");
}

// Most expected values are read from the tables themselves; only the street name is fixed, so it
// depends on the sandbox address of subunit 1. An unknown code, 9999, must return false.
TEST_F(Subunit, InfoOfASubunitNamesItsAddressAndBank)
{
    TQlvDBSQLTable q(nullptr);
    ASSERT_TRUE(GetInfoSubunitate(1, &q));
    EXPECT_EQ(q.FieldByName("DEN_SUBUNIT")->AsString(), Val("SELECT den_subunit FROM nsubunit WHERE codsubunit = 1"));
    EXPECT_TRUE(q.FieldByName("ADRESA")->AsString().contains("Lalelelor")) << q.FieldByName("ADRESA")->AsString().toStdString();
    EXPECT_EQ(q.FieldByName("NRCONT")->AsString(), Val("SELECT nrcont FROM nbankcont WHERE codbankcont = 1"));
    EXPECT_EQ(q.FieldByName("SIMB_BANCA")->AsString(),
              Val("SELECT b.simbol FROM nbank b JOIN nbankcont c ON c.codbank = b.codbank WHERE c.codbankcont = 1"));
    TQlvDBSQLTable n(nullptr);
    EXPECT_FALSE(GetInfoSubunitate(9999, &n));
}
