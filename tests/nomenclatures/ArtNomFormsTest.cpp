// The article-side nomenclature cards on the sandbox through the headless driver: the unit of measure card (the
// stop mark while browsing, the Intrastat units read once per card, its empty entry clearing the field) and the
// supplementary characteristic card painted in its colour.
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CAmbalaj.h"
#include "nomenclatures/DefObjAtr.h"
#include "nomenclatures/NGrEchivDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/GrEchivFrm.h"
#include "nomenclatures/NAtribFrm.h"
#include "nomenclatures/NAtributeDB.h"
#include "nomenclatures/NCarSupArtDB.h"
#include "nomenclatures/NCarSupArtFrm.h"
#include "nomenclatures/NUmDB.h"
#include "nomenclatures/UMFrm.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/FindText.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvGridTitleCtrl.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/controls/QlvButtons.h"
#include "framework/utils/FrameworkHooks.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>

#include <memory>
#include <vector>

// Drives nomenclature cards through their own forms and data modules, then checks both what the
// card shows and what reaches the database. The fixture builds the session the modules expect
// (connection, user rights, working month, constants, main form) and takes it down in reverse
// dependency order. The card tests mostly queue a handler with ExpectModal, then open the card;
// the handler runs inside the modal loop, acts on the form and sets its modal result so the
// opening call can return. Messages go into a list instead of a dialog, so a refusal is checked by
// its text.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Shared state for the tests: one open connection, the globals that depend on it, and the objects
// whose lifetimes TearDown has to order by hand. Each test gets a fresh instance, as googletest
// does for fixtures, so the members start empty.
class ArtNomForms : public DataFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because NewConnection and the rest of this set-up build on
        // it.
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        Qlv_ApplicationDataPath = dir.path() + "/";
        conn = NewConnection();
        conn->Open();
        // Code that takes its connection from the global works on the same connection as the test,
        // so rows inserted through conn are visible to it without a commit between two sessions.
        Qlv32_MainSQLConnection = conn;
        // The user code is set before the rights are read for that same user; CloseDrepturiUser
        // and the reset to 0 undo the pair.
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        InstallFrameworkHooks();
        // Set after InstallFrameworkHooks, so this handler is the one left in place. It records
        // the text and answers 1 at once, so a message never waits for a click. It captures the
        // fixture, which is why TearDown clears it.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        g_AnLuna = new TAnLunaObj;
        // Switched on before SetLucru, so the flag already holds when the working month is set.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 1});
        // The constants are built from the open connection and after the working month exists. k_
        // owns the object and KConst is only a plain pointer to it, so the two have to be changed
        // together.
        k_ = std::make_unique<TKConst>(nullptr, conn);
        KConst = k_.get();
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 1000, 760);
        Application->SetMainForm(main);
    }
    void TearDown() override
    {
        // The application lets go of the main form before it is deleted, so it is not left with a
        // dangling pointer.
        Application->SetMainForm(nullptr);
        delete main;
        // The view was obtained from a module, so it goes before the modules are released.
        view.reset();
        // ReleaseModule gives back one use and sets the pointer to null with the last one. The
        // loop therefore also clears uses left behind by a test that stopped early, and does
        // nothing for a module that was not allocated.
        while (DBUm)
            TQlvDBModule::ReleaseModule(DBUm);
        while (CarSupArtDB)
            TQlvDBModule::ReleaseModule(CarSupArtDB);
        while (GrEchivDB)
            TQlvDBModule::ReleaseModule(GrEchivDB);
        while (DBAtribute)
            TQlvDBModule::ReleaseModule(DBAtribute);
        // The attribute test installs an automatic answer here; clearing it keeps that answer out
        // of the tests that follow.
        QlvDBTablesHooks().Confirm = nullptr;
        // The article table is detached from artList while both still exist; the module is
        // released next and the list destroyed last.
        if (ArticoleDB)
            ArticoleDB->NArtTable->SetCurrentView(nullptr);
        while (ArticoleDB)
            TQlvDBModule::ReleaseModule(ArticoleDB);
        artList.reset();
        // The global is cleared before its owner frees the object, so nothing can reach a
        // destroyed TKConst through it.
        KConst = nullptr;
        k_.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        qlvdata::Hooks().ShowMessage = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        DataFixture::TearDown();
    }
    // The next pick list shown chooses the row (-1: closed without a choice).
    void Alege(int Rand)
    {
        // This only queues the answer, so it must be called before the action that opens the list.
        // Row numbers count from 0, and in the Intrastat list row 0 is the empty entry.
        h.ExpectModal(
            [this, Rand](TCustomForm &m)
            {
                auto *f = dynamic_cast<TQlvListDialogFrm *>(&m);
                ASSERT_NE(f, nullptr);
                // Pending messages are handled first, so the grid is ready before a row is set.
                h.ProcessMessages();
                if (Rand < 0)
                {
                    f->SetModalResult(mrCancel);
                    return;
                }
                // The row is chosen the way a user does it, by moving to it and pressing Enter, so
                // the dialog's own key handling is tested too.
                f->Grid->SetRow(Rand);
                h.Key(f->Grid, VK_RETURN);
                // If Enter did not close the list, it is cancelled here; otherwise the modal loop
                // would go on and the test would hang instead of failing.
                if (f->ModalResult() == mrNone)
                    f->SetModalResult(mrCancel);
            });
    }
    // A chosen row of an article-object search.
    static std::unique_ptr<TMemTable> Obiect(int64_t Cod, const char *Den, int64_t UM)
    {
        // Builds a one-row table in memory and leaves the cursor on that row. For code 96162
        // CodExtern becomes E96162, while CodIntern and CodExternArt stay null. Callers pass the
        // pointer of a temporary, which lives only to the end of that statement, so the table can
        // be used during the call but not kept.
        auto t = std::make_unique<TMemTable>(nullptr);
        t->FieldDefs().Add("CodObiect", ftLargeint);
        t->FieldDefs().Add("Denumire", ftString, 100);
        t->FieldDefs().Add("UM", ftLargeint);
        t->FieldDefs().Add("CodExtern", ftString, 30);
        t->FieldDefs().Add("CodIntern", ftString, 30);
        t->FieldDefs().Add("CodExternArt", ftString, 30);
        t->CreateDataSet();
        t->Append();
        t->Fields(0)->SetAsLargeInt(Cod);
        t->Fields(1)->SetAsString(Den);
        t->Fields(2)->SetAsLargeInt(UM);
        t->Fields(3)->SetAsString("E" + IntToStr(Cod));
        t->Post();
        return t;
    }
    QTemporaryDir dir;
    // Current view of the article table in the packaging test; it has to outlive that use.
    std::unique_ptr<BrowseList> artList;
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TDataSet> view;
    // Owner of the object behind KConst. Tests that need other constants replace it and must then
    // point KConst at the new one.
    std::unique_ptr<TKConst> k_;
    TForm *main = nullptr;
    Harness h;
    // Messages in the order they were shown. The list grows through a test, so it is cleared
    // before a step whose messages are compared as a whole; its first entry also explains why a
    // card did not open.
    std::vector<String> shown;
};

