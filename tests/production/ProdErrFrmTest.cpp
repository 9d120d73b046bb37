// The pricing-error window: its count in the header, its columns for the estimate or the post-calculation, its
// filters, its three answers and the recipe of a row opened in the recipe window.
#include "production/costing/ProdErr.h"
#include "production/data/NProdCompDB.h"
#include "production/recipes/ProdCompFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

// Drives a pricing-error form without a user: the fixture fills a memory table with five problem
// rows and hands it to the form, and each test then shows the form and reads its columns, row
// counts or modal result. Answers come from clicks registered with the harness before the form is
// shown modally. The last test goes further, from a row's Cod through the database to the recipe
// window, so its inserted recipe must carry the same code as the row it selects.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

class ProdErrFrm : public DataFixture
{
protected:
    // The application's main form is set before the tested form is built. The connection is also
    // published through the global pointer, so code that is not given a connection can reach this
    // one.
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        Qlv32_MainSQLConnection = conn;
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 900, 700);
        Application->SetMainForm(main);
        f = std::make_unique<TFormProdErr>(nullptr);
        // release() gives up the fixture's ownership of the table, so nothing here may delete it
        // afterwards.
        f->SetData(Probleme().release());
    }
    // The tested form goes first, while the main form and the connection still exist. The main
    // form is detached from Application before its deletion, so that Application is not left
    // pointing at a destroyed form.
    void TearDown() override
    {
        f.reset();
        Application->SetMainForm(nullptr);
        delete main;
        DataFixture::TearDown();
    }
    // five problems: two recipe-less complex products, two materials with recipes, a zero price
    static std::unique_ptr<TMemTable> Probleme()
    {
        auto t = std::make_unique<TMemTable>();
        t->FieldDefs().Add("Cod", ftFloat, 0);
        t->FieldDefs().Add("Tip", ftInteger, 0);
        t->FieldDefs().Add("Produs", ftString, 100);
        t->FieldDefs().Add("Material", ftString, 100);
        t->FieldDefs().Add("Versiune", ftString, 20);
        t->CreateDataSet();
        t->Open();
        // The kinds decide the filter counts: 1 and 2 stand twice each, 3 once. The second row
        // gets Cod 542102 and kind 2, which the recipe test relies on.
        const int tipuri[] = {1, 2, 1, 3, 2};
        for (int i = 0; i < 5; ++i)
            t->AppendRecord({Variant(double(542101 + i)), Variant(tipuri[i]), Variant(String("Produs ") + IntToStr(i)),
                             Variant(String("Material ") + IntToStr(i)), Variant(String("V1"))});
        return t;
    }
    TModalResult Raspuns(TQlvNiceButton *TFormProdErr::*Buton)
    {
        // The click has to be registered first, because ShowModal returns only once the window has
        // been answered.
        h.ExpectModal([&](TCustomForm &) { h.Click(f.get()->*Buton); });
        return f->ShowModal();
    }

    TQlvSQLConnection *conn = nullptr;
    TForm *main = nullptr;
    std::unique_ptr<TFormProdErr> f;
    Harness h;
};

TEST_F(ProdErrFrm, TheHeaderCountsTheProblemsAndTheColumnsFollowTheCaller)
{
    f->Show();
    EXPECT_EQ(f->Caption(), "Atentie !");
    EXPECT_EQ(f->PHeader->Caption(), "Retete cu probleme (5)");
    EXPECT_FALSE(f->Coloana("COD")->Visible());
    EXPECT_TRUE(f->Coloana("MATERIAL")->Visible());
    EXPECT_FALSE(f->Coloana("Tip")->ReadOnly());
    f->Hide();
    // Changed while the window is hidden, as the columns are expected to follow the flag at the
    // next showing.
    f->FromPC = true;
    f->Show();
    EXPECT_EQ(f->PHeader->Caption(), "Retete cu probleme (5)") << "counted once on each showing";
    EXPECT_TRUE(f->Coloana("COD")->Visible());
    EXPECT_FALSE(f->Coloana("MATERIAL")->Visible());
    EXPECT_TRUE(f->Coloana("Tip")->ReadOnly());
    EXPECT_EQ(f->Coloana("Tip")->ButtonStyle(), TColumnButtonStyle::cbsAuto);
    // the kinds read through the pick list
    EXPECT_EQ(f->Coloana("Tip")->PickList()->Values("3"), "Pret zero");
}

