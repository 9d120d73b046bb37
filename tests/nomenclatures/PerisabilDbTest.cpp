// Perishability profiles over the sandbox: the interval rules of a profile and its save, and the expiry check of
// document lines under the firm constant "ValidareTG".
#include "nomenclatures/CategArtTIDB.h"
#include "nomenclatures/PerisabilDB.h"
#include "nomenclatures/PerisabilFrm.h"
#include "nomenclatures/SelCPV.h"

#include "tests/tools/DocTestsFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/FrameworkHooks.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"

#include <QImage>

#include <algorithm>
#include <utility>
#include <vector>

// Checks perishability profiles, the expiry rule built on them, and two small lookups, against a
// test database. A profile divides the year into month and season intervals; the tests add, change
// and remove intervals, then save or read the refusal. The expiry tests feed document lines held
// in memory tables to the check and compare its result with the recorded messages. One test
// repeats the profile work through the card's buttons and compares a picture. The last fixtures
// cover a read-only category list and a code picker that walks a tree and returns only leaves.
FORMS_TEST_ENVIRONMENT;

namespace
{
using namespace doctests;

const TQlvDBModuleClass PerisabilClass = &TDBPerisabil::Make;

// The profile module is created on the first call of DB(), so tests that only check document lines
// never open it. Messages are kept with their kind, because the expiry tests tell errors from
// warnings.
class Perisabil : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind k)
        {
            shown.emplace_back(m, k);
            return 1;
        };
        Exec("INSERT INTO perisabil (codperisabil, denumire) VALUES (81001, 'Lactate')");
        // January to June asks for 10 days, or 5 for direct delivery; July to December asks for
        // 20, or 15. The expiry tests below count on these numbers.
        Exec("INSERT INTO perisabil1 (codperisabil1, codperisabil, luna_ini, luna_fin, nrzile, nrziledir) VALUES "
             "(1, 81001, 1, 6, 10, 5), (2, 81001, 7, 12, 20, 15)");
        Exec("INSERT INTO nart (codarticol, den_articol) VALUES (81001, 'Lapte')");
        // 81013 has profile 0 and is the object without any expiry rule; the other three share the
        // profile.
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codperisabil) VALUES "
             "(81011, 81001, 'Lapte 1L', 81001), (81012, 81001, 'Iaurt', 81001), (81013, 81001, 'Unt', 0), "
             "(81014, 81001, 'Smantana', 81001)");
        Exec("INSERT INTO npart (codpart, den_part) VALUES (81001, 'Client')");
        // Location 81101 has serving mode 1 and is held to nrzile; 81102 has mode 2 and is held to
        // nrziledir.
        Exec("INSERT INTO nagenda (codagenda, codpart, tip, modservire) VALUES (81101, 81001, 0, 1), "
             "(81102, 81001, 0, 2)");
        Constant(81001, "ValidareTG", "1");
        Holder();
    }
    void TearDown() override
    {
        // The list exists only if DB() created the module. Without this test DB() would allocate a
        // module here just to detach its view, and the card test, which allocates its own, has no
        // list.
        if (list)
            DB()->Perisabil->SetCurrentView(nullptr);
        while (DBPerisabil)
            TQlvDBModule::ReleaseModule(DBPerisabil);
        // The list goes after the module that was browsing it.
        list.reset();
        qlvdata::Hooks().ShowMessage = nullptr;
        DocTests::TearDown();
    }

    TDBPerisabil *DB()
    {
        // The module, its list, the connection and the view are set up in this order before the
        // table is opened; later calls return the same module.
        if (!DBPerisabil)
        {
            TQlvDBModule::AllocModule(DBPerisabil, PerisabilClass, a);
            list = std::make_unique<BrowseList>(a, "SELECT codperisabil FROM perisabil ORDER BY 1", "PKG_PERISABIL");
            DBPerisabil->Perisabil->SetConnection(a);
            DBPerisabil->Perisabil->SetCurrentView(list.get());
            DBPerisabil->Perisabil->Open();
        }
        return DBPerisabil;
    }
    String Save()
    {
        // Returns an empty string when the save succeeds, the last message when it is refused, and
        // "abort" when it is refused without a message. Clearing first keeps older messages out of
        // the answer.
        shown.clear();
        try
        {
            DB()->Perisabil->NetPost();
        }
        catch (const EAbort &)
        {
            return shown.empty() ? String("abort") : shown.back().first;
        }
        return String();
    }
    // Month intervals typed straight into the rows, as a profile read back from the server could hold them.
    void Luni(std::initializer_list<std::array<int, 4>> randuri)
    {
        // With SkipDataCh set, the typed months stay as given. Otherwise a changed end would post
        // the row and renumber the intervals, and the gaps these tests need could not be entered.
        TDataSet *d = DB()->Perisabil1;
        DB()->SkipDataCh = true;
        int i = 0;
        for (const auto &r : randuri)
        {
            d->Append();
            d->FieldByName("LUNA_INI")->SetAsInteger(r[0]);
            d->FieldByName("LUNA_FIN")->SetAsInteger(r[1]);
            d->FieldByName("NRZILE")->SetAsInteger(r[2]);
            d->FieldByName("NRZILEDIR")->SetAsInteger(r[3]);
            d->Post();
            ++i;
        }
        DB()->SkipDataCh = false;
    }
    std::unique_ptr<BrowseList> list;
    std::vector<std::pair<String, qlvdata::TMsgDlgKind>> shown;
};

