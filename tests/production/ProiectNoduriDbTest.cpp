// A stored project's nodes scaled for an order line and for a launch against the sandbox, and the tree data of a
// node.
#include "tests/production/RecipeFixture.h"

#include "production/data/NProiectDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "platform/db/MemTable.h"

namespace
{
// Stores one small project tree per test in the database and checks the rows and labels that
// NProiectDB derives from it. SetUp supplies a recipe with a lot of 2 and an accepted order line,
// and each test adds its own nodes and the recipe lines they refer to. The queries fill pn, whose
// columns Coloana flattens into one comparable string, or are read back row by row. The nodes must
// be stored before the query runs, and pn must be filled before a label is built from its current
// row.
class ProjectNodes : public RecipeFixture
{
protected:
    static constexpr int64_t Proiect = 542401, Linie = 542491;
    void SetUp() override
    {
        RecipeFixture::SetUp();
        // This lot of 2 is the divisor in several expected needs, so changing it moves them: 3 x 5
        // / 2 = 7.5 in the dimensions test.
        Reteta(542201, "cant = 2");
        // The line carries two accepted quantities, 3 in the main unit and 6 in the second one.
        // Their ratio of 2 is what turns a root quantity into its second-unit quantity.
        Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (542490, 53)");
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, acceptum1) VALUES (542491, "
             "542490, 542011, 3, 6)");
        Exec("INSERT INTO proiect (codproiect, versiune, finalizat, activ, codobiectprod) VALUES (542401, 'V', 1, 1, "
             "542011)");
    }
    void TearDown() override
    {
        // The fixture owns the table the queries hand back through pn. It goes before the base
        // class takes down the data environment, and deleting null is harmless when a test never
        // filled it.
        delete pn;
        RecipeFixture::TearDown();
    }
    // Stores a node of the fixed project. The parent's key goes into nodoriginal, while cale is
    // the dotted path kept in indexparinte. The level is 0 for a root and 1 for every other node,
    // however deep, so real nesting shows only in the parent key and the path.
    void NodS(int64_t cod, int64_t parinte, int64_t obiect, double cant, int tip, int64_t prodmat, int pozitie,
              const String &cale, int64_t reteta = 0)
    {
        // Quantities are formatted with invariant settings because a decimal comma from the locale
        // would split the number into two SQL values.
        Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, tip, nodoriginal, cant, codreteta, "
             "codprodmat, nivel, pozitie, indexparinte) VALUES (" +
             IntToStr(cod) + ", 542401, " + IntToStr(obiect) + ", " + IntToStr(tip) + ", " + IntToStr(parinte) + ", " +
             FloatToStr(cant, InvariantFormatSettings()) + ", " + IntToStr(reteta) + ", " + IntToStr(prodmat) + ", " +
             (parinte == 0 ? "0" : "1") + ", " + IntToStr(pozitie) + ", '" + cale + "')");
    }
    // Adds a material line to the recipe stored by SetUp. The text in alte is a raw SET list
    // applied by a second statement, so a test names just the columns it cares about.
    void Linia(int64_t cod, int64_t obiect, double cant, int tip, const String &alte = String())
    {
        Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant, tip) VALUES (" + IntToStr(cod) +
             ", 542201, " + IntToStr(obiect) + ", " + FloatToStr(cant, InvariantFormatSettings()) + ", " +
             IntToStr(tip) + ")");
        if (!alte.isEmpty())
            Exec("UPDATE prodmat SET " + alte + " WHERE codprodmat = " + IntToStr(cod));
    }
    // node key -> column, for every row
    std::string Coloana(const char *c)
    {
        std::string r;
        // Walking a clone leaves the cursor of pn where the query put it, which lets a test check
        // that position as well.
        TMemTable *x = pn->Clone();
        x->SetIndexName(String());
        std::vector<std::pair<int64_t, String>> v;
        for (x->First(); !x->Eof(); x->Next())
        {
            TField *f = x->FieldByName(c);
            // Numbers go through the invariant format so that 12.5 reads the same on any locale;
            // text columns are taken as they are.
            const bool numar = f->DataType() != ftString && f->DataType() != ftWideString;
            v.emplace_back(x->FieldByName("CodProiectNod")->AsLargeInt(),
                           numar ? FloatToStr(f->AsFloat(), InvariantFormatSettings()) : f->AsString());
        }
        // Sorting by node key makes the result independent of the order in which the rows came.
        std::sort(v.begin(), v.end());
        // The last two digits of the key are enough to name a node here: 542413 becomes 13. Keys
        // in one test must therefore differ in those digits.
        for (const auto &[k, s] : v)
            r += (r.empty() ? "" : ",") + std::to_string(k % 100) + ":" + s.toStdString();
        return r;
    }
    TQlvDBSQLTable *pn = nullptr;
};
} // namespace

