// The extra billed services' nomenclature on the sandbox: its views, the card's controls by calculation mode, the
// checks before a definition is saved and the saved definition read back on a new connection.
#include "sales/invoicing/ServFact.h"
#include "sales/invoicing/ServFactDB.h"
#include "sales/invoicing/ServFactFrm.h"
#include "sales/invoicing/GetCurs.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/FrameworkHooks.h"
#include "nomenclatures/ArticoleDB.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"

#include <QTemporaryDir>

#include <functional>
#include <vector>

// Main-window, connection and user state used below is process-wide, so each fixture run sets it
// up and takes it down again.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Gives each test an open connection, a main form and one stored definition, 98301, in mode 0 with
// a start sum of 20 and two tiers. Messages raised by the code under test land in shown instead of
// on screen, which lets a test compare them or print the first one when a card fails to open.
class ServFactDb : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        Qlv_ApplicationDataPath = dir.path() + "/";
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        conn->VS.g_Subunitate = 2;
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        // The two hooks assigned below must come after this call, so that the test's own versions
        // are the ones in force.
        InstallFrameworkHooks();
        // Returns 1 at once, so no message waits for a user. The lambda holds this, which ties its
        // life to the fixture object.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        // Questions are answered with 'N' without being recorded in shown.
        QlvDBTablesHooks().Confirm = [](const String &, const String &, const String &) { return 'N'; };
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 900, 700);
        Application->SetMainForm(main);
        // Kept as text because it is spliced into SQL and compared with query results. It needs at
        // least one row in nartobj.
        serviciu = Scalar(conn, "SELECT min(codobiect) FROM nartobj");
        conn->ExecSQL("INSERT INTO servfact (codservfact, denumire, cod, codobiect, modcalcul, sumapornirekm) "
                      "VALUES (98301, 'Transport', 'TR', " +
                      serviciu + ", 0, 20)");
        // The tier up to 50 goes in before the one up to 10, with the lower key, so reading 10
        // first proves sorting by PANALA and not by insertion or key.
        conn->ExecSQL("INSERT INTO servfact1 (codservfact1, codservfact, panala, valoare) VALUES "
                      "(98301, 98301, 50, 2), (98302, 98301, 10, 2.5)");
    }
    void TearDown() override
    {
        // The application lets go of the main form before it is deleted, so it is not left
        // pointing at a freed window.
        Application->SetMainForm(nullptr);
        delete main;
        view.reset();
        // Card and some tests each allocate the module, so it is released until the global pointer
        // becomes null.
        while (DBServFact)
            TQlvDBModule::ReleaseModule(DBServFact);
        while (ArticoleDB)
            TQlvDBModule::ReleaseModule(ArticoleDB);
        // The hook outlives the fixture object unless it is cleared here, and it would then write
        // into a destroyed shown.
        qlvdata::Hooks().ShowMessage = nullptr;
        QlvDBTablesHooks().Confirm = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        DataFixture::TearDown();
    }
    // Opens the definition in its card; Work runs while the card is shown.
    void Card(int64_t Cod, const std::function<void(TEServFactFrm *)> &Work)
    {
        TQlvDBModule::AllocModule(DBServFact, &TDBServFact::Make, conn);
        view.reset(DBServFact->ViewMare->GetView(1));
        view->Open();
        // Tells a card that never opened from one whose checks passed. Without it, Work could be
        // skipped and the test would still succeed.
        bool seen = false;
        // Registered before the add or edit call, because that call runs the modal form and
        // returns only after it closes. The handler can therefore use these locals by reference.
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                seen = true;
                auto *f = dynamic_cast<TEServFactFrm *>(&m);
                ASSERT_NE(f, nullptr);
                Work(f);
                // Set after Work, which has by then posted or cancelled its own changes through
                // NetPost or NetCancel.
                m.SetModalResult(mrOk);
            });
        // Code 0 stands for a new definition; another value opens the stored one with that key.
        if (Cod == 0)
            DBServFact->ViewMare->AddOneRecord(1, nullptr, false, nullptr);
        else
            DBServFact->ViewMare->EditOneRecord(1, nullptr, 0, Cod, true, false, nullptr);
        EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
    }

    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TDataSet> view;
    TForm *main = nullptr;
    Harness h;
    std::vector<String> shown;
    String serviciu;
};
} // namespace