TEST_F(Perisabil, MonthIntervalsMustBeContiguousAndCoverTheYear)
{
    // The first case leaves out April, the second December and the third January; the last two
    // cover the year but have a zero in one of the two day counts.
    struct Caz
    {
        std::initializer_list<std::array<int, 4>> luni;
        const char *mesaj;
    } cazuri[] = {
        {{{1, 3, 10, 5}, {5, 12, 10, 5}}, "Atentie inrvalele nu sunt continue# !"},
        {{{1, 3, 10, 5}, {4, 11, 10, 5}}, "Completeaza intervale pe un an intreg"},
        {{{2, 12, 10, 5}}, "Completeaza intervale pe un an intreg"},
        {{{1, 3, 10, 5}, {4, 12, 10, 0}}, "Introdu numar zile"},
        {{{1, 3, 0, 5}, {4, 12, 10, 5}}, "Introdu numar zile"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.mesaj);
        DB()->Perisabil->NetAppend();
        DB()->Perisabil->FieldByName("DENUMIRE")->SetAsString("Fructe");
        Luni(c.luni);
        EXPECT_EQ(Save(), String(c.mesaj));
        EXPECT_EQ(DB()->Perisabil->NetState(), dsNetInsert) << "the card stays in edit";
        DB()->Perisabil->NetCancel();
    }

    // The refused save leaves the card in insert, so the name and intervals are then typed into
    // the same record.
    DB()->Perisabil->NetAppend();
    EXPECT_EQ(Save(), "Introdu denumirea !");
    DB()->Perisabil->FieldByName("DENUMIRE")->SetAsString("Fructe");
    Luni({{1, 3, 10, 5}, {4, 12, 20, 15}});
    ASSERT_EQ(Save(), "");
    EXPECT_EQ(Val("SELECT string_agg(luna_ini || '-' || luna_fin || ':' || nrzile || '/' || nrziledir, ',' "
                  "ORDER BY luna_ini) FROM perisabil1 p1 JOIN perisabil p USING (codperisabil) "
                  "WHERE p.denumire = 'Fructe'"),
              "1-3:10/5,4-12:20/15");
}

