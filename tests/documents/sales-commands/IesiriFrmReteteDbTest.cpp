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

class IesiriReteteDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriReteteDb() : IesiriFrmDbBase(95900) {}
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
    void Importa(int64_t Cod, double CantReteta, double Q)
    {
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
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant, cantum1, d1, d2, d3) VALUES "
         "(9591, 9590, 1, 10, 4, 0, 0, 0), (9592, 9590, 1, 1, 0, 1, 2, 3)");
    Fereastra(24);
    T()->FieldByName("MajorariClient")->SetAsFloat(7.5);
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
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect, cant) VALUES (9593, 6, 0)");
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant) VALUES (9594, 9593, 1, 10)");
    Fereastra(24);
    Mesaj m;
    ExpectMessage(m);
    Importa(9593, 0, 2);
    EXPECT_EQ(Shown(m.text), Shown("Reteta nu are cantitate (lot optim 0). Nu pot calcula materialele"));
    EXPECT_TRUE(IesiriDB->Iesiri1->IsEmpty());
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
    EXPECT_TRUE(f->ModificareValidaReteta(5)) << "the same recipe";
    EXPECT_TRUE(f->ModificareValidaReteta(6)) << "not discharged yet";
    Exec("INSERT INTO livr (codlivr) VALUES (95903)");
    Exec("INSERT INTO livr1 (codlivr1, codlivr) VALUES (95901, 95903)");
    Exec("INSERT INTO iesvallink (codiesvallink, codies1, codlivr1, cant) VALUES (95902, 1, 95901, 1)");
    Mesaj m;
    ExpectMessage(m);
    EXPECT_FALSE(f->ModificareValidaReteta(6));
    EXPECT_EQ(Shown(m.text), Shown("Articol complex deja descarcat. Nu-i poti modifica reteta"));
    EXPECT_FALSE(d->Filtered());
    // choosing it by hand keeps the recipe
    auto r = Reteta(6, 1);
    QChar k(13);
    bool alege = true;
    ExpectMessage(m);
    f->OnChooseReteta(k, r.get(), alege);
    g->First();
    EXPECT_EQ(g->Fields(fLIVRTOT_CodProdComp)->AsLargeInt(), 5);
}
} // namespace
