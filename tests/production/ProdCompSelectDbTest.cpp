// The recipe choice of an order line against the sandbox: the single and default recipes among the view's rows
// (with its reserved codes 0 and 1), the user's pick, the deadline rule, the materials linked to the labour rows that
// consume them, and the client project's equivalents or the equivalents form.
#include "tests/production/RecipeFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"

namespace
{
class RecipeChoice : public RecipeFixture
{
protected:
    static constexpr int64_t Linia1 = 542591;
    void SetUp() override
    {
        RecipeFixture::SetUp();
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = true;
        oldEchiv = NProdCompDB::ArataCompEchiv;
        NProdCompDB::ArataCompEchiv = [this](const NProdCompDB::TCompEchivCerere &c)
        {
            cereri.push_back(c);
            sectiaInForma = m->Sectia;
            return errPreluare;
        };
        // a lot of 10 lasting 1440 minutes: 2 boards per lot on its operation, a screw without
        Reteta(542501, "cant = 10, durata = 1440");
        Exec("INSERT INTO prodman (codman, codprodcomp, nrop, codop, tu, bps) VALUES (5425011, 542501, 10, 1, 60, 1)");
        Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant, pret, tip, indexlocal, codman) VALUES "
             "(5425021, 542501, 542012, 2, 3, 3, 1, 5425011), (5425022, 542501, 542013, 1, 1, 3, 2, NULL)");
        Linie = std::make_unique<TMemTable>(nullptr);
        for (const char *f : {"CodComanda1", "CodObiect", "CantAcceptat", "Cant", "Paritate", "PU", "UMSec",
                              "AcceptUM1", "UM1", "RelatieUM1", "D1", "D2", "D3"})
            Linie->FieldDefs().Add(f, ftFloat, 0);
        Linie->FieldDefs().Add("Termen", ftDateTime, 0);
        Linie->FieldDefs().Add("DenObiect", ftString, 50);
        Linie->FieldDefs().Add("DenUM", ftString, 20);
        Linie->CreateDataSet();
        Linie->Append();
        Linie->FieldByName("CodComanda1")->SetAsFloat(Linia1);
        Linie->FieldByName("CodObiect")->SetAsFloat(Produs);
        Linie->FieldByName("CantAcceptat")->SetAsFloat(25);
        Linie->FieldByName("Cant")->SetAsFloat(50);
        Linie->FieldByName("Paritate")->SetAsFloat(1);
        Linie->FieldByName("Termen")->SetAsDateTime(EncodeDate(2024, 6, 30));
        Linie->FieldByName("DenObiect")->SetAsString("Scaun");
        Linie->Post();
        Mat = Tabel("TMP_CMDPRODMAT");
        Man = Tabel("TMP_CMDPRODMAN");
    }
    void TearDown() override
    {
        NProdCompDB::ArataCompEchiv = oldEchiv;
        MsgDlgUnattended = oldUnattended;
        Mat.reset();
        Man.reset();
        RecipeFixture::TearDown();
    }
    std::unique_ptr<TQlvDBSQLTable> Tabel(const String &t)
    {
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(conn);
        q->SetSQLText("SELECT * FROM " + t);
        q->Open();
        return q;
    }
    // The choice for the line; the chosen recipe, -1 when none was loaded.
    int64_t Alege(bool Unica, int64_t Ales = -1, int64_t CodCmdCli1 = 0, bool DinPreluari = false,
                  int64_t Incoming = 0)
    {
        int64_t reteta = Incoming;
        int32_t tip = 0;
        double coef = 0;
        alegeri = 0;
        const bool ok = NProdCompDB::SelectReteta(
            Mat.get(), Man.get(), Linie.get(), nullptr, nullptr, reteta, tip, coef, EncodeDate(2024, 6, 1), Sectie,
            Unica, CodCmdCli1, DinPreluari, 0,
            [&](TDataSet *, int64_t &x)
            {
                ++alegeri;
                x = Ales;
                return Ales >= 0;
            });
        return ok ? reteta : -1;
    }
    int RanduriMat()
    {
        int n = 0;
        for (Mat->First(); !Mat->Eof(); Mat->Next())
            n += Mat->FieldByName("CodComanda1")->AsLargeInt() == Linia1 ? 1 : 0;
        return n;
    }

    std::unique_ptr<TMemTable> Linie;
    std::unique_ptr<TQlvDBSQLTable> Mat, Man;
    std::function<bool(const NProdCompDB::TCompEchivCerere &)> oldEchiv;
    std::vector<NProdCompDB::TCompEchivCerere> cereri;
    bool errPreluare = false, oldUnattended = false;
    int64_t sectiaInForma = -1;
    int alegeri = 0;
};
} // namespace

