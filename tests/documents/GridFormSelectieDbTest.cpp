// The multi-selection grid over the sandbox: the set-up of each mode, the choice handlers and their duplicates,
// the fuel lines' quantities and temporary keys, OK writing the cached rows, the article mode's confirmation, the
// locations of an empty warehouse list, and pictures of the class, fuel and agent modes.
#include "documents/GridFormSelectie.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvCheckRadio.h"
#include "framework/data/QlvDBDataConnection.h"
#include "tests/support/SearchWindow.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/FrameworkHooks.h"
#include "platform/db/Query.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"

#include <QImage>

#include <functional>
#include <vector>

// Drives the selection dialog TGridFormSelectieFrm mostly without showing it. A test sets the
// mode, work table and field, calls QlvTitleFormShow() to prepare the grid, then passes one-row
// memory tables to the choice handlers as if a search window had returned them. Chosen rows gather
// in the dialog's Temp query and reach the work table only on OK. Messages are caught by a hook
// that records the text and returns a preset answer, so no test waits for a user.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;

// Makes a one-row memory table that stands for the record picked in a search window. Field types
// follow the values: text becomes a string of 100, a date becomes a date-time, and anything else a
// float, codes included.
std::unique_ptr<TMemTable> Rand(const std::vector<std::pair<const char *, Variant>> &Campuri)
{
    auto t = std::make_unique<TMemTable>(nullptr);
    for (const auto &[n, v] : Campuri)
    {
        if (v.VarType() == varUString || v.VarType() == varString)
            t->FieldDefs().Add(n, ftString, 100);
        else if (v.VarType() == varDate)
            t->FieldDefs().Add(n, ftDateTime);
        else
            t->FieldDefs().Add(n, ftFloat);
    }
    t->CreateDataSet();
    // The values are appended by position, so they keep the order in which the fields were defined
    // above.
    std::vector<Variant> vs;
    for (const auto &c : Campuri)
        vs.push_back(c.second);
    t->AppendRecord(vs);
    return t;
}

class GridSelectie : public DocTests
{
protected:
    void SetUp() override
    {
        // the search windows; the message hook comes after them
        InstallFrameworkHooks();
        DocTests::SetUp();
        Holder();
        // The lambda captures the fixture, which is why TearDown clears the hook before the object
        // goes away. The answer is read when each message appears, so a test can change it between
        // two calls.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            mesaje.push_back(m);
            return raspuns;
        };
    }
    void TearDown() override
    {
        qlvdata::Hooks().ShowMessage = nullptr;
        DocTests::TearDown();
    }
    int Mesaje(const String &text)
    {
        // Counts the messages that contain the text, so a caller can give only the telling part of
        // a longer message.
        int n = 0;
        for (const String &m : mesaje)
            n += m.contains(text) ? 1 : 0;
        return n;
    }
    int64_t Numar(const String &sql) { return Val(sql).toLongLong(); }
    std::unique_ptr<TGridFormSelectieFrm> Dialog(int Tip, const String &Tabela, const String &Camp)
    {
        // The dialog is only configured here. The caller still has to run QlvTitleFormShow() or
        // ShowModal() before using Temp, and must set ViewOnly, CodFAZ or GestLoc before that.
        auto f = std::make_unique<TGridFormSelectieFrm>(nullptr);
        f->Tip = Tip;
        f->TableName = Tabela;
        f->FieldDenumire = Camp;
        return f;
    }
    // Two fuel lines of one vehicle: 100 taken 30 by another sheet, and 50 not taken.
    std::unique_ptr<TGridFormSelectieFrm> Combustibil()
    {
        // Opens the fuel mode for sheet 77 with no lines added; the tests add them from
        // LinieCombustibil().
        auto f = Dialog(2, "TMP_FAZINTR", "Doc");
        f->CodFAZ = 77;
        f->QlvTitleFormShow();
        return f;
    }
    std::unique_ptr<TMemTable> LinieCombustibil(int64_t Cod, double Cant, double Alte)
    {
        // REST is derived from the other two amounts: 100 with 30 taken elsewhere leaves 70.
        return Rand({{"CODINTR1", Variant(static_cast<long long>(Cod))},
                     {"TIPDOC", Variant(1)},
                     {"PREFIXDOC", Variant(String("FA"))},
                     {"NRDOC", Variant(String("12"))},
                     {"DATADOC", Variant(EncodeDate(2024, 1, 15))},
                     {"COMBUSTIBIL", Variant(String("Motorina"))},
                     {"CANTINTR", Variant(Cant)},
                     {"REST", Variant(Cant - Alte)},
                     {"ALTEFAZ", Variant(Alte)}});
    }
    // Person 9301 whose agenda entry has an address.
    void Agent()
    {
        // The person and the agenda entry point at each other, so the person is inserted first and
        // linked back last, once entry 9301 exists.
        Exec("INSERT INTO npers (codpers, nume, prenume) VALUES (9301, 'Pop', 'Ana')");
        Exec("INSERT INTO nagenda (codagenda, codpers, email) VALUES (9301, 9301, 'ana@firma.ro')");
        Exec("UPDATE npers SET agenda = 9301 WHERE codpers = 9301");
    }
    void LaCautare(std::function<void(TQlvDBSearchBaseForm &, TDataSet *)> Raspuns)
    {
        // Registers the answer for the next search window, so it must be called before the action
        // that opens one.
        testsupport::LaCautare(h, std::move(Raspuns));
    }
    bool Alege(TQlvDBSearchBaseForm &sf, const char *Camp, int64_t Valoare)
    {
        // The tests read false as "the window stayed open after the pick".
        return testsupport::Alege(h, sf, Camp, Valoare);
    }
    // Grows during a test; a loop over several cases has to clear it before counting.
    std::vector<String> mesaje;
    TModalResult raspuns = mrYes;
};

