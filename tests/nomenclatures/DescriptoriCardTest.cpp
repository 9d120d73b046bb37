// The descriptor card's kinds: a new kind clears the correspondents and keeps the texts, and the whole
// nomenclature of a kind replaces the values.
#include "nomenclatures/AnalizaNoduri.h"
#include "nomenclatures/NDescriptoriDB.h"

#include "tests/framework/data/DataFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/grids/QlvSearchForm.h"
#include "platform/vcl/Messages.h"
#include "framework/utils/FrameworkHooks.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "session/ConstGlobals.h"

#include <QTemporaryDir>

#include <functional>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Fixture around one descriptor, code 74. SetUp seeds it with two values and loads it into the
// DBDescriptori module; a test then changes it through the modal card by way of OnCard and reads
// the outcome back from the database with Val or Valori.
class DescriptoriCard : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        Qlv_ApplicationDataPath = dir.path() + "/";
        conn = NewConnection();
        conn->Open();
        // User 1 is set both on the connection and in the global code before GetDrepturiUser(1)
        // loads the rights; TearDown closes those rights again and puts the code back to 0.
        conn->VS.g_UserID = 1;
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        InstallFrameworkHooks();
        // the warning is answered with its default, Yes
        MsgDlgUnattended = true;
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 900, 700);
        Application->SetMainForm(main);
        // The values go before their descriptor, so no child row is left pointing at a deleted
        // parent and the fixed codes 74, 7401 and 7402 are free for the inserts.
        conn->ExecSQL("DELETE FROM descriptori1 WHERE coddescriptor = 74");
        conn->ExecSQL("DELETE FROM descriptori WHERE coddescriptor = 74");
        // The descriptor starts as kind 60, partners, with correspondents 5 and 6 on its values,
        // so a test that switches the kind has something to clear.
        conn->ExecSQL("INSERT INTO descriptori (coddescriptor, den_descriptor, simbol, tip) VALUES (74, 'Clienti', 'C', 60)");
        conn->ExecSQL("INSERT INTO descriptori1 (coddescriptor1, coddescriptor, valoare, codasociat, denasociat) VALUES "
                      "(7401, 74, 'Mare', 5, 'Client 5'), (7402, 74, 'Mic', 6, 'Client 6')");
        // AllocModule has to come first: it fills the global DBDescriptori, which the next line
        // dereferences to get the view.
        TQlvDBModule::AllocModule(DBDescriptori, &TDBDescriptori::Make, conn);
        view.reset(DBDescriptori->ViewMare->GetView(1));
        view->Open();
    }
    void TearDown() override
    {
        // The view was obtained from the module, so it is dropped before the module is released.
        view.reset();
        // Repeats until the global is null, so references taken besides the one from SetUp are
        // given back too.
        while (DBDescriptori)
            TQlvDBModule::ReleaseModule(DBDescriptori);
        // The application must stop pointing at the form before the form is deleted.
        Application->SetMainForm(nullptr);
        delete main;
        MsgDlgUnattended = false;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        DataFixture::TearDown();
    }
    String Val(const String &sql) { return Scalar(conn, sql); }
    // Runs body inside the open card. The handler is registered first, because EditOneRecord opens
    // the card modally and the handler runs during that call. A fatal assertion in body returns
    // from body alone, so the post and the closing still follow.
    void OnCard(const std::function<void(TFrmDescriptori *, TQlvDBMasterTable *, TDataSet *)> &body)
    {
        // Without this flag a card that never opened would skip body, and all its expectations
        // would silently count as passed.
        bool seen = false;
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                seen = true;
                auto *f = dynamic_cast<TFrmDescriptori *>(&m);
                ASSERT_NE(f, nullptr);
                TQlvDBMasterTable *t = DBDescriptori->Descriptori;
                // The record may already be in edit when the card shows, so NetEdit is called from
                // the browse state only.
                if (t->NetState() == dsNetBrowse)
                    t->NetEdit();
                body(f, t, DBDescriptori->Descriptori1);
                // Posted before the card closes, since the tests query the tables as soon as
                // OnCard returns.
                t->NetPost();
                m.SetModalResult(mrOk);
            });
        DBDescriptori->ViewMare->EditOneRecord(1, nullptr, 0, 74, true, false, nullptr);
        EXPECT_TRUE(seen);
    }
    // The values as one string in key order, such as "Mare:5,Mic:6" for the seeded rows. A null
    // correspondent reads as 0, so the tests don't distinguish null from 0.
    String Valori()
    {
        return Val("SELECT string_agg(valoare || ':' || COALESCE(codasociat, 0), ',' ORDER BY coddescriptor1) "
                   "FROM descriptori1 WHERE coddescriptor = 74");
    }

    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TDataSet> view;
    TForm *main = nullptr;
    Harness h;
};

