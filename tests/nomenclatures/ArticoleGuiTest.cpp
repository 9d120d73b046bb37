// The articles module with windows, against the sandbox: the journal marks of a save through the
// affected-documents window answered by the headless driver (a changed VAT code marks each object's postings with
// account kind 200, a removed excise code marks them by the base, a refusal stops the save), the stock panel's
// combos and the scanned codes.
#include "nomenclatures/ArticoleDB.h"
#include "documents/JurnDocs.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBViewHooks.h"
#include "platform/db/MemTable.h"
#include "platform/db/DataSet.h"
#include "framework/controls/QlvCtrl32Global.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;
// A module class is a pointer to its factory function, the form AllocModule expects.
const TQlvDBModuleClass ArtClass = &TArticoleDB::Make;

// Leaves article 9600 and its two objects open in edit, so a test adds postings with Linie, states
// a change with Schimbare, queues answers with Raspunde, runs the save step and reads the result
// with Marcate. Tests that need a new article must cancel this edit first.
class ArticoleJurnale : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        // Created once and kept: TearDown does not release it, so later tests find Ml already set.
        if (!Ml)
            CreateMainTextModules(Application);
        Quelvar_DeskTopApp = true;
        oldUnattended = MsgDlgUnattended;
        // A global switch, turned off for the test and restored in TearDown from oldUnattended.
        MsgDlgUnattended = false;
        conn = NewConnection();
        conn->Open();
        // The user number is set on the connection object here and in the server session by the
        // call below; both must name the same user.
        conn->VS.g_UserID = 1;
        Qlv32_MainSQLConnection = conn;
        Exec("SELECT pkg_globals_setuserid(1)");
        Exec("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 3});
        // The postings of the tests fall in months 3 and 4, between the working month and this
        // maximum.
        g_AnLuna->SetMaxim({2024, 6});
        ScrieConstanta(conn, 96001, "PrelImpArt", "0");
        Exec("INSERT INTO num (codum, den_um) VALUES (9600, 'buc') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO nart (codarticol, den_articol, codum, tiparticol) VALUES (9600, 'Cutie', 9600, '0')");
        // The VAT interval starts in March 2024, the working month itself, so the article's
        // current interval is this row.
        Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (9600, 9600, 1, 2024, 3)");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, denobiect) VALUES "
             "(9601, 9600, 'Cutie rosie', 'Cutie rosie'), (9602, 9600, 'Cutie verde', 'Cutie verde')");
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (9600, 'Sediu') ON CONFLICT DO NOTHING");
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        k = std::make_unique<TKConst>(nullptr, conn);
        Qlv_TestViews = old;
        KConst = k.get();
        TQlvDBModule::AllocModule(ArticoleDB, ArtClass, conn);
        list = std::make_unique<BrowseList>(conn, "SELECT codarticol FROM nart WHERE codarticol = 9600",
                                            "PKG_NOM_ARTICOL");
        ArticoleDB->NArtTable->SetConnection(conn);
        ArticoleDB->NArtTable->SetCurrentView(list.get());
        ArticoleDB->NArtTable->Open();
        // The module must be in edit before CompleteazaCampuriAdaugate runs on the interval
        // detail; the new-article test repeats the same order after NetAppend.
        ArticoleDB->NArtTable->NetEdit();
        ArticoleDB->Art1_DetailObj->CompleteazaCampuriAdaugate();
    }
    void TearDown() override
    {
        // Detach the view, release the module, then free the list and the constants: each step
        // removes a user of what the next ones destroy.
        if (ArticoleDB)
            ArticoleDB->NArtTable->SetCurrentView(nullptr);
        while (ArticoleDB)
            TQlvDBModule::ReleaseModule(ArticoleDB);
        list.reset();
        KConst = nullptr;
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        MsgDlgUnattended = oldUnattended;
        DataFixture::TearDown();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Marcate()
    {
        // DISTINCT folds several marks of one document into one, and COALESCE turns an empty table
        // into '' instead of NULL. The order is textual, so 10 would come before 2.
        return Scalar(conn, "SELECT COALESCE(string_agg(DISTINCT coddoc::text, ',' ORDER BY coddoc::text), '') FROM "
                            "jurnal_dirty");
    }
    // A posting line of a document in a month whose debit side is the object with an account of kind and code.
    void Linie(int coddoc, int luna, int obiect, int tipcont, int coddescr)
    {
        // The same document goes into both journal tables under one coddoc. Linie(1, 3, 9601, 200,
        // 2) writes document D1 dated 5 March 2024.
        Exec(QString("INSERT INTO jurnal (coddoc, tipdoc, datadoc, document, obs, subunitatea, an, luna, contd, contc) "
                     "VALUES (%1, 9, DATE '2024-%2-05', 'D%1', 'obs', 9600, 2024, %2, 371, 401)")
                 .arg(coddoc).arg(luna));
        // The debit base is always kind 200 with the object's code, while tipcont and coddescr
        // vary by test. The credit side is all zeros, so a match can come from the debit side
        // alone.
        Exec(QString("INSERT INTO jurnal1 (coddoc, tipdoc, datadoc, document, obs, subunitatea, an, luna, tipbazad, "
                     "codbazad, tipcontd, coddescrd, icontd, tipbazac, codbazac, tipcontc, coddescrc, icontc) VALUES "
                     "(%1, 9, DATE '2024-%2-05', 'D%1', 'obs', 9600, 2024, %2, 200, %3, %4, %5, 1, 0, 0, 0, 0, 0)")
                 .arg(coddoc).arg(luna).arg(obiect).arg(tipcont).arg(coddescr));
    }
    // The change the save found in the current interval: the field, its journal kind, before and after.
    void Schimbare(int camp, int tip, double inainte, double dupa)
    {
        // Replaces the whole collection, so exactly one change is pending whatever was there
        // before.
        ArticoleDB->Art1_DetailObj->DirtyColl = {{camp, tip, inainte, dupa}};
    }
    // Answers every affected-documents window: saves or cancels, and counts them.
    void Raspunde(bool Salvez, int &Ferestre)
    {
        // Call it once for each window expected. Ferestre is held by reference and must outlive
        // the handler.
        h.ExpectModal(
            [this, Salvez, &Ferestre](TCustomForm &f)
            {
                // A cast to a reference throws when the form is of another type, so an unexpected
                // window cannot be answered by mistake.
                auto &w = dynamic_cast<TFormJurnDocs &>(f);
                ++Ferestre;
                h.Click(Salvez ? static_cast<TControl *>(w.BSalvez) : static_cast<TControl *>(w.BCancel));
            });
    }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k;
    std::unique_ptr<BrowseList> list;
    Harness h;
    bool oldUnattended = false;
};