TEST_F(RecipeChoice, ASingleChoiceTakesTheOnlyRecipeOrTheDefaultOne)
{
    EXPECT_EQ(Alege(true), 542501) << "three rows: the reserved two and the recipe";
    EXPECT_EQ(alegeri, 0);
    Reteta(542502);
    EXPECT_EQ(Alege(true), -1) << "two recipes, no default";
    Exec("UPDATE prodcomp SET implicit = 1 WHERE codprodcomp = 542502");
    EXPECT_EQ(Alege(true), 542502);
    EXPECT_EQ(alegeri, 0);
    EXPECT_EQ(m->Sectia, 0);
}

TEST_F(RecipeChoice, AChosenRecipeFillsTheLineAndLinksItsMaterialsToTheirOperation)
{
    EXPECT_EQ(Alege(false, -1), -1) << "cancelled";
    EXPECT_EQ(RanduriMat(), 0);
    EXPECT_EQ(Alege(false, 542501), 542501);
    EXPECT_EQ(alegeri, 1);
    // the product, the board and the screw: 25 accepted on a lot of 10
    ASSERT_EQ(RanduriMat(), 3);
    ASSERT_TRUE(Man->Locate("CodMan", Variant(5425011LL)));
    const int64_t operatie = Man->Fields(0)->AsLargeInt();
    for (Mat->First(); !Mat->Eof(); Mat->Next())
    {
        const int64_t o = Mat->FieldByName("CodObiect")->AsLargeInt();
        if (o == Mat1)
        {
            EXPECT_DOUBLE_EQ(Mat->FieldByName("Cant")->AsFloat(), 5);
            EXPECT_EQ(Mat->FieldByName("CodCmdProdMan")->AsLargeInt(), operatie) << "the order's labour row";
        }
        else if (o == Mat2)
            EXPECT_TRUE(Mat->FieldByName("CodCmdProdMan")->IsNull() ||
                        Mat->FieldByName("CodCmdProdMan")->AsLargeInt() == 0);
    }
    // no client line: the equivalents form opens on the recipe, the line and the order's section
    ASSERT_EQ(cereri.size(), 1u);
    EXPECT_EQ(cereri[0].CodReteta, 542501);
    EXPECT_EQ(cereri[0].CodComanda1, Linia1);
    EXPECT_DOUBLE_EQ(cereri[0].CantAcceptat, 50);
    EXPECT_EQ(sectiaInForma, Sectie);
    EXPECT_EQ(m->Sectia, 0);
}

TEST_F(RecipeChoice, TheDeadlineFollowsTheFirmRule)
{
    struct Caz
    {
        int64_t regula;
        TDateTime termen;
    };
    const TDateTime d = EncodeDate(2024, 6, 1);
    // 50 pieces of a lot of 10 lasting a day: five days after the order's date
    for (const Caz &c : {Caz{2, d + 5}, Caz{3, d}, Caz{0, EncodeDate(2024, 6, 30)}})
    {
        constante["TermenCalcCmdInt"] = c.regula;
        cereri.clear();
        ASSERT_EQ(Alege(true), 542501) << c.regula;
        ASSERT_EQ(cereri.size(), 1u);
        EXPECT_EQ(double(cereri[0].Termen), double(c.termen)) << c.regula;
    }
    // without a deadline a recipe with operations asks first (unattended: No)
    constante.erase("TermenCalcCmdInt");
    Linie->Edit();
    Linie->FieldByName("Termen")->Clear();
    Linie->Post();
    EXPECT_EQ(Alege(true), -1);
    Exec("DELETE FROM prodman WHERE codprodcomp = 542501");
    Exec("UPDATE prodmat SET codman = NULL WHERE codprodcomp = 542501");
    EXPECT_EQ(Alege(true), 542501) << "nothing to schedule: no question";
}