TEST_F(ProjectNodes, TheNeedsFollowTheLaunchedQuantityTheFixedLinesAndTheEquivalents)
{
    // root: 2 products; A 4 per tree; B a fixed line of 7; C with an equivalent of parity 2.5; D of quantity 0
    NodS(542410, 0, Produs, 2, 1, 0, 0, ".00", 542201);
    Linia(542421, Mat1, 4, 3);
    // Tip 5 on the recipe line makes it fixed. The node itself says 3 and tip 3, so an expected
    // need of 7 can come only from this line.
    Linia(542422, Mat2, 7, 5);
    Linia(542423, Mat1, 1, 3);
    NodS(542411, 542410, Mat1, 4, 3, 542421, 1, ".00.01");
    NodS(542412, 542410, Mat2, 3, 3, 542422, 2, ".00.02");
    NodS(542413, 542410, Mat1, 1, 3, 542423, 3, ".00.03");
    NodS(542414, 542410, Mat2, 0, 3, 0, 4, ".00.04");
    // The equivalent is tied to both the order line and the node, and it replaces Mat1 by Mat2 at
    // 2.5 units for one.
    Exec("INSERT INTO nodechiv (codnodechiv, codcomanda1, codproiectnod, codobiect, tip, paritate) VALUES (542481, "
         "542491, 542413, 542013, 1, 2.5)");
    struct Caz
    {
        double lansat;
        bool numaiNenule;
        const char *necesar;
    };
    // For a launch of 10, A needs 10 x 4 / 2 = 20 and C needs 10 x 1 / 2 x 2.5 = 12.5. For a
    // launch of 0 the same sums start from 1 and give 2 and 1.25, while B stays at 7.
    const Caz cazuri[] = {
        {10, false, "10:10,11:20,12:7,13:12.5,14:0"},
        // nothing launched counts as one
        {0, false, "10:1,11:2,12:7,13:1.25,14:0"},
        {10, true, "10:10,11:20,12:7,13:12.5"},
    };
    for (const Caz &c : cazuri)
    {
        NProiectDB::GetRecordsProiectNod(Linie, Proiect, pn, c.lansat, 6, c.numaiNenule, 0, 0, 0);
        // The query leaves the cursor at the end, so a caller has to move it before reading a row.
        EXPECT_TRUE(pn->Eof()) << c.lansat;
        EXPECT_EQ(Coloana("Necesar"), c.necesar) << c.lansat << c.numaiNenule;
    }
    // These checks read the result of the last case, which kept non-zero needs only; that is why
    // node 14 is absent.
    EXPECT_EQ(Coloana("CodObiect"), "10:542011,11:542012,12:542013,13:542013");
    EXPECT_EQ(Coloana("Denumire"), "10:Scaun,11:Scandura,12:Surub,13:Surub");
    // Cant of C already includes the parity, 1 x 2.5, while the fixed line B still shows the 3 of
    // its node.
    EXPECT_EQ(Coloana("Cant"), "10:2,11:4,12:3,13:2.5");
    EXPECT_EQ(Coloana("TipEchiv"), "10:0,11:0,12:0,13:1");
    EXPECT_EQ(Coloana("Paritate"), "10:1,11:1,12:1,13:2.5");
    // the root's specific quantity: 6 accepted in it for 3 accepted, on a tree of 2
    EXPECT_EQ(Coloana("CantUM1"), "10:4,11:0,12:0,13:0");
    EXPECT_EQ(Coloana("NecesarUM1"), "10:6,11:0,12:0,13:0");
    // another order line sees no equivalent
    NProiectDB::GetRecordsProiectNod(542492, Proiect, pn, 10, 0, false, 0, 0, 0);
    EXPECT_EQ(Coloana("CodObiect"), "10:542011,11:542012,12:542013,13:542012,14:542013");
}