// The code goes from 1 to 2, and the postings are sought by the new code: document 1 matches
// through object 9601, document 2 through 9602. Document 3 has the right object and code but kind
// 900, so it stays unmarked.
TEST_F(ArticoleJurnale, AChangedVatCodeMarksEachObjectsPostingsOfTheNewCode)
{
    Linie(1, 3, 9601, 200, 2);
    Linie(2, 4, 9602, 200, 2);
    Linie(3, 4, 9602, 900, 2); // another account kind
    Schimbare(2, 2, 1, 2);
    int ferestre = 0;
    // Two answers are queued because each of the two objects has a matching posting and opens its
    // own window.
    Raspunde(true, ferestre);
    Raspunde(true, ferestre);
    ASSERT_NO_THROW(ArticoleDB->JurnaleModificari());
    EXPECT_EQ(ferestre, 2);
    EXPECT_EQ(Marcate(), "1,2");
}

// The code goes from 7 to 0, so there is no new code to look for. The two postings differ in
// account kind and code (900 with 7, 200 with 1) and share just the base object 9601, yet both end
// up marked.
TEST_F(ArticoleJurnale, ARemovedExciseCodeMarksByTheBaseAndARefusalStopsTheSave)
{
    Linie(1, 3, 9601, 900, 7);
    Linie(2, 4, 9601, 200, 1);
    Schimbare(3, 9, 7, 0);
    int ferestre = 0;
    Raspunde(false, ferestre);
    // EAbort is the VCL's silent exception: it ends the save without an error message of its own.
    // The empty result below shows that nothing was marked before the refusal took effect.
    EXPECT_THROW(ArticoleDB->JurnaleModificari(), EAbort);
    EXPECT_EQ(ferestre, 1) << "the refusal stops before the other object";
    EXPECT_EQ(Marcate(), "");
    // Schimbare is not called again: the refused change must still be pending for this second run
    // to mark the documents. One answer is enough, as object 9602 has no postings.
    Raspunde(true, ferestre);
    ASSERT_NO_THROW(ArticoleDB->JurnaleModificari());
    EXPECT_EQ(Marcate(), "1,2");
}

TEST_F(ArticoleJurnale, AnUnchangedCodeMarksNothingAndShowsNoWindow)
{
    // The posting carries code 1, the value 1.2 rounds to, so a change wrongly taken as real would
    // have something to mark.
    Linie(1, 3, 9601, 200, 1);
    Schimbare(2, 2, 1, 1.2); // rounds to no change
    ASSERT_NO_THROW(ArticoleDB->JurnaleModificari());
    EXPECT_TRUE(h.ModalHistory().empty());
    EXPECT_EQ(Marcate(), "");
}