TEST_F(Perisabil, MonthIntervalsFollowEachOtherAsTheyAreAdded)
{
    DB()->Perisabil->NetAppend();
    DB()->Perisabil->FieldByName("DENUMIRE")->SetAsString("Fructe");
    TDataSet *d = DB()->Perisabil1;
    // The first interval added to an empty profile takes the whole year, 1 to 12, and is then
    // shortened.
    DB()->Adauga1();
    EXPECT_EQ(d->FieldByName("LUNA_INI")->AsInteger(), 1);
    EXPECT_EQ(d->FieldByName("LUNA_FIN")->AsInteger(), 12);
    // a changed end posts the row and renumbers the intervals
    d->FieldByName("LUNA_FIN")->SetAsInteger(3);
    EXPECT_EQ(d->State(), dsBrowse);
    // The changed end has posted the row, so it must be put in edit again before the days are
    // typed.
    d->Edit();
    d->FieldByName("NRZILE")->SetAsInteger(10);
    d->FieldByName("NRZILEDIR")->SetAsInteger(5);
    // Called with the row still in edit. The new interval starts one month after the previous end:
    // 3 + 1 = 4.
    DB()->Adauga1();
    EXPECT_EQ(d->FieldByName("LUNA_INI")->AsInteger(), 4);
    d->FieldByName("NRZILE")->SetAsInteger(10);
    d->FieldByName("NRZILEDIR")->SetAsInteger(5);
    d->Post();
    // The last interval ends in 12, so there is no month left to start from and the count stays at
    // 2.
    DB()->Adauga1();
    EXPECT_EQ(d->RecordCount(), 2) << "a full year takes no more intervals";

    // an end before the start is refused and put back
    d->First();
    d->Last();
    shown.clear();
    d->Edit();
    // The last row is 4 to 12, so an end of 2 lies before its start. The handler shows the
    // message, raises EAbort and restores 12.
    EXPECT_THROW(d->FieldByName("LUNA_FIN")->SetAsInteger(2), EAbort);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "Luna de inceput nu poate fi mai mica decat cea de final !");
    EXPECT_EQ(d->FieldByName("LUNA_FIN")->AsInteger(), 12);
    d->Cancel();

    // removing the first interval renumbers the rest from January
    d->First();
    // Deleting 1 to 3 leaves only the old 4 to 12 row, whose start is moved back to 1. The save at
    // the end confirms that the year is covered again.
    DB()->Sterge1();
    d->First();
    EXPECT_EQ(d->FieldByName("LUNA_INI")->AsInteger(), 1);
    EXPECT_EQ(DB()->ultimaLuna1, 12);
    ASSERT_EQ(Save(), "");
}

TEST_F(Perisabil, SeasonIntervalsCoverTheYearDayByDay)
{
    DB()->Perisabil->NetAppend();
    DB()->Perisabil->FieldByName("DENUMIRE")->SetAsString("Legume");
    TDataSet *d = DB()->Perisabil2;
    DB()->Adauga2();
    // Month and day are folded into one number, month * 100 + day, so 1 January is 101 and 31
    // December is 1231.
    EXPECT_EQ(d->FieldByName("LUNA_INI")->AsInteger() * 100 + d->FieldByName("ZI_INI")->AsInteger(), 101);
    EXPECT_EQ(d->FieldByName("LUNA_FIN")->AsInteger() * 100 + d->FieldByName("ZI_FIN")->AsInteger(), 1231);
    EXPECT_EQ(d->FieldByName("TIPSEZON")->AsInteger(), 1);
    d->Post();
    DB()->Adauga2();
    EXPECT_EQ(d->RecordCount(), 1) << "the year is already covered";

    // the end moved to 29 February: a leap day of the year
    d->First();
    d->Edit();
    // The day is changed before the month: 31 December becomes 29 December and then 29 February.
    // The other order would pass through 31 February, which is refused.
    d->FieldByName("ZI_FIN")->SetAsInteger(29);
    d->Edit();
    d->FieldByName("LUNA_FIN")->SetAsInteger(2);
    EXPECT_TRUE(shown.empty());
    DB()->Adauga2();
    // The day after 229 is 301, so the second season starts on 1 March.
    EXPECT_EQ(d->FieldByName("LUNA_INI")->AsInteger() * 100 + d->FieldByName("ZI_INI")->AsInteger(), 301);
    DB()->ComutaTipSezon();
    EXPECT_EQ(d->FieldByName("TIPSEZON")->AsInteger(), 2);
    d->Post();

    // 30 February is no day: refused, and the end it had comes back
    d->First();
    d->Edit();
    // Unlike the month intervals, this refusal only shows a message: no exception reaches the
    // caller, and the end returns to 29 February.
    d->FieldByName("ZI_FIN")->SetAsInteger(30);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().first, "Descriere interval gresita");
    EXPECT_EQ(d->FieldByName("LUNA_FIN")->AsInteger() * 100 + d->FieldByName("ZI_FIN")->AsInteger(), 229);

    ASSERT_EQ(Save(), "");
    EXPECT_EQ(Val("SELECT string_agg(luna_ini || '/' || zi_ini || '-' || luna_fin || '/' || zi_fin || ':' || tipsezon, "
                  "',' ORDER BY luna_ini, zi_ini) FROM perisabil2 p2 JOIN perisabil p USING (codperisabil) "
                  "WHERE p.denumire = 'Legume'"),
              "1/1-2/29:1,3/1-12/31:2");
}

