// The manual choice of an estimate's recipes headless over the sandbox: a recipe chosen twice, the semi-finished
// products gathered by their implicit or generic recipes, a descent through recipes that consume each other, the
// other implications taken over as products or semi-finished products, OK's refusals and the state left for the
// estimate and for the next opening.
#include "production/costing/SelProdAnteC.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// Product 1's recipe 8861 consumes part 5 and material 4; part 5 has the implicit recipe 8862 and the generic
// 8863; 8862 consumes complex 2, whose implicit recipe 8864 consumes part 5 again. Recipe 8865 (product 6, consumed
// nowhere) and 8867 (product 4, a material of 8861) consume 5 and 2; hidden 8866 consumes 2; inactive 8868 consumes 5.
class SelProdAnteC : public DataFixture
{
protected:
    // The connection is put into the global Qlv32_MainSQLConnection before the window is built,
    // because the window's constructor is handed only a null owner here. The recipes are in the
    // tables by then too, and the main form is set before Deschide runs.
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        for (const char *s : {
                 "INSERT INTO prodcomp (codprodcomp, codobiect, obs, cant, operat, anulat, implicit, generic, ascuns, "
                 "inactiv) VALUES (8861, 1, 'Paine', 1, 1, 0, 0, 0, 0, 0), (8862, 5, 'Apa implicita', 1, 1, 0, 1, 0, "
                 "0, 0), (8863, 5, 'Apa generica', 1, 1, 0, 0, 1, 0, 0), (8864, 2, 'Lapte', 1, 1, 0, 1, 0, 0, 0), "
                 "(8865, 6, 'Decofeinizata', 1, 1, 0, 0, 0, 0, 0), (8866, 3, 'Ascunsa', 1, 1, 0, 0, 0, 1, 0), "
                 "(8867, 4, 'Cafea', 1, 1, 0, 0, 0, 0, 0), (8868, 3, 'Inactiva', 1, 1, 0, 0, 0, 0, 1)",
                 "INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, tip, cant) VALUES (88611, 8861, 5, 2, 1), "
                 "(88612, 8861, 4, 3, 1), (88621, 8862, 2, 1, 1), (88641, 8864, 5, 1, 1), (88651, 8865, 5, 2, 1), "
                 "(88661, 8866, 2, 1, 1), (88671, 8867, 2, 2, 1), (88681, 8868, 5, 2, 1)",
             })
            conn->ExecSQL(s);
        main = NewForm<TForm>(nullptr);
        Application->SetMainForm(main);
        Deschide();
    }
    // The window is destroyed first, while the main form still exists. The application's main form
    // is cleared before main is deleted, so it does not point to a destroyed form.
    void TearDown() override
    {
        f.reset();
        Application->SetMainForm(nullptr);
        delete main;
        DataFixture::TearDown();
    }
    // Assigning to f builds the new window before the old one is destroyed. A test that reopens
    // therefore calls f.reset() first, or both windows would exist at once.
    void Deschide()
    {
        f = std::make_unique<TFrmSelProdAnteC>(nullptr);
        // Messages are appended in the order they come. Tests compare the whole list, so they
        // clear mesaje between steps that give a message.
        f->Mesaj = [this](const String &m) { mesaje.push_back(m); };
    }
    // Gives the pair of the recipe a row was reached from and the row's own recipe. Sorting makes
    // the comparison independent of the dataset's order, and duplicates stay. The walk leaves the
    // dataset at its end, so a caller that needs a current row must locate it again.
    static std::vector<std::pair<int64_t, int64_t>> Perechi(TDataSet *t)
    {
        std::vector<std::pair<int64_t, int64_t>> r;
        for (t->First(); !t->Eof(); t->Next())
            r.emplace_back(t->FieldByName("CodProdCompPrel")->AsLargeInt(),
                           t->FieldByName("CodProdComp")->AsLargeInt());
        std::sort(r.begin(), r.end());
        return r;
    }
    static std::vector<int64_t> Coduri(TDataSet *t)
    {
        std::vector<int64_t> r;
        for (t->First(); !t->Eof(); t->Next())
            r.push_back(t->FieldByName("CodProdComp")->AsLargeInt());
        std::sort(r.begin(), r.end());
        return r;
    }
    // Repeated values are kept, so a recipe that was reached twice shows up twice in the result.
    std::vector<String> Filtre(const char *Filtru)
    {
        std::vector<String> r;
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(String("SELECT valoare FROM tmp_manevra_liste WHERE filtru = '") + Filtru + "' ORDER BY valoare");
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            r.push_back(q.Fields(0)->AsString());
        return r;
    }
    using Pereche = std::pair<int64_t, int64_t>;

    TQlvSQLConnection *conn = nullptr;
    TForm *main = nullptr;
    std::unique_ptr<TFrmSelProdAnteC> f;
    std::vector<String> mesaje;
};

// Confirma refuses for two separate reasons: nothing chosen, and semi-finished products not
// gathered since the last choice. Choosing 8861 sets Dirty and changes the panel's colour;
// PreluareSemifabricate undoes both, and then Confirma accepts.
TEST_F(SelProdAnteC, ARecipeChosenTwiceWarnsAndOkWaitsForTheSemiFinishedProducts)
{
    EXPECT_FALSE(f->Confirma());
    EXPECT_EQ(mesaje, (std::vector<String>{"Produse/semifabricate neselectate !``"}));
    f->OnChooseReteta(8861);
    EXPECT_TRUE(f->Dirty);
    EXPECT_EQ(f->PSemi->Color(), TColor(255));
    EXPECT_EQ(f->tProd->FieldByName("Denumire")->AsString(), "Paine 500g") << "the product's name";
    EXPECT_EQ(f->tProd->FieldByName("Obs")->AsString(), "Paine");
    mesaje.clear();
    f->OnChooseReteta(8861);
    EXPECT_EQ(mesaje, (std::vector<String>{"Reteta existenta !!!"}));
    EXPECT_EQ(f->tProd->RecordCount(), 1);
    mesaje.clear();
    EXPECT_FALSE(f->Confirma());
    EXPECT_EQ(mesaje, (std::vector<String>{"Nu ai preluat semifabricatele implicate !``"}));
    f->PreluareSemifabricate();
    EXPECT_FALSE(f->Dirty);
    EXPECT_EQ(f->PSemi->Color(), TColor(16765130));
    EXPECT_TRUE(f->Confirma());
}