TEST_F(ProdErrFrm, FiltersShowOneKindOrAll)
{
    f->Show();
    const struct
    {
        TSpeedButton *TFormProdErr::*Buton;
        int Randuri;
    } cazuri[] = {{&TFormProdErr::BFaraReteta, 2}, {&TFormProdErr::BCuReteta, 2}, {&TFormProdErr::BToate, 5}};
    // All filters run on the same window, so each must replace the one before: kinds 1 and 2
    // combined would leave no row instead of 2. The kind 3 row is counted only among the 5.
    for (const auto &c : cazuri)
    {
        h.Click(f.get()->*c.Buton);
        EXPECT_EQ(f->ErrTable()->RecordCount(), c.Randuri) << (f.get()->*c.Buton)->Name().toStdString();
        EXPECT_TRUE((f.get()->*c.Buton)->Down());
    }
}

TEST_F(ProdErrFrm, RetryIgnoreAndCloseAnswerFourOneAndTwo)
{
    // 4 is the VCL's mrRetry. One window gives all three answers, so a result left from an earlier
    // showing would fail the next line.
    EXPECT_EQ(Raspuns(&TFormProdErr::BRetry), 4);
    EXPECT_EQ(Raspuns(&TFormProdErr::BIgnor), mrOk);
    EXPECT_EQ(Raspuns(&TFormProdErr::BClose), mrCancel);
    EXPECT_EQ(f->BRetry->Caption(), "Incearca din nou ");
    EXPECT_EQ(f->BIgnor->Caption(), "Ignora erorile si continua calculul");
}
TEST_F(ProdErrFrm, ARowsRecipeOpensInTheRecipeWindowForEditing)
{
    InregistreazaRetete();
    conn->ExecSQL("INSERT INTO prodcomp (codprodcomp, codobiect, obs, data, cant, tipreteta, operat, anulat) VALUES "
                  "(542102, 1, 'R542102', DATE '2024-03-01', 1, 1, 1, 0)");
    f->FromPC = true;
    f->Show();
    f->ErrTable()->First();
    // The second row, Cod 542102, is the one whose recipe was inserted above.
    f->ErrTable()->Next();
    // These start at values the checks below reject, so the test also fails if the recipe window
    // never opens.
    int64_t deschisa = 0;
    bool inEditare = false;
    h.ExpectModal(
        [&](TCustomForm &r)
        {
            EXPECT_EQ(r.ClassName(), "TFrmProdComp");
            ASSERT_NE(ProdCompDB, nullptr);
            deschisa = ProdCompDB->ProdComp->FieldByName("CODPRODCOMP")->AsLargeInt();
            inEditare = ProdCompDB->ProdComp->State() == dsEdit || ProdCompDB->ProdComp->NetState() == dsNetEdit;
            // The edit is cancelled before the window closes, so the recipe is not left in
            // editing. The state was read beforehand, since cancelling would change it.
            ProdCompDB->ProdComp->NetCancel();
            r.SetModalResult(mrCancel);
        });
    std::vector<String> mesaje;
    // The hook is shared by the whole process, so the former one is kept and put back right after
    // the call.
    const auto vechi = qlvdata::Hooks().ShowMessage;
    qlvdata::Hooks().ShowMessage = [&](const String &m, const String &, qlvdata::TMsgDlgKind)
    {
        mesaje.push_back(m);
        return int(mrOk);
    };
    f->DeschideReteta();
    qlvdata::Hooks().ShowMessage = vechi;
    EXPECT_TRUE(mesaje.empty()) << (mesaje.empty() ? std::string() : mesaje.front().toStdString());
    EXPECT_EQ(deschisa, 542102);
    EXPECT_TRUE(inEditare);
    EXPECT_EQ(ProdCompDB, nullptr) << "the module released afterwards";
}
} // namespace
