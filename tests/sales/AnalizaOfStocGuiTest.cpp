// The supply-source analysis' evaluation of one source row: one advantage chosen per group, their percentages
// multiplied into the discount, the quantity thresholds chosen below the need at first and up to it once the
// quantity changes, the conditions' payment dates and the gift box.
#include "sales/supply/AnalizaOfStocFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
class Analiza : public ::testing::Test
{
protected:
    void SetUp() override
    {
        f = std::make_unique<TFrmAnalizaOfStoc>(nullptr);
        f->CodObiect = 6;
        f->DataRef = EncodeDate(2024, 1, 15);
        f->PretConditie = [](int64_t, int64_t, int64_t) { return 7.0; };
        TMemTable *a = f->Analiza.get();
        a->Append();
        for (auto [c, v] : {std::pair{"NRORD", 1}, std::pair{"TipDoc", 10}, std::pair{"CodDoc", 5},
                            std::pair{"CodDoc1", 51}, std::pair{"ZileL", 3}, std::pair{"ZileC", 30}})
            a->FieldByName(c)->SetAsInteger(v);
        a->FieldByName("Pret")->SetAsFloat(100);
        a->FieldByName("CantFinal")->SetAsFloat(10);
        a->Post();
    }
    // An advantage of the row's contract line, with its group.
    void Avantaj(int64_t X, int64_t CodX, const char *Tip, double Discount)
    {
        TMemTable *v = f->Avantaje.get();
        v->Append();
        for (auto [c, val] : {std::pair{"X", X}, std::pair{"TipDoc", int64_t(10)}, std::pair{"CodDoc", int64_t(5)},
                              std::pair{"CodDoc1", int64_t(51)}, std::pair{"CodX", CodX}, std::pair{"Selectat", int64_t(2)}})
            v->FieldByName(c)->SetAsLargeInt(val);
        v->FieldByName("XOBS")->SetAsString(Tip);
        v->FieldByName("DISCOUNT")->SetAsFloat(Discount);
        v->Post();
        TMemTable *g = f->CentrAvantaje.get();
        if (!g->Locate("XOBS", Variant(String(Tip)), {}))
            g->AppendRecord({Variant(10), Variant(5), Variant(51), Variant(String(Tip))});
    }
    void Conditie(int64_t X, int64_t CodX, const char *Tip, double CantMin, TDateTime DataMax = 0)
    {
        TMemTable *c = f->Conditii.get();
        c->Append();
        for (auto [n, val] : {std::pair{"X", X}, std::pair{"TipDoc", int64_t(10)}, std::pair{"CodDoc", int64_t(5)},
                              std::pair{"CodX", CodX}, std::pair{"CodObiect", int64_t(6)}, std::pair{"Vizibil", int64_t(2)}})
            c->FieldByName(n)->SetAsLargeInt(val);
        c->FieldByName("XTCOND")->SetAsString(Tip);
        c->FieldByName("CantMin")->SetAsFloat(CantMin);
        if (DataMax != 0)
            c->FieldByName("DataMax")->SetAsDateTime(DataMax);
        c->Post();
    }
    int Selectat(int64_t X)
    {
        TMemTable *v = f->Avantaje.get();
        return v->Locate("X", Variant(qlonglong(X)), {}) ? v->FieldByName("Selectat")->AsInteger() : -1;
    }
    double Rand(const char *Camp)
    {
        f->Analiza->First();
        return f->Analiza->FieldByName(Camp)->AsFloat();
    }
    std::unique_ptr<TFrmAnalizaOfStoc> f;
};
} // namespace

