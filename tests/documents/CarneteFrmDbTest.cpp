// The number books form on the sandbox: dedicated users, the template and workstation choices, the users
// dialog and the rebuild of the free ranges with what it refuses and what it puts back after a failure;
// driven through the headless driver.
#include "documents/CarneteFrm.h"
#include "nomenclatures/PostRetailFrm.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"

#include "tests/tools/DocTestsFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "nomenclatures/NCarneteDB.h"
#include "nomenclatures/NMacheteDB.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvClock.h"
#include "platform/vcl/ExtCtrls.h"

#include <QImage>
#include <QTemporaryDir>

// Runs the number books form modally against seeded books and checks what its handlers do to the
// module's datasets and to the tables. SetUp allocates CarneteDB and registers the form as the
// editor of its main view, and Open then shows it on one book and runs the test's callback inside
// the modal loop. Answers to dialogs and messages are queued, so they must be registered before
// the click or call that raises them. Unsaved edits are read through CarneteDB, while results of
// the rebuild are read back with SQL.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;
using doctests::Shown;

const TQlvDBModuleClass CarneteClass = &TCarneteDB::Make;

// The fixture replaces process-wide state: the subunit list, the keep-alive timer and the main
// form. TearDown has to detach each of them before the objects behind them die.
class CarneteFrmDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        Qlv_ApplicationDataPath = dir.path() + "/";
        GetDrepturiUser(1);
        a->VS.g_sUser = "ADMIN";
        a->VS.g_Subunitate = 1;
        // Looked up by schema, since the rebuild test needs this code to mark users as logged in
        // to the company and to read its lock flag.
        firma = Val("SELECT codfirma FROM qlvadmin.firma WHERE upper(skemafirma) = 'DEMO'").toLongLong();
        a->VS.g_FirmaCurenta = firma;
        oldLista = ListaSubunitati;
        // Pointing the global at the fixture's own list lets a test change the permitted subunits
        // without touching the original list.
        ListaSubunitati = &subunitati;
        subunitati.Add("1");
        timer = new TTimer(nullptr);
        // Starts enabled so that the rebuild test can tell that the timer is running again after a
        // failure.
        timer->SetEnabled(true);
        KConst->KeepAliveTimer = timer;
        Exec("INSERT INTO tmp_machete (codmacheta, numeext) VALUES (14, 'Factura fiscala'), (1, 'Factura')");
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (6702, 'Punct 2') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO postretail (cod, id, denumire, subunitatea) VALUES (6701, 'P1', 'Casa 1', 1), "
             "(6702, 'P2', 'Casa 2', 6702)");
        // Book 6701 runs to 100, but its free ranges below stop at 50 and leave out 21 to 30,
        // which gives the rebuild something to extend and a gap to keep. Book 6702 has no subunit,
        // for the test of the marked caption.
        Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, freenr, nrcurent, inactiv, "
             "subunitatea) VALUES (6701, 'FF', 'Facturi', 'FF', 1, 100, 50, 50, 0, 1), "
             "(6702, 'FG', 'Fara sediu', 'FG', 1, 10, 10, 0, 0, NULL)");
        Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (6701, 6701, 1, 20), "
             "(6702, 6701, 31, 50), (6703, 6702, 1, 10)");
        TQlvDBModule::AllocModule(CarneteDB, CarneteClass, a);
        // EditOneRecord in Open gets its form from this class, and the cast to TFrmCarnete there
        // depends on it.
        CarneteDB->ViewMare->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmCarnete(o); });
        view.reset(CarneteDB->ViewMare->GetView(1));
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 900, 700);
        Application->SetMainForm(main);
    }
    void TearDown() override
    {
        Application->SetMainForm(nullptr);
        delete main;
        // The view came from the module, so it goes before the module is released.
        view.reset();
        // One release may not be enough when the module was allocated more than once; the loop
        // runs until the global pointer is null.
        while (CarneteDB)
            TQlvDBModule::ReleaseModule(CarneteDB);
        while (MacheteDB)
            TQlvDBModule::ReleaseModule(MacheteDB);
        KConst->KeepAliveTimer = nullptr;
        delete timer;
        ListaSubunitati = oldLista;
        // The rebuild test writes firmaactiva in the shared qlvadmin schema, and a user left
        // marked as logged in would make a later rebuild refuse to start.
        Superuser("UPDATE qlvadmin.utilizator SET firmaactiva = NULL");
        Superuser("UPDATE qlvadmin.firma SET lunablocata = 0");
        CloseDrepturiUser();
        DocTests::TearDown();
    }

    // The form on book Code, in edit; Answer runs while it is shown, then the edit is dropped.
    void Open(int64_t Code, std::function<void(TFrmCarnete &)> Answer)
    {
        // The checks live in the callback, so without this flag a form that was never shown would
        // let the test pass with nothing checked.
        bool seen = false;
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                seen = true;
                auto *f = dynamic_cast<TFrmCarnete *>(&m);
                ASSERT_NE(f, nullptr);
                h.ProcessMessages();
                Answer(*f);
                // Drops what the callback left unsaved before the form closes. Changes made with
                // Exec or by the rebuild go straight to the tables and are not undone here.
                if (CarneteDB->CarneteTable->NetState() != dsNetBrowse)
                    CarneteDB->CarneteTable->NetCancel();
                m.SetModalResult(mrOk);
            });
        CarneteDB->ViewMare->EditOneRecord(1, nullptr, 0, Code, true, false, nullptr);
        EXPECT_TRUE(seen);
    }
    // Lists the users in dataset order, as in 1:ADMIN,2:ANA, including rows not yet saved. It
    // leaves the dataset's cursor at the end.
    static String Users()
    {
        String s;
        TDataSet *u = CarneteDB->DocUsers;
        for (u->First(); !u->Eof(); u->Next())
            s += (s.isEmpty() ? "" : ",") + u->FieldByName("CodUser")->AsString() + ":" +
                 u->FieldByName("USERNAME")->AsString();
        return s;
    }
    // Writes the field rather than clicking a control, so the form's reaction to the data change
    // is what gets tested. The table must be in edit, as it is inside Open.
    static void Set(const char *Field, int Value)
    {
        CarneteDB->CarneteTable->FieldByName(Field)->SetAsInteger(Value);
    }
    // Makes a one-row table to stand for a chooser's current row. The fields are all strings,
    // codes included, so callers pass numbers as text.
    static std::unique_ptr<TMemTable> Rand(std::initializer_list<std::pair<const char *, String>> Campuri)
    {
        auto v = std::make_unique<TMemTable>(nullptr);
        for (const auto &c : Campuri)
            v->FieldDefs().Add(c.first, ftString, 50);
        v->CreateDataSet();
        v->Append();
        for (const auto &c : Campuri)
            v->FieldByName(c.first)->SetAsString(c.second);
        v->Post();
        return v;
    }
    void Raspunde(bool Da)
    {
        h.ExpectModal([Da](TCustomForm &q) { q.SetModalResult(Da ? mrYes : mrNo); });
    }
    // Reads the stored ranges, not the form's dataset, in the form 1-20,31-50; the order by
    // startnr keeps the text stable.
    String Free(int64_t cod)
    {
        return Val("SELECT string_agg(startnr || '-' || endnr, ',' ORDER BY startnr) FROM docfree WHERE codcarnet = " +
                   IntToStr(cod));
    }

    QTemporaryDir dir;
    int64_t firma = 0;
    TStringList subunitati, *oldLista = nullptr;
    TTimer *timer = nullptr;
    std::unique_ptr<TDataSet> view;
    TForm *main = nullptr;
};