TEST_F(ArtNomForms, UnitCardStopsWhileBrowsingAndPicksTheIntrastatUnit)
{
    conn->ExecSQL("INSERT INTO num (codum, den_um, tip, zecimale, tipum, coef) VALUES (96101, 'kg', 'M', 3, 1, 1)");
    // Two secondary units under kg: kg itself at ratio 1 and tona at 1000. Tona comes last, so the
    // later sec->Last() selects it.
    conn->ExecSQL("INSERT INTO num1 (codum1, codum, den_um1, zecimale, secundara, raport) VALUES "
                  "(96102, 96101, 'kg', 3, 0, 1), (96103, 96101, 'tona', 3, 1, 1000)");
    // Four rows hold three different values for the unit: null, kg (twice) and l alc 100 %. That
    // gives the three entries counted at the end. Rows already present are left as they are.
    conn->ExecSQL("INSERT INTO qlvadmin.intrastat_nc (codnc, denumire, su) VALUES ('96101001', 'Cai', NULL), "
                  "('96101002', 'Vin', 'l alc 100 %'), ('96101003', 'Lapte', 'kg'), ('96101004', 'Unt', 'kg') "
                  "ON CONFLICT DO NOTHING");
    TQlvDBModule::AllocModule(DBUm, &TDBUm::Make, conn);
    view.reset(DBUm->DBVUM->GetView(1));
    view->Open();
    // Assertions inside the handler count for nothing if the card never opens, so this flag is
    // checked after the call.
    bool seen = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            seen = true;
            auto *f = dynamic_cast<TFrmUm *>(&m);
            // A failed ASSERT leaves only this handler, not the test around it.
            ASSERT_NE(f, nullptr);
            TQlvDBMasterTable *u = DBUm->DBMUm;
            TDataSet *sec = DBUm->DBDUM1;
            EXPECT_EQ(u->FieldByName("DEN_UM")->AsString(), "kg");
            EXPECT_EQ(DBUm->OldTipUm(), 1);
            EXPECT_EQ(sec->RecordCount(), 2);
            // browsing: "+" adds nothing and points at the edit button
            f->AdaugaSecundara();
            EXPECT_EQ(sec->RecordCount(), 2);
            // W points to the stop mark while it is on screen and is null again once its time has
            // run out. Advancing the clock by 1200 is enough for that, with no real waiting.
            ASSERT_NE(W, nullptr);
            EXPECT_EQ(W->btn, f->Nav->BtnEdit());
            EXPECT_EQ(W->Height(), 70);
            h.Advance(1200);
            EXPECT_EQ(W, nullptr);

            // The same two actions are repeated with the main record in edit. The insert is now
            // accepted, and deleting while the row is still new abandons it, so the count returns
            // to 2.
            u->NetEdit();
            f->AdaugaSecundara();
            EXPECT_EQ(sec->State(), dsInsert);
            f->StergeSecundara();
            EXPECT_EQ(sec->State(), dsBrowse);
            EXPECT_EQ(sec->RecordCount(), 2) << "the new row dropped";

            // the list: the null unit first, each unit once
            Alege(1);
            f->AlegeIntrastat(false, f->bIntrastat);
            EXPECT_EQ(u->FieldByName("DEN_INTRASTAT")->AsString(), "kg");
            sec->Last();
            Alege(2);
            f->AlegeIntrastat(true, f->gUmSec);
            EXPECT_EQ(sec->FieldByName("DEN_INTRASTAT")->AsString(), "l alc 100 %");
            Alege(-1);
            f->AlegeIntrastat(true, f->gUmSec);
            EXPECT_EQ(sec->FieldByName("DEN_INTRASTAT")->AsString(), "l alc 100 %") << "no choice keeps it";
            f->ComutaInactiv();
            EXPECT_EQ(sec->FieldByName("INACTIV")->AsInteger(), 1);
            sec->Post();
            String why;
            h.ProcessMessages();
            // The picture is taken while the main unit still shows kg, before the empty entry
            // clears it; moving these steps would change the expected image.
            EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/FrmUm.png", &why)) << why.toStdString();
            Alege(0);
            f->AlegeIntrastat(false, f->bIntrastat);
            EXPECT_TRUE(u->FieldByName("DEN_INTRASTAT")->IsNull()) << "the empty entry clears";
            // Four lists were opened by now, yet the units were read from the database once, and
            // the dialog keeps its three entries.
            EXPECT_EQ(f->CitiriIntrastat, 1);
            EXPECT_EQ(f->DlgSU->Count(), 3);
            // Posting the main record saves the secondary rows with it, as the two queries after
            // the card show.
            u->NetPost();
            m.SetModalResult(mrOk);
        });
    DBUm->DBVUM->EditOneRecord(1, nullptr, 0, 96101, false, false, nullptr);
    EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
    // COALESCE turns null into a dash, so the dash proves that the cleared field was stored as
    // null and not as an empty text.
    EXPECT_EQ(Scalar(conn, "SELECT COALESCE(den_intrastat, '-') FROM num WHERE codum = 96101"), "-");
    EXPECT_EQ(Scalar(conn, "SELECT den_intrastat || ':' || inactiv FROM num1 WHERE codum1 = 96103"), "l alc 100 %:1");
}

