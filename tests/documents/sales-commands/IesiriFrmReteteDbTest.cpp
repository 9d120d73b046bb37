// The sales window's recipes over the sandbox: one recipe imported twice accumulating per material and
// dimensions, the produced quantity kept off the header, a recipe without quantity refused, a closed panel
// importing nothing, and a recipe change refused on a delivery already discharged.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

#include <memory>

namespace
{
using doctests::Shown;

// Plays choices in the recipe searches by handing the window's handlers a made-up search row,
// while the recipes and their materials are stored rows.
class IesiriReteteDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriReteteDb() : IesiriFrmDbBase(95900) {}
    // One row of a recipe search. The values are set by position, so the order of the two column
    // definitions matters.
    static std::unique_ptr<TMemTable> Reteta(int64_t Cod, double Cant)
    {
        auto t = std::make_unique<TMemTable>(nullptr);
        t->FieldDefs().Add("CodProdComp", ftFloat, 0);
        t->FieldDefs().Add("Cant", ftFloat, 0);
        t->CreateDataSet();
        t->Open();
        t->Append();
        t->Fields(0)->SetAsFloat(double(Cod));
        t->Fields(1)->SetAsFloat(Cant);
        t->Post();
        return t;
    }
    // Chooses the recipe Cod, whose row shows the lot CantReteta, and answers the
    // produced-quantity panel with Q. It only drives the handler; the caller checks the document's
    // lines.
    void Importa(int64_t Cod, double CantReteta, double Q)
    {
        // The panel hands its quantity back through the reference, and returning true confirms it;
        // false stands for closing it.
        f->CereCantitateProdusa = [Q](double &c)
        {
            c = Q;
            return true;
        };
        auto r = Reteta(Cod, CantReteta);
        QChar k(13);
        bool alege = true;
        f->OnChooseRetetaImp(k, r.get(), alege);
        EXPECT_FALSE(alege) << "the search stays open";
    }
};

TEST_F(IesiriReteteDb, ARecipeImportedTwiceAccumulatesPerMaterialAndDimensions)
{
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect, cant) VALUES (9590, 6, 5)");
    // Both materials are the same article and differ only in their dimensions, so merging by
    // article alone would leave one line instead of two.
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant, cantum1, d1, d2, d3) VALUES "
         "(9591, 9590, 1, 10, 4, 0, 0, 0), (9592, 9590, 1, 1, 0, 1, 2, 3)");
    Fereastra(24);
    // A value that neither produced quantity, 2 or 3, could leave here by accident; it must still
    // be 7.5 after both imports.
    T()->FieldByName("MajorariClient")->SetAsFloat(7.5);
    // The lot is 5, so this run brings 2/5 of each material: 10 gives 4, its second-unit 4 gives
    // 1.6, and the dimensioned 1 gives 0.4. The next run adds 3/5, that is 6, 2.4 and 0.6, ending
    // at 10, 4 and 1.
    Importa(9590, 5, 2);
    Importa(9590, 5, 3);
    TDataSet *l = IesiriDB->Iesiri1;
    ASSERT_EQ(l->RecordCount(), 2);
    for (l->First(); !l->Eof(); l->Next())
    {
        const bool simplu = l->Fields(fIESIRI1_D1)->AsFloat() == 0;
        SCOPED_TRACE(simplu ? "no dimensions" : "1 x 2 x 3");
        EXPECT_NEAR(l->Fields(fIESIRI1_Cant)->AsFloat(), simplu ? 10 : 1, 1e-9) << "(2 + 3) / 5 x the material";
        EXPECT_NEAR(l->Fields(fIESIRI1_Cantum1)->AsFloat(), simplu ? 4 : 0, 1e-9);
        EXPECT_EQ(l->Fields(fIESIRI1_Tiplinie)->AsString(), "=");
    }
    EXPECT_DOUBLE_EQ(T()->FieldByName("MajorariClient")->AsFloat(), 7.5) << "the client's surcharge stays";
}

