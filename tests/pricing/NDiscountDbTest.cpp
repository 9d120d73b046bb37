// Discount criteria saved and read back through their working tables the way the criteria card does it: the
// save checks, the new-record rules of criteria, periods and discounts, the copy of a period, the interval
// texts, the browse views of discount and loyalty-point criteria and the lookup of a partner's criteria.
#include "pricing/NDiscountDB.h"

#include "session/ConstGlobals.h"
#include "tools/DetailDate.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/ModuleFixture.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <map>
#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
const TQlvDBModuleClass DiscountClass = &TDiscountDB::Make;

class Criterii : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SetInitial({2024, 1});
        g_AnLuna->SetLucru({2024, 6});
        g_AnLuna->SetCurent({2024, 6});
        conn->VS.g_Subunitate = 2;
        oldSubDoc_ = g_SubunitateDoc;
        g_SubunitateDoc = 0;
        TQlvDBModule::AllocModule(DiscountDB, DiscountClass, conn);
        list = std::make_unique<BrowseList>(conn, "SELECT codcriteriu FROM criteriidisc ORDER BY 1",
                                            "PKG_CRITERIIDISCOUNT");
        M()->SetConnection(conn);
        M()->SetCurrentView(list.get());
        M()->Open();
    }
    void TearDown() override
    {
        M()->SetCurrentView(nullptr);
        while (DiscountDB)
            TQlvDBModule::ReleaseModule(DiscountDB);
        g_SubunitateDoc = oldSubDoc_;
        delete g_AnLuna;
        g_AnLuna = nullptr;
        ModuleFixture::TearDown();
    }
    static TQlvDBMasterTable *M() { return DiscountDB->CriteriiDisc; }
    static TDiscountDB *D() { return DiscountDB; }

    void Criteriu(const char *den, int peClase = 0)
    {
        M()->NetAppend();
        M()->FieldByName("DENCRITERIU")->SetAsString(den);
        M()->FieldByName("PECLASE")->SetAsInteger(peClase);
    }
    // A discount of the current period with intervals (liminf, limsup or -1 for none, percent).
    int64_t Disc(int tipSediu, std::initializer_list<std::tuple<double, double, double>> intervale = {})
    {
        D()->Discount->Append();
        D()->Discount->FieldByName("CODTIPSEDIU")->SetAsInteger(tipSediu);
        D()->Discount->Post();
        for (const auto &[inf, sup, p] : intervale)
        {
            D()->DiscInterval->Append();
            D()->DiscInterval->FieldByName("LIMINF")->SetAsFloat(inf);
            if (sup >= 0)
                D()->DiscInterval->FieldByName("LIMSUP")->SetAsFloat(sup);
            D()->DiscInterval->FieldByName("PROCENT")->SetAsFloat(p);
            D()->DiscInterval->Post();
        }
        return D()->Discount->FieldByName("CODDISCOUNT")->AsLargeInt();
    }
    String Save()
    {
        shown.clear();
        try
        {
            M()->NetPost();
        }
        catch (const EAbort &)
        {
            return shown.empty() ? String("abort") : shown.back();
        }
        return shown.empty() ? String() : shown.back();
    }
    double Scalar(const String &sql)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(sql);
        q.Open();
        return q.Eof() || q.Fields(0)->IsNull() ? -1 : q.Fields(0)->AsFloat();
    }

    std::unique_ptr<BrowseList> list;
    int64_t oldSubDoc_ = 0;
};