TEST_F(GridSelectie, EachModeSetsUpItsGridTitleCaptionAndControls)
{
    // Each row gives the mode's input, then the expected first column title and form caption, then
    // four flags: check box visible, lower panel visible, selection grid shown instead of the
    // location grid, and add and delete enabled.
    struct Caz
    {
        const char *nume;
        int tip;
        const char *tabela, *camp;
        bool viewOnly;
        const char *titlu, *captie;
        bool chk, jos, grila, adaug;
    };
    // The stock kind row expects add and delete disabled although it is not view only: its work
    // table is empty, so the box starts checked and locks the list. Mode 3 uses two of the same
    // tables as mode 0 but shows the check box.
    const Caz cazuri[] = {
        {"classes", 0, "TMP_INVENTCLASE", "Den_ClaseA", false, "Denumire", "SelectieClase", false, false, true, true},
        {"view only", 0, "TMP_INVENTCLASE", "Den_ClaseA", true, "Denumire", "SelectieClase", false, false, true, false},
        {"types", 0, "TMP_INVENTCONT", "Den_TipCont", false, "Denumire", "SelectieTip contabil", false, false, true,
         true},
        {"statistical", 0, "TMP_INVENTCLASES", "Den_ClaseAS", false, "Denumire", "SelectieClase statistice", false,
         false, true, true},
        {"producers", 0, "TMP_INVENTPROD", "Den_part", false, "Denumire", "SelectieProducatori", false, false, true,
         true},
        {"stock kind", 1, "TMP_INVENTCLASE", "Den_ClaseA", false, "Denumire", "Selectie", true, true, true, false},
        {"fuel", 2, "TMP_FAZINTR", "Doc", false, "Doc", "Selectie", false, false, true, true},
        {"fuel view only", 2, "TMP_FAZINTR", "Doc", true, "Doc", "Selectie", false, false, true, false},
        {"mode 3 types", 3, "TMP_INVENTCONT", "Den_TipCont", false, "Denumire", "SelectieTip contabil", true, false,
         true, true},
        {"mode 3 classes", 3, "TMP_INVENTCLASE", "Den_ClaseA", false, "Denumire", "SelectieClase", true, false, true,
         true},
        {"agents", 4, "TMP_NPERS_MANEVRA", "NumePrenume", false, "Agent", "Selectie", false, false, true, true},
        {"articles", 5, "", "Denumire", false, "Articol", "Selectie", false, false, true, true},
        {"locations", 6, "", "CodGest", false, "Denumire", "Selectie", false, false, false, true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        auto f = Dialog(c.tip, c.tabela, c.camp);
        f->ViewOnly = c.viewOnly;
        // Every case gets the warehouse list, but only mode 6 may bind it; the checks below make
        // sure the other modes leave the location grid without a data source.
        TMemTable gl;
        gl.FieldDefs().Add("CodGest", ftFloat);
        gl.FieldDefs().Add("CodLocatie", ftFloat);
        gl.CreateDataSet();
        f->GestLoc = &gl;
        f->QlvTitleFormShow();
        EXPECT_EQ(f->Caption(), String(c.captie));
        EXPECT_EQ(f->chkIOArt->Visible(), c.chk);
        EXPECT_EQ(f->pnlJos->Visible(), c.jos);
        EXPECT_EQ(f->grdSelectie->Visible(), c.grila);
        EXPECT_EQ(f->grdGestLoc->Visible(), !c.grila);
        EXPECT_EQ(f->btnAdd->Enabled(), c.adaug);
        EXPECT_EQ(f->btnDel->Enabled(), c.adaug);
        if (c.grila)
        {
            EXPECT_EQ(f->grdSelectie->Columns()->Items(0)->Title()->Caption(), String(c.titlu));
            EXPECT_EQ(f->grdSelectie->Columns()->Items(0)->FieldName(), String(c.camp));
            EXPECT_TRUE(f->Temp->Active());
            EXPECT_EQ(f->grdSelectie->DataSource()->DataSet(), f->Temp);
            // Exactly one of the two grids has a data source, the visible one. The hidden grid
            // must stay unbound.
            EXPECT_EQ(f->grdGestLoc->DataSource(), nullptr);
        }
        else
        {
            EXPECT_EQ(f->grdGestLoc->DataSource()->DataSet(), &gl);
            EXPECT_EQ(f->grdSelectie->DataSource(), nullptr);
            EXPECT_FALSE(f->pnlButoane->Visible());
        }
        // the fuel and agent columns show only in their modes
        EXPECT_EQ(f->grdSelectie->Columns()->Items(3)->Visible(), c.tip == 2);
        EXPECT_EQ(f->grdSelectie->Columns()->Items(1)->Visible(), c.tip == 2 || c.tip == 4);
    }
}

TEST_F(GridSelectie, EachChoiceRefusesItsDuplicateOnceAndKeepsOneRow)
{
    struct Caz
    {
        const char *nume;
        const char *tabela, *camp;
        // Holds a pointer to a member function, so it is called with the form first and the picked
        // record second.
        std::function<bool(TGridFormSelectieFrm &, TDataSet *)> alege;
        std::vector<std::pair<const char *, Variant>> rand;
        const char *mesaj, *cheie, *denumire, *asteptat;
    };
    // The agent case expects an address that its picked record does not carry; it has to come from
    // the agenda entry made here.
    Agent();
    const Caz cazuri[] = {
        {"class", "TMP_INVENTCLASE", "Den_ClaseA", &TGridFormSelectieFrm::OnChooseClasa,
         {{"CODCLASEA", Variant(11)}, {"DEN_CLASEA", Variant(String("Lactate"))}}, "Ai mai selectat aceasta clasa !",
         "CodClaseA", "Den_ClaseA", "Lactate"},
        {"statistical class", "TMP_INVENTCLASES", "Den_ClaseAS", &TGridFormSelectieFrm::OnChooseClasaS,
         {{"CODCLASEAS", Variant(12)}, {"DEN_CLASEAS", Variant(String("Import"))}}, "Ai mai selectat aceasta clasa !",
         "CodClaseAS", "Den_ClaseAS", "Import"},
        {"producer", "TMP_INVENTPROD", "Den_part", &TGridFormSelectieFrm::OnChooseProd,
         {{"CODPART", Variant(13)}, {"DEN_PART", Variant(String("Fabrica"))}}, "Ai mai selectat acest producator !",
         "CodPart", "Den_part", "Fabrica"},
        {"accounting type", "TMP_INVENTCONT", "Den_TipCont", &TGridFormSelectieFrm::OnChooseIOArt,
         {{"CODIOART", Variant(14)}, {"DEN_IOART", Variant(String("Marfuri"))}},
         "Ai mai selectat acest tip contabil !", "CodTipCont", "Den_TipCont", "Marfuri"},
        {"agent", "TMP_NPERS_MANEVRA", "NumePrenume", &TGridFormSelectieFrm::OnChooseAgent,
         {{"CODPERS", Variant(9301)}, {"NUME", Variant(String("Pop"))}, {"PRENUME", Variant(String("Ana"))}},
         "Agent duplicat !", "CodPers", "Email", "ana@firma.ro"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        mesaje.clear();
        // Only the agent table needs mode 4; the other four are all variants of mode 0, told apart
        // by table name.
        auto f = Dialog(String(c.tabela) == "TMP_NPERS_MANEVRA" ? 4 : 0, c.tabela, c.camp);
        f->QlvTitleFormShow();
        auto r = Rand(c.rand);
        // The same record is offered twice. The first pick returns true, the second false with one
        // message, and Temp still holds a single row.
        EXPECT_TRUE(c.alege(*f, r.get()));
        EXPECT_FALSE(c.alege(*f, r.get()));
        EXPECT_EQ(Mesaje(c.mesaj), 1);
        EXPECT_EQ(f->Temp->RecordCount(), 1);
        // Every case lists its code first, so field 0 of the picked record is the key to compare,
        // whatever its name.
        EXPECT_EQ(f->Temp->FieldByName(c.cheie)->AsLargeInt(), r->Fields(0)->AsLargeInt());
        EXPECT_EQ(f->Temp->FieldByName(c.denumire)->AsString(), String(c.asteptat));
    }
}

TEST_F(GridSelectie, OkWritesTheCachedRowsAndCancelLeavesTheWorkTableAsItWas)
{
    // Both rounds make the same changes and differ only in pressing OK. The work table is refilled
    // each time because the first round rewrites it.
    for (const bool ok : {true, false})
    {
        SCOPED_TRACE(ok ? "ok" : "cancel");
        Exec("DELETE FROM tmp_inventcont");
        Exec("INSERT INTO tmp_inventcont (codtipcont, den_tipcont, selectat) VALUES (1, 'Materiale', 1)");
        auto f = Dialog(0, "TMP_INVENTCONT", "Den_TipCont");
        f->QlvTitleFormShow();
        ASSERT_EQ(f->Temp->RecordCount(), 1);
        auto r = Rand({{"CODIOART", Variant(2)}, {"DEN_IOART", Variant(String("Marfuri"))}});
        ASSERT_TRUE(f->OnChooseIOArt(r.get()));
        // Delete acts on the current row, so the cursor is moved to the old row 1 first; otherwise
        // the row just added could be the one removed.
        ASSERT_TRUE(f->Temp->Locate("CodTipCont", Variant(1)));
        f->btnDelClick();
        if (ok)
            f->btnOKClick();
        // The aggregate has no ordering, which is fine as one row is expected either way: the new
        // row 2 after OK, or the original row 1 when nothing was written.
        EXPECT_EQ(Val("SELECT string_agg(codtipcont || ':' || den_tipcont || ':' || selectat, ',') FROM tmp_inventcont"),
                  ok ? String("2:Marfuri:1") : String("1:Materiale:1"));
    }
}

TEST_F(GridSelectie, AFuelLineIsTakenAtWhatOtherSheetsLeftAndCannotBeRaisedAboveIt)
{
    auto f = Combustibil();
    auto l1 = LinieCombustibil(501, 100, 30);
    auto l2 = LinieCombustibil(502, 50, 0);
    ASSERT_TRUE(f->OnChooseIntrComb(l1.get()));
    ASSERT_TRUE(f->OnChooseIntrComb(l2.get()));
    EXPECT_FALSE(f->OnChooseIntrComb(l1.get()));
    EXPECT_EQ(Mesaje("Ai mai selectat acest document"), 1);
    TQuery *t = f->Temp;
    ASSERT_EQ(t->RecordCount(), 2);
    ASSERT_TRUE(t->Locate("CodDoc", Variant(501)));
    // New lines get a running IndexLocal and its negative as temporary key: the first has 1 and
    // -1, the second 2 and -2. The negative value keeps unsaved lines distinct from each other.
    EXPECT_EQ(t->FieldByName("IndexLocal")->AsInteger(), 1);
    EXPECT_EQ(t->Fields(0)->AsInteger(), -1);
    EXPECT_EQ(t->FieldByName("CodFAZ")->AsInteger(), 77);
    // The text is built from prefix, number and date: "FA", "12" and 15 January 2024 give "FA
    // 12/15.01.2024".
    EXPECT_EQ(t->FieldByName("Doc")->AsString(), String("FA 12/15.01.2024"));
    EXPECT_EQ(t->FieldByName("Articol")->AsString(), String("Motorina"));
    EXPECT_DOUBLE_EQ(t->FieldByName("CantComb")->AsFloat(), 70);
    // typed above what is left: a beep and back to 70; at or under it stays
    const int beeps = platform::BeepCount();
    t->Edit();
    t->FieldByName("CantComb")->SetAsFloat(80);
    EXPECT_DOUBLE_EQ(t->FieldByName("CantComb")->AsFloat(), 70);
    EXPECT_EQ(platform::BeepCount(), beeps + 1);
    // The refused 80 also ends the edit, so the next change needs its own Edit() call. The 40 that
    // follows is under 70, is posted normally and adds no beep.
    EXPECT_EQ(t->State(), dsBrowse);
    t->Edit();
    t->FieldByName("CantComb")->SetAsFloat(40);
    t->Post();
    EXPECT_DOUBLE_EQ(t->FieldByName("CantComb")->AsFloat(), 40);
    EXPECT_EQ(platform::BeepCount(), beeps + 1);
    // a double click on "Rest" takes the whole rest again
    f->grdSelectie->SetSelectedField(t->FieldByName("Rest"));
    f->grdSelectieDblClick();
    EXPECT_DOUBLE_EQ(t->FieldByName("CantComb")->AsFloat(), 70);
    ASSERT_TRUE(t->Locate("CodDoc", Variant(502)));
    EXPECT_EQ(t->FieldByName("IndexLocal")->AsInteger(), 2);
    EXPECT_EQ(t->Fields(0)->AsInteger(), -2);
    EXPECT_DOUBLE_EQ(t->FieldByName("CantComb")->AsFloat(), 50);
}

TEST_F(GridSelectie, WithAnEmptyWorkTableTheStockKindModeStartsWithTheBoxCheckedAndTheGridDisabled)
{
    auto f = Dialog(1, "TMP_INVENTCLASE", "Den_ClaseA");
    f->QlvTitleFormShow();
    // An empty class list starts with the box checked, which disables both the grid and the add
    // button until the box is cleared.
    EXPECT_TRUE(f->chkIOArt->Checked());
    EXPECT_FALSE(f->grdSelectie->Enabled());
    EXPECT_FALSE(f->btnAdd->Enabled());
    EXPECT_EQ(f->rgTipStoc->ItemIndex(), 0);
    EXPECT_EQ(f->rgTipStoc->Items()->Count(), 4);
    // unchecked on the empty list: the class search opens at once
    bool cautare = false;
    // Must be registered before the box changes, because the search window opens inside
    // chkIOArtChanging().
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            cautare = true;
            m.SetModalResult(mrCancel);
        });
    // The argument is the new state of the box. Cancelling the search still leaves the grid and
    // the add button enabled.
    f->chkIOArtChanging(false);
    EXPECT_TRUE(cautare);
    EXPECT_TRUE(f->grdSelectie->Enabled());
    EXPECT_TRUE(f->btnAdd->Enabled());
    // with a class listed the box starts unchecked
    f.reset();
    Exec("INSERT INTO tmp_inventclase (codclasea, den_clasea) VALUES (11, 'Lactate')");
    auto g = Dialog(1, "TMP_INVENTCLASE", "Den_ClaseA");
    g->QlvTitleFormShow();
    EXPECT_FALSE(g->chkIOArt->Checked());
    EXPECT_TRUE(g->grdSelectie->Enabled());
}