TEST_F(IesiriReteteDb, ARecipeWithoutQuantityIsRefusedAndAClosedPanelImportsNothing)
{
    // The materials scale by produced quantity over the recipe's quantity, so a quantity of 0
    // leaves nothing to divide by.
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect, cant) VALUES (9593, 6, 0)");
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant) VALUES (9594, 9593, 1, 10)");
    Fereastra(24);
    Mesaj m;
    ExpectMessage(m);
    Importa(9593, 0, 2);
    EXPECT_EQ(Shown(m.text), Shown("Reteta nu are cantitate (lot optim 0). Nu pot calcula materialele"));
    EXPECT_TRUE(IesiriDB->Iesiri1->IsEmpty());
    // Closing the panel must end the import. The recipe is again the one of quantity 0, but this
    // time no message is expected.
    f->CereCantitateProdusa = [](double &) { return false; };
    auto r = Reteta(9593, 0);
    QChar k(13);
    bool alege = true;
    f->OnChooseRetetaImp(k, r.get(), alege);
    EXPECT_TRUE(IesiriDB->Iesiri1->IsEmpty());
}

TEST_F(IesiriReteteDb, RecipeChangeIsRefusedOnADischargedDelivery)
{
    Fereastra(19);
    TDataSet *g = IesiriDB->LivrTot;
    g->Append();
    // The delivery row added below carries the same -1 as its CodLivrTot, which is how the check
    // gets from the group to its deliveries.
    g->Fields(fLIVRTOT_CodLivrTot)->SetAsLargeInt(-1);
    g->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(-1);
    g->Fields(fLIVRTOT_CodProdComp)->SetAsLargeInt(5);
    g->Fields(fLIVRTOT_MG)->SetAsInteger(5);
    g->Post();
    TDataSet *d = IesiriDB->Livr1;
    d->Append();
    d->Fields(fLIVR1_CodLivr1)->SetAsLargeInt(95901);
    d->Fields(fLIVR1_CodLivrTot)->SetAsLargeInt(-1);
    d->Post();
    g->First();
    // Recipe 5 is the group's current one; 6 is a real change, accepted as long as nothing stored
    // refers to the delivery row.
    EXPECT_TRUE(f->ModificareValidaReteta(5)) << "the same recipe";
    EXPECT_TRUE(f->ModificareValidaReteta(6)) << "not discharged yet";
    Exec("INSERT INTO livr (codlivr) VALUES (95903)");
    Exec("INSERT INTO livr1 (codlivr1, codlivr) VALUES (95901, 95903)");
    // This link names 95901, the code of the window's delivery row, and marks it as discharged.
    // The change to 6 that passed a moment ago is now refused.
    Exec("INSERT INTO iesvallink (codiesvallink, codies1, codlivr1, cant) VALUES (95902, 1, 95901, 1)");
    Mesaj m;
    ExpectMessage(m);
    EXPECT_FALSE(f->ModificareValidaReteta(6));
    EXPECT_EQ(Shown(m.text), Shown("Articol complex deja descarcat. Nu-i poti modifica reteta"));
    // The check must hand the deliveries back unfiltered, or the window would go on with only part
    // of them.
    EXPECT_FALSE(d->Filtered());
    // choosing it by hand keeps the recipe
    auto r = Reteta(6, 1);
    QChar k(13);
    bool alege = true;
    ExpectMessage(m);
    // Goes through the search handler instead of the check itself: the same refusal is expected,
    // and the group stays on recipe 5 although row 6 was chosen.
    f->OnChooseReteta(k, r.get(), alege);
    g->First();
    EXPECT_EQ(g->Fields(fLIVRTOT_CodProdComp)->AsLargeInt(), 5);
}
} // namespace