TEST_F(ProjectNodes, DimensionsComeFromTheParentAndAZeroOneMarksTheNode)
{
    // the product measured by three dimensions, its parts by two or one
    Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, codum, um1, relatieum1) VALUES "
         "(542004, 'Placa', '0', 542091, 542092, 3), (542005, 'Panou', '0', 542091, 542092, 2), "
         "(542006, 'Sipca', '0', 542091, 542092, 1)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (542031, 542004, 'Placa'), (542032, 542005, "
         "'Panou'), (542033, 542006, 'Sipca')");
    NodS(542410, 0, 542031, 1, 1, 0, 0, ".00", 542201);
    // Both dimensions are copied from the parent's 2 and 3 by their factors: 2 x 1 = 2 and 3 x 0.5
    // = 1.5. The line's own values of 9 are ignored.
    Linia(542421, 542032, 3, 3, "copyd1 = 1, copyd2 = 0.5, d1 = 9, d2 = 9");
    // A copy factor of 0 for the second dimension falls back on the line's own d2, hence 4.
    Linia(542422, 542032, 3, 3, "copyd1 = 1, copyd2 = 0, d1 = 9, d2 = 4");
    // Here the first factor is 0 and the expected D1 is 0, not the line's 9. This is the node
    // expected with mark 7 instead of 6.
    Linia(542423, 542032, 3, 3, "copyd1 = 0, copyd2 = 1, d1 = 9, d2 = 9");
    // A part with one dimension adds up all three of the parent's: 2 x 1 + 3 x 2 + 4 x 0.5 = 10.
    Linia(542424, 542033, 3, 3, "copyd1 = 1, copyd2 = 2, copyd3 = 0.5, d1 = 9");
    for (int i = 1; i <= 4; ++i)
        NodS(542410 + i, 542410, i == 4 ? 542033 : 542032, 3, 3, 542420 + i, i, ".00.0" + IntToStr(i));
    NProiectDB::GetRecordsProiectNod(Linie, Proiect, pn, 5, 0, false, 2, 3, 4);
    EXPECT_EQ(Coloana("D1"), "10:2,11:2,12:2,13:0,14:10");
    EXPECT_EQ(Coloana("D2"), "10:3,11:1.5,12:4,13:3,14:0");
    EXPECT_EQ(Coloana("TipEchiv"), "10:0,11:6,12:6,13:7,14:6");
    // the node without a dimension takes its share of the parent by its quantity: 3 x 5 / a lot of 2
    TMemTable *x = pn->Clone();
    ASSERT_TRUE(x->Locate("CodProiectNod", Variant(542413LL)));
    EXPECT_DOUBLE_EQ(x->FieldByName("Necesar")->AsFloat(), 7.5);
}

TEST_F(ProjectNodes, TheLaunchVariantStartsFromWhatTheSimulationLeft)
{
    NodS(542410, 0, Produs, 2, 1, 0, 0, ".00", 542201);
    NodS(542411, 542410, Produs, 2, 1, 0, 1, ".00.01", 542201);
    NodS(542412, 542411, Mat1, 3, 3, 0, 1, ".00.01.01");
    NodS(542413, 542411, Mat2, 1, 2, 0, 2, ".00.01.02");
    // The last row belongs to another order line; its 100 must not reach node 11, whose rest is 4.
    Exec("INSERT INTO tmp_sim_lans1 (codproiectnod, codcomanda1, diferente) VALUES (542411, 542491, 4), (542412, "
         "542491, 1), (542413, 542491, 9), (542411, 1, 100)");
    NProiectDB::GetRecordsProiectNodPtLansari(Linie, Proiect, pn, 5, 0, false, 0, 0, 0);
    // the material under the complex node: 3 / 2 x 4; the part keeps its own rest
    EXPECT_EQ(Coloana("Necesar"), "10:5,11:4,12:6,13:9");
    // This pins a piece of the query text, so renaming that alias fails the test even if the rows
    // stay the same.
    EXPECT_NE(NProiectDB::SqlProiectNod(Linie, Proiect, 5, false, 0, 0, 0, true).indexOf(") a_PG"), -1);
}