TEST_F(ArtNomForms, NewSecondaryUnitCardShowsTheMainUnitAndOffersNoNavigation)
{
    conn->ExecSQL("INSERT INTO num (codum, den_um) VALUES (96191, 'kg')");
    TQlvDBModule::AllocModule(DBUm, &TDBUm::Make, conn);
    // The main unit's name and code are given to the module before the view is opened, because
    // this card is used without the main unit's own card around it.
    DBUm->DenUMPrincipala = "kg";
    DBUm->SetUMPrincipala(96191);
    view.reset(DBUm->ViewMicUMSec->GetView(1));
    view->Open();
    bool seen = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            seen = true;
            auto *f = dynamic_cast<TFrmUMSec *>(&m);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->lUMPrincipala->Caption(), "kg");
            EXPECT_TRUE(f->Nav->NavigateOptions().Empty()) << "a new secondary unit is entered on its own";
            f->edParitate->SetFocus();
            // The box is emptied first, so the text compared afterwards is only what was typed.
            // The typed point is replaced by the decimal separator in force: with a comma as
            // separator, 2.5 reads 2,5.
            f->edParitate->SetText(String());
            h.Type(f->edParitate, "2.5");
            EXPECT_EQ(f->edParitate->Text(), "2" + String(FormatSettings().DecimalSeparator) + "5");
            // The new row is abandoned before the card closes, so the test stores no secondary
            // unit.
            DBUm->DBMUmSec->NetCancel();
            m.SetModalResult(mrCancel);
        });
    DBUm->ViewMicUMSec->AddOneRecord(1, nullptr, false, nullptr);
    EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
}

TEST_F(ArtNomForms, CharacteristicCardShowsItsColourAndBlackRemovesIt)
{
    // 255 is pure red, since TColor keeps red in its lowest byte.
    conn->ExecSQL("INSERT INTO ncarsupart (codcarsupart, den_carsupart, culoare) VALUES (96111, 'Fragil', 255)");
    TQlvDBModule::AllocModule(CarSupArtDB, &TCarSupArtDB::Make, conn);
    view.reset(CarSupArtDB->ViewMare->GetView(1));
    view->Open();
    bool seen = false;
    // The handler is queued here, but it runs only when EditOneRecord opens the card at the end of
    // the test; the painting check in between still sees the stored colour.
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            seen = true;
            auto *f = dynamic_cast<TCarSupArtFrm *>(&m);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->edDenumire->Color(), TColor(255));
            CarSupArtDB->DBMCarSupArt->NetEdit();
            // Black, 0, stands for no colour: the name box goes back to the neutral colour, and
            // the final query finds no 0 in the table but the -1 that COALESCE gives for null.
            CarSupArtDB->SetCuloare(0);
            f->ArataCuloare();
            EXPECT_EQ(f->edDenumire->Color(), TColor(CuloareFaraCaracteristica));
            CarSupArtDB->DBMCarSupArt->NetPost();
            m.SetModalResult(mrOk);
        });
    // the lookup rows of a characteristic with a colour are painted in it
    ASSERT_TRUE(view->Locate("CODCARSUPART", Variant(96111LL)));
    TBitmap bmp;
    bmp.SetSize(20, 20);
    bool painted = false;
    // The brush starts white, so finding 255 afterwards proves that the drawing handler set it.
    bmp.Canvas()->Brush()->SetColor(clWhite);
    CarSupArtDB->ViewMare->OnDrawACell(view.get(), bmp.Canvas(), TRect(0, 0, 20, 20), 0, nullptr, 0, painted);
    EXPECT_EQ(bmp.Canvas()->Brush()->Color(), TColor(255));
    CarSupArtDB->ViewMare->EditOneRecord(1, nullptr, 0, 96111, false, false, nullptr);
    EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
    EXPECT_EQ(Scalar(conn, "SELECT COALESCE(culoare, -1) FROM ncarsupart WHERE codcarsupart = 96111"), "-1");
}