TEST(PerisabilZile, NextDayOfTheYear)
{
    // Every case is a start and its next day. February always has 29 days here, as the function
    // gets no year, and 31 December stays where it is instead of wrapping to January.
    const int cazuri[][4] = {{1, 1, 1, 2}, {1, 31, 2, 1}, {2, 28, 2, 29}, {2, 29, 3, 1}, {4, 30, 5, 1}, {12, 31, 12, 31}};
    for (const auto &c : cazuri)
    {
        int32_t l = 0, z = 0;
        ZiUrmatoare(c[0], c[1], l, z);
        EXPECT_EQ(l * 100 + z, c[2] * 100 + c[3]) << c[0] << "/" << c[1];
    }
    EXPECT_EQ(DenLuna(1), "Ianuarie");
    EXPECT_EQ(DenLuna(12), "Decembrie");
}

// Document lines: object and lot expiry date; delivery dates of order lines.
std::unique_ptr<TMemTable> Linii(std::initializer_list<std::pair<int64_t, TDateTime>> randuri, const char *camp = "TG")
{
    // The caller owns the table. The second column is named by the parameter: TG for lot expiry
    // dates, TERMEN for delivery dates.
    auto t = std::make_unique<TMemTable>();
    t->FieldDefs().Add("CodObiect", ftLargeint);
    t->FieldDefs().Add(camp, ftDateTime);
    t->CreateDataSet();
    for (const auto &r : randuri)
    {
        t->Append();
        t->Fields(0)->SetAsLargeInt(r.first);
        // A zero date is left null, which is how a line without a lot date is represented.
        if (double(r.second) > 0)
            t->Fields(1)->SetAsDateTime(r.second);
        t->Post();
    }
    return t;
}

TEST_F(Perisabil, ExpiryCheckOfDocumentLines)
{
    // March: 10 days indirect, 5 direct; a lot expiring on 8 March breaks only the indirect rule
    const TDateTime doc = EncodeDate(2024, 3, 1), tg = EncodeDate(2024, 3, 8), fara = 0;
    // From 1 March to 8 March there are 7 days: fewer than the 10 of the indirect rule, but more
    // than the 5 of the direct one. The same lot therefore fails at 81101 and passes at 81102 or
    // without a location.
    struct Caz
    {
        const char *nume, *constanta;
        int64_t locatie;
        std::initializer_list<std::pair<int64_t, TDateTime>> linii;
        bool rezultat;
        int mesaje;
        // Looked at only for messages that were shown, so its value has no effect in the cases
        // that expect none.
        qlvdata::TMsgDlgKind fel;
    } cazuri[] = {
        {"constant 0: no check", "0", 81101, {{81011, tg}}, true, 0, qlvdata::TMsgDlgKind::Error},
        {"constant 2: no check", "2", 81101, {{81011, tg}}, true, 0, qlvdata::TMsgDlgKind::Error},
        {"constant 3 warns and allows", "3", 81101, {{81011, tg}}, true, 1, qlvdata::TMsgDlgKind::Warning},
        {"constant 1 refuses", "1", 81101, {{81011, tg}}, false, 1, qlvdata::TMsgDlgKind::Error},
        {"other serving mode: direct days", "1", 81102, {{81011, tg}}, true, 0, qlvdata::TMsgDlgKind::Error},
        {"no location: direct days", "1", 0, {{81011, tg}}, true, 0, qlvdata::TMsgDlgKind::Error},
        {"no lot date, no profile", "1", 81101, {{81011, fara}, {81013, tg}}, true, 0, qlvdata::TMsgDlgKind::Error},
        {"three breaking lines", "1", 81101, {{81011, tg}, {81013, tg}, {81012, tg}, {81014, tg}}, false, 3,
         qlvdata::TMsgDlgKind::Error},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // Each case sets the constant itself, so the cases do not depend on their order.
        SetConstant(81001, "ValidareTG", c.constanta);
        auto linii = Linii(c.linii);
        shown.clear();
        EXPECT_EQ(ValidareTG(linii.get(), nullptr, doc, c.locatie), c.rezultat);
        // One message comes per breaking line, without stopping at the first. The last case has
        // four lines but expects 3, since 81013 has no profile.
        ASSERT_EQ(int(shown.size()), c.mesaje);
        for (const auto &m : shown)
        {
            EXPECT_TRUE(m.first.startsWith("Depasire interval de siguranta pentru data expirarii##")) << m.first.toStdString();
            EXPECT_EQ(m.second, c.fel);
        }
    }
    // The list still holds the last case's messages; the first belongs to 81011, whose name
    // follows the fixed text.
    EXPECT_EQ(shown[0].first, "Depasire interval de siguranta pentru data expirarii##Lapte 1L");
}