TEST_F(CarneteFrmDb, DedicatedFlagAddsTheSessionUserOnceAndClearsAll)
{
    Open(6701,
         [&](TFrmCarnete &f)
         {
             EXPECT_EQ(f.LInfo->Caption(), Val("SELECT den_subunit FROM nsubunit WHERE codsubunit = 1"));
             Set("DEDICAT", 1);
             EXPECT_EQ(Users(), "1:ADMIN");
             Set("DEDICAT", 0);
             EXPECT_EQ(Users(), "");
             Set("DEDICAT", 1);
             // the users dialog: a user already there is said so and asked again, then the dialog is closed
             Mesaj m;
             // The handlers nest in the order the dialogs appear. Item 0 is the user already
             // listed, so accepting it raises the message and opens the dialog again; by then m is
             // filled and can be checked. Item 1 adds ANA, and the third dialog is cancelled to
             // end the asking. Each handler queues the next step before it sets its own result,
             // because the next dialog comes up once this one closes.
             h.ExpectModal(
                 [&](TCustomForm &d)
                 {
                     auto &u = dynamic_cast<TUsersDlg &>(d);
                     u.Lista->SetItemIndex(0);
                     ExpectMessage(m);
                     h.ExpectModal(
                         [&](TCustomForm &d2)
                         {
                             EXPECT_EQ(Shown(m.text), "Utilizator deja selectat...");
                             auto &u2 = dynamic_cast<TUsersDlg &>(d2);
                             u2.Lista->SetItemIndex(1);
                             h.ExpectModal([](TCustomForm &d3) { d3.SetModalResult(mrCancel); });
                             d2.SetModalResult(mrOk);
                         });
                     d.SetModalResult(mrOk);
                 });
             h.Click(f.AddUser);
             EXPECT_EQ(Users(), "1:ADMIN,2:ANA");
             // a row may keep its own user; another row's user is refused, each way round
             int64_t admin = 0, ana = 0;
             TDataSet *u = CarneteDB->DocUsers;
             // Field 0 is the row's own key, which SelectieUserValida takes to tell the edited row
             // from the others. The keys are given when rows are added, so they are read here.
             for (u->First(); !u->Eof(); u->Next())
                 (u->FieldByName("CodUser")->AsLargeInt() == 1 ? admin : ana) = u->Fields(0)->AsLargeInt();
             EXPECT_TRUE(f.SelectieUserValida(admin, 1, false));
             EXPECT_FALSE(f.SelectieUserValida(admin, 2, false));
             EXPECT_FALSE(f.SelectieUserValida(ana, 1, false));
             EXPECT_TRUE(f.SelectieUserValida(ana, 2, false));
             // User 3 is in neither row, so any row may take it.
             EXPECT_TRUE(f.SelectieUserValida(admin, 3, false));
             Set("DEDICAT", 0);
             EXPECT_EQ(Users(), "");
         });
}