// An article with colour (red, green, blue forbidden for it, grey inactive) and a mandatory size (S, M) left
// inactive, and two objects: red S and green M.
struct ArticolCuAtribute
{
    // Attributes of the article, its objects, and the value each object has for each attribute.
    // The dialog receives plain pointers to them, so the tests declare this struct before the
    // dialog and it is destroyed after it.
    std::unique_ptr<TMemTable> atr = std::make_unique<TMemTable>(nullptr), obj = std::make_unique<TMemTable>(nullptr),
                               val = std::make_unique<TMemTable>(nullptr);
    explicit ArticolCuAtribute(TQlvSQLConnection *c)
    {
        c->ExecSQL("INSERT INTO natrib (codatribut, denumire) VALUES (96141, 'Culoare'), (96142, 'Marime')");
        // The green value has a null INACTIV and is still offered, so null counts as active; only
        // the grey one, with 1, is left out.
        c->ExecSQL("INSERT INTO natrib1 (codvalatr, codatribut, valoare, inactiv) VALUES (961411, 96141, 'rosu', 0), "
                   "(961412, 96141, 'verde', NULL), (961413, 96141, 'albastru', 0), (961414, 96141, 'gri', 1), "
                   "(961421, 96142, 'S', 0), (961422, 96142, 'M', 0)");
        c->ExecSQL("INSERT INTO valatrexceptii (codarticol, codvalatr) VALUES (96140, 961413)");
        // All columns are 64-bit integers, which lets Rand fill any of the three tables by
        // position. The column order here is therefore the order of the numbers in the Rand calls
        // below.
        for (auto [t, cols] : {std::pair{atr.get(), std::vector<const char *>{"CODNARTATR", "CODATRIBUT", "ACTIV",
                                                                           "INDEXLOCAL", "OBLIGATORIU", "CODVALPREDEF"}},
                               std::pair{obj.get(), std::vector<const char *>{"CODOBIECT"}},
                               std::pair{val.get(), std::vector<const char *>{"CODOBIECT", "CODARTATR", "CODVALATR"}}})
        {
            for (const char *n : cols)
                t->FieldDefs().Add(n, ftLargeint);
            t->CreateDataSet();
        }
        // Colour is row 1: active, optional, with red as its default. Size is row 2: inactive,
        // mandatory and without a default, marked by 0.
        Rand(atr.get(), {1, 96141, 1, 1, 0, 961411});
        Rand(atr.get(), {2, 96142, 0, 2, 1, 0});
        Rand(obj.get(), {10});
        Rand(obj.get(), {11});
        // The second number refers to CODNARTATR, not to the attribute's own code: object 10 has
        // 961411 for row 1 and 961421 for row 2, which is red S.
        Rand(val.get(), {10, 1, 961411});
        Rand(val.get(), {10, 2, 961421});
        Rand(val.get(), {11, 1, 961412});
        Rand(val.get(), {11, 2, 961422});
    }
    static void Rand(TMemTable *t, std::initializer_list<int64_t> v)
    {
        // Appends one row and fills the fields from the left; there must be no more numbers than
        // columns.
        t->Append();
        int i = 0;
        for (int64_t x : v)
            t->Fields(i++)->SetAsLargeInt(x);
        t->Post();
    }
    std::unique_ptr<TEDefObjAtr> Dialog(int64_t CodObiect, bool Combinatii)
    {
        auto d = std::make_unique<TEDefObjAtr>(nullptr);
        // The article and object codes are set before CreateManevra builds the working tables from
        // the three sources. Object 0 goes with the combinations mode; a real code means that one
        // object is being described.
        d->CodArticol = 96140;
        d->CodObiect = CodObiect;
        d->CreateManevra(Combinatii, atr.get(), obj.get(), val.get());
        return d;
    }
};