namespace
{
// A value-only delivery group of an article with two projects, one of them simple, and a recipe of its own.
class IesiriReteteGrup : public IesiriReteteDb
{
protected:
    // Stores the articles, recipes and projects, then opens a window with one group of article
    // 95912 and stands on it. The tests act on that current row.
    void Grup()
    {
        Exec("INSERT INTO num (codum, den_um) VALUES (95990, 'buc')");
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, codum) VALUES (95911, 'Banca', '0', 95990)");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (95912, 95911, 'Banca'), (95913, 95911, "
             "'Sipca')");
        Exec("INSERT INTO prodcomp (codprodcomp, codobiect, cant, operat) VALUES (95921, 95912, 1, 1), (95922, "
             "95913, 1, 1)");
        // Both projects make the same article and are finalised and active, so there is a choice
        // to offer. Clearing finalizat on one leaves a single candidate.
        Exec("INSERT INTO proiect (codproiect, versiune, finalizat, activ, codobiectprod, codutilizare) VALUES "
             "(95931, 'Simplu', 1, 1, 95912, 95931), (95932, 'Complex', 1, 1, 95912, 95932)");
        // Project 95931 is a lone root with recipe 95921. The root of 95932 has recipe 0, and its
        // two child nodes carry 95922 and 95921, so no single stored recipe covers it.
        Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, tip, nodoriginal, cant, codreteta) VALUES "
             "(959311, 95931, 95912, 1, 0, 1, 95921), (959321, 95932, 95912, 1, 0, 1, 0), "
             "(959322, 95932, 95913, 2, 959321, 1, 95922), (959323, 95932, 95912, 2, 959321, 1, 95921)");
        Fereastra(19);
        TDataSet *g = IesiriDB->LivrTot;
        g->Append();
        g->Fields(fLIVRTOT_CodLivrTot)->SetAsLargeInt(-1);
        g->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(-1);
        g->Fields(fLIVRTOT_CodObiect)->SetAsLargeInt(95912);
        g->Fields(fLIVRTOT_Cant)->SetAsFloat(2);
        g->Fields(fLIVRTOT_MG)->SetAsInteger(5);
        g->Post();
        g->First();
    }
    // The search answers with the row of that key.
    void Alege(int64_t Proiect, int64_t Reteta)
    {
        f->AlegeDinCautare = [this, Proiect, Reteta](TQlvDBDataConnection *c) -> TDataSet *
        {
            // Noted before the answer is worked out, so a search that finds nothing is listed too.
            cautari.push_back(c->Name().toStdString());
            TDataSet *v = c->GetDataSet();
            // The project search takes the first key and any other search the second. A key of 0,
            // or one missing from the result, answers null, as if nothing was chosen.
            const int64_t cod = c->Name() == "DCProiect" ? Proiect : Reteta;
            return v && cod > 0 && v->Locate(v->Fields(0)->FieldName(), Variant(static_cast<long long>(cod))) ? v
                                                                                                             : nullptr;
        };
    }
    int64_t G(int Camp) { return IesiriDB->LivrTot->Fields(Camp)->AsLargeInt(); }
    std::vector<std::string> cautari;
};
} // namespace

TEST_F(IesiriReteteGrup, AGroupsRecipeComesFromItsProjectOrTheArticlesOwnRecipe)
{
    // Must come first: it opens the window on which Alege then installs its answers.
    Grup();
    // a simple project: its root's recipe
    Alege(95931, 0);
    f->cretetaClick(nullptr);
    EXPECT_EQ(G(fLIVRTOT_CodProiect), 95931);
    EXPECT_EQ(G(fLIVRTOT_CodProdComp), 95921);
    // a project of two recipes whose root has none: its summary recipe, made on the server
    Alege(95932, 0);
    f->cretetaClick(nullptr);
    EXPECT_EQ(G(fLIVRTOT_CodProiect), 95932);
    // The server gives this recipe its code, so the test cannot know it beforehand and recognises
    // the recipe by the project stored on it.
    const int64_t centralizatoare = G(fLIVRTOT_CodProdComp);
    EXPECT_EQ(Val("SELECT codproiect FROM prodcomp WHERE codprodcomp = " + IntToStr(centralizatoare)), "95932");
    // one project left: no project is chosen, the article's own recipe is
    Exec("UPDATE proiect SET finalizat = 0 WHERE codproiect = 95932");
    cautari.clear();
    Alege(0, 95921);
    f->cretetaClick(nullptr);
    // Only the recipe search may open; a project search would be listed before it.
    EXPECT_EQ(cautari, (std::vector<std::string>{"DCRetSel"}));
    EXPECT_EQ(G(fLIVRTOT_CodProdComp), 95921);
    // The group still carried 95932 from the step before, so taking the article's own recipe must
    // also clear the project.
    EXPECT_EQ(G(fLIVRTOT_CodProiect), 0);
    // a group of stock-keeping goods is left alone
    IesiriDB->LivrTot->Edit();
    IesiriDB->LivrTot->Fields(fLIVRTOT_MG)->SetAsInteger(1);
    IesiriDB->LivrTot->Post();
    cautari.clear();
    // The search hook is still in place and would be noted, so the empty list shows that the
    // command stopped before any search.
    f->cretetaClick(nullptr);
    EXPECT_TRUE(cautari.empty());
}
