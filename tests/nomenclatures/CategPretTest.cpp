// Price categories against the sandbox (the card through the headless driver, the save checks, the delete guard
// and the clone under a new name), the languages' save check, and the window listing the documents that use an
// account.
#include "nomenclatures/FormJurnCont.h"
#include "nomenclatures/FrmCategPret.h"
#include "nomenclatures/NCategPretDB.h"
#include "nomenclatures/NLimbaDB.h"

#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/FrameworkHooks.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// Drives the price category card, the save and delete checks, cloning, the language check and the
// account usage window, with modal windows answered by a headless harness. An answer has to be
// queued before the call that opens its window, because that call returns only once the window
// closes. The fixture allocates the category module, takes a browse dataset from its view and
// records messages instead of showing them. Tests set fields through the master table, then check
// messages, window state, reference pictures or the stored rows.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

const TQlvDBModuleClass CategClass = &TNCategPretDB::Make;
const TQlvDBModuleClass LimbaClass = &TDBLimba::Make;

class CategPretTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        Qlv_ApplicationDataPath = dir.path() + "/";
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        InstallFrameworkHooks();
        // Assigned after InstallFrameworkHooks, so nothing set there can replace the recorder.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        TQlvDBModule::AllocModule(NCategPretDB, CategClass, conn);
        view.reset(NCategPretDB->ViewMareCatPret->GetView(1));
        // Tells the view which form to create for its card; without it the harness could not meet
        // a TFrmCategPret.
        NCategPretDB->ViewMareCatPret->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmCategPret(o); });
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 900, 700);
        Application->SetMainForm(main);
    }
    void TearDown() override
    {
        // The application lets go of the main form before it is deleted, so it is not left holding
        // a dead pointer.
        Application->SetMainForm(nullptr);
        delete main;
        // The dataset is freed before the module whose view created it.
        view.reset();
        while (NCategPretDB)
            TQlvDBModule::ReleaseModule(NCategPretDB);
        // Only the language test allocates this module; in the others the pointer is null and the
        // loop does nothing.
        while (DBLimba)
            TQlvDBModule::ReleaseModule(DBLimba);
        qlvdata::Hooks().ShowMessage = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        DataFixture::TearDown();
    }
    static TQlvDBMasterTable *T() { return NCategPretDB->NCatPret; }
    bool Salveaza()
    {
        try
        {
            T()->NetPost();
            return true;
        }
        catch (EAbort &)
        {
            EXPECT_NE(T()->NetState(), dsNetBrowse);
            return false;
        }
    }
    // The card of category Code (0: a new one); Answer runs while it is shown.
    void Open(int64_t Code, std::function<void(TFrmCategPret &)> Answer)
    {
        // Proves that the card was really shown; otherwise a call that opened nothing would skip
        // every check in Answer unnoticed.
        bool seen = false;
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                seen = true;
                auto *f = dynamic_cast<TFrmCategPret *>(&m);
                ASSERT_NE(f, nullptr);
                Answer(*f);
                // Ends an edit that Answer left unsaved, so the card can close without a pending
                // record.
                if (T()->NetState() != dsNetBrowse)
                    T()->NetCancel();
                m.SetModalResult(mrOk);
            });
        // Code 0 means a new card, so an existing category with code 0 cannot be opened with this
        // helper.
        if (Code)
            NCategPretDB->ViewMareCatPret->EditOneRecord(1, nullptr, 0, Code, true, false, nullptr);
        else
            NCategPretDB->ViewMareCatPret->AddOneRecord(1, nullptr, false, nullptr);
        EXPECT_TRUE(seen);
    }
    // Closes and reopens the dataset first, so rows added by direct SQL can be found. Returns
    // false when the code is absent.
    bool Go(int64_t cod)
    {
        view->Close();
        view->Open();
        return view->Locate("CODCATPRET", Variant(static_cast<long long>(cod)));
    }

    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TDataSet> view;
    TForm *main = nullptr;
    Harness h;
    std::vector<String> shown;
};
} // namespace