TEST_F(ArtNomForms, AttributeCombinationsLessTheExistingObjectsAndNoForbiddenValue)
{
    // The constant goes straight into the database, so TKConst is built anew with the row in
    // place. KConst is null meanwhile, because the assignment destroys the old object.
    ScrieConstanta(conn, 96143, "GenObInterdAtrib", "1");
    KConst = nullptr;
    k_ = std::make_unique<TKConst>(nullptr, conn);
    KConst = k_.get();
    ArticolCuAtribute art(conn);
    auto d = art.Dialog(0, true);
    TMemTable &a = *d->ManAtribute, &v = *d->ManValoriAtribute;
    a.Last();
    // The source row had ACTIV 0; the dialog switched it on because OBLIGATORIU is 1.
    EXPECT_TRUE(a.FieldByName("ACTIV")->AsBoolean()) << "a mandatory attribute takes part";
    a.First();
    // The values table shows only the values of the current attribute: four colours less the
    // inactive grey leave three.
    EXPECT_EQ(v.RecordCount(), 3) << "the inactive value is not offered";
    // alphabetical: albastru, rosu, verde; the default ticked
    v.First();
    EXPECT_EQ(v.FieldByName("VALOARE")->AsString(), "albastru");
    EXPECT_FALSE(d->ComutaSelectat());
    EXPECT_EQ(shown, (std::vector<String>{"Nu poti selecta aceasta valoare de atribut"}));
    // Ticking all passes over the forbidden blue without failing, whereas ticking it alone is
    // refused with a message.
    d->BifeazaToate(true);
    std::vector<String> bifate;
    for (v.First(); !v.Eof(); v.Next())
        if (v.FieldByName("SELECTAT")->AsBoolean())
            bifate.push_back(v.FieldByName("VALOARE")->AsString());
    EXPECT_EQ(bifate, (std::vector<String>{"rosu", "verde"})) << "the forbidden value stays unticked";

    // every ticked value, all attributes, in name order
    auto Bifate = [&]
    {
        TMemTable all(nullptr);
        // A second cursor on the same rows, with its filter off, reaches the values of both
        // attributes and leaves the position and filter of v alone, so the grid under test does
        // not move.
        all.CloneCursor(v, false);
        all.SetFiltered(false);
        std::vector<String> r;
        for (all.First(); !all.Eof(); all.Next())
            if (all.FieldByName("SELECTAT")->AsBoolean())
                r.push_back(all.FieldByName("VALOARE")->AsString());
        // The sort goes by character code, so capitals come first: M, S, rosu, verde.
        std::sort(r.begin(), r.end());
        return r;
    };

    a.Last();
    shown.clear();
    // Colour has two ticks by now, but size has no default and so no tick. One active attribute
    // without a value is enough to refuse.
    EXPECT_FALSE(d->DataValidePentruCombinari());
    EXPECT_EQ(shown, (std::vector<String>{"Nu ai selectat valori posibile ale atributului!# Eroare! "}));
    bool seen = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            seen = true;
            // the "all" box in the title ticks every value of the mandatory attribute
            d->ManAtribute->Last();
            // The title is painted before its check box is looked up, and the null test on the
            // holder turns a missing control into a failed assertion rather than a crash.
            d->grdValAtrib->Repaint();
            h.ProcessMessages();
            TQlvDBColumnTitleCtrl *holder =
                static_cast<TQlvDBColumnTitle *>(d->grdValAtrib->Column(1)->Title())->Ctrl();
            auto *toate = dynamic_cast<TQlvDBColumnTitleCheckbox *>(holder ? holder->Control() : nullptr);
            ASSERT_NE(toate, nullptr);
            EXPECT_TRUE(toate->Visible());
            h.Click(toate);
            EXPECT_EQ(Bifate(), (std::vector<String>{"M", "S", "rosu", "verde"}));
            // moving to an attribute shows its first value's tick and changes nothing
            d->ManAtribute->First();
            h.ProcessMessages();
            EXPECT_FALSE(toate->Checked()) << "albastru is not ticked";
            EXPECT_EQ(Bifate(), (std::vector<String>{"M", "S", "rosu", "verde"}));
            // on an inactive attribute the box does nothing and goes back
            d->ManAtribute->Edit();
            d->ManAtribute->FieldByName("ACTIV")->SetAsBoolean(false);
            d->ManAtribute->Post();
            // The dialog is told by hand that the attribute row changed, so its title box follows
            // the new ACTIV value.
            d->DsAtrObjRecordChanged();
            h.Click(toate);
            EXPECT_FALSE(toate->Checked());
            EXPECT_EQ(Bifate(), (std::vector<String>{"M", "S", "rosu", "verde"}));
            // Colour is made active again, because the picture and the combinations expected at
            // the end need both attributes.
            d->ManAtribute->Edit();
            d->ManAtribute->FieldByName("ACTIV")->SetAsBoolean(true);
            d->ManAtribute->Post();
            d->DsAtrObjRecordChanged();
            h.ProcessMessages();
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(&m), String(TESTS_FIXTURES) + "/EDefObjAtr.png", &why))
                << why.toStdString();
            m.SetModalResult(mrOk);
        });
    EXPECT_EQ(d->ShowModal(), mrOk);
    EXPECT_TRUE(seen);
    // 2 x 2 ticked values, less red S and green M
    EXPECT_EQ(d->Combinatii, (std::vector<TDescriereObiect>{{"1;961411", "2;961422"}, {"1;961412", "2;961421"}}));
}

TEST_F(ArtNomForms, OneObjectKeepsItsOwnValuesButNotAnotherObjects)
{
    ArticolCuAtribute art(conn);
    auto d = art.Dialog(10, false);
    TMemTable &a = *d->ManAtribute;
    // Object 10 is left out of the search for duplicates; otherwise its unchanged red S would be
    // refused as already existing.
    EXPECT_TRUE(d->DateValide()) << "its own present values";
    a.First();
    // AlegeValoare sets the value of the current attribute row. After green here and M on the last
    // row, the description equals that of object 11.
    EXPECT_TRUE(d->AlegeValoare(961412));
    a.Last();
    EXPECT_TRUE(d->AlegeValoare(961422));
    shown.clear();
    EXPECT_FALSE(d->DateValide());
    EXPECT_EQ(shown, (std::vector<String>{"Mai exista un obiect cu acesta descriere! #Eroare! "}));
    a.Edit();
    // Code 0 means that no value is chosen. The attribute is still active, so this message comes
    // instead of the one about duplicates.
    a.FieldByName("CODVALATR")->SetAsLargeInt(0);
    a.Post();
    shown.clear();
    EXPECT_FALSE(d->DateValide());
    EXPECT_EQ(shown, (std::vector<String>{"Nu ai selectat valoarea atributului"}));
    // With both attributes inactive no value is required, but nothing is left to describe the
    // object either, so the last refusal has its own text.
    for (a.First(); !a.Eof(); a.Next())
    {
        a.Edit();
        a.FieldByName("ACTIV")->SetAsBoolean(false);
        a.Post();
    }
    shown.clear();
    EXPECT_FALSE(d->DateValide());
    EXPECT_EQ(shown, (std::vector<String>{"Nu ai selectat nici o combinatie de atribute ! # Eroare!"}));
}