TEST_F(Perisabil, OrderLinesAreCheckedInTheMonthOfTheirOwnDeliveryDate)
{
    SetConstant(81001, "ValidareTG", "1");
    // direct days: 5 in January-June, 15 in July-December
    auto linii = Linii({{81011, EncodeDate(2024, 7, 10)}, {81012, EncodeDate(2024, 6, 10)}, {81014, EncodeDate(2024, 1, 1)}});
    // 81011 is delivered on 1 July and expires on 10 July: 9 days against the 15 asked for, so it
    // breaks. 81012 also has 9 days, but June asks for 5. 81014 has no delivery date and is not
    // reported, although it expires on 1 January.
    auto termene = Linii({{81011, EncodeDate(2024, 7, 1)}, {81012, EncodeDate(2024, 6, 1)}}, "TERMEN");
    shown.clear();
    // the document date would break every line: it is not used when the order lines have delivery dates
    EXPECT_FALSE(ValidareTG(linii.get(), termene.get(), EncodeDate(2024, 12, 1), 81102));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "Depasire interval de siguranta pentru data expirarii##Lapte 1L");
}
// The card through the headless driver: "+" appends the next interval with its end in edit, a full year takes
// no more, and the profile saves from the card.
TEST_F(Perisabil, TheCardBuildsAProfileWithItsButtons)
{
    GetDrepturiUser(1);
    InstallFrameworkHooks();
    TForm *main = NewForm<TForm>(nullptr);
    main->SetBounds(0, 0, 900, 700);
    Application->SetMainForm(main);
    // Allocated directly and not through DB(), because the card is opened from the module's own
    // view and needs no browse list.
    TQlvDBModule::AllocModule(DBPerisabil, PerisabilClass, a);
    std::unique_ptr<TDataSet> view(DBPerisabil->ViewMare->GetView(1));
    bool seen = false;
    // Registered before AddOneRecord, which runs the card modally. The whole scenario happens
    // inside this handler while that call waits.
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            seen = true;
            auto *f = dynamic_cast<TFrmPerisabil *>(&m);
            // A failed assertion leaves only this handler, not the test around it.
            ASSERT_NE(f, nullptr);
            TDataSet *d = DBPerisabil->Perisabil1;
            DBPerisabil->Perisabil->FieldByName("DENUMIRE")->SetAsString("Lactate proaspete");
            h.Click(f->BAdd1);
            EXPECT_EQ(d->State(), dsInsert);
            d->FieldByName("LUNA_FIN")->SetAsInteger(3);
            // The new end has posted the row, as in the test without the card, so edit mode has to
            // be entered again.
            d->Edit();
            d->FieldByName("NRZILE")->SetAsInteger(10);
            d->FieldByName("NRZILEDIR")->SetAsInteger(5);
            h.Click(f->BAdd1);
            EXPECT_EQ(d->FieldByName("LUNA_INI")->AsInteger(), 4);
            d->FieldByName("NRZILE")->SetAsInteger(20);
            d->FieldByName("NRZILEDIR")->SetAsInteger(15);
            d->Post();
            h.Click(f->BAdd1);
            EXPECT_EQ(d->RecordCount(), 2);
            h.Click(f->BAdd2);
            DBPerisabil->Perisabil2->Post();
            // A fixed focus and an emptied message queue give the picture the same state on each
            // run.
            f->Grid1->SetFocus();
            h.ProcessMessages();
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/FrmPerisabil.png", &why))
                << why.toStdString();
            // The profile is saved while the card is still open; the modal result then closes it
            // and lets AddOneRecord return.
            DBPerisabil->Perisabil->NetPost();
            m.SetModalResult(mrOk);
        });
    DBPerisabil->ViewMare->AddOneRecord(1, nullptr, false, nullptr);
    EXPECT_TRUE(seen);
    EXPECT_EQ(Val("SELECT count(*) FROM perisabil1 p1 JOIN perisabil p USING (codperisabil) "
                  "WHERE p.denumire = 'Lactate proaspete'"),
              "2");
    // The view is freed before the module that produced it. The main form is taken off the
    // application before it is deleted, so that no pointer to it remains there.
    view.reset();
    while (DBPerisabil)
        TQlvDBModule::ReleaseModule(DBPerisabil);
    Application->SetMainForm(nullptr);
    delete main;
    CloseDrepturiUser();
}
// The reverse-charge categories' lookup: every category listed, nothing offered to edit.
class CategArtTI : public DocTests
{
};