TEST_F(ProjectNodes, ATreeNodesLabelShowsPathNameAndNeed)
{
    NodS(542410, 0, Produs, 2, 1, 0, 0, ".00", 542201);
    NodS(542411, 542410, Mat1, 4, 3, 0, 1, ".00.01");
    NProiectDB::GetRecordsProiectNod(Linie, Proiect, pn, 10, 0, false, 0, 0, 0);
    TMemTable echiv;
    echiv.FieldDefs().Add("CodProiectNod", ftLargeint);
    echiv.FieldDefs().Add("CodComanda1", ftLargeint);
    echiv.FieldDefs().Add("CodObiect", ftLargeint);
    echiv.FieldDefs().Add("Tip", ftInteger);
    echiv.FieldDefs().Add("Paritate", ftFloat);
    echiv.CreateDataSet();
    // Values follow the order of the field definitions. With a parity of 0.5 the need of 20
    // becomes 10 and the label takes the name of Mat2.
    echiv.AppendRecord({Variant(542411LL), Variant(Linie), Variant(Mat2), Variant(2), Variant(0.5)});
    struct Caz
    {
        int64_t nod;
        TDataSet *echivalente;
        int64_t linie;
        const char *eticheta;
        int tipEchiv;
    };
    // An equivalent counts only when its order line equals the one passed in; 542492 and -1 both
    // leave the original material in the label.
    const Caz cazuri[] = {
        {542410, nullptr, 0, "» Scaun =  10 buc", 0},
        // the root's path leaves every label
        {542411, nullptr, 0, "01 » Scandura =  20 buc", 0},
        {542411, &echiv, Linie, "01 » Surub =  10 buc", 2},
        {542411, &echiv, 542492, "01 » Scandura =  20 buc", 0},
        {542411, &echiv, -1, "01 » Scandura =  20 buc", 0},
    };
    for (const Caz &c : cazuri)
    {
        // The item data is built from the current row, so the table has to stand on the node
        // first.
        ASSERT_TRUE(pn->Locate("CodProiectNod", Variant(static_cast<long long>(c.nod))));
        NProiectDB::TItemData *d = nullptr;
        String den;
        NProiectDB::DoAllocItemData(c.echivalente, pn, d, den, c.linie);
        // The caller owns the allocated item, and the pointer takes it over before any check can
        // fail.
        std::unique_ptr<NProiectDB::TItemData> p(d);
        EXPECT_EQ(den.toStdString(), c.eticheta) << c.nod << " " << c.linie;
        EXPECT_EQ(d->Denumire.toStdString(), c.eticheta);
        EXPECT_EQ(d->TipEchiv, c.tipEchiv) << c.nod << " " << c.linie;
        EXPECT_EQ(d->NodOriginal, c.nod == 542410 ? 0 : 542410);
    }
}

TEST_F(ProjectNodes, AnObjectsAttributesForItsEquivalents)
{
    Exec("INSERT INTO natrib (codatribut, denumire) VALUES (542441, 'Culoare'), (542442, 'Lungime')");
    // The prefix is set on one attribute to show that it stays out of the returned name.
    Exec("UPDATE natrib SET prefix = 'C' WHERE codatribut = 542441");
    Exec("INSERT INTO natrib1 (codvalatr, codatribut, valoare) VALUES (542451, 542441, 'rosu'), (542452, 542442, "
         "'2m')");
    Exec("INSERT INTO natrobj (codnatrobj, codobiect, codvalatr) VALUES (542461, 542012, 542451), (542462, 542012, "
         "542452)");
    Linia(542421, Mat1, 1, 3, "codatribut = 542442");
    for (const auto &[linie, asteptat] : {std::pair{int64_t(0), "Culoare=rosu,Lungime=2m"}, std::pair{int64_t(542421), "Lungime=2m"}})
    {
        std::unique_ptr<TQlvDBSQLTable> q(NProiectDB::GetNAtribForEchiv(Mat1, linie));
        std::vector<std::string> v;
        for (q->First(); !q->Eof(); q->Next())
            v.push_back((q->FieldByName("Denumire")->AsString() + "=" + q->FieldByName("Valoare")->AsString()).toStdString());
        std::sort(v.begin(), v.end());
        std::string r;
        for (const auto &s : v)
            r += (r.empty() ? "" : ",") + s;
        EXPECT_EQ(r, asteptat) << linie;
    }
}
