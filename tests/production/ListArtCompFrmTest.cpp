// The compound-article selection form of the production lists headless over the sandbox: the set written to the
// user's scratch tables (one decimal at most), a project's price as its need, when quantity and price are asked,
// the close checks, the invisible mode and the options handed to each list's package in order.
#include "production/costing/listSelArtCompFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvMent32Global.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

#include "platform/rtl/Files.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

// Drives the selection form through its steps without a visible user: choosing recipes or
// projects, editing the grid dataset ds, closing with OK, and writing the result. The form's
// outward calls (messages, the quantity and price panels, the package call, the search) are
// replaced by hooks that record into the fixture, so tests assert on counters and texts. Results
// are read in two ways: the scratch tables from a second connection, the package settings from the
// form's own session. The list identifier _ID decides which options and checks apply, so it is set
// right after construction, before anything is chosen.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Owns one form at a time, together with the application's main form and a temporary program
// folder. The recording members gather across all forms made within a test, so a test that makes
// several forms resets the ones it looks at.
class ListArtComp : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        Qlv32_MainSQLConnection = conn;
        main = NewForm<TForm>(nullptr);
        Application->SetMainForm(main);
        // the controls' saved states of each test stay in its own program folder
        vechi = ProgramFolder();
        platform::SetProgramFolder(program.path() + "/");
    }
    // The form goes first, while its main form and the temporary program folder still exist. The
    // application must forget the main form before that is deleted, or it would keep a pointer to
    // freed memory.
    void TearDown() override
    {
        f.reset();
        platform::SetProgramFolder(vechi);
        Application->SetMainForm(nullptr);
        delete main;
        DataFixture::TearDown();
    }
    // The previous form is destroyed before the next is built; assigning the new one directly
    // would leave two alive during construction. The returned pointer is owned by f and dies with
    // the next call. Counters and messages are not cleared here.
    TFrmListArtComp *Forma(int32_t Id)
    {
        f.reset();
        f = std::make_unique<TFrmListArtComp>(nullptr);
        f->_ID = Id;
        f->Mesaj = [this](const String &m) { mesaje.push_back(m); };
        f->CerePanouri = [this](TDataSet *) { ++panouri; };
        f->InregistreazaApel = [this](TComponent *) { ++apeluri; };
        f->Cauta = [this](bool) { ++cautari; };
        return f.get();
    }
    // A lookup row of a recipe or a project.
    static std::unique_ptr<TMemTable> Rand(bool Proiect, int64_t Cod, int64_t Obiect, double Cant)
    {
        auto t = std::make_unique<TMemTable>();
        t->FieldDefs().Add(Proiect ? "CodProiect" : "CodProdComp", ftInteger, 0);
        t->FieldDefs().Add(Proiect ? "CodObiectProd" : "CodObiect", ftInteger, 0);
        t->FieldDefs().Add("Cant", ftFloat, 0);
        t->FieldDefs().Add(Proiect ? "Versiune" : "Obs", ftString, 50);
        t->CreateDataSet();
        t->Open();
        t->AppendRecord({Variant(static_cast<long long>(Cod)), Variant(static_cast<long long>(Obiect)), Variant(Cant),
                         Variant(String("V1"))});
        return t;
    }
    // Follows the order of a real choice: OnChoose may refuse the row, for instance as a
    // duplicate, and AfterChoose runs only when it was accepted. The lookup table r must live
    // through both calls.
    void Adauga(bool Proiect, int64_t Cod, int64_t Obiect, double Cant)
    {
        auto r = Rand(Proiect, Cod, Obiect, Cant);
        f->DoInsert = true;
        if (Proiect ? f->OnChooseProiect(r.get()) : f->OnChooseReteta(r.get()))
        {
            if (Proiect)
                f->AfterChooseProiect(r.get());
            else
                f->AfterChooseReteta(r.get());
        }
    }
    // The handler is registered before ShowModal, because ShowModal does not return until the form
    // is closed. Without the cancel after a refused OK, the modal loop would never end; with it,
    // the caller sees a result other than mrOk.
    TModalResult Ok()
    {
        // refused, the form stays: it is then cancelled
        h.ExpectModal(
            [this](TCustomForm &)
            {
                h.Click(f->btOk);
                if (f->ModalResult() != mrOk)
                    h.Click(f->btRenunt);
            });
        return f->ShowModal();
    }
    // Reads over a second connection, which sees only committed rows in ordinary tables. A value
    // found here was therefore really stored, not just visible inside the form's session.
    String Scalar1(const String &Sql)
    {
        TQlvSQLConnection *alta = NewConnection();
        alta->Open();
        const String v = Scalar(alta, Sql);
        alta->Close();
        return v;
    }

    TQlvSQLConnection *conn = nullptr;
    TForm *main = nullptr;
    std::unique_ptr<TFrmListArtComp> f;
    std::vector<String> mesaje;
    int panouri = 0, apeluri = 0, cautari = 0;
    QTemporaryDir program;
    String vechi;
    Harness h;
};

