// The sales window's equivalents over the sandbox: a material's unresolved group moved to its only equivalent at
// the equivalent's ratio (the line lowered, or gone with its only group), a ratio of 0 as 1, the recipe's
// equivalents beside the equivalence groups, the user's list with each stock, the maximum-stock choice (one
// candidate without stock, none in stock, a tie) and a second replacement seeking the original's equivalents.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Numbers.h"

#include <map>
#include <memory>

namespace
{
using doctests::Shown;

// Each test defines equivalents with Grupa, opens a window, builds a line and its delivery groups
// with Linie, runs a replacement command and compares Cantitati. The header is put in edit before
// the command runs.
class IesiriEchivalenteDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriEchivalenteDb() : IesiriFrmDbBase(95700) {}
    void AntetNou() override { T()->Fields(fIESIRI_Partener)->SetAsInteger(7001); }
    // A material line and its delivery groups: (quantity, resolved).
    int64_t Linie(int64_t Obiect, double Cant, std::initializer_list<std::pair<double, int>> Grupuri,
                  int64_t LivrVal = 0)
    {
        TDataSet *l = IesiriDB->Iesiri1;
        l->Append();
        l->Fields(fIESIRI1_Indexlocal)->SetAsInteger(l->RecordCount() + 1);
        l->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
        l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(Obiect);
        l->Fields(fIESIRI1_Denobiect)->SetAsString("Material " + IntToStr(Obiect));
        l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        l->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
        l->FieldByName("CodLivr1ProdVal")->SetAsLargeInt(LivrVal);
        l->Post();
        // Taken before the groups are touched, because every group below is tied to its line by
        // this key.
        const int64_t cod = l->Fields(fIESIRI1_Codies1)->AsLargeInt();
        TDataSet *g = IesiriDB->LivrTot;
        // groups the line's own events made go: the test gives its own
        for (g->First(); !g->Eof();)
            if (g->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt() == cod)
                g->Delete();
            else
                g->Next();
        for (const auto &[cant, rezolvat] : Grupuri)
        {
            g->Append();
            // The counter starts at -100, so the first group gets -101. It runs on across calls,
            // so the groups of two lines in one test do not share a key.
            g->Fields(fLIVRTOT_CodLivrTot)->SetAsLargeInt(--grup);
            g->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(cod);
            g->Fields(fLIVRTOT_CodObiect)->SetAsLargeInt(Obiect);
            g->Fields(fLIVRTOT_Cant)->SetAsFloat(cant);
            g->Fields(fLIVRTOT_Paritate)->SetAsFloat(1);
            g->Fields(fLIVRTOT_Gest)->SetAsLargeInt(1);
            g->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(rezolvat);
            g->Post();
        }
        return cod;
    }
    // quantity by article over the document's lines
    static std::map<int64_t, double> Cantitati()
    {
        // An article without a line has no entry, so count(1) == 0 means that the line is gone,
        // not that its quantity is 0. Reading with [] creates the entry, so ask count first for
        // the same article.
        std::map<int64_t, double> r;
        TDataSet *l = IesiriDB->Iesiri1;
        for (l->First(); !l->Eof(); l->Next())
            r[l->Fields(fIESIRI1_Codobiect)->AsLargeInt()] += l->Fields(fIESIRI1_Cant)->AsFloat();
        return r;
    }
    // Adds to the group Cod without clearing it, so repeated calls extend one group. It runs
    // through Exec_, which SetUp must have filled first.
    static void Grupa(std::initializer_list<std::pair<int64_t, double>> Membri, int Cod = 1)
    {
        // The decimal comma is turned into a point, since in the VALUES list "1,5" would read as
        // two values.
        for (const auto &[o, p] : Membri)
            Exec_("INSERT INTO nechiv (codgrupa, codobiect, paritate) VALUES (" + IntToStr(Cod) + ", " + IntToStr(o) +
                  ", " + FloatToStr(p).replace(',', '.') + ")");
    }
    // Lets the static Grupa reach Exec, which needs the fixture object.
    static std::function<void(const String &)> Exec_;
    void SetUp() override
    {
        IesiriFrmDbBase::SetUp();
        // Set again for every test because the lambda holds this test's object; it must not be
        // called once that object is gone.
        Exec_ = [this](const String &s) { Exec(s); };
    }
    int64_t grup = -100;
};
std::function<void(const String &)> IesiriEchivalenteDb::Exec_;