TEST_F(Criterii, ANewCriterionStartsInTheFirstMonthAndIsSavedWhole)
{
    Criteriu("Volum lunar");
    // the first period is there already, in the firm's first month, for the session's subunit
    ASSERT_EQ(D()->CriteriiDisc1->RecordCount(), 1);
    EXPECT_EQ(D()->CriteriiDisc1->FieldByName("DATASTART")->AsDateTime(), EncodeDate(2024, 1, 1));
    EXPECT_EQ(D()->CriteriiDisc1->FieldByName("SUBUNITATEA")->AsInteger(), 2);
    EXPECT_EQ(M()->FieldByName("PUNCTE")->AsInteger(), 0);
    const int64_t d = Disc(0, {{0, 1000, -5}, {1000, -1, -7}});
    EXPECT_EQ(D()->Discount->FieldByName("DEN_SUBUNIT")->AsString(), "Magazin");
    EXPECT_EQ(D()->DiscInterval->FieldByName("CODDISCOUNT")->AsLargeInt(), d);
    EXPECT_EQ(D()->DetailDATEObj->LabelInterval(), "Incepand cu 01.01.2024");
    ASSERT_EQ(Save(), "");

    const double cod = Scalar("SELECT MAX(codcriteriu) FROM criteriidisc");
    EXPECT_GT(cod, 20);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM discinterval i JOIN discount d ON d.coddiscount = i.coddiscount "
                     "JOIN criteriidisc1 p ON p.codcriteriu1 = d.codcriteriu1 WHERE p.codcriteriu = " +
                     IntToStr(int64_t(cod))),
              2);
    const double coddisc = Scalar("SELECT coddiscount FROM discount WHERE codcriteriu = " + IntToStr(int64_t(cod)));
    EXPECT_EQ(D()->GetProcentDiscount(int64_t(coddisc)), -5);
    EXPECT_EQ(D()->GetProcentDiscount(-99), 0);
}

TEST_F(Criterii, SaveChecks)
{
    Criteriu("");
    EXPECT_EQ(Save(), "Introdu denumire criteriu");

    M()->FieldByName("DENCRITERIU")->SetAsString("Toate");
    D()->CriteriiDisc1->Edit();
    D()->CriteriiDisc1->FieldByName("DATASTART")->Clear();
    D()->CriteriiDisc1->Post();
    EXPECT_EQ(Save(), "Data start interval prea mica.");
    D()->CriteriiDisc1->Edit();
    D()->CriteriiDisc1->FieldByName("DATASTART")->SetAsDateTime(EncodeDate(2024, 2, 1));
    D()->CriteriiDisc1->Post();

    // every article: the undefined site type stands alone, and no site type twice
    M()->FieldByName("PECLASE")->SetAsInteger(3);
    Disc(0, {{0, -1, -5}});
    Disc(0, {{0, -1, -6}});
    EXPECT_EQ(Save(), "La criteriile valabile pentru toate articolele # daca folosesti tip sediu \"nedefinit\" nu "
                      "este permisa decat introducerea unui singur procent de discount");
    D()->Discount->Edit();
    D()->Discount->FieldByName("CODTIPSEDIU")->SetAsInteger(7);
    D()->Discount->Post();
    EXPECT_EQ(Save(), "La criteriile valabile pentru toate articolele # daca folosesti tip sediu \"nedefinit\" nu "
                      "este permisa decat introducerea unui singur procent de discount");
    D()->Discount->First();
    D()->Discount->Edit();
    D()->Discount->FieldByName("CODTIPSEDIU")->SetAsInteger(7);
    D()->Discount->Post();
    EXPECT_EQ(Save(), "La criteriile valabile pentru toate articolele # nu ai voie sa selectezi acelasi tip de sediu "
                      "pentru mai multe procente de discount");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM criteriidisc WHERE dencriteriu = 'Toate'"), 0);

    // the same two discounts are fine on a criterion of single articles
    M()->FieldByName("PECLASE")->SetAsInteger(0);
    EXPECT_EQ(Save(), "");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM criteriidisc WHERE dencriteriu = 'Toate'"), 1);
}