TEST_F(DescriptoriCard, FreeValuesKeepTheirTextsAndLoseTheirCorrespondents)
{
    OnCard(
        [&](TFrmDescriptori *f, TQlvDBMasterTable *t, TDataSet *)
        {
            EXPECT_FALSE(f->GValori->Column(1)->ReadOnly()) << "a partners descriptor picks its correspondents";
            t->FieldByName("TIP")->SetAsInteger(0);
            EXPECT_TRUE(f->GValori->Column(1)->ReadOnly());
            EXPECT_FALSE(f->AduTotNomenclatorul()) << "free values have no nomenclature to bring";
        });
    // Correspondents 5 and 6 are gone while both texts and their order are unchanged.
    EXPECT_EQ(Valori(), "Mare:0,Mic:0");
    EXPECT_EQ(Val("SELECT tip FROM descriptori WHERE coddescriptor = 74"), "0");
}

TEST_F(DescriptoriCard, TheWholeNomenclatureReplacesTheValues)
{
    // Currency 0 is added only if absent. It must exist because the fill for kind 11 is expected
    // to bring code 0 along, unlike the fill for classes.
    conn->ExecSQL("INSERT INTO nmonede (codmoneda, simbol, den_moneda) SELECT 0, 'LEI', 'LEI' WHERE NOT EXISTS "
                  "(SELECT 1 FROM nmonede WHERE codmoneda = 0)");
    // Class 0 is there to be left out: the expected text for kind 100 names 9711 and 9712 only.
    conn->ExecSQL("INSERT INTO nclasea (codclasea, den_clasea, simbol) VALUES (0, 'Fara clasa', '0'), "
                  "(9711, 'Alimente', 'A'), (9712, 'Bauturi', 'B')");
    struct Caz
    {
        int Tip;
        // A query, not a value: currencies are compared with whatever the table holds, while the
        // classes' fixed text is wrapped in a SELECT so both cases go through Val.
        const char *Asteptat; // the nomenclature's rows the values must match
    } const cazuri[] = {
        {11, "SELECT string_agg(den_moneda || ':' || codmoneda, ',' ORDER BY codmoneda) FROM nmonede"},
        {100, "SELECT 'Alimente:9711,Bauturi:9712'"},
    };
    // The second case starts from the currencies the first one saved, so it also shows that old
    // values are replaced rather than added to.
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Tip);
        OnCard(
            [&](TFrmDescriptori *f, TQlvDBMasterTable *t, TDataSet *)
            {
                t->FieldByName("TIP")->SetAsInteger(c.Tip);
                EXPECT_TRUE(f->AduTotNomenclatorul());
            });
        EXPECT_EQ(Val("SELECT string_agg(valoare || ':' || codasociat, ',' ORDER BY codasociat) FROM descriptori1 "
                      "WHERE coddescriptor = 74")
                      .toStdString(),
                  Val(c.Asteptat).toStdString());
    }
}