TEST_F(GridSelectie, TheAgentSearchStaysOpenForSeveralPicksAndOkWritesThemWithTheirAddress)
{
    Agent();
    // Person 9302 has no agenda entry, and both persons are marked as agents before the search
    // opens.
    Exec("INSERT INTO npers (codpers, nume, prenume, agent) VALUES (9302, 'Ion', 'Dan', 1)");
    Exec("UPDATE npers SET agent = 1 WHERE codpers = 9301");
    auto f = Dialog(4, "TMP_NPERS_MANEVRA", "NumePrenume");
    f->QlvTitleFormShow();
    bool deschisa = false;
    LaCautare(
        [&](TQlvDBSearchBaseForm &sf, TDataSet *)
        {
            // Three picks in one window: 9301 is taken, 9301 again is refused as a duplicate, and
            // 9302 is taken. That gives one message and two rows, with the window open after each
            // pick.
            EXPECT_FALSE(Alege(sf, "CODPERS", 9301));
            EXPECT_FALSE(Alege(sf, "CODPERS", 9301));
            deschisa = !Alege(sf, "CODPERS", 9302);
        });
    f->btnAddClick();
    EXPECT_TRUE(deschisa);
    EXPECT_EQ(Mesaje("Agent duplicat !"), 1);
    EXPECT_EQ(f->Temp->RecordCount(), 2);
    f->btnOKClick();
    // A null address would print as "-", so the bare colon after "Ion Dan" shows that an empty
    // text was stored and not a null.
    EXPECT_EQ(Val("SELECT string_agg(codpers || ':' || numeprenume || ':' || coalesce(email, '-'), ',' "
                  "ORDER BY codpers) FROM tmp_npers_manevra"),
              String("9301:Pop Ana:ana@firma.ro,9302:Ion Dan:"));  // no agenda entry: an empty address
}