TEST_F(ListArtComp, TheSetIsWrittenWithOneDecimalAndAProjectsPriceAsItsNeed)
{
    Forma(148);
    Adauga(false, 8861, 1, 2.26);
    f->ds->Edit();
    f->ds->FieldByName("Pret")->SetAsFloat(10.04);
    f->ds->Post();
    Adauga(true, 542800, 2, 4.04);
    // Both rows share one dataset, and Tip 2 marks the project. Without moving to it explicitly,
    // the price below could be written to the recipe.
    f->ds->Locate("Tip", Variant(2));
    f->ds->Edit();
    f->ds->FieldByName("Pret")->SetAsFloat(7.25);
    f->ds->Post();
    EXPECT_EQ(f->ds->FieldByName("Denumire")->AsString(), "Lapte 1L");
    ASSERT_EQ(Ok(), mrOk);
    EXPECT_EQ(Scalar1("SELECT cant || '/' || pret FROM tmp_prodcomp_man WHERE userid = 1 AND codprodcomp = 8861"),
              "2.3/10");
    EXPECT_EQ(Scalar1("SELECT cant || '/' || necesar FROM tmp_proiectnod_man WHERE userid = 1 AND codproiect = 542800"),
              "4/7.3")
        << "the reference price in necesar";
}

// The panels' information: the row's stock and last purchase price, the first 6 and 19 characters bold maroon,
// the rest bold navy.
TEST_F(ListArtComp, ThePanelsInformationShowsStockAndLastPurchaseInTwoColours)
{
    Forma(148);
    Adauga(false, 8861, 1, 1);
    TRichEdit info(main);
    info.SetParent(main);
    f->GetInfoStocArticol(&info);
    ASSERT_EQ(info.Lines()->Count(), 2);
    const String um = f->ds->FieldByName("Den_um")->AsString();
    // The expected text is built from the same stock and price functions, so the test checks
    // layout and format without fixing the sandbox's figures.
    EXPECT_EQ(info.Lines()->Strings(0),
              "Stoc : \t" + FormatFloat("#,##0.####", GetStocArticolExt(1, -1)) + " " + um);
    EXPECT_EQ(info.Lines()->Strings(1),
              "Ultima achizitie : \tPret : " + FormatFloat("#,##0.####", GetLastPretAchiz(1, 0)) + " lei");
    // The second line starts after the first line's text plus one character for the line break.
    // The positions tested lie on both sides of each colour change: 5 and 6 around the end of
    // "Stoc :", 18 and 19 around the end of "Ultima achizitie : ", where the tab begins the navy
    // part.
    const int doi = info.Lines()->Strings(0).length() + 1;
    const struct
    {
        int Pozitie;
        TColor Culoare;
    } cazuri[] = {{0, RGB(128, 0, 0)}, {5, RGB(128, 0, 0)}, {6, RGB(0, 0, 128)},          {doi, RGB(128, 0, 0)},
                  {doi + 18, RGB(128, 0, 0)}, {doi + 19, RGB(0, 0, 128)}};
    for (const auto &c : cazuri)
    {
        info.SetSelStart(c.Pozitie);
        // A selection of one character makes the attributes describe that character alone and not
        // a mix of colours.
        info.SetSelLength(1);
        EXPECT_EQ(info.SelAttributes()->Color(), c.Culoare) << c.Pozitie;
        EXPECT_TRUE(info.SelAttributes()->Style().Contains(fsBold)) << c.Pozitie;
    }
}