TEST_F(DescriptoriCard, EachKindLooksItsCorrespondentsUpInItsOwnNomenclature)
{
    conn->ExecSQL("INSERT INTO npers (codpers, nume, prenume) VALUES (9751, 'Popescu', 'Ion')");
    conn->ExecSQL("INSERT INTO nclasea (codclasea, den_clasea, simbol) VALUES (9761, 'Alimente', 'A')");
    conn->ExecSQL("INSERT INTO nparcaut (codnparcaut, nrinreg, denumire, motorizat) VALUES (9771, 'B-01-XYZ', 'Duba', 1)");
    // The object borrows the lowest existing article code, and the equipment below refers to the
    // object; its name "Strung" becomes the start of the text expected for kind 101.
    conn->ExecSQL("INSERT INTO nartobj (codobiect, codarticol, denumire) SELECT 9781, min(codarticol), 'Strung' FROM nart");
    conn->ExecSQL("INSERT INTO utilaje (codutilaj, codobiect, model, serief) VALUES (9782, 9781, 'S2', 'X9')");
    struct Caz
    {
        int Tip;
        // Cheie is both the column's expected lookup field and the key searched for in the
        // nomenclature; Afisare may list several fields separated by ";".
        const char *Cheie, *Afisare;
        int64_t Cod;        // a record of the nomenclature, 0: none chosen
        const char *Valoare; // the value's text once it is chosen
    } const cazuri[] = {
        {50, "CODPERS", "NUME;PRENUME", 9751, "Popescu Ion"},
        {100, "CODCLASEA", "DEN_CLASEA", 9761, "Alimente"},
        {60, "CODPART", "DEN_PART", 0, nullptr},
        {11, "CODMONEDA", "DEN_MONEDA", 0, nullptr},
        {80, "CODTARA", "DEN_TARA", 0, nullptr},
        {81, "CODJUDET", "DEN_JUDET", 0, nullptr},
        {82, "CODLOCALIT", "DEN_LOCALIT", 0, nullptr},
        {85, "CODACTIVIT", "DEN_ACTIVIT", 0, nullptr},
        {70, "CODSUBUNIT", "DEN_SUBUNIT", 0, nullptr},
        {86, "CODGEST", "DEN_GEST", 0, nullptr},
        {87, "CODCENTRU", "SIMBOL", 0, nullptr},
        {90, "CODFORMATIE", "DEN_FORMATIE", 0, nullptr},
        {22, "CODOBIECT", "DENUMIRE", 0, nullptr},
        {2, "CODCONT", "SIMBOL", 0, nullptr},
        {75, "CODNPARCAUT", "NRINREG", 9771, "B-01-XYZ"},
        {101, "CODUTILAJ", "DENUMIRE", 9782, "Strung S2;X9"},
        {0, "", "", 0, nullptr},
    };
    // All kinds are tried in a single card, one after another. Kind 0 stands last, so its null
    // checks prove that the source set by an earlier kind is taken away again.
    OnCard(
        [&](TFrmDescriptori *f, TQlvDBMasterTable *t, TDataSet *v)
        {
            for (const Caz &c : cazuri)
            {
                SCOPED_TRACE(c.Tip);
                t->FieldByName("TIP")->SetAsInteger(c.Tip);
                auto *col = dynamic_cast<TQlvDBColumn *>(f->GValori->Column(1));
                EXPECT_EQ(col->LookupField(), c.Cheie);
                EXPECT_EQ(col->LookupDisplay(), c.Afisare);
                EXPECT_EQ(col->ReadOnly(), c.Tip == 0);
                if (c.Tip == 0)
                {
                    EXPECT_EQ(f->dc, nullptr);
                    EXPECT_EQ(col->LookupSource(), nullptr);
                    continue;
                }
                ASSERT_NE(f->dc, nullptr);
                EXPECT_EQ(col->LookupSource(), static_cast<TDataSource *>(f->dc));
                EXPECT_EQ(col->QlvButtonStyle(), cbsLookupOnly);
                TDataSet *d = f->dc->DataSet();
                ASSERT_NE(d, nullptr);
                // Kinds without a sample record are checked for their column setup only; their
                // data set isn't opened or searched here.
                if (!c.Cod)
                    continue;
                if (!d->Active())
                    d->Open();
                ASSERT_TRUE(d->Locate(c.Cheie, Variant(static_cast<long long>(c.Cod))));
                // Finds the value to work on by its text, or failing that takes one without a
                // correspondent.
                ASSERT_TRUE(v->Locate("VALOARE", Variant(String("Mic"))) || v->Locate("CODASOCIAT", Variant(0)));
                // ChooseDescript takes the nomenclature positioned on the chosen record and writes
                // into the current value, so both Locate calls must precede it. For person 9751
                // the text becomes "Popescu Ion", the two display fields joined by a blank.
                f->ChooseDescript(d);
                EXPECT_EQ(v->FieldByName("VALOARE")->AsString(), c.Valoare);
                v->Post();
                // The text goes back to "Mic" so that the next kind with a sample record finds the
                // same row.
                v->Edit();
                v->FieldByName("VALOARE")->SetAsString("Mic");
                v->Post();
            }
        });
}

