// The reporting window's entry: the mode and right each action opens, the refusals, and the report's default date.
#include "production/reporting/GenNotePredare.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/utils/QlvHolder.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using GenNotePredare::TModRaportare;

// Checks the decisions behind the reporting window without opening it: mode, right and suffix,
// default date, transfer quantity, warehouses and the refusals. Most tests are tables of cases fed
// to functions that work from their arguments alone. The access test instead replaces the global
// rights table, user and message hooks, and puts them back or clears them afterwards.
TEST(GenNotePredareIntrare, TagAndMaintenanceFlagChooseModeRightAndLayoutSuffix)
{
    struct Caz
    {
        intptr_t tag;
        bool mentenanta;
        const char *drept, *sufix;
    };
    // The maintenance flag matters for tag 0 but not for tag 1. Tag 7 stands for an unlisted tag
    // and behaves like 0, flag included.
    const Caz cazuri[] = {
        {0, false, "GENNP", ""},  {0, true, "GENNPU", "U"}, {1, false, "GENRP", "L"},
        {1, true, "GENRP", "L"},  {2, false, "GENTR", "A"}, {7, false, "GENNP", ""},
        {7, true, "GENNPU", "U"},
    };
    for (const Caz &c : cazuri)
    {
        const TModRaportare m = GenNotePredare::ModDinTag(c.tag, c.mentenanta);
        EXPECT_EQ(GenNotePredare::DreptMod(m), String(c.drept)) << c.tag << " " << c.mentenanta;
        EXPECT_EQ(GenNotePredare::SufixMod(m), String(c.sufix)) << c.tag << " " << c.mentenanta;
    }
}

TEST(GenNotePredareIntrare, DefaultDateKeepsTodaysDayInsideTheWorkingMonth)
{
    struct Caz
    {
        TDateTime azi;
        int an, luna;
        TDateTime data;
    };
    // The day is cut to the month's length: 31 becomes 30 in April, and 29 becomes 28 in February
    // 2023 but stays 29 in the leap year 2024. Day 15 fits and is kept.
    const Caz cazuri[] = {
        {EncodeDate(2024, 3, 31), 2024, 4, EncodeDate(2024, 4, 30)},
        {EncodeDate(2024, 2, 29), 2023, 2, EncodeDate(2023, 2, 28)},
        {EncodeDate(2024, 3, 29), 2024, 2, EncodeDate(2024, 2, 29)},
        {EncodeDate(2024, 3, 15), 2023, 12, EncodeDate(2023, 12, 15)},
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(double(GenNotePredare::DataRapImplicita(c.azi, c.an, c.luna)), double(c.data))
            << c.an << "-" << c.luna;
}

TEST(GenNotePredareIntrare, TransferOfACentralisedMaterialIsWhatTheStockLacksOrAll)
{
    struct Caz
    {
        const char *nume;
        double raportat, stoc;
        int aprovizCentr;
        double transfer;
    };
    // With the flag at 1 the result is reported less stock, never below zero: 10 - 4 = 6, while 10
    // - 12 gives 0. With 0 the stock is ignored, yet a negative reported quantity still gives 0.
    const Caz cazuri[] = {
        {"central supply, stock short", 10, 4, 1, 6},
        {"central supply, stock above the consumption", 10, 12, 1, 0},
        {"no central supply: all of it", 10, 12, 0, 10},
        {"no central supply, a negative sum", -1, 0, 0, 0},
    };
    for (const Caz &c : cazuri)
        EXPECT_DOUBLE_EQ(GenNotePredare::CantTransfer(c.raportat, c.stoc, c.aprovizCentr), c.transfer) << c.nume;
}

class GenNotePredareDrepturi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        drepturi = std::make_unique<TMemTable>();
        drepturi->FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
        drepturi->FieldDefs().Add("ACCES", ftInteger);
        drepturi->CreateDataSet();
        drepturi->AppendRecord({"GENNP", 63});
        // Present with access 0, while GENTR has no row at all: two different ways of lacking a
        // right, both of which must refuse.
        drepturi->AppendRecord({"GENRP", 0});
        drepturi->SetIndexFieldNames("CODEXTERNFUNCTIE");
        // These globals outlive the test, so their values are kept for TearDown to restore.
        vechi = DrepturiAccess;
        vechiUser = QLVDB_UserCode;
        QLVDB_UserCode = 1;
        DrepturiAccess = drepturi.get();
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            // The prefix marks what came through the message hook, which tells a refused right
            // from a line sent to the holder.
            spuse.push_back("refuzat " + m);
            return 0;
        };
        MsgHolderLineListener = [this](const String &l) { spuse.push_back(l); };
    }
    void TearDown() override
    {
        // Both callbacks capture this fixture, so they must be gone before it is destroyed; the
        // same holds for the pointer to its rights table.
        MsgHolderLineListener = nullptr;
        qlvdata::Hooks().ShowMessage = nullptr;
        DrepturiAccess = vechi;
        QLVDB_UserCode = vechiUser;
    }
    bool Deschide(TModRaportare m, int64_t subunitate)
    {
        // Emptied so that Spus answers for the latest attempt only.
        spuse.clear();
        return GenNotePredare::PoateDeschide(m, subunitate);
    }
    bool Spus(const String &text) const
    {
        for (const String &s : spuse)
            if (s.contains(text))
                return true;
        return false;
    }

    TMemTable *vechi = nullptr;
    int64_t vechiUser = 0;
    std::unique_ptr<TMemTable> drepturi;
    std::vector<String> spuse;
};