TEST_F(ServFactDb, TheLookupNamesTheBilledArticleAndCarriesTheModeTheBrowseDoesNot)
{
    TQlvDBModule::AllocModule(DBServFact, &TDBServFact::Make, conn);
    for (TQlvDBDataViewInfo *v : {DBServFact->ViewMare, DBServFact->ViewMic})
    {
        EXPECT_EQ(v->Caption(), "Servicii suplimentare pentru facturare");
        EXPECT_EQ(v->PermissionName, "ALERTE");
    }
    // The caller owns the data set that GetView returns, hence the smart pointer.
    std::unique_ptr<TDataSet> mic(DBServFact->ViewMic->GetView(2));
    mic->Open();
    // An assertion, since the field checks below read the row on which Locate stops.
    ASSERT_TRUE(mic->Locate("CODSERVFACT", Variant(98301), {}));
    EXPECT_EQ(mic->Fields(0)->FieldName().toUpper(), "CODSERVFACT") << "callers read the key as the first column";
    // The expected text is the article's name from nartobj, not the definition's own name,
    // 'Transport'.
    EXPECT_EQ(mic->FieldByName("DENSERVICIU")->AsString(),
              Scalar(conn, "SELECT denumire FROM nartobj WHERE codobiect = " + serviciu));
    EXPECT_EQ(mic->FieldByName("MODCALCUL")->AsInteger(), 0);
    std::unique_ptr<TDataSet> mare(DBServFact->ViewMare->GetView(3));
    mare->Open();
    // FindField returns null for a missing column, where FieldByName would raise an exception. The
    // check on COD then shows that the view does have columns to find.
    EXPECT_EQ(mare->FindField("MODCALCUL"), nullptr);
    EXPECT_NE(mare->FindField("COD"), nullptr);
}

TEST_F(ServFactDb, TheVoucherCardShowsOnlyItsFixedSumAndTheOtherModesTheirTiers)
{
    Card(98301,
         [&](TEServFactFrm *f)
         {
             EXPECT_EQ(f->LSumaPornireKm->Caption(), "Suma pornire km");
             EXPECT_TRUE(f->GTrepte->Visible());
             EXPECT_TRUE(f->edProcPornireCant->Visible());
             EXPECT_EQ(DBServFact->ServFact1->IndexFieldNames().toUpper(), "PANALA");
             // The seeded rows are 50 and 10, so the first one under the PANALA index has to be
             // 10.
             DBServFact->ServFact1->First();
             EXPECT_EQ(DBServFact->ServFact1->FieldByName("PANALA")->AsFloat(), 10) << "tiers in \"pana la\" order";
             TryToEdit(DBServFact->ServFactTbl);
             // The card reacts to the field change itself; nothing is posted between this line and
             // the checks.
             DBServFact->ServFactTbl->FieldByName("MODCALCUL")->SetAsInteger(5);
             EXPECT_EQ(f->LSumaPornireKm->Caption(), "Suma fixa");
             for (TControl *c : std::initializer_list<TControl *>{f->GTrepte, f->bAddArt, f->BDelArt,
                                                                  f->edSumaPornireCant, f->edProcPornireKm,
                                                                  f->edProcPornireCant})
                 EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
             // Going back from 5 to 2 shows that the hiding is undone, not just that the controls
             // start out visible.
             DBServFact->ServFactTbl->FieldByName("MODCALCUL")->SetAsInteger(2);
             EXPECT_TRUE(f->GTrepte->Visible());
             // Drops the mode changes, so the seeded definition is not saved as mode 2.
             DBServFact->ServFactTbl->NetCancel();
         });
}