TEST_F(CarneteFrmDb, TemplatesAreLinkedOnceAndWorkstationsOfTheBooksSubunitOnly)
{
    Open(6701,
         [&](TFrmCarnete &f)
         {
             QChar k(13);
             // Starts true so that the false expected below has to come from the chooser.
             bool ok = true;
             auto m14 = Rand({{"CODMACHETA", "14"}, {"NUMEEXT", "Factura fiscala"}});
             f.ChooseMacheta(k, m14.get(), ok);
             EXPECT_FALSE(ok) << "the link is added by the form, not by the chooser";
             Mesaj m;
             // Queued only now, because the first choice must pass without a message.
             ExpectMessage(m);
             f.ChooseMacheta(k, m14.get(), ok);
             EXPECT_EQ(Shown(m.text), "Ai mai selectat aceasta macheta !!");
             EXPECT_EQ(CarneteDB->DocLink->RecordCount(), 1);
             EXPECT_EQ(CarneteDB->DocLink->Fields(2)->AsLargeInt(), 14);

             struct Caz
             {
                 const char *cod, *sub;
                 bool primit;
             } const cazuri[] = {{"0", "6702", true}, {"6701", "1", true}, {"6702", "6702", false}};
             for (const Caz &c : cazuri)
             {
                 SCOPED_TRACE(c.cod);
                 Mesaj e;
                 if (!c.primit)
                     ExpectMessage(e);
                 auto p = Rand({{"COD", c.cod}, {"SUBUNITATEA", c.sub}});
                 // Starts as the opposite of the expected answer, so a handler that leaves the
                 // flag alone fails in each case.
                 ok = !c.primit;
                 f.ChoosePostRetail(k, p.get(), ok);
                 EXPECT_EQ(ok, c.primit);
                 if (!c.primit)
                 {
                     EXPECT_EQ(Shown(e.text), Shown("``Acest post retail apartine unei alte subunitati !"));
                 }
             }

             // the workstation chooser edits through the workstations' own form
             f.DsPostRetailConnect(nullptr);
             ASSERT_NE(f.DsPostRetail->Props(), nullptr);
             const TQlvDBEditFormClass edit = f.DsPostRetail->Props()->Info()->EditClass();
             ASSERT_TRUE(edit != nullptr);
             // The class is only a factory function, so the form is built, without an owner and
             // unshown, to learn its type.
             std::unique_ptr<TComponent> form(edit(nullptr));
             EXPECT_NE(dynamic_cast<TEpostRetail *>(form.get()), nullptr);
         });
}