TEST_F(RecipeChoice, ALineTakenOverFromAClientOrderKeepsItsRecipeAndGetsTheClientsEquivalents)
{
    // the client line's project: its root on the recipe, the board's node with an equivalent for that line
    Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (542590, 53)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, codproiect, pu) VALUES (542592, 542590, 542011, "
         "542580, 40)");
    Exec("INSERT INTO proiect (codproiect, finalizat, activ, codobiectprod) VALUES (542580, 1, 1, 542011)");
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, tip, nodoriginal, cant, codreteta, codprodmat) "
         "VALUES (542581, 542580, 542011, 1, 0, 1, 542501, NULL), (542582, 542580, 542012, 3, 542581, 2, 0, 5425021)");
    Exec("INSERT INTO nodechiv (codnodechiv, codcomanda1, codproiectnod, codobiect, tip, paritate, d1) VALUES (542583, "
         "542592, 542582, 542013, 2, 1.5, 7)");
    EXPECT_EQ(Alege(false, -1, 542592, true, 542501), 542501);
    EXPECT_EQ(alegeri, 0) << "no search";
    EXPECT_TRUE(cereri.empty()) << "no equivalents form";
    bool gasit = false;
    for (Mat->First(); !Mat->Eof(); Mat->Next())
        if (Mat->FieldByName("CodProdMat")->AsLargeInt() == 5425021)
        {
            gasit = true;
            EXPECT_EQ(Mat->FieldByName("CodObiect")->AsLargeInt(), Mat2);
            EXPECT_EQ(Mat->FieldByName("CodObiectOrig")->AsLargeInt(), Mat1);
            EXPECT_EQ(Mat->FieldByName("TipEchiv")->AsInteger(), 2);
            EXPECT_DOUBLE_EQ(Mat->FieldByName("PARITATEEchiv")->AsFloat(), 1.5);
            EXPECT_DOUBLE_EQ(Mat->FieldByName("D1")->AsFloat(), 7);
        }
    EXPECT_TRUE(gasit);
    // not taken over: the recipe is chosen again, the client project's equivalents still replace the form
    Exec("UPDATE nodechiv SET paritate = 3 WHERE codnodechiv = 542583");
    EXPECT_EQ(Alege(true, -1, 542592, false, 542501), 542501);
    EXPECT_TRUE(cereri.empty());
    ASSERT_TRUE(Mat->Locate("CodProdMat", Variant(5425021LL)));
    EXPECT_DOUBLE_EQ(Mat->FieldByName("PARITATEEchiv")->AsFloat(), 3);
    // a client project whose root has no recipe leaves the equivalents to the form
    Exec("UPDATE proiectnod SET codreteta = 0 WHERE codproiectnod = 542581");
    EXPECT_EQ(Alege(true, -1, 542592, true, 542501), 542501);
    EXPECT_EQ(cereri.size(), 1u);
}

TEST_F(RecipeChoice, ARefusedQuantityOrAnInconsistentRecipe)
{
    Linie->Edit();
    Linie->FieldByName("CantAcceptat")->SetAsFloat(0);
    Linie->Post();
    EXPECT_EQ(Alege(true), -1);
    EXPECT_EQ(RanduriMat(), 0);
    EXPECT_EQ(m->Sectia, 0);
    Linie->Edit();
    Linie->FieldByName("CantAcceptat")->SetAsFloat(25);
    Linie->Post();
    errPreluare = true;
    // the components stay, the recipe does not
    EXPECT_EQ(Alege(true), 0);
    EXPECT_EQ(RanduriMat(), 3);
}

TEST_F(RecipeChoice, TheLinesPriceFollowsTheServedClientLine)
{
    Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (542590, 53)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, pu) VALUES (542592, 542590, 542011, 40)");
    Exec("UPDATE prodcomp SET pret = 30 WHERE codprodcomp = 542501");
    struct Caz
    {
        int64_t regula, procent, client;
        double pu;
    };
    // 5 the client line's price (a tenth more with 10 percent); 2 the recipe's; none: the line's own
    for (const Caz &c : {Caz{5, 0, 542592, 40}, Caz{5, 10, 542592, 44}, Caz{2, 10, 542592, 30}, Caz{0, 10, 542592, 12}})
    {
        constante["PretCmdInt"] = c.regula;
        constante["ProcPretCmdInt"] = c.procent;
        Linie->Edit();
        Linie->FieldByName("PU")->SetAsFloat(12);
        Linie->Post();
        ASSERT_EQ(Alege(true, -1, c.client), 542501) << c.regula << " " << c.procent;
        EXPECT_DOUBLE_EQ(Linie->FieldByName("PU")->AsFloat(), c.pu) << c.regula << " " << c.procent;
    }
}

TEST_F(RecipeChoice, AnOperationsExecutionsAndUnitTimeFollowItsPiecesPerRun)
{
    struct Caz
    {
        int fix, coefBps;
        double executii, tu;
    };
    // 25 accepted, 4 pieces per run of 60 minutes each
    const Caz cazuri[] = {{0, 1, 25, 15}, {0, 0, 6.25, 60}, {1, 1, 4, 15}, {1, 0, 1, 60}};
    for (const Caz &c : cazuri)
    {
        Exec("UPDATE prodman SET bps = 4, fix = " + IntToStr(c.fix) + ", coefbps = " + IntToStr(c.coefBps) +
             " WHERE codman = 5425011");
        ASSERT_EQ(Alege(true), 542501);
        ASSERT_TRUE(Man->Locate("CodMan", Variant(5425011LL)));
        EXPECT_DOUBLE_EQ(Man->FieldByName("NrExec")->AsFloat(), c.executii) << c.fix << c.coefBps;
        EXPECT_DOUBLE_EQ(Man->FieldByName("TU")->AsFloat(), c.tu) << c.fix << c.coefBps;
        EXPECT_DOUBLE_EQ(Man->FieldByName("Cant")->AsFloat(), c.fix == 1 ? 1 : 25) << c.fix << c.coefBps;
    }
}