TEST_F(ServFactDb, ADefinitionIsSavedOnlyWhenItsNameArticleAndTiersAreSound)
{
    // One way to spoil a sound definition. strica receives the definition's data set first and the
    // tiers' second, and mesaj is the single message the check must then show.
    struct Caz
    {
        const char *nume;
        std::function<void(TDataSet *, TDataSet *)> strica;
        String mesaj; // empty: it may be saved
    };
    // Each case changes one thing from the same sound start, so the message can be traced to that
    // change. In the last case Last() lands on the tier up to 50, because rows are sorted by
    // PANALA, and turning it into 10 makes it clash with the other.
    const std::vector<Caz> cazuri = {
        {"sound", [](TDataSet *, TDataSet *) {}, String()},
        {"blank name", [](TDataSet *m, TDataSet *) { m->FieldByName("DENUMIRE")->SetAsString("  "); },
         "Introdu denumire serviciu suplimentar"},
        {"no article", [](TDataSet *m, TDataSet *) { m->FieldByName("CODOBIECT")->SetAsInteger(0); },
         "Introdu serviciu facturat"},
        {"no tier", [](TDataSet *, TDataSet *t) { t->Delete(); t->Delete(); }, "Nu ai introdus nici o valoare"},
        {"voucher without tiers",
         [](TDataSet *m, TDataSet *t)
         {
             // Deleting both tiers is refused in mode 0 by the case above, yet accepted here,
             // because mode 5 works with a fixed sum and needs no tiers.
             m->FieldByName("MODCALCUL")->SetAsInteger(5);
             t->Delete();
             t->Delete();
         },
         String()},
        {"tier up to 0", [](TDataSet *, TDataSet *t) { t->Edit(); t->FieldByName("PANALA")->SetAsInteger(0); },
         "Introdu \"Pana la\""},
        {"tier worth 0", [](TDataSet *, TDataSet *t) { t->Edit(); t->FieldByName("VALOARE")->SetAsInteger(0); },
         "Introdu valoare"},
        {"two tiers up to 10", [](TDataSet *, TDataSet *t) { t->Last(); t->Edit(); t->FieldByName("PANALA")->SetAsInteger(10); },
         "Exista doua linii care au aceeasi valoare : \"pana la\""},
    };
    Card(0,
         [&](TEServFactFrm *f)
         {
             TDataSet *m = DBServFact->ServFactTbl, *t = DBServFact->ServFact1;
             EXPECT_EQ(m->FieldByName("MODCALCUL")->AsInteger(), 0) << "a new definition counts by distance";
             for (const Caz &c : cazuri)
             {
                 // The cases share one unsaved record, so every field a case may have spoiled is
                 // written again before the next one.
                 TryToEdit(m);
                 m->FieldByName("DENUMIRE")->SetAsString("Transport 'rapid'");
                 m->FieldByName("CODOBIECT")->SetAsString(serviciu);
                 m->FieldByName("MODCALCUL")->SetAsInteger(0);
                 m->FieldByName("SUMAPORNIREKM")->SetAsFloat(20);
                 // Clears what the previous case left, including a tier it had changed, so that
                 // exactly two tiers exist afterwards.
                 while (!t->IsEmpty())
                     t->Delete();
                 // Adds a row and leaves it open for editing, which is why the fields can be set
                 // directly. The second click moves on from the first tier without an explicit
                 // Post.
                 f->bAddArtClick();
                 t->FieldByName("PANALA")->SetAsInteger(50);
                 t->FieldByName("VALOARE")->SetAsFloat(2);
                 f->bAddArtClick();
                 t->FieldByName("PANALA")->SetAsInteger(10);
                 t->FieldByName("VALOARE")->SetAsFloat(2.5); // left pending: the check posts it
                 // The other cases post first, so strica starts from two stored tiers with the one
                 // up to 10 current. That is the row the "tier up to 0" and "tier worth 0" cases
                 // edit.
                 if (c.nume != std::string("sound"))
                     t->Post();
                 c.strica(m, t);
                 // Leaves only the messages of the check that follows.
                 shown.clear();
                 // Starts as false, so a sound definition passes only if the check sets it to
                 // true.
                 bool ok = false;
                 DBServFact->ServFactTblValidatePost(nullptr, ok);
                 EXPECT_EQ(ok, c.mesaj.isEmpty()) << c.nume;
                 // Compares the whole list: a refusal shows exactly one message and an accepted
                 // definition shows none.
                 EXPECT_EQ(shown, c.mesaj.isEmpty() ? std::vector<String>{} : std::vector<String>{c.mesaj})
                     << c.nume;
             }
             // the sound one is saved
             TryToEdit(m);
             // Name, article and start sum are still those written for the last case, which
             // spoiled only a tier, so just the mode and the tiers are rebuilt.
             m->FieldByName("MODCALCUL")->SetAsInteger(0);
             while (!t->IsEmpty())
                 t->Delete();
             f->bAddArtClick();
             t->FieldByName("PANALA")->SetAsInteger(50);
             t->FieldByName("VALOARE")->SetAsFloat(2);
             f->bAddArtClick();
             t->FieldByName("PANALA")->SetAsInteger(10);
             t->FieldByName("VALOARE")->SetAsFloat(2.5);
             // Column indexes start at 0, so 1 is the grid's second column.
             EXPECT_EQ(f->GTrepte->SelectedIndex(), 1) << "a new tier is typed from its \"pana la\"";
             // The second tier is still being edited here, and the read-back below expects it
             // among the saved ones.
             DBServFact->ServFactTbl->NetPost();
         });
    // A separate connection sees committed rows only, so finding the definition proves that the
    // save was committed.
    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    // The apostrophes in the name also test quoting on the way in; in this literal each one is
    // doubled.
    const String cod = Scalar(alta, "SELECT codservfact FROM servfact WHERE denumire = 'Transport ''rapid'''");
    ASSERT_FALSE(cod.isEmpty()) << (shown.empty() ? std::string() : shown[0].toStdString());
    // The cast to float8 drops trailing zeros, so a numeric stored as 20.00 still compares as 20.
    EXPECT_EQ(Scalar(alta, "SELECT modcalcul || '/' || codobiect || '/' || sumapornirekm::float8 FROM servfact WHERE "
                           "codservfact = " + cod),
              "0/" + serviciu + "/20");
    EXPECT_EQ(Scalar(alta, "SELECT string_agg(panala::float8 || ':' || valoare::float8, ';' ORDER BY panala) FROM "
                           "servfact1 WHERE codservfact = " + cod),
              "10:2.5;50:2");
}