TEST_F(GridSelectie, TheArticleModeAsksOnlyWithArticlesAndNoKeepsThemListed)
{
    Exec("INSERT INTO nart (codarticol, den_articol) VALUES (9300, 'Cutie') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, denobiect) VALUES (9301, 9300, 'Cutie', 'Cutie')");
    auto f = Dialog(5, "", "Denumire");
    f->QlvTitleFormShow();
    // With nothing listed the call returns false without asking, hence the check that no message
    // was recorded.
    EXPECT_FALSE(f->UmpleTabelaManevra());
    EXPECT_TRUE(mesaje.empty());
    ASSERT_TRUE(f->Adauga(9301, "Cutie"));
    // Answering no must return false and keep the article in Temp, so the same dialog can be
    // confirmed on the second call without adding it again.
    raspuns = mrNo;
    EXPECT_FALSE(f->UmpleTabelaManevra());
    EXPECT_EQ(Mesaje("Export configurarile pentru articolele selectate"), 1);
    EXPECT_EQ(f->Temp->RecordCount(), 1);
    raspuns = mrYes;
    EXPECT_TRUE(f->UmpleTabelaManevra());
    // After a yes, the listed object's code is found in the shared list table under the CODOBIECT
    // filter.
    EXPECT_EQ(Val("SELECT string_agg(valoare, ',') FROM tmp_manevra_liste WHERE filtru = 'CODOBIECT'"), String("9301"));
}