TEST_F(CategArtTI, TheLookupListsTheCategoriesAndOffersNoEditing)
{
    Exec("INSERT INTO categartti (codcategartti, denumire) VALUES (81201, 'Cereale'), (81202, 'Deseuri metalice')");
    const TQlvDBModuleClass cls = &TDBCategArtTI::Make;
    TQlvDBModule::AllocModule(DBCategArtTI, cls, a);
    TQlvDBDataViewInfo *v = DBCategArtTI->ViewMicCategArtTI;
    EXPECT_EQ(v->PermissionName, "D394");
    EXPECT_TRUE(v->EditMode().Empty());
    std::unique_ptr<TDataSet> d(v->GetView(1));
    ASSERT_NE(d, nullptr);
    if (!d->Active())
        d->Open();
    std::vector<String> nume;
    for (d->First(); !d->Eof(); d->Next())
        nume.push_back(d->FieldByName("DENUMIRE")->AsString());
    // Sorted here so that the check does not depend on the order in which the view returns its
    // rows.
    std::sort(nume.begin(), nume.end());
    EXPECT_EQ(nume, (std::vector<String>{"Cereale", "Deseuri metalice"}));
    d.reset();
    while (DBCategArtTI)
        TQlvDBModule::ReleaseModule(DBCategArtTI);
}
// The code picker over a small CPV list: levels down and up, prefix search, and only leaves chosen.
class SelCodArt : public DocTests
{
protected:
    // Walks the buffer to its end and leaves it on the last row, so a test that acts on a
    // particular row must call La afterwards.
    static std::vector<String> Coduri(TESelCodArt &f)
    {
        std::vector<String> r;
        for (f.Buffer->First(); !f.Buffer->Eof(); f.Buffer->Next())
            r.push_back(f.Buffer->FieldByName("CODX")->AsString());
        return r;
    }
    // Stops with the buffer on the wanted code, which becomes the current row for the next action.
    // A code not in the shown level fails the test.
    static void La(TESelCodArt &f, const char *cod)
    {
        for (f.Buffer->First(); !f.Buffer->Eof(); f.Buffer->Next())
            if (f.Buffer->FieldByName("CODX")->AsString() == cod)
                return;
        FAIL() << cod;
    }
};

