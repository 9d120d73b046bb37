// Promotions saved and read back through their working tables: the subunit a new promotion is valid in, its
// number from the number book, the numbering of lines, gifts of the whole promotion, what deleting a line takes with it, the gift grid of an
// all-articles promotion and the period of the browse.
#include "pricing/NPromoDB.h"

#include "session/ConstGlobals.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/ModuleFixture.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <QTemporaryDir>

#include <memory>
#include <set>

FORMS_TEST_ENVIRONMENT;

namespace
{
const TQlvDBModuleClass PromoClass = &TPromoDB::Make;

class Promotie : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SetLucru({2025, 1});
        conn->VS.g_Subunitate = 3;
        TQlvDBModule::AllocModule(PromoDB, PromoClass, conn);
        PromoDB->SetTag(56);
        list = std::make_unique<BrowseList>(conn, "SELECT codpromo FROM promo ORDER BY 1", "PKG_PROMO");
        P()->SetConnection(conn);
        P()->SetCurrentView(list.get());
        P()->Open();
    }
    void TearDown() override
    {
        P()->SetCurrentView(nullptr);
        while (PromoDB)
            TQlvDBModule::ReleaseModule(PromoDB);
        delete g_AnLuna;
        g_AnLuna = nullptr;
        ModuleFixture::TearDown();
    }
    static TQlvDBMasterTable *P() { return PromoDB->Promo; }
    void Noua(int demana)
    {
        P()->NetAppend();
        P()->FieldByName("DENUMIRE")->SetAsString("Vara");
        P()->FieldByName("NRDOC")->SetAsInteger(1);
        P()->FieldByName("DEMANA")->SetAsInteger(demana);
        P()->FieldByName("DATASTART")->SetAsDateTime(EncodeDate(2025, 1, 1));
        P()->FieldByName("DATAEND")->SetAsDateTime(EncodeDate(2025, 1, 31));
    }
    void Linie(int obiect)
    {
        PromoDB->Promo1->Append();
        PromoDB->Promo1->FieldByName("CODOBIECT")->SetAsInteger(obiect);
        PromoDB->Promo1->Post();
    }
    void Cadou(int obiect)
    {
        PromoDB->Promo1Cadou->Append();
        PromoDB->Promo1Cadou->FieldByName("CODOBIECT")->SetAsInteger(obiect);
        PromoDB->Promo1Cadou->Post();
    }
    double Scalar(const String &sql) { return conn->ExecSQLScalar(sql).AsFloat(); }

    std::unique_ptr<BrowseList> list;
};

TEST_F(Promotie, ANewPromotionIsValidInItsSubunitAndIsSavedWhole)
{
    Noua(1);
    EXPECT_EQ(P()->FieldByName("TIPDOC")->AsInteger(), 56);
    EXPECT_EQ(P()->FieldByName("TIPPROMOTIE")->AsInteger(), 1);
    EXPECT_EQ(P()->FieldByName("ORASTOP")->AsString(), "23:59");
    ASSERT_EQ(PromoDB->PromoSub->RecordCount(), 1);
    EXPECT_EQ(PromoDB->PromoSub->FieldByName("SUBUNITATEA")->AsInteger(), 3);
    EXPECT_EQ(PromoDB->PromoSub->FieldByName("DENUMIRE")->AsString(), "Depozit");
    Linie(97011);
    Linie(97012);
    EXPECT_EQ(PromoDB->Promo1->FieldByName("INDEXLOCAL")->AsInteger(), 2);
    Cadou(97013); // a package's gift belongs to the whole promotion
    EXPECT_EQ(PromoDB->Promo1Cadou->FieldByName("CODPROMO1")->AsInteger(), 0);
    P()->NetPost();
    const String cod = IntToStr(int64_t(Scalar("SELECT MAX(codpromo) FROM promo")));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM promo1 WHERE codpromo = " + cod), 2);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM promo1cadou WHERE codpromo1 = 0 AND codpromo = " + cod), 1);
    EXPECT_EQ(Scalar("SELECT subunitatea FROM promosub WHERE codpromo = " + cod), 3);
    // stored again, the lines go on from the last number
    P()->NetEdit();
    EXPECT_EQ(PromoDB->LastPromo1Idx, 2);

    // made at the head office it is valid everywhere
    P()->NetCancel();
    conn->VS.g_Subunitate = 1;
    Noua(0);
    EXPECT_EQ(PromoDB->PromoSub->RecordCount(), 0);
}