TEST_F(GenNotePredareDrepturi, RefusesAMissingRightAndTheCumulatedSubunit)
{
    EXPECT_TRUE(Deschide(TModRaportare::Productie, 2));
    EXPECT_TRUE(spuse.empty());

    EXPECT_FALSE(Deschide(TModRaportare::ManoperaLunara, 2)) << "right without access";
    EXPECT_TRUE(Spus("refuzat"));
    EXPECT_FALSE(Deschide(TModRaportare::Aprovizionare, 2)) << "right not granted at all";
    EXPECT_TRUE(Spus("refuzat"));

    EXPECT_FALSE(Deschide(TModRaportare::Productie, 1));
    EXPECT_TRUE(Spus("Nu poti raporta pe Cumulat firma !"));
    // The right is held here, so the subunit alone refuses, and its message arrives through the
    // holder's listener.
    EXPECT_FALSE(Spus("refuzat"));
}
} // namespace

namespace
{
// section 10, the article's receiving warehouse 20, "GestIntrari" 30, "GestIesiri" 40, the supply section 50
TEST(GenNotePredareGestiuni, HandOverAndConsumptionWarehousesFollowTheirConstant)
{
    struct Caz
    {
        int forta;
        int64_t predare, consum;
    };
    // Constant 2 splits the pair: the hand-over goes to the article's warehouse 20 but the
    // consumption stays on section 10. Values outside 1 to 3 give 0 for both.
    const Caz cazuri[] = {{1, 10, 10}, {2, 20, 10}, {3, 30, 40}, {0, 0, 0}, {4, 0, 0}};
    for (const Caz &c : cazuri)
    {
        EXPECT_EQ(GenNotePredare::CodGestPredare(c.forta, 10, 20, 30), c.predare) << c.forta;
        EXPECT_EQ(GenNotePredare::CodGestConsum(c.forta, 10, 40), c.consum) << c.forta;
    }
    // The chosen source is 0 and stays 0; neither the section nor "GestIntrari" steps in.
    EXPECT_EQ(GenNotePredare::CodGestPredare(2, 10, 0, 30), 0) << "no article: no warehouse";
    EXPECT_EQ(GenNotePredare::CodGestConsum(3, 10, 0), 0) << "\"GestIesiri\" unset";
}

TEST(GenNotePredareGestiuni, StockWarehouseFallsBackToTheSectionUnlessCentralised)
{
    struct Caz
    {
        const char *nume;
        bool aprovizionare;
        int forta, centralizare;
        int64_t gestIesiri, stoc;
    };
    // Supply is decided first, so 50 wins even with constant 3 and "GestIesiri" set. Constant 1
    // ignores centralising, and so does 3 while "GestIesiri" is set. In the other cases
    // centralising gives 0, meaning no single warehouse, and its absence gives section 10.
    const Caz cazuri[] = {
        {"supply: the chosen section", true, 3, 1, 40, 50},
        {"1: the section", false, 1, 1, 40, 10},
        {"2: the section", false, 2, 0, 40, 10},
        {"2 centralised: each material's own", false, 2, 1, 40, 0},
        {"3: \"GestIesiri\"", false, 3, 1, 40, 40},
        {"3 without \"GestIesiri\": the section", false, 3, 0, 0, 10},
        {"3 without \"GestIesiri\", centralised", false, 3, 1, 0, 0},
        {"other: the section", false, 0, 0, 40, 10},
        {"other centralised", false, 0, 1, 40, 0},
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(GenNotePredare::CodGestStoc(c.aprovizionare, 50, c.forta, c.centralizare, 10, c.gestIesiri), c.stoc)
            << c.nume;
}
} // namespace
