// The launch window's need calculation over the sandbox: the plain variant less what internal orders cover, the
// need detail keeping a kind-1 child's full need, the variant against the line's reservations on stock positions,
// a need row for every complex node with its section kept only in the subunit, an undefined ratio giving 0, and the
// message when no node is complex.
#include "production/launch/LansareFrm.h"
#include "tests/production/LansareFixture.h"

#include "session/cContCon.h"

#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

#include <cmath>

namespace
{
using namespace launchfix;

class LansareNecesar : public LaunchFixture
{
protected:
    void SetUp() override
    {
        LaunchFixture::SetUp();
        k = std::make_unique<TKConst>(nullptr, conn);
        KConst = k.get();
        LansareDB = l;
    }
    void TearDown() override
    {
        f.reset();
        KConst = nullptr;
        k.reset();
        LaunchFixture::TearDown();
    }
    void Constanta(const char *Simbol, int Valoare)
    {
        TConstObj *o = k->GetConstObj(Simbol, true);
        ASSERT_NE(o, nullptr) << Simbol;
        o->Valoare = IntToStr(Valoare);
        o->Virgina = false;
    }
    void Fereastra()
    {
        f = std::make_unique<TFrmLansare>(nullptr);
        f->MainSource()->SetDataSet(l->Lansare);
        f->Eroare = [this](const String &m) { mesaje.push_back(m); };
        f->Show();
        h.ProcessMessages();
    }
    // The node's columns set in the working table.
    void Pune(int64_t CodNod, std::initializer_list<std::pair<const char *, double>> Valori)
    {
        ASSERT_TRUE(Nod(l, CodNod));
        l->ProiectNod->Edit();
        for (const auto &[c, v] : Valori)
            l->ProiectNod->FieldByName(c)->SetAsFloat(v);
        l->ProiectNod->Post();
    }
    double Aut(int64_t CodNod, const char *Camp = "NecesarAut")
    {
        EXPECT_TRUE(Nod(l, CodNod));
        return N(l, Camp);
    }
    // "<node>:<quantity>:<section>" of every need row.
    String Necesare()
    {
        TMemTable c(nullptr);
        c.CloneCursor(*l->Lansare4, true);
        String s;
        for (c.First(); !c.Eof(); c.Next())
            s += (s.isEmpty() ? "" : ",") + IntToStr(c.FieldByName("CodProiectNod")->AsLargeInt()) + ":" +
                 FloatToStr(c.FieldByName("Cant")->AsFloat()) + ":" + IntToStr(c.FieldByName("CodGest")->AsLargeInt());
        return s;
    }

    std::unique_ptr<TKConst> k;
    std::unique_ptr<TFrmLansare> f;
    platform::testing::Harness h;
};
} // namespace