TEST_F(ArtNomForms, EquivalenceGroupCardTakesEachObjectOnceAndOneGeneric)
{
    conn->ExecSQL("INSERT INTO num (codum, den_um) VALUES (96161, 'buc')");
    conn->ExecSQL("INSERT INTO nart (codarticol, den_articol, codum) VALUES (96161, 'Surub', 96161)");
    // Both objects belong to the same article, so the check for duplicates has to go by object
    // code: a second M4 is refused, M5 is accepted.
    conn->ExecSQL("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (96162, 96161, 'Surub M4'), "
                  "(96163, 96161, 'Surub M5')");
    TQlvDBModule::AllocModule(GrEchivDB, &TGrEchivDB::Make, conn);
    view.reset(GrEchivDB->ViewMare->GetView(1));
    view->Open();
    bool seen = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            seen = true;
            auto *f = dynamic_cast<TFrmGrEchiv *>(&m);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->DSEchiv->DataSet(), GrEchivDB->NECHIV);
            GrEchivDB->GrEchiv->FieldByName("DENUMIRE")->SetAsString("Suruburi");
            GrEchivDB->GrEchiv->FieldByName("COD")->SetAsString("G1");
            EXPECT_TRUE(f->OnSelectArt(Obiect(96162, "Surub M4", 96161).get()));
            // Only the unit's code was passed; the name comes from the unit table, and a new row
            // starts at parity 1.
            EXPECT_EQ(GrEchivDB->NECHIV->FieldByName("DEN_UM")->AsString(), "buc");
            EXPECT_EQ(GrEchivDB->NECHIV->FieldByName("PARITATE")->AsInteger(), 1);
            shown.clear();
            EXPECT_FALSE(f->OnSelectArt(Obiect(96162, "Surub M4", 96161).get()));
            EXPECT_EQ(shown, (std::vector<String>{"Ai mai selectat acest articol !"}));
            EXPECT_TRUE(f->OnSelectArt(Obiect(96163, "Surub M5", 96161).get()));
            // Acts on the current row, which is the M5 just added. The query at the end confirms
            // it: 96163 has generic 1 and 96162 has 0.
            GrEchivDB->FaGeneric();
            GrEchivDB->GrEchiv->NetPost();
            m.SetModalResult(mrOk);
        });
    GrEchivDB->ViewMare->AddOneRecord(1, nullptr, false, nullptr);
    EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(codobiect || ':' || generic, ',' ORDER BY codobiect) FROM nechiv "
                           "WHERE codgrupa = (SELECT codgrechiv FROM grechiv WHERE cod = 'G1')"),
              "96162:0,96163:1");
}