TEST_F(RecipeChoice, AMaterialMeasuredByDimensionsTakesThemFromTheOrderedArticle)
{
    // the line ordered by two dimensions; boards of two, a lath of one, a panel whose second dimension stays 0
    Linie->Edit();
    Linie->FieldByName("UM1")->SetAsFloat(542092);
    Linie->FieldByName("RelatieUM1")->SetAsFloat(2);
    Linie->FieldByName("D1")->SetAsFloat(2);
    Linie->FieldByName("D2")->SetAsFloat(3);
    Linie->FieldByName("UMSec")->SetAsFloat(542094);
    Linie->FieldByName("DenUM")->SetAsString("set");
    Linie->Post();
    Exec("INSERT INTO num1 (codum1, codum, den_um1, secundara) VALUES (542093, 542091, 'buc', 0), (542095, 542091, "
         "'cutie', 1)");
    Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, codum, um1, relatieum1) VALUES (542005, 'Panou', '0', "
         "542091, 542092, 2), (542006, 'Sipca', '0', 542091, 542092, 1)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codintern) VALUES (542032, 542005, 'Panou', 'P1'), "
         "(542033, 542006, 'Sipca', 'S1'), (542034, 542005, 'Panou mic', 'P2')");
    Exec("DELETE FROM prodmat WHERE codprodcomp = 542501");
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant, tip, indexlocal, d1, d2, copyd1, copyd2, "
         "copyd3) VALUES (5425031, 542501, 542032, 2, 3, 1, 9, 9, 1, 0.5, 0), (5425032, 542501, 542033, 2, 3, 2, 9, 0, "
         "1, 1, 0), (5425033, 542501, 542034, 2, 3, 3, 0.5, 0, 0, 0, 0), (5425034, 542501, 542012, 2, 3, 4, 0, 0, 0, "
         "0, 0)");
    ASSERT_EQ(Alege(true), 542501);
    struct Caz
    {
        int64_t linie;
        double d1, d2;
        const char *tipEchiv, *codIntern;
    };
    const Caz cazuri[] = {
        {5425031, 2, 1.5, "6", "P1"},
        {5425032, 5, -1, "6", "S1"},   // one dimension: the ordered ones summed by their copy factors
        {5425033, 0.5, 0, "7", "P2"},  // its own dimensions kept, the second one 0
        {5425034, 0, 0, "", ""},       // no specific unit: nothing taken, no mark
    };
    for (const Caz &c : cazuri)
    {
        ASSERT_TRUE(Mat->Locate("CodProdMat", Variant(static_cast<long long>(c.linie)))) << c.linie;
        EXPECT_DOUBLE_EQ(Mat->FieldByName("D1")->AsFloat(), c.d1) << c.linie;
        if (c.d2 < 0)
            EXPECT_TRUE(Mat->FieldByName("D2")->IsNull()) << c.linie;
        else
            EXPECT_DOUBLE_EQ(Mat->FieldByName("D2")->AsFloat(), c.d2) << c.linie;
        EXPECT_EQ(Mat->FieldByName("TipEchiv")->AsString().toStdString(), c.tipEchiv) << c.linie;
        EXPECT_EQ(Mat->FieldByName("CodIntern")->AsString().toStdString(), c.codIntern) << c.linie;
        EXPECT_EQ(Mat->FieldByName("CodIntern1")->AsString().toStdString(), c.codIntern) << c.linie;
        // the material's own main unit, the ordered product's unit beside it
        EXPECT_EQ(Mat->FieldByName("CodUM1")->AsLargeInt(), 542093) << c.linie;
        EXPECT_EQ(Mat->FieldByName("Den_UM")->AsString().toStdString(), "buc") << c.linie;
        EXPECT_EQ(Mat->FieldByName("UMSec")->AsLargeInt(), 542094) << c.linie;
    }
    // the product row carries the ordered unit and its name, and no material code
    ASSERT_TRUE(Mat->Locate("Tip", Variant(0LL)));
    EXPECT_EQ(Mat->FieldByName("CodUM1")->AsLargeInt(), 542094);
    EXPECT_EQ(Mat->FieldByName("UMSec")->AsLargeInt(), 542094);
    EXPECT_EQ(Mat->FieldByName("Den_UM")->AsString().toStdString(), "set");
    EXPECT_TRUE(Mat->FieldByName("CodIntern1")->IsNull());
}