TEST_F(IesiriEchivalenteDb, UnresolvedGroupMovesToTheOnlyEquivalentAtItsRatio)
{
    Grupa({{1, 1}, {2, 2}});
    Fereastra(24);
    // Only the unresolved 4 may move: the line of 10 keeps its resolved 6, and article 2 gets 4 x
    // 2 = 8.
    const int64_t linie = Linie(1, 10, {{4, 0}, {6, 1}});
    T()->Edit();
    f->InlocAllClick(nullptr);
    auto c = Cantitati();
    EXPECT_NEAR(c[1], 6, 1e-9);
    EXPECT_NEAR(c[2], 8, 1e-9) << "4 of the base unit at ratio 2";
    EXPECT_TRUE(IesiriDB->Iesiri1->Locate("CodObiect", Variant(2LL), {}));
    EXPECT_EQ(IesiriDB->Iesiri1->Fields(fIESIRI1_Tiplinie)->AsString(), "=");
    TDataSet *l = IesiriDB->Iesiri1;
    for (l->First(); !l->Eof(); l->Next())
        if (l->Fields(fIESIRI1_Codobiect)->AsLargeInt() == 2)
        {
            EXPECT_EQ(l->FieldByName("CodObiectOrig")->AsLargeInt(), 1);
            EXPECT_EQ(l->Fields(fIESIRI1_Gestimplicita)->AsLargeInt(), 1);
        }
    // The lowered line is still the original row under its own key, not a new one written in its
    // place.
    EXPECT_TRUE(l->Locate("CodIes1", Variant(static_cast<long long>(linie)), {}));
    EXPECT_FALSE(f->flgFromImport);
}

TEST_F(IesiriEchivalenteDb, ALineWhoseOnlyGroupIsReplacedGoesAndRatioZeroCountsAsOne)
{
    Grupa({{1, 1}, {2, 0}});
    Fereastra(24);
    // The single group covers the whole line, so nothing is left to keep. With ratio 0 taken as 1
    // the equivalent gets 4 x 1 = 4; taken literally it would get 0.
    const int64_t linie = Linie(1, 4, {{4, 0}});
    T()->Edit();
    f->InlocAllClick(nullptr);
    auto c = Cantitati();
    EXPECT_EQ(c.count(1), 0u);
    EXPECT_NEAR(c[2], 4, 1e-9);
    EXPECT_FALSE(IesiriDB->Iesiri1->Locate("CodIes1", Variant(static_cast<long long>(linie)), {}));
}

TEST_F(IesiriEchivalenteDb, SingleMaterialRefusalsAndTheUsersList)
{
    Fereastra(24);
    T()->Edit();
    Linie(1, 10, {{4, 0}});
    Mesaj m;
    ExpectMessage(m);
    f->Inlocuiestematerialcurentcuechialentadinreteta1Click(nullptr);
    EXPECT_EQ(Shown(m.text), Shown("Nu au fost definite echivalente pentru acest material"));
    // a group of no line
    IesiriDB->LivrTot->Edit();
    // The command acts on the current group, still the one that Linie posted last. Pointing it at
    // a line that does not exist gives the other refusal.
    IesiriDB->LivrTot->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(-999);
    IesiriDB->LivrTot->Post();
    ExpectMessage(m);
    f->Inlocuiestematerialcurentcuechialentadinreteta1Click(nullptr);
    EXPECT_EQ(Shown(m.text), Shown("Acest articol nu provine de pe o reteta"));

    // the recipe's equivalent beside the group's: the user sees both with their stock
    Grupa({{1, 1}, {2, 1}});
    // The five inserts build the path from the line to the recipe: CodLivr1ProdVal 9572 leads to
    // product 9570, its material row 9571 holds article 1, and that row's equivalent is article 4
    // at ratio 3.
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect, cant) VALUES (9570, 6, 1)");
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant) VALUES (9571, 9570, 1, 1)");
    Exec("INSERT INTO prodmatechiv (codprodmatechiv, codmat, codobiect, paritate) VALUES (1, 9571, 4, 3)");
    Exec("INSERT INTO livr (codlivr) VALUES (9573)");
    Exec("INSERT INTO livr1 (codlivr1, codlivr, codprodcomp) VALUES (9572, 9573, 9570)");
    Fereastra(24);
    T()->Edit();
    Linie(1, 10, {{4, 0}}, 9572);
    String titlu;
    std::vector<String> texte;
    // Replaces the choice dialog: it receives the title and the texts and answers with an index,
    // or -1 when the coffee is not offered. Searching by text keeps the test free of the order of
    // the list.
    f->AlegeEchivalentTest = [&](const String &t, const std::vector<String> &x)
    {
        titlu = t;
        texte = x;
        for (size_t i = 0; i < x.size(); ++i)
            if (Pos("Cafea", x[i]) > 0)
                return int(i);
        return -1;
    };
    f->Inlocuiestematerialcurentcuechialentadinreteta1Click(nullptr);
    EXPECT_EQ(titlu, "Echivalente pentru Material 1");
    ASSERT_EQ(texte.size(), 2u);
    for (const String &t : texte)
        EXPECT_GT(Pos(" stoc : " + FormatFloat("0.00##", 0), t), 0) << t.toStdString();
    auto c = Cantitati();
    // The unresolved 4 at ratio 3 gives 12, and the material's line drops from 10 to 6.
    EXPECT_NEAR(c[4], 12, 1e-9) << "the recipe's ratio 3";
    EXPECT_NEAR(c[1], 6, 1e-9);
}