TEST_F(CategPretTest, ANewCategoryIsNominalWithVatAndOtherKindsLoseTheDefaultsPercentage)
{
    Open(0,
         [&](TFrmCategPret &f)
         {
             EXPECT_EQ(T()->FieldByName("TIP")->AsInteger(), 1);
             EXPECT_FALSE(f.edProc->ReadOnly());
             // The cases run in the order of the checks: a blank name first, then a valid name
             // with an empty symbol. Each refusal leaves the card in edit, so the next case simply
             // changes the fields.
             struct Case
             {
                 const char *den, *simbol, *mesaj;
             } cases[] = {{" ", "PA", "Nu ai introdus denumire categorie  !"},
                          {"Pret angro", "", "Nu ai introdus simbol lista !"}};
             for (const Case &c : cases)
             {
                 T()->Fields(1)->SetAsString(c.den);
                 T()->FieldByName("SIMBOL")->SetAsString(c.simbol);
                 shown.clear();
                 EXPECT_FALSE(Salveaza()) << c.mesaj;
                 EXPECT_EQ(shown.empty() ? String() : shown.back(), c.mesaj);
             }
             T()->FieldByName("SIMBOL")->SetAsString("PA");
             // The name and symbol are valid by now, so the missing kind is the only reason left
             // to refuse.
             T()->FieldByName("TIP")->Clear();
             shown.clear();
             EXPECT_FALSE(Salveaza());
             EXPECT_EQ(shown.empty() ? String() : shown.back(), "Nu ai selectat Tipul categoriei !!!");
             T()->FieldByName("TIP")->SetAsInteger(1);
             // Gives the percentage a value that the change of kind below must remove.
             T()->FieldByName("PROCDINIMPLICIT")->SetAsFloat(80);
             // no edit keeps the caret, whose blink would make the picture differ
             f.rgTip->SetFocus();
             // Lets the change of focus be handled before the picture is taken.
             h.ProcessMessages();
             String why;
             EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/FrmCategPret.png", &why))
                 << why.toStdString();
             // The kind goes from 1 to 3. SetProcReadOnly then locks the percentage and empties
             // it, so the 80 entered above becomes null and is stored as such.
             T()->FieldByName("TIP")->SetAsInteger(3);
             f.SetProcReadOnly();
             EXPECT_TRUE(f.edProc->ReadOnly());
             EXPECT_TRUE(T()->FieldByName("PROCDINIMPLICIT")->IsNull());
             EXPECT_TRUE(Salveaza());
         });
    EXPECT_EQ(Scalar(conn, "SELECT tip || ':' || simbol || ':' || COALESCE(procdinimplicit::text, '-') FROM ncatpret "
                           "WHERE denumire = 'Pret angro'"),
              "3:PA:-");
    // The name of kind 3 exists both in a database function and in the program; the two must
    // agree.
    EXPECT_EQ(Scalar(conn, "SELECT qlv_tip_categ(3)"), TipCategorie(3));
}

TEST_F(CategPretTest, AUsedCategoryIsKeptAndACloneGetsItsPricesUnderTheNewName)
{
    conn->ExecSQL("INSERT INTO ncatpret (codcatpret, denumire, tip, simbol) VALUES (50, 'Liber', 1, 'L')");
    // A category taken from the price rows is certain to be referenced, and it also gives the
    // clone something to copy.
    const String folosita = Scalar(conn, "SELECT min(codcatpret) FROM pretm");
    ASSERT_FALSE(folosita.isEmpty());
    // Detaches any present view before the test's own one takes its place.
    T()->SetCurrentView(nullptr);
    // A minimal view over the browse dataset. It answers with the current category code and
    // remembers which record it was asked to refresh; -1 means none yet.
    struct Vedere : IQlvDBTableView
    {
        TDataSet *d;
        int64_t refreshed = -1;
        TDataSet *ViewDataSet() const override { return d; }
        String ViewPackageName() const override { return "PKG_CATEGPRET"; }
        int64_t ViewRecordCode() const override { return d->FieldByName("CODCATPRET")->AsLargeInt(); }
        void ViewRefreshRecord(int64_t RecId) override { refreshed = RecId; }
        void SetViewMustResetCache(bool) override {}
        bool ViewBof() const override { return d->Bof(); }
        bool ViewEof() const override { return d->Eof(); }
    };
    // Joins a component with the view interface in a single object, which the master table can
    // then take as its current view.
    struct Comp : TComponent, Vedere
    {
        Comp() : TComponent(nullptr) {}
    } v;
    v.d = view.get();
    T()->SetConnection(conn);
    T()->SetCurrentView(&v);

    ASSERT_TRUE(Go(folosita.toLongLong()));
    shown.clear();
    // The handler is called directly, so only the check runs: the referenced category aborts with
    // a message, while category 50, without prices, passes.
    EXPECT_THROW(NCategPretDB->NCatPretBeforeNetDelete(T()), EAbort);
    EXPECT_EQ(shown.back(), "Inregistrarea curenta nu poate fi stearsa  ! ## Exista referinte la ea in baza de date ! ##");
    ASSERT_TRUE(Go(50));
    EXPECT_NO_THROW(NCategPretDB->NCatPretBeforeNetDelete(T()));

    // a name of blanks asks again; the clone has the prices of the original
    ASSERT_TRUE(Go(folosita.toLongLong()));
    int intrebari = 0;
    // Queues one answer to the name question. The text is captured by value because the callback
    // runs after this helper has returned, while the counter is shared by reference and outlives
    // both answers.
    auto raspunde = [&](const String &text)
    {
        h.ExpectModal(
            [&, text](TCustomForm &m)
            {
                ++intrebari;
                auto *e = h.FindByClass<TEdit>(&m);
                ASSERT_NE(e, nullptr);
                e->SetText(text);
                m.SetModalResult(mrOk);
            });
    };
    // Answers are used in the order queued: the blanks are turned down and the question comes
    // again, then Copie is accepted, which makes two questions.
    raspunde("   ");
    raspunde("Copie");
    const int64_t nou = NCategPretDB->CloneazaCategorie(nullptr);
    EXPECT_EQ(intrebari, 2);
    EXPECT_GT(nou, 0);
    // The view was asked to refresh the clone, not the original.
    EXPECT_EQ(v.refreshed, nou);
    EXPECT_EQ(Scalar(conn, "SELECT denumire FROM ncatpret WHERE codcatpret = " + IntToStr(nou)), "Copie");
    // Compares the number of price rows of the clone with that of the original.
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM pretm WHERE codcatpret = " + IntToStr(nou)),
              Scalar(conn, "SELECT count(*) FROM pretm WHERE codcatpret = " + folosita));

    conn->ExecSQL("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (0, 'Toate', 1) ON CONFLICT DO NOTHING");
    // Category 0 cannot be cloned: the call returns 0 with a message. No answer is queued, since
    // no name should be asked for.
    ASSERT_TRUE(Go(0));
    shown.clear();
    EXPECT_EQ(NCategPretDB->CloneazaCategorie(nullptr), 0);
    EXPECT_EQ(shown.back(), "Trebuie click dreapta pe o categorie !");
    // v is a local object, so the table must drop it before the test ends.
    T()->SetCurrentView(nullptr);
}