// For lists 148 and 351 the panels are requested once per chosen row, unless chkPreluare is
// ticked. List 357 and the identifier -1 do not request them even when it is unticked.
TEST_F(ListArtComp, QuantityAndPriceAreAskedUnlessTakenOrForList357)
{
    const struct
    {
        int32_t Id;
        bool Proiect, Preluare;
        int Panouri;
    } cazuri[] = {{148, false, false, 1}, {148, false, true, 0}, {357, false, false, 0},
                  {351, true, false, 1},  {351, true, true, 0},  {-1, false, false, 0}};
    for (const auto &c : cazuri)
    {
        Forma(c.Id);
        panouri = 0;
        // Must be set before the row is added, since the decision to ask is taken while the choice
        // is handled.
        f->chkPreluare->SetChecked(c.Preluare);
        Adauga(c.Proiect, 8861, 1, 1);
        EXPECT_EQ(panouri, c.Panouri) << c.Id << " " << c.Preluare;
    }
}

// The two clicks toggle the same box. The first ticks it, which empties the set and disables
// adding without starting a search; the second unticks it, which enables adding again and starts
// exactly one search.
TEST_F(ListArtComp, UntickingAllArticlesOpensTheSearchAtOnce)
{
    Forma(148);
    f->Show();
    Adauga(false, 8861, 1, 1);
    h.Click(f->chkToateArt);
    ASSERT_TRUE(f->chkToateArt->Checked());
    EXPECT_TRUE(f->ds->IsEmpty()) << "all articles empty the set";
    EXPECT_FALSE(f->bAddReteta->Enabled());
    EXPECT_EQ(cautari, 0);
    h.Click(f->chkToateArt);
    EXPECT_EQ(cautari, 1);
    EXPECT_TRUE(f->bAddReteta->Enabled());
}

// Duplicates are judged by kind and code together. Of the four additions, the second and fourth
// are refused with their own message, which leaves one recipe and one project although all use
// code 8861.
TEST_F(ListArtComp, ARecipeOrProjectListedTwiceIsRefused)
{
    Forma(148);
    Adauga(false, 8861, 1, 1);
    Adauga(false, 8861, 1, 1);
    Adauga(true, 8861, 1, 1);
    Adauga(true, 8861, 1, 1);
    EXPECT_EQ(mesaje, (std::vector<String>{"Reteta existenta !!!", "Proiect existent"}));
    EXPECT_EQ(f->ds->RecordCount(), 2) << "a recipe and a project of the same code are both kept";
}

TEST_F(ListArtComp, TheCloseChecksKeepTheFormOpen)
{
    // OK on a shown form: false when it stayed open
    auto inchide = [this]
    {
        // Setting the result to mrOk before Close makes this an OK rather than a cancel, so the
        // checks run. A refused close shows as a form that is still visible.
        f->Show();
        f->SetModalResult(mrOk);
        f->Close();
        return !f->Visible();
    };
    Forma(148);
    EXPECT_FALSE(inchide());
    EXPECT_EQ(mesaje, (std::vector<String>{"Selectati cel putin un produs in grila !!!"}));
    // The same state, stock ticked without a stock store, holds list 148 open but lets list 351
    // close. For 351 no CODGESTSTOC filter row is written either.
    for (const auto &[id, raman] : {std::pair{148, true}, std::pair{351, false}})
    {
        Forma(id);
        mesaje.clear();
        Adauga(false, 8861, 1, 1);
        f->chkStoc->SetChecked(true);
        f->chkGestStoc->SetChecked(false);
        EXPECT_EQ(inchide(), !raman) << id;
        EXPECT_EQ(mesaje.empty(), !raman) << id;
        if (raman)
            EXPECT_EQ(mesaje[0], "Selecteaza o gestiune de stoc !");
        else
            EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM tmp_manevra_liste WHERE filtru = 'CODGESTSTOC'"), "0");
    }
}