TEST_F(ServFactDb, DeletingTheCurrentTierLeavesTheOthersAndAnEmptyGridIsLeftAlone)
{
    Card(98301,
         [&](TEServFactFrm *f)
         {
             TDataSet *t = DBServFact->ServFact1;
             TryToEdit(DBServFact->ServFactTbl);
             // The first tier is the one up to 10, so the deletion must leave 50.
             t->First();
             f->BDelArtClick();
             ASSERT_EQ(t->RecordCount(), 1);
             EXPECT_EQ(t->FieldByName("PANALA")->AsFloat(), 50);
             // This click removes the last tier; the next one meets an empty grid and must change
             // nothing.
             f->BDelArtClick();
             f->BDelArtClick();
             EXPECT_EQ(t->RecordCount(), 0);
             DBServFact->ServFactTbl->NetCancel();
         });
    // The deletions stayed in the card's data set, so after the cancel both seeded rows are still
    // in the table.
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM servfact1 WHERE codservfact = 98301"), "2") << "nothing saved";
}

// Checks the generated SQL text only, so it needs neither the fixture nor a connection. The last
// argument picks the dialect, true for PostgreSQL.
TEST(ServFactText, TheNullColumnsKeepANumericTypeInBothDialects)
{
    const String pg = TServFact::TextServFact(0, 7, "10.5", "37", true);
    const String ora = TServFact::TextServFact(0, 7, "10.5", "37", false);
    EXPECT_TRUE(pg.contains("NULL::numeric TAXA")) << pg.toStdString();
    EXPECT_TRUE(ora.contains("cast(NULL as NUMBER(20)) TAXA")) << ora.toStdString();
    EXPECT_TRUE(ora.contains("cast(NULL as NUMBER(20)) CODSERVFACT"));
    // With a start sum of 20, no percentage and a tier value of 2, this gives 20 + 10.5 * 0 / 100
    // + 2 * 37 = 94.
    EXPECT_TRUE(pg.contains("COALESCE(S.SumaPornireKm,0) + 10.5 * COALESCE(S.ProcPornireKm,0) / 100 + "
                            "COALESCE(S1.VALOARE,0) * 37 VALOARE"))
        << pg.toStdString();
    // In mode 5 the text must not read the tier table at all, in line with the card, which hides
    // the tiers.
    const String voucher = TServFact::TextServFact(5, 7, "10.5", "1", false);
    EXPECT_TRUE(voucher.contains("cast(2 as NUMBER(20)) TAXA")) << voucher.toStdString();
    EXPECT_FALSE(voucher.contains("SERVFACT1"));
}

TEST_F(ServFactDb, PicturesOfTheServicesCardByModeAndOfTheRatePrompt)
{
    Card(98301,
         [&](TEServFactFrm *f)
         {
             // Lets pending paint messages run, so the grabbed picture shows the finished form.
             h.ProcessMessages();
             String why;
             EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/servfact_mod0.png", &why))
                 << why.toStdString();
             TryToEdit(DBServFact->ServFactTbl);
             DBServFact->ServFactTbl->FieldByName("MODCALCUL")->SetAsInteger(5);
             h.ProcessMessages();
             EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/servfact_mod5.png", &why))
                 << why.toStdString();
             DBServFact->ServFactTbl->NetCancel();
         });
    // the prompt names its fixed currency
    conn->ExecSQL("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (98302, 'EUR', 'Euro')");
    // Built after the insert above, since it gets only the currency's code, 98302, and has to find
    // the name in the table.
    TEGetCurs c(nullptr, 98302, 4.9751, EncodeDate(2024, 1, 15));
    // Shown non-modally, so the test goes on to grab the picture and close the form itself.
    c.Show();
    h.ProcessMessages();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(&c), String(TESTS_FIXTURES) + "/getcurs.png", &why)) << why.toStdString();
    c.Close();
}