TEST_F(ArtNomForms, PackagingsEditableOnlyWithTheArticleAndNoEmptyQuantity)
{
    conn->ExecSQL("INSERT INTO num (codum, den_um) VALUES (96171, 'buc')");
    conn->ExecSQL("INSERT INTO nart (codarticol, den_articol, codum, tiparticol) VALUES (96171, 'Cutie', 96171, '0'), "
                  "(96172, 'Palet', 96171, '0')");
    // The article and object rows that carry a start date begin in 2024/1, the working month set
    // by the fixture.
    conn->ExecSQL("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (96171, 96171, 1, 2024, 1)");
    conn->ExecSQL("INSERT INTO nartobj (codobiect, codarticol, denumire, denobiect) VALUES "
                  "(96173, 96171, 'Cutie', 'Cutie'), (96174, 96172, 'Palet', 'Palet'), (96175, 96172, 'Lada', 'Lada')");
    conn->ExecSQL("INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart) VALUES (96173, 96173, 2024, 1)");
    const bool old = Qlv_TestViews;
    // The flag is on only while TKConst is built and then gets its old value back, so the rest of
    // the test and later tests are not affected.
    Qlv_TestViews = true;
    k_ = std::make_unique<TKConst>(nullptr, conn);
    Qlv_TestViews = old;
    KConst = k_.get();
    TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, conn);
    artList = std::make_unique<BrowseList>(conn, "SELECT codarticol FROM nart WHERE codarticol = 96171",
                                           "PKG_NOM_ARTICOL");
    ArticoleDB->NArtTable->SetConnection(conn);
    // The article table gets its connection and its current view before it is opened; the view
    // holds the single article 96171, so that is the one the packagings belong to.
    ArticoleDB->NArtTable->SetCurrentView(artList.get());
    ArticoleDB->NArtTable->Open();
    // The packagings belong to the current object, so the cursor has to stand on 96173 before the
    // form is opened.
    ASSERT_TRUE(ArticoleDB->NArtObj->Locate("CodObiect", Variant(96173LL)));
    {
        // The first form lives in its own block and is gone before the article enters edit; the
        // second one is created afterwards and finds the article editable.
        TEAmbalaj f(nullptr);
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                EXPECT_FALSE(f.bAdd->Enabled()) << "the article only browsed";
                EXPECT_TRUE(f.LGridAmb->ReadOnly());
                m.SetModalResult(mrOk);
            });
        EXPECT_EQ(f.ShowModal(), mrOk);
    }
    ArticoleDB->NArtTable->NetEdit();
    TEAmbalaj f(nullptr);
    TDataSet *amb = ArticoleDB->NArtAmb;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            EXPECT_TRUE(f.bAdd->Enabled());
            // With multiple selection on, both picks belong to one adding step, which DupaAdaugare
            // closes.
            f.MultiSelect = true;
            f.SelecteazaArticol(Obiect(96174, "Palet", 96171).get());
            f.SelecteazaArticol(Obiect(96175, "Lada", 96171).get());
            f.DupaAdaugare();
            EXPECT_EQ(amb->RecordCount(), 2) << "two picks after one +";
            amb->Edit();
            // The row is left in edit with a zero quantity, so the closing check has to notice a
            // value that has not been posted yet.
            amb->FieldByName("CANT")->SetAsFloat(0);
            shown.clear();
            EXPECT_FALSE(f.PoateInchide());
            EXPECT_EQ(shown, (std::vector<String>{"Cantitate ambalata invalida !"}));
            // A quantity is needed in both rows, not just the one tested. The loop ends on the
            // last row, which is the one ComutaReturnabil then changes.
            for (amb->First(); !amb->Eof(); amb->Next())
            {
                amb->Edit();
                amb->FieldByName("CANT")->SetAsFloat(12);
                amb->Post();
            }
            ComutaReturnabil(amb);
            EXPECT_EQ(amb->FieldByName("RETURNABIL")->AsInteger(), 1);
            amb->Post();
            m.SetModalResult(mrOk);
        });
    EXPECT_EQ(f.ShowModal(), mrOk);
    EXPECT_EQ(amb->RecordCount(), 2);
    // The article's edit is given up, so the packagings are checked only in the open dataset and
    // not in the database.
    ArticoleDB->NArtTable->NetCancel();
}