TEST_F(ListArtComp, AllArticlesLeaveTheScratchTablesAndAnInvisibleFormClosesByItself)
{
    // A row from an earlier selection of user 1. With all articles ticked the form must leave it
    // alone, so the count is still 1 afterwards.
    conn->ExecSQL("INSERT INTO tmp_prodcomp_man (codprodcomp, codobiect, cant, pret, userid) VALUES (1, 1, 1, 1, 1)");
    Forma(268);
    f->chkToateArt->SetChecked(true);
    f->_InvisibleMode = true;
    // The handler clicks nothing and only lets pending messages run; the form has to end its own
    // modal loop in invisible mode.
    h.ExpectModal([this](TCustomForm &) { h.ProcessMessages(); });
    EXPECT_EQ(f->ShowModal(), mrOk) << "closed by its own OK";
    EXPECT_EQ(Scalar1("SELECT count(*) FROM tmp_prodcomp_man WHERE userid = 1"), "1") << "earlier rows stay";
    EXPECT_EQ(apeluri, 1);
}

TEST_F(ListArtComp, EachListsPackageGetsItsValuesInOrder)
{
    const struct
    {
        int32_t Id;
        const char *Pachet, *Valori;
    } cazuri[] = {{148, "pkg_list_base_consum_prod", "1,1,0,1,0,0,1"},
                  {351, "pkg_list_base_consum_prod", "1,1,1,1,0,0,"},
                  {268, "pkg_list_base_manprod", "1,0"},
                  {281, "pkg_list_base_tehprod", "1,2"},
                  {-1, "pkg_prodcomp", "1"}};
    for (const auto &c : cazuri)
    {
        // Package values live as settings of the session and outlast a form. List 148 leaves 1 in
        // p6 and list 351 uses the same package, so without this reset the empty last value
        // expected for 351 would read as 1.
        conn->ExecSQL(String("SELECT set_config('") + c.Pachet + ".p6', '', false)");
        Forma(c.Id);
        f->chkToateArt->SetChecked(true);
        f->Show();
        f->rgSursa->SetItemIndex(1);
        if (c.Id == 281)
            f->rgTip->SetItemIndex(2);
        f->chkInactive->SetChecked(true);
        f->chkStoc->SetChecked(c.Id == 148 || c.Id == 351);
        f->chkGestStoc->SetChecked(false);
        if (c.Id == 148)
            f->chkToateArt->SetChecked(true);
        apeluri = 0;
        // Scrie is called directly on the hidden form, so the close checks are bypassed. Otherwise
        // list 148 would be refused here, because stock is ticked and no store is chosen.
        f->Hide();
        f->Scrie();
        EXPECT_EQ(apeluri, 1) << c.Id;
        // The number of settings to read comes from the commas, which also counts an empty last
        // value: "1,1,1,1,0,0," has six commas and so covers p0 to p6.
        const int n = String(c.Valori).count(',') + 1;
        String valori;
        // The settings belong to the session, so they are read over conn. A setting never defined
        // comes back as null, which is turned into empty text so that it can be compared.
        for (int i = 0; i < n; ++i)
            valori += (i ? "," : "") + Scalar(conn, String("SELECT COALESCE(current_setting('") + c.Pachet + ".p" +
                                                        IntToStr(i) + "', true), '')");
        EXPECT_EQ(valori, c.Valori) << c.Id;
    }
}
} // namespace