// Each case changes one thing of the plain launch: root need 100 with 30 covered, part 1 (2 per project, 15
// covered) and part 2 (3 per project) under it.
TEST_F(LansareNecesar, ThePlainVariantTakesWhatInternalOrdersCoverAndTheNeedDetailKeepsAKind1ChildsNeed)
{
    struct Caz
    {
        const char *nume;
        std::function<void()> pregateste;
        double radacina, parte1, parte2;
    } cazuri[] = {
        {"plain", [] {}, 70, 185, 300},
        {"variant 2 is plain", [this] { Constanta("CalculLansari", 2); }, 70, 185, 300},
        {"a need detail with part 1 of kind 1",
         [this]
         {
             Pune(NodMat1, {{"Tip", 1}, {"Necesar", 42}});
             l->LansareNec->Append();
             l->LansareNec->FieldByName("Cant")->SetAsFloat(1);
             l->LansareNec->Post();
         },
         70, 42, 300},
        {"a root of quantity 0 per project", [this] { Pune(Radacina, {{"Cant", 0}}); }, 70, -15, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Noua();
        Constanta("CalculLansari", 0);
        Pune(Radacina, {{"Necesar", 100}, {"TotalComInt", 30}, {"Cant", 1}});
        Pune(NodMat1, {{"Cant", 2}, {"TotalComInt", 15}});
        Pune(NodMat2, {{"Cant", 3}, {"TotalComInt", 0}});
        c.pregateste();
        Fereastra();
        f->bLansareComIntClick();
        EXPECT_DOUBLE_EQ(Aut(Radacina), c.radacina);
        EXPECT_DOUBLE_EQ(Aut(NodMat1), c.parte1);
        EXPECT_DOUBLE_EQ(Aut(NodMat2), c.parte2);
        EXPECT_TRUE(std::isfinite(Aut(NodMat2)));
        EXPECT_EQ(Necesare(), IntToStr(Radacina) + ":" + FloatToStr(c.radacina) + ":0") << "one complex node";
        EXPECT_TRUE(mesaje.empty());
        f.reset();
        l->ComandaLibera = [](int64_t) { return true; };
        l->Lansare->NetCancel();
    }
}

TEST_F(LansareNecesar, AgainstReservationsOnlyThoseOnStockPositionsCount)
{
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, codnirser, codcomanda1, rest, rezervatini, codobiect) VALUES "
         "(543831, 543899, 0, 543101, 40, 40, 542011), (543832, 0, 0, 543101, 7, 7, 542011), "
         "(543833, 543899, 0, 543101, 40, 40, 542012), (543834, NULL, 0, 543101, 9, 9, 542012)");
    Noua();
    Constanta("CalculLansari", 3);
    Pune(Radacina, {{"Necesar", 100}, {"TotalComInt", 30}, {"Cant", 1}});
    Pune(NodMat1, {{"Cant", 2}, {"Necesar", 100}});
    Fereastra();
    f->bLansareComIntClick();
    EXPECT_DOUBLE_EQ(Aut(Radacina), 60);
    EXPECT_DOUBLE_EQ(Aut(Radacina, "Lansat"), 60);
    EXPECT_DOUBLE_EQ(Aut(NodMat1), 60);
    EXPECT_DOUBLE_EQ(Aut(NodMat1, "Lansat"), 100);
}

TEST_F(LansareNecesar, EveryComplexNodeGivesANeedRowWithItsSectionOnlyInTheSubunit)
{
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (543902, 'Alta') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (543911, 'Sectie aici', 2), "
         "(543912, 'Sectie alta', 543902)");
    Noua();
    Pune(Radacina, {{"Necesar", 5}, {"TotalComInt", 5}, {"CodGest", 543911}});
    // part 2 becomes complex with a child of its own
    TDataSet *n = l->ProiectNod;
    n->Append();
    n->FieldByName("CodLansare0")->SetAsLargeInt(l->Lansare0->FieldByName("CodLansare0")->AsLargeInt());
    n->FieldByName("CodProiectNod")->SetAsLargeInt(5432009);
    n->FieldByName("NodOriginal")->SetAsLargeInt(NodMat2);
    n->FieldByName("Tip")->SetAsInteger(2);
    n->FieldByName("Cant")->SetAsFloat(1);
    n->FieldByName("IndexParinte")->SetAsString(".00.02.01");
    n->FieldByName("Denumire")->SetAsString("Piesa");
    n->Post();
    Pune(NodMat2, {{"CodGest", 543912}});
    Fereastra();
    f->bLansareComIntClick();
    EXPECT_EQ(Necesare(), IntToStr(Radacina) + ":0:543911," + IntToStr(NodMat2) + ":15:0")
        << "a row also at 0; a section of another subunit gives 0";
}

TEST_F(LansareNecesar, NoComplexNodeSaysAllIsLaunched)
{
    Noua();
    TDataSet *n = l->ProiectNod;
    for (int64_t c : {NodMat1, NodMat2})
    {
        ASSERT_TRUE(Nod(l, c));
        n->Delete();
    }
    Fereastra();
    f->bLansareComIntClick();
    EXPECT_EQ(mesaje, std::vector<String>{"Toate nodurile sunt lansate integral"});
    EXPECT_EQ(Necesare(), "");
}