TEST_F(GridSelectie, TheLocationsOfAnEmptyWarehouseListArePreparedForWarehouseAndLocationZero)
{
    // Declared before the dialog, so it is destroyed after it; the dialog holds only a pointer to
    // this table.
    TMemTable gl;
    gl.FieldDefs().Add("CodGest", ftFloat);
    gl.FieldDefs().Add("CodLocatie", ftFloat);
    gl.CreateDataSet();
    auto f = Dialog(6, "", "CodGest");
    f->GestLoc = &gl;
    f->QlvTitleFormShow();
    // Sets the current warehouse and location to 5 and 6 first. Finding 0/0 afterwards then proves
    // that the handler wrote them, and that they were not simply unset.
    Exec("SELECT pkg_nomgest_set_gest_curenta_locatii(5, 6)");
    f->OnBeforeShowLocatiiGest();
    EXPECT_EQ(Val("SELECT qlv_get_pkg('PKG_NOMGEST.GEST_CURENTA_LOCATII') || '/' || "
                  "qlv_get_pkg('PKG_NOMGEST.LOC_CURENTA_LOCATII')"),
              String("0/0"));
    Exec("INSERT INTO ngest (codgest, den_gest) VALUES (9303, 'Depozit') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nlocatii (codlocatie, codgest, denumire) VALUES (9304, 9303, 'Raft A')");
    // The appended record is left as the current one, so the second call prepares the locations
    // for 9303 and 9304 and replaces the zeros.
    gl.AppendRecord({Variant(9303), Variant(9304)});
    f->OnBeforeShowLocatiiGest();
    // the pair is shown by its names
    EXPECT_EQ(f->grdGestLoc->Column(0)->GetLookupText(9303), String("Depozit"));
    EXPECT_EQ(f->grdGestLoc->Column(1)->GetLookupText(9304), String("Raft A"));
    EXPECT_EQ(Val("SELECT qlv_get_pkg('PKG_NOMGEST.GEST_CURENTA_LOCATII') || '/' || "
                  "qlv_get_pkg('PKG_NOMGEST.LOC_CURENTA_LOCATII')"),
              String("9303/9304"));
}