// Candidates have ratio 1, so the quantity 5 passes unchanged and only the choice differs. A lone
// candidate is taken even without stock, while two without stock leave the material in place.
TEST_F(IesiriEchivalenteDb, MaximumStockChoice)
{
    struct Caz
    {
        const char *nume;
        std::vector<std::pair<int64_t, double>> grupa; // equivalents and their stock in unit 1
        int64_t ales;                                  // 0: the material stays
    };
    const Caz cazuri[] = {
        {"one candidate without stock", {{2, 0}}, 2},
        {"several, none in stock", {{2, 0}, {4, 0}}, 0},
        {"the most stock", {{2, 3}, {4, 7}}, 4},
        {"a tie takes the first", {{2, 5}, {4, 5}}, 2},
    };
    int64_t poz = 95750;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // Equivalents and stock rows of the case before would otherwise add candidates to this
        // one.
        Exec("DELETE FROM nechiv");
        Exec("DELETE FROM nirstoc WHERE codnirstoc >= 95750");
        // the stock of the session's subunit in management unit 1, as summary rows
        Exec("UPDATE ngest SET codsubunit = 1793 WHERE codgest = 1");
        Grupa({{1, 1}});
        for (const auto &[o, stoc] : c.grupa)
        {
            Grupa({{o, 1}});
            // A candidate without stock gets no row at all, instead of a row holding 0.
            if (stoc > 0)
                Exec("INSERT INTO nirstoc (codnirstoc, codobiect, codioart, cantnir, rest, codgest) VALUES (" +
                     IntToStr(++poz) + ", " + IntToStr(o) + ", 1, " + FloatToStr(stoc) + ", " + FloatToStr(stoc) +
                     ", 1)");
        }
        Fereastra(24);
        T()->Edit();
        Linie(1, 5, {{5, 0}});
        f->InlocMatStocMaxClick(nullptr);
        auto q = Cantitati();
        if (c.ales == 0)
            EXPECT_NEAR(q[1], 5, 1e-9);
        else
        {
            EXPECT_EQ(q.count(1), 0u);
            EXPECT_NEAR(q[c.ales], 5, 1e-9);
        }
    }
}

TEST_F(IesiriEchivalenteDb, ASecondReplacementSeeksTheOriginalsEquivalents)
{
    // 2 has no group of its own: only the original 1 leads to 4
    Grupa({{1, 1}, {4, 1}});
    Fereastra(24);
    T()->Edit();
    Linie(2, 3, {{3, 0}});
    TDataSet *l = IesiriDB->Iesiri1;
    // Linie leaves the cursor on the line it posted, so this edits that line. CodObiectOrig makes
    // it look like article 2 already put in the place of article 1.
    l->Edit();
    l->FieldByName("CodObiectOrig")->SetAsLargeInt(1);
    l->Post();
    f->InlocAllClick(nullptr);
    auto c = Cantitati();
    EXPECT_NEAR(c[4], 3, 1e-9);
    // The whole line of 3 went to article 4 through the original's group.
    EXPECT_EQ(c.count(2), 0u);

}
} // namespace