TEST_F(ArticoleJurnale, ANewArticleFromItsDefaultsPassesTheSaveChecksWithoutAWindow)
{
    // This posting has the new code 2 but belongs to stored object 9601, so it must not be
    // attributed to the article being added.
    Linie(1, 3, 9601, 200, 2);
    ArticoleDB->NArtTable->NetCancel();
    // Unit 9600 was stored by SetUp; it has to be set before NetAppend, which fills the new
    // article from its defaults.
    ArticoleDB->UMImplicita = 9600;
    ArticoleDB->NArtTable->NetAppend();
    ArticoleDB->NArtTable->Fields(1)->SetAsString("Capac");
    TDataSet *n1 = ArticoleDB->NArt1;
    // The append has already created the interval row, so it is edited rather than inserted.
    n1->First();
    n1->Edit();
    n1->FieldByName("CodTVA")->SetAsLargeInt(2);
    n1->FieldByName("AnStart")->SetAsInteger(2024);
    n1->FieldByName("LunaStart")->SetAsInteger(3);
    n1->Post();
    ArticoleDB->Art1_DetailObj->CompleteazaCampuriAdaugate();
    Schimbare(2, 2, 1, 2);
    // Starts false, so the check below proves that the handler itself allowed the post.
    bool can = false;
    ASSERT_NO_THROW(ArticoleDB->NArtTableValidatePost(ArticoleDB->NArtTable, can));
    EXPECT_TRUE(can);
    EXPECT_TRUE(h.ModalHistory().empty());
    EXPECT_EQ(Marcate(), "");
}

TEST_F(ArticoleJurnale, ThePanelsCombosListTheUsersUnitsAndTheAccountingTypesWithTheRememberedChoice)
{
    conn->VS.g_sUser = "ART60";
    // The remembered choices below are stored under the user name, with keys ending in _1 for this
    // firm number.
    conn->VS.g_FirmaCurenta = 1;
    Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (96011, 'Magazin', 9600), (96012, 'Depozit', 9600)");
    Exec("INSERT INTO tmp_gestdedicate (codgest) VALUES (96011), (96012)");
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (96021, 'Marfa'), (96022, 'Materii') ON CONFLICT DO NOTHING");
    // k was built in SetUp, before these rows existed, so its view of the user's units has to be
    // reset before the combos are filled.
    k->ResetGestiuniDedicate();
    WriteDefaultValue("ART60", "GestInfoStoc_1", "Depozit", "Defaults.Ini");
    WriteDefaultValue("ART60", "ContInfoStoc_1", "Materii", "Defaults.Ini");
    TForm forma(nullptr);
    auto *gest = new TComboBox(&forma);
    // BeforeShowInfo receives just the form, so the combos are reached through it and their
    // component names matter.
    gest->SetName("CmbDoarGestiunea");
    auto *cont = new TComboBox(&forma);
    cont->SetName("CmbDoarContul");
    // A stale entry: the count of 2 below shows that the list is cleared before it is filled.
    gest->Items()->Add("vechi");
    ArticoleDB->BeforeShowInfo(&forma);
    ASSERT_EQ(gest->Items()->Count(), 2);
    EXPECT_EQ(gest->Items()->Strings(0), "Depozit") << "sorted by name";
    // The unit's code is stored as an integer in the item's object slot, not as a real pointer;
    // Depozit at index 0 carries 96012.
    EXPECT_EQ(reinterpret_cast<intptr_t>(gest->Items()->Objects(0)), 96012);
    EXPECT_EQ(gest->ItemIndex(), 0);
    // Checked by presence, not by position or count, since the table may hold other accounting
    // types.
    EXPECT_GE(cont->Items()->IndexOf("Marfa"), 0);
    EXPECT_EQ(cont->Items()->Strings(cont->ItemIndex()), "Materii");
    // The choices live in Defaults.Ini, which TearDown does not touch, so they are blanked here.
    WriteDefaultValue("ART60", "GestInfoStoc_1", "", "Defaults.Ini");
    WriteDefaultValue("ART60", "ContInfoStoc_1", "", "Defaults.Ini");
}

TEST_F(ArticoleJurnale, AScannedHibcCodeKeepsOnlyTheProductCodeWhenTheFirmAsks)
{
    for (const auto &[setare, asteptat] : std::vector<std::pair<const char *, const char *>>{
             {"1", "PRODUS1"}, {"0", "+A123PRODUS11/$$3"}})
    {
        // The framework has already run SetUp once, so each round tears down first and starts from
        // a fresh module and database state. The framework's own TearDown closes the last round.
        TearDown();
        SetUp();
        ScrieConstanta(conn, 96020, "ScanUdiDiPi", setare);
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        // Cleared before k is reassigned, because the assignment destroys the object KConst
        // pointed to.
        KConst = nullptr;
        k = std::make_unique<TKConst>(nullptr, conn);
        Qlv_TestViews = old;
        KConst = k.get();
        TQlvStringGrid grila(nullptr);
        grila.SetColCount(2);
        grila.SetRowCount(2);
        grila.SetRow(1);
        // The code reads as the + flag, the labeler A123, the product PRODUS1, the unit digit 1,
        // then secondary data after the slash. With the setting on, just PRODUS1 stays in the
        // cell; with 0 the text is left whole.
        grila.SetCells(0, 1, "+A123PRODUS11/$$3");
        ArticoleDB->PreluceazaCodBare(&grila);
        EXPECT_EQ(grila.Cells(0, 1), String(asteptat)) << setare;
    }
}