TEST_F(Promotie, ANewPromotionTakesItsNumberFromTheBookAndGivesItBackWhenAbandoned)
{
    QTemporaryDir dir;
    const String oldPath = Qlv_ApplicationDataPath;
    Qlv_ApplicationDataPath = dir.path() + "/";
    // a book of the subunit's sales promotions, numbers 1 to 50, prefix PR
    conn->ExecSQL("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
                  "VALUES (97560, 'SP', 'Promotii', 'PR', 1, 50, 0, 3)");
    conn->ExecSQL("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (97560, 97560, 56)");
    conn->ExecSQL("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), "
                  "97560, 1, 50)");
    // the book is made with the opening
    P()->Close();
    P()->Open();
    ASSERT_NE(PromoDB->CarnetPROMO, nullptr);
    auto noua = [&]
    {
        P()->NetAppend();
        EXPECT_EQ(P()->FieldByName("CARNETDOC")->AsLargeInt(), 97560);
        EXPECT_EQ(P()->FieldByName("PREFIXDOC")->AsString(), "PR");
        return P()->FieldByName("NRDOC")->AsInteger();
    };
    EXPECT_EQ(noua(), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM doclock WHERE codcarnet = 97560 AND nrdoc = 1"), 1) << "held";
    P()->NetCancel();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM doclock WHERE codcarnet = 97560"), 0) << "given back";

    EXPECT_EQ(noua(), 1);
    P()->FieldByName("DENUMIRE")->SetAsString("Vara");
    P()->FieldByName("DATASTART")->SetAsDateTime(EncodeDate(2025, 1, 1));
    P()->FieldByName("DATAEND")->SetAsDateTime(EncodeDate(2025, 1, 31));
    Linie(97011);
    P()->NetPost();
    EXPECT_EQ(Scalar("SELECT nrdoc FROM promo WHERE carnetdoc = 97560"), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM doclock WHERE codcarnet = 97560"), 0);
    // used for good: the next promotion takes the next number
    EXPECT_EQ(noua(), 2);
    P()->NetCancel();
    P()->Close();
    EXPECT_EQ(PromoDB->CarnetPROMO, nullptr);
    Qlv_ApplicationDataPath = oldPath;
}

TEST_F(Promotie, DeletingALineTakesItsGifts)
{
    // a package: every gift of the promotion goes with any line
    Noua(1);
    Linie(97011);
    Cadou(97013);
    Cadou(97014);
    Linie(97012);
    PromoDB->Promo1->First();
    PromoDB->Promo1->Delete();
    EXPECT_EQ(PromoDB->Promo1Cadou->RecordCount(), 0);
    P()->NetCancel();

    // single articles: only the line's own gifts
    Noua(0);
    Linie(97011);
    Cadou(97013);
    Linie(97012);
    Cadou(97014);
    PromoDB->Promo1->First();
    PromoDB->Promo1->Delete();
    PromoDB->Promo1Cadou->SetFiltered(false);
    ASSERT_EQ(PromoDB->Promo1Cadou->RecordCount(), 1);
    EXPECT_EQ(PromoDB->Promo1Cadou->FieldByName("CODOBIECT")->AsInteger(), 97014);
}

TEST_F(Promotie, AnAllArticlesPromotionShowsTheGiftsOfTheWholePromotion)
{
    Noua(4);
    Linie(0);
    Cadou(97013);
    Cadou(97014);
    PromoDB->Promo1Cadou->Edit();
    PromoDB->Promo1Cadou->FieldByName("CODPROMO1")->SetAsLargeInt(PromoDB->Promo1->FieldByName("CODPROMO1")->AsLargeInt());
    PromoDB->Promo1Cadou->Post();
    PromoDB->OldCodPromo1 = -1;
    PromoDB->Promo1AfterScroll();
    ASSERT_EQ(PromoDB->Promo1Cadou->RecordCount(), 1);
    EXPECT_EQ(PromoDB->Promo1Cadou->FieldByName("CODOBIECT")->AsInteger(), 97013);
}

TEST_F(Promotie, TheBrowseStartsTheMonthBeforeTheWorkingMonth)
{
    conn->ExecSQL("INSERT INTO promo (codpromo, denumire, tipdoc, datastart, dataend, subunitatea) VALUES "
                  "(97601, 'Noiembrie', 56, DATE '2024-11-01', DATE '2024-11-30', 1), "
                  "(97602, 'Decembrie', 56, DATE '2024-12-01', DATE '2024-12-01', 1), "
                  "(97603, 'Achizitii', 75, DATE '2024-12-01', DATE '2025-01-31', 1)");
    PromoDB->Make_Sql_Views(PromoDB->ViewMare);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    q.SetSQLText(PromoDB->ViewMare->SQL()->Text().replace("<where_filter>", ""));
    q.Open();
    std::set<int64_t> coduri;
    for (; !q.Eof(); q.Next())
        coduri.insert(q.FieldByName("CODPROMO")->AsLargeInt());
    EXPECT_EQ(coduri, (std::set<int64_t>{97602}));
    EXPECT_TRUE(PromoDB->ViewMare->SQL()->Text().contains("To_Date('01.12.2024','dd.mm.yyyy')"));
}
} // namespace