TEST_F(Criterii, ACopiedPeriodKeepsItsDiscountsAndIntervals)
{
    Criteriu("Sezon");
    Disc(0, {{0, 100, -2}, {100, 500, -3}, {500, -1, -4}});
    Disc(5, {{0, 100, -1}, {100, 500, -2}, {500, -1, -3}});
    D()->DiscArt->Append();
    D()->DiscArt->FieldByName("CODOBIECT")->SetAsInteger(96001);
    D()->DiscArt->Post();
    const int64_t vechi = D()->CriteriiDisc1->FieldByName("CODCRITERIU1")->AsLargeInt();

    D()->CodClonare = vechi;
    D()->CriteriiDisc1->Append();
    D()->CriteriiDisc1->FieldByName("DATASTART")->SetAsDateTime(EncodeDate(2024, 7, 1));
    D()->CriteriiDisc1->Post();
    D()->CodClonare = 0;
    const int64_t nou = D()->CriteriiDisc1->FieldByName("CODCRITERIU1")->AsLargeInt();
    ASSERT_NE(nou, vechi);
    // the grid shows the new period's copies
    EXPECT_EQ(D()->Discount->RecordCount(), 2);
    for (D()->Discount->First(); !D()->Discount->Eof(); D()->Discount->Next())
    {
        EXPECT_EQ(D()->Discount->FieldByName("CODCRITERIU1")->AsLargeInt(), nou);
        EXPECT_EQ(D()->DiscInterval->RecordCount(), 3);
    }
    // the article went with the second discount
    D()->Discount->Last();
    EXPECT_EQ(D()->Discount->FieldByName("CODTIPSEDIU")->AsInteger(), 5);
    EXPECT_EQ(D()->DiscArt->RecordCount(), 1);
    EXPECT_EQ(D()->DiscArt->FieldByName("CODCRITERIU1")->AsLargeInt(), nou);
    ASSERT_EQ(Save(), "");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM discount d JOIN criteriidisc c ON c.codcriteriu = d.codcriteriu "
                     "WHERE c.dencriteriu = 'Sezon'"),
              4);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM discinterval i JOIN discount d ON d.coddiscount = i.coddiscount "
                     "JOIN criteriidisc c ON c.codcriteriu = d.codcriteriu WHERE c.dencriteriu = 'Sezon'"),
              12);

    // deleting a period takes its discounts and their intervals
    D()->CriteriiDisc1->Last();
    M()->NetEdit();
    D()->CriteriiDisc1->Delete();
    ASSERT_EQ(Save(), "");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM discinterval i JOIN discount d ON d.coddiscount = i.coddiscount "
                     "JOIN criteriidisc c ON c.codcriteriu = d.codcriteriu WHERE c.dencriteriu = 'Sezon'"),
              6);
}

TEST_F(Criterii, IntervalTexts)
{
    Criteriu("Valoare");
    const int64_t d = Disc(0, {{0, 1000, -5}, {1000, -1, -7}});
    // a user criterion shows its first amount only
    EXPECT_EQ(D()->GetStringIntervale(d), " Discount   5.00 %");
    // a predefined criterion (code 3 to 10) lists every interval
    M()->FieldByName("CODCRITERIU")->SetAsInteger(4);
    ASSERT_TRUE(D()->CriteriuPredefinit());
    EXPECT_EQ(D()->GetStringIntervale(d), "intre 0.00 ... 1000.00 Discount 5.00 %\npeste 1000.00 Discount 7.00 %\n");
    D()->DiscInterval->First();
    D()->DiscInterval->Edit();
    D()->DiscInterval->FieldByName("PROCENT")->SetAsFloat(3);
    D()->DiscInterval->Post();
    EXPECT_EQ(D()->GetStringIntervale(d).section('\n', 0, 0), "intre 0.00 ... 1000.00 Majorare 3.00 %");
    D()->SetTag(1);
    EXPECT_EQ(D()->GetStringIntervale(d).section('\n', 1, 1), "peste 1000.00 7.00 puncte");
    EXPECT_EQ(D()->GetStringIntervale(-999), ""); // no such discount
}