TEST_F(CategPretTest, ALanguageNeedsAName)
{
    TQlvDBModule::AllocModule(DBLimba, LimbaClass, conn);
    TQlvDBMasterTable *t = DBLimba->LimbaTable;
    bool ok = true;
    t->SetConnection(conn);
    t->Open();
    t->Append();
    t->Fields(1)->SetAsString("  ");
    shown.clear();
    // The validation is called directly and reports through ok, so the refusal of a blank name
    // needs no post.
    DBLimba->LimbaTableValidatePost(t, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(shown.back(), "Introdu denumire limba!");
    t->Fields(1)->SetAsString("Engleza");
    // ok is still false from the refusal, so this passes only if the validation sets it to true
    // itself.
    DBLimba->LimbaTableValidatePost(t, ok);
    EXPECT_TRUE(ok);
    // Abandons the appended language; nothing is stored.
    t->Cancel();
}

TEST_F(CategPretTest, TheAccountUsageWindowCountsTheDocuments)
{
    TMemTable docs;
    docs.FieldDefs().Add("NumeDoc", ftString, 40);
    docs.FieldDefs().Add("Document", ftString, 40);
    docs.FieldDefs().Add("Den_Subunit", ftString, 40);
    docs.FieldDefs().Add("Obs", ftString, 40);
    docs.CreateDataSet();
    // Three rows, which is the number the window's caption must show.
    docs.AppendRecord({Variant("Factura"), Variant("FA 12 / 03.01.2024"), Variant("Sediu central"), Variant("")});
    docs.AppendRecord({Variant("Chitanta"), Variant("CH 7 / 04.01.2024"), Variant("Magazin"), Variant("avans")});
    docs.AppendRecord({Variant("Nota contabila"), Variant("NC 1 / 31.01.2024"), Variant("Sediu central"),
                       Variant("")});
    docs.First();
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto &f = dynamic_cast<TFormJurnCont &>(m);
            // The global points at the window while it is open; after the call it is null again.
            EXPECT_EQ(FormJurnCont, &f);
            EXPECT_EQ(f.LDocs->Caption(), "Documente in care este folosit acest cont (3)");
            TBitmap *kind = GetImageSource()->DlgGetImage(mtCustom);
            ASSERT_NE(kind, nullptr);
            // The picture is compared by width with the image source's own bitmap for mtCustom,
            // and must not be empty.
            EXPECT_EQ(f.Image1->Picture()->Bitmap()->Width(), kind->Width()) << "the custom kind's picture";
            EXPECT_FALSE(f.Image1->Picture()->Bitmap()->Empty());
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/FormJurnCont.png", &why))
                << why.toStdString();
            // Closing through the OK button makes ShowContaDocs return true; the cancel result
            // queued further down makes it return false.
            h.Click(f.BOk);
        });
    EXPECT_TRUE(ShowContaDocs(&docs));
    EXPECT_EQ(FormJurnCont, nullptr);
    h.ExpectModalResult("TFormJurnCont", mrCancel);
    EXPECT_FALSE(ShowContaDocs(&docs));
}