TEST_F(Analiza, OneAdvantagePerGroupAndTheirPercentagesMultiply)
{
    // two groups: a value target of -10 % and a payment term of -5 % (two terms, the earlier date wins)
    Avantaj(1, 100000001, "C1", -10);
    Avantaj(2, 300000001, "C4", -5);
    Avantaj(3, 300000002, "C4", -3);
    Conditie(1, 300000001, "C4", 0, EncodeDate(2024, 2, 1));
    Conditie(2, 300000001, "C4", 0, EncodeDate(2024, 1, 25));
    Conditie(3, 100000001, "C1", 0);
    f->Analiza->First();
    f->MakeInfo(1, f->Analiza.get(), nullptr);
    EXPECT_EQ(Selectat(1), 2);
    EXPECT_EQ(Selectat(2), 2) << "the first of its group";
    EXPECT_EQ(Selectat(3), 1);
    f->Avantaje->Locate("X", Variant(qlonglong(3)), {});
    EXPECT_EQ(f->Avantaje->FieldByName("Color")->AsInteger(), 2);
    EXPECT_DOUBLE_EQ(Rand("Discount"), 14.5) << "a factor of 0.9 x 0.95 = 0.855";
    EXPECT_DOUBLE_EQ(Rand("PretFinal"), 85.5);
    EXPECT_DOUBLE_EQ(Rand("ValFinal"), 855);
    EXPECT_EQ(f->Analiza->FieldByName("DataMax")->AsDateTime(), EncodeDate(2024, 1, 25))
        << "the earliest payment date of the active conditions, before the base date's 30 days";
    EXPECT_EQ(f->Analiza->FieldByName("Termen")->AsDateTime(), EncodeDate(2024, 1, 18));

    // the payment term unselected: its group has no active advantage and its dates stop counting
    TMemTable *v = f->Avantaje.get();
    v->Locate("X", Variant(qlonglong(2)), {});
    v->Edit();
    v->FieldByName("Selectat")->SetAsInteger(1);
    v->Post();
    f->SetVizibilConditii(f->Analiza.get(), v);
    f->MakeInfo(0, f->Analiza.get(), v);
    EXPECT_DOUBLE_EQ(Rand("Discount"), 10);
    EXPECT_EQ(f->Analiza->FieldByName("DataMax")->AsDateTime(), EncodeDate(2024, 2, 14));
    // the other term chosen: the first one of the group stays off
    v->Locate("X", Variant(qlonglong(3)), {});
    v->Edit();
    v->FieldByName("Selectat")->SetAsInteger(2);
    v->Post();
    f->MakeInfo(0, f->Analiza.get(), v);
    EXPECT_EQ(Selectat(2), 1);
    EXPECT_DOUBLE_EQ(Rand("Discount"), 12.7);
}

TEST_F(Analiza, AQuantityThresholdEqualToTheNeedWaitsForTheQuantityModeAndZeroIsNeverChosen)
{
    Avantaj(1, 400000001, "C5", -4);
    Avantaj(2, 400000002, "C5", -2);
    Conditie(1, 400000001, "C5", 10);
    Conditie(2, 400000002, "C5", 0);
    f->Analiza->First();
    f->MakeInfo(1, f->Analiza.get(), nullptr);
    EXPECT_EQ(Selectat(1), 1) << "not strictly below the need of 10";
    EXPECT_EQ(Selectat(2), 1) << "a threshold of 0";
    EXPECT_DOUBLE_EQ(Rand("Discount"), 0) << "the list price";
    f->MakeInfo(2, f->Analiza.get(), f->Avantaje.get());
    EXPECT_EQ(Selectat(1), 2) << "up to the quantity once it is edited";
    EXPECT_EQ(Selectat(2), 1);
    EXPECT_DOUBLE_EQ(Rand("Discount"), 4);
    EXPECT_DOUBLE_EQ(Rand("xCantMin"), 10);
    EXPECT_DOUBLE_EQ(Rand("ValConditii"), 960 + 10 * 7.0) << "the condition valued at its estimated price";
}

TEST_F(Analiza, AGiftShowsTheGiftBoxAndTheSupplementaryOneOnlyWithASecondaryArticle)
{
    Avantaj(1, 500000051, "C7", 0);
    Conditie(1, 500000051, "C5", 2);
    f->Analiza->First();
    f->MakeInfo(1, f->Analiza.get(), nullptr);
    EXPECT_EQ(Selectat(1), 2);
    EXPECT_EQ(f->Analiza->FieldByName("CuCadou")->AsInteger(), 1);
    EXPECT_TRUE(f->ECadouVisible);
    EXPECT_FALSE(f->ESuplimVisible);
    f->Analiza->Edit();
    f->Analiza->FieldByName("CodObjSec")->SetAsInteger(9);
    f->Analiza->Post();
    f->MakeInfo(2, f->Analiza.get(), f->Avantaje.get());
    EXPECT_TRUE(f->ESuplimVisible);
}

TEST_F(Analiza, ARowWithoutPriceIsRedWithSilverTextAndAnExpiredCertificateLightRed)
{
    TDataSet *a = f->Analiza.get();
    a->First();
    int32_t fond = 0, text = 0;
    TFrmAnalizaOfStoc::CuloareSursa(a, f->DataRef, false, fond, text);
    EXPECT_EQ(fond, RGB(128, 208, 128)) << "a contract's colour";
    a->Edit();
    a->FieldByName("Pret")->SetAsFloat(0);
    a->Post();
    TFrmAnalizaOfStoc::CuloareSursa(a, f->DataRef, false, fond, text);
    EXPECT_EQ(fond, RGB(255, 0, 0));
    EXPECT_EQ(text, RGB(192, 192, 192));
    a->Edit();
    a->FieldByName("DataCertifF")->SetAsDateTime(EncodeDate(2024, 1, 10));
    a->Post();
    TFrmAnalizaOfStoc::CuloareSursa(a, f->DataRef, false, fond, text);
    EXPECT_EQ(fond, RGB(255, 98, 98)) << "whatever the price";
}