// The descent is 8861, part 5, 8862, complex 2, 8864, part 5, 8862 again, which gives three rows.
// Material 4 adds none, since its recipe 8867 is neither implicit nor generic. Inactive 8868 is
// still listed as an implication; it is refused only when taken over.
TEST_F(SelProdAnteC, SemiFinishedProductsByImplicitOrGenericRecipesEndingAtARecipeAlreadyMet)
{
    f->OnChooseReteta(8861);
    f->PreluareSemifabricate();
    // 8864 consumes part 5 again: its implicit recipe is listed under 8864 but not descended into again
    EXPECT_EQ(Perechi(f->tSemi.get()), (std::vector<Pereche>{{8861, 8862}, {8862, 8864}, {8864, 8862}}));
    // consumers of 5 and 2 other than the product, hidden 8866 left out
    EXPECT_EQ(Perechi(f->tImpl.get()),
              (std::vector<Pereche>{{8862, 8864}, {8862, 8865}, {8862, 8868}, {8864, 8862}, {8864, 8867}}));
    // With the generic choice part 5 leads to 8863, which consumes nothing, so the descent ends
    // there. The three earlier rows are replaced, not added to.
    f->rgSemif->SetItemIndex(1);
    f->PreluareSemifabricate();
    EXPECT_EQ(Perechi(f->tSemi.get()), (std::vector<Pereche>{{8861, 8863}}));
}

// With 8862 among the products, both ways to it (from 8861 and from 8864) give no row, and just
// 8864 under 8862 is left.
TEST_F(SelProdAnteC, ASemiFinishedRecipeThatIsAChosenProductIsNeitherGatheredNorAnImplication)
{
    f->OnChooseReteta(8861);
    f->OnChooseReteta(8862);
    f->PreluareSemifabricate();
    EXPECT_EQ(Perechi(f->tSemi.get()), (std::vector<Pereche>{{8862, 8864}}));
    for (const auto &[prel, cod] : Perechi(f->tImpl.get()))
        EXPECT_NE(cod, 8862) << prel;
}

TEST_F(SelProdAnteC, AnImplicationTakenOverIsASemiFinishedProductWhenItsProductIsConsumedElsewhere)
{
    f->OnChooseReteta(8861);
    f->PreluareSemifabricate();
    const struct
    {
        int64_t Cod;
        bool InProduse;
    } cazuri[] = {{8865, true}, {8867, false}};
    for (const auto &c : cazuri)
    {
        // Locate also makes the row current, and PreluareImplicare takes the current row. Product
        // 6 of 8865 is consumed nowhere, so that recipe goes to tProd; product 4 of 8867 is a
        // material of 8861, so that one goes to tSemi.
        ASSERT_TRUE(f->tImpl->Locate("CodProdComp", Variant(double(c.Cod)))) << c.Cod;
        f->PreluareImplicare();
        EXPECT_EQ(f->tProd->Locate("CodProdComp", Variant(double(c.Cod))), c.InProduse) << c.Cod;
        EXPECT_EQ(f->tSemi->Locate("CodProdComp", Variant(double(c.Cod))), !c.InProduse) << c.Cod;
        EXPECT_FALSE(f->Dirty);
        EXPECT_FALSE(f->SkipRecordChange);
    }
    ASSERT_TRUE(f->tImpl->Locate("CodProdComp", Variant(8868.0)));
    f->PreluareImplicare();
    // The list was not cleared before, so this also shows that the two accepted recipes gave no
    // message.
    EXPECT_EQ(mesaje, (std::vector<String>{"Reteta inactiva !"}));
    EXPECT_FALSE(f->tProd->Locate("CodProdComp", Variant(8868.0)));
}

TEST_F(SelProdAnteC, OkLeavesTheChosenRecipesForTheEstimateAndTheStateForTheNextOpening)
{
    f->OnChooseReteta(8861);
    f->PreluareSemifabricate();
    ASSERT_TRUE(f->Confirma());
    // One value comes from the product 8861 and one from each row of tSemi, so 8862, listed under
    // both 8861 and 8864, appears twice.
    EXPECT_EQ(Filtre("CODPRODCOMP"), (std::vector<String>{"8861", "8862", "8862", "8864"}));
    EXPECT_TRUE(Filtre("CODSEMI").empty());
    // Both lists are copied before the window is destroyed, because its datasets go with it.
    const auto semi = Perechi(f->tSemi.get());
    const auto impl = Perechi(f->tImpl.get());
    f.reset();
    Deschide();
    EXPECT_EQ(Coduri(f->tProd.get()), (std::vector<int64_t>{8861}));
    EXPECT_EQ(Perechi(f->tSemi.get()), semi);
    EXPECT_EQ(Perechi(f->tImpl.get()), impl);
    // Reset empties the window, not the saved state
    f->Reset();
    EXPECT_TRUE(f->tProd->IsEmpty());
    f.reset();
    Deschide();
    EXPECT_EQ(f->tProd->RecordCount(), 1);
}
} // namespace