class FormaCautare : public TComponent, public IQlvDBSearchForm
{
public:
    using TComponent::TComponent;
    void SetView(TQlvDBDataViewProps *) override {}
    int ShowForm(TComponent *, int, int) override { return 0; }
    void SetSearchStart(QChar) override {}
    QChar SearchStart() const override { return QChar(); }
    void SetHiddenColl(int) override {}
    void SetSearchInitCode(int64_t) override {}
    int64_t SearchInitCode() const override { return -1; }
    int HelpContext() const override { return 0; }
    void SetHelpContext(int) override {}
    void SetCaption(const String &) override {}
    bool Visible() const override { return false; }
    String GetTextFromGrid() override { return String(); }
    TComponent *SearchGrid() const override { return grila; }
    TComponent *grila = nullptr;
};

TEST_F(ArticoleJurnale, ANewArticleAndItsObjectTakeWhatTheUserTypedOverTheirColumns)
{
    // With this constant on, an external code could also come from the server, so finding EX9 at
    // the end shows that the typed one takes precedence. The constants are rebuilt below because
    // SetUp read them before this one was written.
    ScrieConstanta(conn, 96021, "GenCodExtArt", "1");
    const bool old = Qlv_TestViews;
    Qlv_TestViews = true;
    KConst = nullptr;
    k = std::make_unique<TKConst>(nullptr, conn);
    Qlv_TestViews = old;
    KConst = k.get();
    // the search window's grid over the articles, its filter row typed over the name and the external code
    TMemTable t(nullptr);
    TDataSource ds(nullptr);
    for (const char *f : {"CODARTICOL", "DEN_ARTICOL", "CODEXTERN"})
        t.FieldDefs().Add(f, ftString, 40);
    t.CreateDataSet();
    ds.SetDataSet(&t);
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto *g = new TQlvDBSearchGrid(f.get());
    g->SetParent(f.get());
    g->SetBounds(0, 0, 400, 200);
    for (const char *name : {"CODARTICOL", "DEN_ARTICOL", "CODEXTERN"})
    {
        auto *c = static_cast<TQlvDBColumn *>(g->Columns()->Add());
        c->SetFieldName(name);
        c->SetWidth(60);
    }
    g->SetDataSource(&ds);
    g->InitForLoaded();
    // The first column is fixed, so the filter cells sit one place to the right of the grid's
    // columns.
    auto *filtru = new TQlvStringGrid(f.get());
    filtru->SetParent(f.get());
    filtru->SetRowCount(1);
    filtru->SetFixedRows(0);
    filtru->SetFixedCols(1);
    g->SetFilterGrid(filtru);
    f->Show();
    g->ResizeFilterColumns();
    // Cell 2 lies over DEN_ARTICOL and cell 3 over CODEXTERN, as cell 0 is the fixed column and
    // cell 1 belongs to CODARTICOL.
    filtru->SetCells(2, 0, "Capac");
    filtru->SetCells(3, 0, "EX9");
    FormaCautare forma(nullptr);
    forma.grila = g;

    TArticoleDB *m = ArticoleDB;
    m->NArtTable->NetCancel();
    std::unique_ptr<TDataSet> v(m->ViewMicNart->GetView(800));
    v->Open();
    TQlvDBDataViewProps *p = GetDataViewProps(v.get());
    // This links the typed text to the module: table, current view, search form, grid, filter row.
    // It must be complete before NetAppend, which reads it.
    p->SetSearchForm(&forma);
    m->NArtTable->SetCurrentView(p);
    m->NArtTable->NetAppend();
    EXPECT_EQ(m->NArtTable->Fields(1)->AsString(), "Capac");
    TMemTable o(nullptr);
    // A cloned cursor reads the objects without moving the module's own position. Its filter is
    // switched off so that the count covers all rows and proves that the append made exactly one
    // object.
    o.CloneCursor(*m->NArtObj, true);
    o.SetFiltered(false);
    ASSERT_EQ(o.RecordCount(), 1);
    EXPECT_EQ(o.FieldByName("CodExtern")->AsString(), "EX9") << "the typed code, not the server's next";
    m->NArtTable->NetCancel();
    // The view and the search form are locals that die at the end of this test, before TearDown
    // runs, so both links are cut here.
    m->NArtTable->SetCurrentView(nullptr);
    p->SetSearchForm(nullptr);
}
} // namespace