TEST_F(GridSelectie, PicturesOfTheClassFuelAndAgentModes)
{
    // The class picture shows these two stored rows. The fuel and agent pictures get theirs from
    // picks made while the dialog is open.
    Exec("INSERT INTO tmp_inventclase (codclasea, den_clasea) VALUES (11, 'Lactate'), (12, 'Bauturi')");
    Agent();
    struct Caz
    {
        const char *fisier;
        int tip;
        const char *tabela, *camp;
    };
    for (const Caz &c : {Caz{"GridSelectieClase.png", 0, "TMP_INVENTCLASE", "Den_ClaseA"},
                         Caz{"GridSelectieCombustibil.png", 2, "TMP_FAZINTR", "Doc"},
                         Caz{"GridSelectieAgenti.png", 4, "TMP_NPERS_MANEVRA", "NumePrenume"}})
    {
        SCOPED_TRACE(c.fisier);
        auto f = Dialog(c.tip, c.tabela, c.camp);
        // Both records are built for every case to keep the loop simple; only the mode that
        // matches uses its own.
        auto linie = LinieCombustibil(501, 100, 30);
        auto agent = Rand({{"CODPERS", Variant(9301)}, {"NUME", Variant(String("Pop"))},
                           {"PRENUME", Variant(String("Ana"))}});
        // Registered before ShowModal(), which does not return until the handler sets a result.
        // The picks are made inside the handler, when the dialog is already showing.
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                if (c.tip == 2)
                    f->OnChooseIntrComb(linie.get());
                if (c.tip == 4)
                    f->OnChooseAgent(agent.get());
                // Lets the pending repaint run after the picks, so the grabbed picture contains
                // the new row.
                h.ProcessMessages();
                String why;
                EXPECT_TRUE(h.MatchGolden(h.Grab(&form), String(TESTS_FIXTURES) + "/" + c.fisier, &why))
                    << why.toStdString();
                form.SetModalResult(mrCancel);
            });
        // The result set in the handler ends the modal loop and comes back here, which confirms
        // that the dialog closed the intended way.
        EXPECT_EQ(f->ShowModal(), mrCancel);
    }
}
} // namespace
