// The pre-order card offscreen over the sandbox: the price and the second unit's price following each other once,
// the rest a line still has to order, a chosen article's second unit and dimensions, lines editable only while the
// pre-order is, and the generator and the tables viewer opened from its menus.
#include "sales/supply/GenCmdF.h"
#include "sales/supply/NPreComandaDB.h"
#include "sales/supply/PreComandaFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/utils/ATableView.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "tools/QlvToolsDocArticole.h"

#include <memory>
#include <vector>

// Drives the pre-order form against a sandbox database, with the clock held at 17 January 2024 and
// the form's modal opener replaced by a recorder. The fixture gives the session a subunit and a
// numbered book, opens the module and appends a pre-order before it builds the form, so each test
// starts in the insert state. Tests type through Linie and Pune into the detail dataset and read
// the recalculated fields back from it without posting. Teardown undoes this in reverse: form,
// pending edit, view, module, list.
FORMS_TEST_ENVIRONMENT;

namespace
{
using gencmdf::Nr;

class FormaPrecomanda : public doctests::DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        InstallQlvMultiLangDlgHooks();
        platform::SetClockOverride(true, EncodeDate(2024, 1, 17));
        oldSub = g_SubunitateDoc;
        // The subunit is kept in three places, the connection's settings, the document global and
        // the database session, and all three must agree before the pre-order is appended.
        a->VS.g_Subunitate = 2;
        g_SubunitateDoc = 2;
        Exec("SELECT pkg_globals_setsubunitate(2)");
        // Book 2290 has to exist, be linked to template 96 and have a free range before NetAppend,
        // which takes the new document's number.
        Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
             "VALUES (2290, 'PC', 'Precomenzi', 'PC', 1, 500, 0, NULL)");
        Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (229096, 2290, 96)");
        Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 2290, 1, "
             "500)");
        TQlvDBModule::AllocModule(PreComandaDB, &TPreComandaDB::Make, a);
        m = PreComandaDB;
        list = std::make_unique<BrowseList>(a, "SELECT codprecomanda FROM precomanda ORDER BY codprecomanda",
                                            "PKG_PRECOMANDA");
        m->PreComanda->SetConnection(a);
        m->PreComanda->SetCurrentView(list.get());
        m->PreComanda->Open();
        m->PreComanda->NetAppend();
        f = std::make_unique<TFrmPreComanda>(nullptr);
        // The recorder keeps only the class name and returns at once, so no modal loop can block
        // the test.
        f->ArataModal = [this](TQlvDBEditForm *w) { deschise.push_back(w->ClassName()); };
        f->Show();
        h.ProcessMessages();
    }
    void TearDown() override
    {
        // The form goes first, while the datasets it shows still exist. A pending pre-order is
        // cancelled next, and the view is detached before the list behind it is destroyed.
        f.reset();
        if (PreComandaDB && PreComandaDB->PreComanda->NetState() != dsNetBrowse)
            PreComandaDB->PreComanda->NetCancel();
        if (PreComandaDB)
            PreComandaDB->PreComanda->SetCurrentView(nullptr);
        // The loop ends only when releasing has set the global pointer to null, so no reference to
        // the module is carried into the next test.
        while (PreComandaDB)
            TQlvDBModule::ReleaseModule(PreComandaDB);
        list.reset();
        platform::SetClockOverride(false);
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    TDataSet *Linii() { return m->PreComanda1; }
    void Pune(const char *Camp, double v)
    {
        TDataSet *l = Linii();
        // Edit is called only from browse, so a row just appended by Linie stays in insert and
        // several fields can be typed one after another. Nothing is posted here.
        if (l->State() != dsEdit && l->State() != dsInsert)
            l->Edit();
        l->FieldByName(Camp)->SetAsFloat(v);
    }
    // A line of article 6 with the quantity and the second unit's quantity, as typed.
    void Linie(double Cant, double CantUM1)
    {
        TDataSet *l = Linii();
        l->Append();
        l->FieldByName("CODOBIECT")->SetAsInteger(6);
        l->FieldByName("PARITATE")->SetAsFloat(1);
        Pune("CANTUM1", CantUM1);
        Pune("CANT", Cant);
    }

    doctests::Harness h;
    TPreComandaDB *m = nullptr;
    std::unique_ptr<BrowseList> list;
    std::unique_ptr<TFrmPreComanda> f;
    std::vector<String> deschise;
    int64_t oldSub = 0;
};

TEST_F(FormaPrecomanda, PriceAndSecondUnitPriceFollowEachOtherOnce)
{
    Linie(3, 7);
    EXPECT_DOUBLE_EQ(Nr(Linii(), "REST"), 3) << "nothing covered yet";
    Pune("PRET", 10);
    // 10 x 3 / 7 = 4.2857, rounded to two decimals.
    EXPECT_DOUBLE_EQ(Nr(Linii(), "PRETUM1"), 4.29);
    Pune("PRETUM1", 4.29);
    // The rounded 4.29 no longer corresponds to exactly 10, so the change to 10.01 proves that
    // PRET was worked out again from the typed value.
    EXPECT_DOUBLE_EQ(Nr(Linii(), "PRET"), 10.01) << "7 x 4.29 / 3";
    EXPECT_DOUBLE_EQ(Nr(Linii(), "PRETUM1"), 4.29) << "the price does not run back";
}