TEST_F(SelCodArt, BrowsesLevelsAndReturnsOnlyLeaves)
{
    // The last column is the parent's code, with 00000000 above the top level, and frunza marks
    // the leaves. 03000000 holds 03100000, which holds two leaves, while 09000000 is a leaf at the
    // top.
    Superuser("INSERT INTO qlvadmin.cpv (codcpv, denumire, frunza, cod) VALUES "
              "('03000000', 'Agricultura', 0, '00000000'), ('03100000', 'Produse agricole', 0, '03000000'), "
              "('03110000', 'Cereale', 1, '03100000'), ('03120000', 'Flori', 1, '03100000'), "
              "('09000000', 'Petrol', 1, '00000000')");
    TESelCodArt f(nullptr);
    f.PopuleazaMan();
    EXPECT_EQ(Coduri(f), (std::vector<String>{"03000000", "09000000"}));

    La(f, "03000000");
    EXPECT_FALSE(f.Ok()) << "a group is not chosen";
    EXPECT_EQ(f.ModalResult(), mrNone);
    f.NivelPrecedent();
    EXPECT_EQ(Coduri(f), (std::vector<String>{"03000000", "09000000"})) << "nothing above the top level";
    // The top level counts as 2, and each step down adds one.
    EXPECT_EQ(f.Nivel, 2);

    La(f, "03000000");
    f.NivelUrmator();
    EXPECT_EQ(f.Nivel, 3);
    EXPECT_EQ(Coduri(f), (std::vector<String>{"03100000"}));
    // Coduri has left the buffer on the only row, 03100000. As that is a group, the double click
    // goes down a level.
    f.DubluClick();
    EXPECT_EQ(f.Nivel, 4);
    EXPECT_EQ(Coduri(f), (std::vector<String>{"03110000", "03120000"}));

    // A search without a hit must leave the shown level as it was. The second text also carries an
    // apostrophe, which must neither match nor raise an error.
    for (const char *nimic : {"99", "x'"})
    {
        f.Cauta(nimic);
        EXPECT_EQ(Coduri(f), (std::vector<String>{"03110000", "03120000"})) << nimic;
        EXPECT_EQ(f.Nivel, 4);
    }

    f.NivelPrecedent();
    EXPECT_EQ(f.CodParinte, "03000000");
    EXPECT_EQ(Coduri(f), (std::vector<String>{"03100000"}));
    // Only 03110000 begins with 0311, yet the whole level it belongs to is shown, with its sibling
    // 03120000; the parent moves from 03000000 to 03100000.
    f.Cauta("0311");
    EXPECT_EQ(f.CodParinte, "03100000");
    EXPECT_EQ(Coduri(f), (std::vector<String>{"03110000", "03120000"}));

    La(f, "03120000");
    // The same call that refused a group accepts a leaf: it stores the code and sets the modal
    // result.
    EXPECT_TRUE(f.Ok());
    EXPECT_EQ(f.CodCurent, "03120000");
    EXPECT_EQ(f.ModalResult(), mrOk);

    f.Tbl = "NPART";
    EXPECT_THROW(f.PopuleazaMan(), Exception) << "only the two code lists";
}

TEST_F(SelCodArt, EnterInTheSearchBoxSearchesAndTheCellsShowTheLevel)
{
    Superuser("INSERT INTO qlvadmin.cpv (codcpv, denumire, frunza, cod) VALUES "
              "('03000000', 'Agricultura', 0, '00000000'), ('03100000', 'Produse agricole', 0, '03000000'), "
              "('03110000', 'Cereale', 1, '03100000'), ('09000000', 'Petrol', 1, '00000000')");
    platform::testing::Harness h;
    TESelCodArt f(nullptr);
    f.PopuleazaMan();
    f.Show();
    h.ProcessMessages();
    h.SetText(f.EdCauta, "0311");
    h.Key(f.EdCauta, VK_RETURN);
    EXPECT_EQ(f.CodParinte, "03100000");
    EXPECT_EQ(Coduri(f), (std::vector<String>{"03110000"}));
    EXPECT_EQ(f.ModalResult(), mrNone) << "Enter searches; it does not choose";

    // a group: normal style, white code on the level's colour; a leaf keeps the font
    TBitmap bmp;
    TCanvas *c = bmp.Canvas();
    // The search by Enter left the list two levels down. This one returns to the top level, where
    // a group and a leaf stand side by side.
    f.Cauta("03");
    La(f, "03000000");
    // Bold and black are set before each drawing, so the checks show what the drawing itself
    // changed: a group loses both, a leaf keeps both.
    c->Font()->SetStyle({fsBold});
    c->Font()->SetColor(clBlack);
    // The cell is drawn for the buffer's current row, which is why La comes first.
    TESelCodArt::DeseneazaCelula(f.Buffer.get(), c, 0, f.GridColor);
    EXPECT_EQ(c->Brush()->Color(), f.GridColor);
    EXPECT_EQ(c->Font()->Color(), clWhite);
    EXPECT_FALSE(c->Font()->Style().Contains(fsBold));
    La(f, "09000000");
    c->Font()->SetStyle({fsBold});
    c->Font()->SetColor(clBlack);
    TESelCodArt::DeseneazaCelula(f.Buffer.get(), c, 0, f.GridColor);
    EXPECT_EQ(c->Font()->Color(), clBlack);
    EXPECT_TRUE(c->Font()->Style().Contains(fsBold));
    f.Hide();
}
} // namespace