TEST_F(DescriptoriCard, TheCorrespondentButtonPicksARecordAndNamesTheValue)
{
    conn->ExecSQL("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (9762, 'XTS', 'Moneda test')");
    OnCard(
        [&](TFrmDescriptori *f, TQlvDBMasterTable *t, TDataSet *v)
        {
            t->FieldByName("TIP")->SetAsInteger(11);
            ASSERT_TRUE(v->Locate("VALOARE", Variant(String("Mare"))));
            // A second modal handler, registered while the card's own is still running; it serves
            // the lookup form that Edit opens further down.
            h.ExpectModal(
                [this](TCustomForm &m)
                {
                    auto *s = dynamic_cast<TQlvSForm *>(&m);
                    ASSERT_NE(s, nullptr) << m.ClassName().toStdString();
                    h.ProcessMessages();
                    TDataSet *d = s->Grid->GetTable();
                    // Moving the grid's data set selects the row, and Return then picks it.
                    ASSERT_TRUE(d->Locate("CODMONEDA", Variant(9762)));
                    h.Key(s->Grid, VK_RETURN);
                    // If Return didn't close the lookup, the test records a failure and cancels
                    // the form itself, as the modal loop would otherwise never end.
                    if (m.ModalResult() == mrNone)
                    {
                        ADD_FAILURE() << "the lookup stayed open";
                        m.SetModalResult(mrCancel);
                    }
                });
            dynamic_cast<TQlvDBColumn *>(f->GValori->Column(1))->Edit();
            // the chosen row's second column
            EXPECT_EQ(v->FieldByName("VALOARE")->AsString(), "XTS");
            EXPECT_EQ(v->FieldByName("CODASOCIAT")->AsInteger(), 9762);
            // Choosing may leave the value in edit, and it has to be posted before the card posts
            // the descriptor; Post is skipped in browse state, where there is nothing to save.
            if (v->State() != dsBrowse)
                v->Post();
        });
    // Only "Mare" took the currency. "Mic" shows 0 because the change from kind 60 to 11 cleared
    // its correspondent 6.
    EXPECT_EQ(Valori(), "XTS:9762,Mic:0");
}

TEST_F(DescriptoriCard, FillQueriesOfTheKinds)
{
    EXPECT_EQ(InterogareNomenclator(0), String());
    EXPECT_EQ(InterogareNomenclator(60), "SELECT CODPART, DEN_PART FROM NPART WHERE CODPART > 0");
    EXPECT_EQ(InterogareNomenclator(50),
              "SELECT CODPERS, (NUME || ';' || PRENUME)::varchar FROM NPERS WHERE CODPERS > 0");
    // every kind but the free one has a query
    for (const TTipDescript &t : TipDescript)
        EXPECT_EQ(InterogareNomenclator(t.Cod).isEmpty(), t.Cod == 0) << t.Nume;
    // equipment: the article's name, a blank, the model, ";" only between model and series
    conn->ExecSQL("CREATE TEMP TABLE utilaje (codutilaj numeric, codobiect numeric, model varchar, serief varchar)");
    // this session's own article objects stand before the firm's
    conn->ExecSQL("CREATE TEMP TABLE nartobj (codobiect numeric, denumire varchar)");
    conn->ExecSQL("INSERT INTO nartobj VALUES (9901, 'Strung')");
    // One row with both model and series, one without a model, one without a series: a null part
    // must drop the ";" and not turn the whole text null.
    conn->ExecSQL("INSERT INTO utilaje VALUES (1, 9901, 'S1', 'X9'), (2, 9901, NULL, 'X9'), (3, 9901, 'S1', NULL)");
    // The replace cuts the code column so that t names the text. It relies on the query starting
    // exactly this way; otherwise t would name the code. The appended ORDER BY fixes the order of
    // the joined rows.
    EXPECT_EQ(Val("SELECT string_agg(t, '|') FROM (" + InterogareNomenclator(101).replace("SELECT U.CODUTILAJ, (", "SELECT (") +
                  " ORDER BY U.CODUTILAJ) AS q(t)"),
              "Strung S1;X9|Strung X9|Strung S1");
}
} // namespace

namespace
{
class NoduriAnaliza : public DataFixture
{
};

// root 9800 > 9801 > 9802 (on a sales line), and 9803 beside 9801: only 9803's subtree can be deleted
TEST_F(NoduriAnaliza, ANodeIsUsedThroughAnyDescendant)
{
    TQlvSQLConnection *conn = NewConnection();
    conn->Open();
    conn->ExecSQL("INSERT INTO analiza (codanaliza, den_analiza) VALUES (98, 'Proiect')");
    // Parent 0 marks the root.
    conn->ExecSQL("INSERT INTO analizanod (codanalizanod, codanaliza, nodparinte) VALUES (9800, 98, 0), "
                  "(9801, 98, 9800), (9802, 98, 9801), (9803, 98, 9800), (9804, 98, 9803)");
    conn->ExecSQL("INSERT INTO iesiri (codies, nrdoc) VALUES (9890, 'F1')");
    // The only document line sits on 9802, so 9801 counts as used through its child and 9800
    // through its grandchild, while 9803 and 9804 have no line below them.
    conn->ExecSQL("INSERT INTO iesiri1 (codies1, codies, codanalizanod) VALUES (98901, 9890, 9802)");
    for (const auto &[cod, folosit] : {std::pair{9800, true}, {9801, true}, {9802, true}, {9803, false},
                                       {9804, false}})
        EXPECT_EQ(AmDependenteNod(conn, cod), folosit) << cod;
}
} // namespace