TEST_F(CarneteFrmDb, BookWithoutSubunitShowsTheFirstSubunitMarked)
{
    Exec("UPDATE doccarnete SET dedicat = 1, limita = 3 WHERE codcarnet = 6702");
    Exec("INSERT INTO docusers (coddocusers, codcarnet, coduser) VALUES (6701, 6702, 1)");
    Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (6701, 6702, 14)");
    Open(6702,
         [&](TFrmCarnete &f)
         {
             // The question mark tells a subunit assumed for the book from one stored in it; book
             // 6701 shows the same name without it.
             EXPECT_EQ(f.LInfo->Caption(), Val("SELECT den_subunit FROM nsubunit WHERE codsubunit = 1") + "?");
             EXPECT_EQ(Users(), "1:ADMIN");
             EXPECT_EQ(CarneteDB->DocLink->FieldByName("DENMACHETA")->AsString(), "Factura fiscala");
             String why;
             // The picture includes the data seeded above, so changing those rows can also change
             // the expected image.
             EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/CarneteFrm.png", &why))
                 << why.toStdString();
         });
}

TEST_F(CarneteFrmDb, RebuildRefusedWhileOthersAreLoggedInAndRestoresTheSessionAfterAFailure)
{
    // Both users are marked as logged in, yet the message counts 1: the session's own user does
    // not block the rebuild.
    Superuser("UPDATE qlvadmin.utilizator SET firmaactiva = " + IntToStr(firma) + " WHERE codutilizator IN (1, 2)");
    Open(6701,
         [&](TFrmCarnete &f)
         {
             Raspunde(true);
             Mesaj m;
             ExpectMessage(m);
             h.Click(f.bRefacere);
             EXPECT_EQ(Shown(m.text), Shown("Sunt 1 utilizatori logati ## Toata lumea trebuie sa \"iasa\" din "
                                            "aceasta firma.##"));
             EXPECT_EQ(Free(6701), "1-20,31-50");

             Superuser("UPDATE qlvadmin.utilizator SET firmaactiva = NULL WHERE codutilizator = 2");
             Exec("UPDATE doccarnete SET endnr = 0 WHERE codcarnet = 6701");
             Raspunde(true);
             // An end of 0 lies below the start of 1 and makes the rebuild fail after the question
             // is answered. The handler is called directly so that its exception reaches this
             // check.
             EXPECT_ANY_THROW(f.bRefacereClick(nullptr));
             // The failure must leave the company unlocked, the clock off, the timer running and
             // the cursor normal; otherwise the session would stay half inside a rebuild.
             EXPECT_EQ(Val("SELECT lunablocata FROM qlvadmin.firma WHERE codfirma = " + IntToStr(firma)), "0");
             EXPECT_FALSE(AllreadyClock());
             EXPECT_TRUE(timer->Enabled());
             EXPECT_EQ(Screen->Cursor(), crDefault);

             // the free ranges come back above the highest number used
             Exec("UPDATE doccarnete SET endnr = 100 WHERE codcarnet = 6701");
             Raspunde(true);
             Mesaj gata;
             ExpectMessage(gata);
             f.bRefacereClick(nullptr);
             EXPECT_EQ(Shown(gata.text), "Gata !");
             // The gap 21 to 30 stays out and the last range grows from 50 to the book's end: 20
             // numbers plus 70 give the 90 expected in freenr.
             EXPECT_EQ(Free(6701), "1-20,31-100");
             EXPECT_EQ(Val("SELECT freenr FROM doccarnete WHERE codcarnet = 6701"), "90");
         });
}

TEST_F(CarneteFrmDb, RebuildNeedsTheFirstSubunit)
{
    // The book and the session still belong to subunit 1, so the refusal rests on the permitted
    // list alone. No answer is queued, since the refusal comes before the confirming question.
    subunitati.Clear();
    subunitati.Add("2");
    Open(6701,
         [&](TFrmCarnete &f)
         {
             Mesaj m;
             ExpectMessage(m);
             h.Click(f.bRefacere);
             EXPECT_EQ(Shown(m.text), "Acces interzis la aceasta optiune !");
             EXPECT_EQ(m.title, "Drepturi de acces");
         });
}
} // namespace