TEST_F(Criterii, PointCriteriaStandApart)
{
    D()->SetTag(1);
    M()->NetRefresh();
    Criteriu("Puncte fidelitate");
    EXPECT_EQ(M()->FieldByName("PUNCTE")->AsInteger(), 1);
    Disc(0, {{0, -1, 10}});
    ASSERT_EQ(Save(), "");
    D()->SetTag(0);
    Criteriu("Discount fidelitate");
    Disc(0, {{0, -1, -3}});
    ASSERT_EQ(Save(), "");

    auto rows = [this](TQlvDBDataViewInfo *v)
    {
        D()->ViewMareCustomizeSqlText(v, v == D()->ViewMarePuncte);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(v->SQL()->Text().replace("<where_filter>", ""));
        q.Open();
        std::map<String, double> r;
        for (; !q.Eof(); q.Next())
            r[q.FieldByName("DENCRITERIU")->AsString()] = q.FieldByName("PROCENT")->AsFloat();
        return r;
    };
    const auto puncte = rows(D()->ViewMarePuncte), discount = rows(D()->ViewMare);
    EXPECT_EQ(puncte.count("Puncte fidelitate"), 1u);
    EXPECT_EQ(puncte.count("Discount fidelitate"), 0u);
    EXPECT_EQ(discount.count("Puncte fidelitate"), 0u);
    ASSERT_EQ(discount.count("Discount fidelitate"), 1u);
    EXPECT_EQ(discount.at("Discount fidelitate"), -3);
}
// The lookup of a partner's criteria: its own and those of no partner, in the period valid at the reference date,
// of the session's subunit, off-invoice or not as asked.
TEST_F(Criterii, ThePartnersLookupOffersItsOwnAndTheUnattachedCriteria)
{
    conn->ExecSQL("INSERT INTO nclasedisc (codclasedisc, den_clasedisc) VALUES (97901, 'Fidelitate')");
    conn->ExecSQL("INSERT INTO criteriidisc (codcriteriu, dencriteriu, clasa, offinvoice) VALUES "
                  "(97601, 'Al clientului', 97901, 0), (97602, 'Al nimanui', NULL, 0), "
                  "(97603, 'Al altui client', NULL, 0), (97604, 'In afara facturii', NULL, 1), "
                  "(97605, 'Din alta subunitate', NULL, 0)");
    // the partner's criterion was redefined in July: in June its January period holds
    conn->ExecSQL("INSERT INTO criteriidisc1 (codcriteriu1, codcriteriu, datastart, subunitatea) VALUES "
                  "(976011, 97601, DATE '2024-01-01', 2), (976012, 97601, DATE '2024-07-01', 2), "
                  "(976021, 97602, DATE '2024-01-01', 2), (976031, 97603, DATE '2024-01-01', 2), "
                  "(976041, 97604, DATE '2024-01-01', 2), (976051, 97605, DATE '2024-01-01', 3)");
    conn->ExecSQL("INSERT INTO discount (coddiscount, codcriteriu, subunitatea, codcriteriu1, codtipsediu) VALUES "
                  "(9760111, 97601, 2, 976011, 0), (9760121, 97601, 2, 976012, 0), (9760211, 97602, 2, 976021, 0), "
                  "(9760311, 97603, 2, 976031, 0), (9760411, 97604, 2, 976041, 0), (9760511, 97605, 3, 976051, 0)");
    conn->ExecSQL("INSERT INTO npartdisc (codpartdisc, codpart, codcategdisc, indexlocal) VALUES "
                  "(97701, 1, 97601, 1), (97702, 2, 97603, 1)");
    auto rand = [this]
    {
        D()->ViewMicPartCustomizeSqlText(D()->ViewMicPart);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(D()->ViewMicPart->SQL()->Text().replace("<where_filter>", ""));
        q.Open();
        std::map<int64_t, std::pair<String, String>> r;
        for (; !q.Eof(); q.Next())
            if (q.Fields(0)->AsLargeInt() > 9760000)
                r[q.Fields(0)->AsLargeInt()] = {q.FieldByName("DENCRITERIU")->AsString(),
                                                q.FieldByName("DEN_CLASEDISC")->AsString()};
        return r;
    };
    using R = std::map<int64_t, std::pair<String, String>>;
    D()->CodPart = 1;
    D()->DataRef = EncodeDate(2024, 6, 15);
    EXPECT_EQ(rand(), (R{{9760111, {"Al clientului", "Fidelitate"}}, {9760211, {"Al nimanui", ""}}}));
    D()->DataRef = EncodeDate(2024, 7, 1);
    EXPECT_EQ(rand(), (R{{9760121, {"Al clientului", "Fidelitate"}}, {9760211, {"Al nimanui", ""}}}));
    D()->CodPart = 2;
    EXPECT_EQ(rand(), (R{{9760211, {"Al nimanui", ""}}, {9760311, {"Al altui client", ""}}}));
    D()->OffInvoice = 1;
    EXPECT_EQ(rand(), (R{{9760411, {"In afara facturii", ""}}}));
}
} // namespace