TEST_F(FormaPrecomanda, NoSecondQuantityOrNoRestLeavesTheOtherPrice)
{
    Linie(3, 0);
    Pune("PRETUM1", 5);
    Pune("PRET", 10);
    // With a second quantity of 0 the conversion would divide by zero, so the 5 typed earlier has
    // to survive.
    EXPECT_DOUBLE_EQ(Nr(Linii(), "PRETUM1"), 5);

    Linie(3, 7);
    Pune("PRET", 10);
    Pune("REST", 0);
    Pune("PRETUM1", 2);
    // With a rest of 3 the price would have become 7 x 2 / 3 = 4.67; a rest of 0 leaves nothing to
    // divide by and PRET keeps its 10.
    EXPECT_DOUBLE_EQ(Nr(Linii(), "PRET"), 10);
}

TEST_F(FormaPrecomanda, ChosenArticleBringsItsSecondUnitRelationAndDimensions)
{
    const String um = Val("SELECT codum FROM num ORDER BY codum LIMIT 1");
    // Lines refer to an object, while the unit and dimensions sit on its article, so the update
    // goes through nartobj to reach the article behind object 4.
    Exec("UPDATE nart SET um1 = " + um +
         ", relatieum1 = 2, d1 = 1.5, d2 = 2, d3 = 0 WHERE codarticol = "
         "(SELECT codarticol FROM nartobj WHERE codobiect = 4)");
    TDataSet *l = Linii();
    l->Append();
    // Setting the object code is the only input; the fields checked below must be filled in by the
    // change itself, before any post.
    l->FieldByName("CODOBIECT")->SetAsInteger(4);
    EXPECT_EQ(l->FieldByName("UM1")->AsString(), um);
    EXPECT_EQ(l->FieldByName("RELATIEUM1")->AsInteger(), 2);
    EXPECT_DOUBLE_EQ(Nr(l, "D1"), 1.5);
    EXPECT_DOUBLE_EQ(Nr(l, "D2"), 2);
    EXPECT_EQ(l->FieldByName("DEN_UM1")->AsString(), Val("SELECT den_um FROM num WHERE codum = " + um));
}

TEST_F(FormaPrecomanda, LinesAreEditableOnlyWhileThePreOrderIs)
{
    ASSERT_TRUE(f->DocArtObj);
    EXPECT_TRUE(f->DocArtObj->FEditabil) << "a new pre-order";
    m->PreComanda->NetCancel();
    // Cancelling leaves the insert state, and the line editor must follow without any call to the
    // form.
    EXPECT_FALSE(f->DocArtObj->FEditabil);
}

TEST_F(FormaPrecomanda, MenusOpenTheGeneratorAndTheTablesViewerAndLeaveThePreOrder)
{
    const int64_t nr = m->PreComanda->FieldByName("NRDOC")->AsLargeInt();
    f->GenCmdF1Click();
    f->TabeleQuelvar1Click();
    // The recorder keeps the order of opening, so this checks both the classes and their sequence.
    EXPECT_EQ(deschise, (std::vector<String>{"TGenComFurn", "TFormViewTables"}));
    EXPECT_EQ(m->PreComanda->NetState(), dsNetInsert);
    EXPECT_EQ(m->PreComanda->FieldByName("NRDOC")->AsLargeInt(), nr);
}
TEST_F(FormaPrecomanda, TheNavigatorsSaveStoresThePreOrderWithItsLinesForAnotherSession)
{
    Linie(3, 7);
    Pune("PRET", 10);
    // The line is posted into the detail dataset first; the navigator's button then saves the
    // whole pre-order.
    Linii()->Post();
    const String nr = m->PreComanda->FieldByName("NRDOC")->AsString();
    h.Click(f->PlanifNavigator->BtnSave());
    h.ProcessMessages();
    EXPECT_EQ(m->PreComanda->NetState(), dsNetBrowse);
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    // A separate connection sees only committed data. One joined row with quantity 3 gives "1;3",
    // while a pre-order that was not stored would give "0;0" thanks to COALESCE.
    EXPECT_EQ(Scalar(b, "SELECT count(*)::text || ';' || COALESCE(SUM(l.cant), 0)::float8::text FROM precomanda p JOIN "
                        "precomanda1 l ON l.codprecomanda = p.codprecomanda WHERE p.carnetdoc = 2290 AND p.nrdoc = " +
                        nr),
              "1;3");
    f->Hide();
}

TEST_F(FormaPrecomanda, PictureOfTheCardWithALine)
{
    Linie(3, 7);
    Pune("PRET", 10);
    h.ProcessMessages();
    String why;
    // The fixed clock keeps the date on the card the same from run to run, which the comparison
    // with the stored picture needs.
    EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/precomanda.png", &why)) << why.toStdString();
    f->Hide();
}
} // namespace