TEST_F(ArtNomForms, AttributeCardKeepsUsedValuesAndImportsOnlyMissingProhibitions)
{
    conn->ExecSQL("INSERT INTO nart (codarticol, den_articol, codexternart) VALUES (96185, 'Tricou', 'T1'), "
                  "(96186, 'Fular', 'F1'), (96187, 'Sosete', 'S1')");
    conn->ExecSQL("INSERT INTO natrib (codatribut, denumire, prefix) VALUES (96181, 'Culoare', 'C-'), (96182, 'Model', '')");
    conn->ExecSQL("INSERT INTO natrib1 (codvalatr, codatribut, valoare) VALUES (961811, 96181, 'rosu'), "
                  "(961812, 96181, 'verde'), (961821, 96182, 'dungi')");
    // An object carries value 961811, red, which is what blocks its deletion later.
    conn->ExecSQL("INSERT INTO natrobj (codnatrobj, codobiect, codvalatr) VALUES (96188, 96189, 961811)");
    // Starting point for the imports: 961812 is forbidden for 96185 and 96186, 961821 for 96186
    // and 96187, and 961811 for no article.
    conn->ExecSQL("INSERT INTO valatrexceptii (codvalatrexceptii, codarticol, codvalatr) VALUES "
                  "(961891, 96185, 961812), (961892, 96186, 961812), (961893, 96186, 961821), (961894, 96187, 961821)");
    // Confirmations are answered with yes at once, so no question holds up the run.
    QlvDBTablesHooks().Confirm = [](const String &, const String &, const String &) { return 'Y'; };
    TQlvDBModule::AllocModule(DBAtribute, &TDBAtribute::Make, conn);
    view.reset(DBAtribute->DVAtrib->GetView(1));
    view->Open();
    bool seen = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            seen = true;
            auto *f = dynamic_cast<TFrmAtrib *>(&m);
            ASSERT_NE(f, nullptr);
            TDataSet *v = DBAtribute->DBDAtrib1, *e = DBAtribute->ValAtrExceptii;
            EXPECT_TRUE(f->bSalvareSablon->Enabled());
            EXPECT_FALSE(f->bImportSablon->Enabled()) << "a template goes only into an attribute being edited";
            DBAtribute->DBMAtrib->NetEdit();
            // The template buttons are refreshed by an explicit call after the record enters edit;
            // saving is then off.
            f->ActualizeazaSabloane();
            EXPECT_FALSE(f->bSalvareSablon->Enabled());
            v->First();
            ASSERT_EQ(v->Fields(2)->AsString(), "rosu");
            shown.clear();
            EXPECT_FALSE(f->StergeValoare()) << "an object carries it";
            EXPECT_EQ(shown, (std::vector<String>{"Valoarea de atribut este deja folosita in baza de date"}));
            EXPECT_EQ(v->RecordCount(), 2);
            // the prohibitions of the other value of this attribute, as the card holds them
            EXPECT_EQ(f->ImportaInterzise(961812), 2);
            v->Last();
            ASSERT_EQ(v->Fields(2)->AsString(), "verde");
            EXPECT_EQ(e->RecordCount(), 2);
            // from the server: Fular is there already, Sosete is added
            EXPECT_EQ(f->ImportaInterzise(961821), 1);
            EXPECT_EQ(e->RecordCount(), 3);
            shown.clear();
            f->FromPlus = true;
            EXPECT_FALSE(f->GeneralChooseArt(e, 96187, "Sosete", "S1"));
            EXPECT_EQ(shown, (std::vector<String>{"Ai mai selectat acest articol."}));
            // values typed one after another in the panel; an empty one ends and adds nothing
            for (const char *val : {"alb", ""})
                h.ExpectModal(
                    [this, val](TCustomForm &p)
                    {
                        auto *d = dynamic_cast<TQlvDataPanelFrm *>(&p);
                        ASSERT_NE(d, nullptr);
                        if (*val)
                            DBAtribute->DBDAtrib1->FieldByName("VALOARE")->SetAsString(val);
                        p.SetModalResult(*val ? mrOk : mrCancel);
                    });
            f->AdaugaValori();
            EXPECT_EQ(v->RecordCount(), 3);
            EXPECT_EQ(v->State(), dsBrowse);
            ASSERT_TRUE(v->Locate("VALOARE", Variant(String("alb"))));
            // The typed value is removed again, so the prefix steps, the picture and the final
            // query deal with two values only.
            v->Delete();
            v->First();
            // The prefix C- is put in front of both values on each call, so two calls give
            // C-C-rosu; StergePrefix takes off one and leaves C-rosu.
            f->Prefixeaza();
            f->Prefixeaza();
            EXPECT_EQ(v->Fields(2)->AsString(), "C-C-rosu") << "no test of a prefix already there";
            f->StergePrefix();
            EXPECT_EQ(v->Fields(2)->AsString(), "C-rosu");
            // the values grid's text search, then its repeat from the first row without the dialog
            h.ExpectModal(
                [this](TCustomForm &d)
                {
                    // A cast to a reference throws if another dialog opens, so there is no pointer
                    // to test.
                    auto &t = dynamic_cast<TFrmFindText &>(d);
                    h.SetText(t.Combo, "verd");  // both values carry the prefix by now
                    h.Click(t.bFind);
                });
            h.Click(f->bFindVal);
            EXPECT_EQ(v->FieldByName("VALOARE")->AsString(), "C-verde");
            v->First();
            // No handler is queued for this click, since the repeated search uses the text from
            // before. Starting again from the first row shows that it really moves.
            h.Click(f->bFindValNext);
            EXPECT_EQ(v->FieldByName("VALOARE")->AsString(), "C-verde");
            // The cursor is put on the first row before the picture, so the selected row is the
            // same in each run.
            v->First();
            h.ProcessMessages();
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/FrmAtrib.png", &why)) << why.toStdString();
            DBAtribute->DBMAtrib->NetPost();
            m.SetModalResult(mrOk);
        });
    DBAtribute->DVAtrib->EditOneRecord(1, nullptr, 0, 96181, false, false, nullptr);
    EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
    // The saved result of the two imports: red has 96185 and 96186, green has these two plus
    // 96187.
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(codvalatr || ':' || codarticol, ',' ORDER BY codvalatr, codarticol) "
                           "FROM valatrexceptii WHERE codvalatr IN (961811, 961812)"),
              "961811:96185,961811:96186,961812:96185,961812:96186,961812:96187");
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(valoare, ',' ORDER BY codvalatr) FROM natrib1 WHERE codatribut = 96181"),
              "C-rosu,C-verde");
}
// A form's article search takes one use of the shared module and its data connection gives that one back: a
// module another holder keeps open outlives the form.
TEST_F(ArtNomForms, AFormsArticleSearchGivesBackOnlyItsOwnUseOfTheSharedModule)
{
    ASSERT_EQ(GrEchivDB, nullptr) << "without the groups' module the search is bound but not shown";
    const bool old = Qlv_TestViews;
    Qlv_TestViews = true;
    k_ = std::make_unique<TKConst>(nullptr, conn);
    Qlv_TestViews = old;
    KConst = k_.get();
    // The test takes the first use itself and keeps the pointer, so it can later tell whether the
    // same module is still there.
    TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
    TProiectSecDB *held = ProiectSecDB;
    {
        std::unique_ptr<TFrmGrEchiv> f(new TFrmGrEchiv(nullptr));
        // Binding the article search takes the second use, so the count goes from 1 to 2;
        // destroying the form at the end of the block brings it back to 1.
        f->Adauga();
        ASSERT_NE(f->DSArt, nullptr);
        EXPECT_EQ(ProiectSecDB->UseCount(), 2);
    }
    ASSERT_EQ(ProiectSecDB, held) << "the form freed a module another holder still uses";
    EXPECT_EQ(ProiectSecDB->UseCount(), 1);
    // TearDown has no loop for this module, so the test gives back its own use, and the last
    // release sets the pointer to null.
    TQlvDBModule::ReleaseModule(ProiectSecDB);
    EXPECT_EQ(ProiectSecDB, nullptr);
}

} // namespace
