// The supply-source analysis' evaluation of one source row: one advantage chosen per group, their percentages
// multiplied into the discount, the quantity thresholds chosen below the need at first and up to it once the
// quantity changes, the conditions' payment dates and the gift box.
#include "sales/supply/AnalizaOfStocFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

#include <memory>

// Exercises the supply-source window through its in-memory tables, with no database. Sources sit
// in Analiza, and advantages and conditions point back to them by document keys, a condition also
// to its advantage by CodX. Tests post rows, make a source current, then either call MakeInfo
// directly or let a post, a cursor move or a grid button start the evaluation. Results are read
// back from the same tables and from the form's controls. Selectat is 2 for a chosen advantage and
// 1 for one that is off, and Vizibil marks conditions the same way. The helpers move the cursors
// of the tables they read, so the order of reads matters.
FORMS_TEST_ENVIRONMENT;

namespace
{
// Each test gets a new form holding one contract row, so the expected figures all start from a
// price of 100 and a quantity of 10.
class Analiza : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Created without an owner, which leaves the unique_ptr alone responsible for deleting the
        // form.
        f = std::make_unique<TFrmAnalizaOfStoc>(nullptr);
        f->CodObiect = 6;
        f->DataRef = EncodeDate(2024, 1, 15);
        // A fixed estimated price keeps the value of conditions predictable: a condition of 10
        // pieces adds 10 x 7 = 70.
        f->PretConditie = [](int64_t, int64_t, int64_t) { return 7.0; };
        TMemTable *a = f->Analiza.get();
        a->Append();
        // TipDoc, CodDoc and CodDoc1 are the keys that Avantaj repeats, so they must change
        // together. ZileL and ZileC give the dates: 15 January plus 3 days is the Termen of 18
        // January, and plus 30 days the DataMax of 14 February.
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
        // Selectat starts at 2, so a 1 read after MakeInfo proves that the evaluation put the
        // advantage off, and was not just left from the setup.
        for (auto [c, val] : {std::pair{"X", X}, std::pair{"TipDoc", int64_t(10)}, std::pair{"CodDoc", int64_t(5)},
                              std::pair{"CodDoc1", int64_t(51)}, std::pair{"CodX", CodX}, std::pair{"Selectat", int64_t(2)}})
            v->FieldByName(c)->SetAsLargeInt(val);
        v->FieldByName("XOBS")->SetAsString(Tip);
        v->FieldByName("DISCOUNT")->SetAsFloat(Discount);
        v->Post();
        TMemTable *g = f->CentrAvantaje.get();
        // One record per group, however many advantages share it: two "C4" advantages add a single
        // "C4" record here.
        if (!g->Locate("XOBS", Variant(String(Tip)), {}))
            g->AppendRecord({Variant(10), Variant(5), Variant(51), Variant(String(Tip))});
    }
    // The condition belongs to the advantage with the same CodX; X is only its own number. Tip may
    // differ from the advantage's, which the gift tests use.
    void Conditie(int64_t X, int64_t CodX, const char *Tip, double CantMin, TDateTime DataMax = 0)
    {
        TMemTable *c = f->Conditii.get();
        c->Append();
        for (auto [n, val] : {std::pair{"X", X}, std::pair{"TipDoc", int64_t(10)}, std::pair{"CodDoc", int64_t(5)},
                              std::pair{"CodX", CodX}, std::pair{"CodObiect", int64_t(6)}, std::pair{"Vizibil", int64_t(2)}})
            c->FieldByName(n)->SetAsLargeInt(val);
        c->FieldByName("XTCOND")->SetAsString(Tip);
        c->FieldByName("CantMin")->SetAsFloat(CantMin);
        // Without a date the field stays unset, so a pure quantity condition brings no payment
        // date into the evaluation.
        if (DataMax != 0)
            c->FieldByName("DataMax")->SetAsDateTime(DataMax);
        c->Post();
    }
    // Leaves the cursor of Avantaje on the row it finds. The -1 sets a row that is absent or
    // filtered out apart from one that is merely off.
    int Selectat(int64_t X)
    {
        TMemTable *v = f->Avantaje.get();
        return v->Locate("X", Variant(qlonglong(X)), {}) ? v->FieldByName("Selectat")->AsInteger() : -1;
    }
    // Moves Analiza to its first row and leaves it there; the direct field reads that follow a
    // call in the tests depend on this.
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
    // The later date is posted first, so the 25 January expected below can only come from
    // comparing the dates, not from taking the first one.
    Conditie(1, 300000001, "C4", 0, EncodeDate(2024, 2, 1));
    Conditie(2, 300000001, "C4", 0, EncodeDate(2024, 1, 25));
    Conditie(3, 100000001, "C1", 0);
    f->Analiza->First();
    // Mode 1 with no advantages passed is the initial evaluation, which makes the choice itself.
    // It works on the current row, hence the First before it.
    f->MakeInfo(1, f->Analiza.get(), nullptr);
    EXPECT_EQ(Selectat(1), 2);
    EXPECT_EQ(Selectat(2), 2) << "the first of its group";
    EXPECT_EQ(Selectat(3), 1);
    f->Avantaje->Locate("X", Variant(qlonglong(3)), {});
    // The advantage is off but still carries the colour number of its group, C4 being the second
    // group posted. CuloareAvantaj later paints by this number.
    EXPECT_EQ(f->Avantaje->FieldByName("Color")->AsInteger(), 2);
    EXPECT_DOUBLE_EQ(Rand("Discount"), 14.5) << "a factor of 0.9 x 0.95 = 0.855";
    // 100 x 0.9 x 0.95 = 85.5, and 10 pieces make 855. Adding the percentages would give 85
    // instead.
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
    // The conditions are brought in line with the changed selection before the row is evaluated,
    // so that the dates of the term just put off no longer count.
    f->SetVizibilConditii(f->Analiza.get(), v);
    // Mode 0 respects the selection as it stands in the table. Only the -10 % is left, and with no
    // condition date DataMax falls back to 15 January plus 30 days.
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
    // 0.9 x 0.97 = 0.873, so the discount is 12.7 %.
    EXPECT_DOUBLE_EQ(Rand("Discount"), 12.7);
}

// Both advantages are in group C5 and neither qualifies at first, which shows that a group may end
// up with none chosen. Mode 1 asks for 10 < 10 and fails; mode 2 asks for 10 <= 10 and succeeds.
// The threshold of 0 is passed over in both modes.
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
    // The goods cost 100 x 0.96 x 10 = 960 and the condition's 10 pieces at 7 add 70, so 1030 in
    // all.
    EXPECT_DOUBLE_EQ(Rand("ValConditii"), 960 + 10 * 7.0) << "the condition valued at its estimated price";
}

TEST_F(Analiza, AGiftShowsTheGiftBoxAndTheSupplementaryOneOnlyWithASecondaryArticle)
{
    Avantaj(1, 500000051, "C7", 0);
    // The condition is of type C5 while its advantage is C7; the shared CodX ties them. The
    // threshold of 2 is below the need of 10, so mode 1 chooses the gift at once.
    Conditie(1, 500000051, "C5", 2);
    f->Analiza->First();
    f->MakeInfo(1, f->Analiza.get(), nullptr);
    EXPECT_EQ(Selectat(1), 2);
    EXPECT_EQ(f->Analiza->FieldByName("CuCadou")->AsInteger(), 1);
    // The flags are set by MakeInfo itself and can be read without the window being shown.
    EXPECT_TRUE(f->ECadouVisible);
    EXPECT_FALSE(f->ESuplimVisible);
    f->Analiza->Edit();
    f->Analiza->FieldByName("CodObjSec")->SetAsInteger(9);
    f->Analiza->Post();
    // Evaluated again with the secondary article in the row. The gift stays chosen, since 2 is
    // within the quantity of 10, and now the supplementary flag joins it.
    f->MakeInfo(2, f->Analiza.get(), f->Avantaje.get());
    EXPECT_TRUE(f->ESuplimVisible);
}

TEST_F(Analiza, ARowWithoutPriceIsRedWithSilverTextAndAnExpiredCertificateLightRed)
{
    TDataSet *a = f->Analiza.get();
    a->First();
    int32_t fond = 0, text = 0;
    // Works from the data set's current row and returns both colours through the last two
    // arguments, so it needs no form instance.
    TFrmAnalizaOfStoc::CuloareSursa(a, f->DataRef, false, fond, text);
    EXPECT_EQ(fond, RGB(128, 208, 128)) << "a contract's colour";
    a->Edit();
    a->FieldByName("Pret")->SetAsFloat(0);
    a->Post();
    TFrmAnalizaOfStoc::CuloareSursa(a, f->DataRef, false, fond, text);
    EXPECT_EQ(fond, RGB(255, 0, 0));
    EXPECT_EQ(text, RGB(192, 192, 192));
    a->Edit();
    // The certificate ends five days before the reference date of 15 January. The price is still 0
    // from the step above, so this colour has to win over the plain red.
    a->FieldByName("DataCertifF")->SetAsDateTime(EncodeDate(2024, 1, 10));
    a->Post();
    TFrmAnalizaOfStoc::CuloareSursa(a, f->DataRef, false, fond, text);
    EXPECT_EQ(fond, RGB(255, 98, 98)) << "whatever the price";
}

// ---------------------------------------------------------------------------------------------------------------
// the window: moving between sources, the advantage buttons, edited quantities, painting

namespace
{
// Adds a second source and a row counter for the tests that go through the window's events and
// controls.
class AnalizaFereastra : public Analiza
{
protected:
    // A second source: an offer line of its own document, and an advantage of it.
    void Oferta()
    {
        TMemTable *a = f->Analiza.get();
        a->Append();
        // The keys differ from the contract's in every part, so nothing can match both sources.
        // CuCadou is set by hand, which gives the row a gift without any evaluation.
        for (auto [c, v] : {std::pair{"NRORD", 2}, std::pair{"TipDoc", 51}, std::pair{"CodDoc", 7},
                            std::pair{"CodDoc1", 71}, std::pair{"CuCadou", 1}})
            a->FieldByName(c)->SetAsInteger(v);
        a->FieldByName("Pret")->SetAsFloat(0);
        a->FieldByName("CantFinal")->SetAsFloat(10);
        a->Post();
        TMemTable *v = f->Avantaje.get();
        v->Append();
        // This advantage gets no group record, no type and no condition; it is there only to be
        // shown or filtered out with its source.
        for (auto [c, val] : {std::pair{"X", int64_t(9)}, std::pair{"TipDoc", int64_t(51)},
                              std::pair{"CodDoc", int64_t(7)}, std::pair{"CodDoc1", int64_t(71)},
                              std::pair{"CodX", int64_t(900)}})
            v->FieldByName(c)->SetAsLargeInt(val);
        v->Post();
    }
    int Randuri(TDataSet *d)
    {
        int n = 0;
        // Counts what the table currently lets through, so an active filter shortens the result.
        // The cursor ends on the last row, which is the only one when the count is 1.
        for (d->First(); !d->Eof(); d->Next())
            ++n;
        return n;
    }
};
} // namespace

TEST_F(AnalizaFereastra, MovingToASourceColoursItsSummariesAndShowsOnlyItsAdvantagesAndConditions)
{
    Avantaj(1, 400000001, "C5", -4);
    Conditie(1, 400000001, "C5", 10);
    Oferta();
    TMemTable *a = f->Analiza.get();
    // The cursor move alone must recolour the summaries and filter the two detail tables; no
    // MakeInfo is called in this test.
    ASSERT_TRUE(a->Locate("TipDoc", Variant(51), {}));
    EXPECT_EQ(f->LAvantaje->Color(), TColor(RGB(100, 170, 208)));
    EXPECT_EQ(f->LConditionari->Color(), TColor(RGB(100, 170, 208)));
    EXPECT_EQ(Randuri(f->Avantaje.get()), 1);
    EXPECT_EQ(f->Avantaje->FieldByName("CodDoc")->AsInteger(), 7);
    EXPECT_EQ(Randuri(f->Conditii.get()), 0) << "the contract's condition is not the offer's";
    EXPECT_TRUE(f->ECadou->Visible()) << "a row with a gift";
    EXPECT_FALSE(f->ESuplim->Visible()) << "no supplementary article";

    ASSERT_TRUE(a->Locate("TipDoc", Variant(10), {}));
    EXPECT_EQ(f->LAvantaje->Color(), TColor(RGB(128, 208, 128)));
    EXPECT_EQ(Randuri(f->Avantaje.get()), 1);
    EXPECT_EQ(f->Avantaje->FieldByName("CodDoc")->AsInteger(), 5);
    EXPECT_EQ(Randuri(f->Conditii.get()), 1);
    EXPECT_FALSE(f->ECadou->Visible());
}

TEST_F(AnalizaFereastra, AConditionMadeCurrentShowsItsAdvantageAndItsArticleAmongTheGeneratorsArticles)
{
    Avantaj(1, 400000001, "C5", -4);
    Avantaj(2, 400000002, "C5", -2);
    Conditie(1, 400000001, "C5", 10);
    Conditie(2, 400000002, "C5", 20);
    TMemTable *c = f->Conditii.get();
    // The last condition is the one with X = 2. Giving it another article lets the article list
    // tell the two conditions apart.
    c->Last();
    c->Edit();
    c->FieldByName("CodObiect")->SetAsInteger(8);
    c->Post();
    TMemTable art(nullptr);
    art.FieldDefs().Add("CodObiect", ftLargeint);
    art.CreateDataSet();
    // Article 6 appears once and article 8 twice, so the counts of 1 and 2 below show which
    // article is filtered.
    for (int o : {6, 8, 8})
        art.AppendRecord({Variant(o)});
    f->DSArt->SetDataSet(&art);
    f->Analiza->First();
    // Moving in the conditions works backwards too: the advantage with the same CodX becomes
    // current, and the article table is narrowed to the condition's article.
    ASSERT_TRUE(c->Locate("X", Variant(2), {}));
    EXPECT_EQ(f->Avantaje->FieldByName("X")->AsInteger(), 2);
    EXPECT_EQ(Randuri(&art), 2) << "the condition's article only";
    ASSERT_TRUE(c->Locate("X", Variant(1), {}));
    EXPECT_EQ(f->Avantaje->FieldByName("X")->AsInteger(), 1);
    EXPECT_EQ(Randuri(&art), 1);
    // The table is local to the test and is destroyed before the form, so the data source must let
    // go of it first.
    f->DSArt->SetDataSet(nullptr);
}

TEST_F(AnalizaFereastra, SelectingAnAdvantageWhoseConditionNeedsMoreRaisesTheFinalQuantityAndKeepsIt)
{
    // a threshold of 15 over a final quantity of 10: not chosen at first
    Avantaj(1, 400000001, "C5", -4);
    Conditie(1, 400000001, "C5", 15);
    f->Analiza->First();
    f->MakeInfo(1, f->Analiza.get(), nullptr);
    ASSERT_EQ(Selectat(1), 1);
    f->Avantaje->Locate("X", Variant(1), {});
    // The button handler decides by the grid's selected column, so the column has to be set before
    // each simulated click.
    f->GAvantaje->SetSelectedField(f->Avantaje->FieldByName("SELECTAT"));
    // Choosing by hand is allowed above the quantity: CantFinal rises from 10 to the threshold of
    // 15, and the value becomes 96 x 15 = 1440.
    f->GAvantajeEditButtonClick();
    EXPECT_EQ(Selectat(1), 2);
    EXPECT_DOUBLE_EQ(Rand("CantFinal"), 15) << "raised to the condition";
    EXPECT_DOUBLE_EQ(Rand("Discount"), 4);
    EXPECT_DOUBLE_EQ(Rand("ValFinal"), 96 * 15);
    // Rand has moved Analiza in the meantime, so the advantage is made current again before its
    // condition is read.
    f->Avantaje->Locate("X", Variant(1), {});
    EXPECT_EQ(f->Conditii->FieldByName("Vizibil")->AsInteger(), 2) << "its condition follows it";
    // the button of another column toggles nothing
    f->GAvantaje->SetSelectedField(f->Avantaje->FieldByName("DISCOUNT"));
    f->GAvantajeEditButtonClick();
    EXPECT_EQ(Selectat(1), 2);
    f->GAvantaje->SetSelectedField(f->Avantaje->FieldByName("SELECTAT"));
    // unselected: the quantity stays, the price is the list price again
    f->GAvantajeEditButtonClick();
    EXPECT_EQ(Selectat(1), 1);
    EXPECT_DOUBLE_EQ(Rand("CantFinal"), 15);
    EXPECT_DOUBLE_EQ(Rand("Discount"), 0);
    EXPECT_EQ(f->Conditii->FieldByName("Vizibil")->AsInteger(), 1);
}

TEST_F(AnalizaFereastra, AnEditedFinalOrMinimumQuantityReevaluatesTheRowOnceItIsPosted)
{
    Avantaj(1, 400000001, "C5", -4);
    Conditie(1, 400000001, "C5", 12);
    TMemTable *a = f->Analiza.get();
    a->First();
    f->MakeInfo(1, a, nullptr);
    ASSERT_EQ(Selectat(1), 1);
    a->Edit();
    a->FieldByName("CantFinal")->SetAsFloat(12);
    EXPECT_EQ(Selectat(1), 1) << "nothing before the post";
    // The post starts the evaluation with the rule for edited quantities: 12 <= 12 chooses the
    // advantage, and the value is 96 x 12 = 1152.
    a->Post();
    EXPECT_EQ(Selectat(1), 2) << "the threshold reached";
    EXPECT_DOUBLE_EQ(Rand("ValFinal"), 96 * 12);
    // the condition lowered above the quantity: the advantage goes
    TMemTable *c = f->Conditii.get();
    c->First();
    c->Edit();
    // A threshold of 13 is over the quantity of 12, so the advantage goes off; the later 5 brings
    // it back.
    c->FieldByName("CantMin")->SetAsFloat(13);
    c->Post();
    EXPECT_EQ(Selectat(1), 1);
    EXPECT_DOUBLE_EQ(Rand("Discount"), 0);
    c->First();
    c->Edit();
    c->FieldByName("CantMin")->SetAsFloat(5);
    c->Post();
    EXPECT_EQ(Selectat(1), 2);
    // the advantage put off by hand stays off when other fields of the row or the condition change
    TMemTable *v = f->Avantaje.get();
    v->Locate("X", Variant(1), {});
    v->Edit();
    v->FieldByName("Selectat")->SetAsInteger(1);
    v->Post();
    a->First();
    a->Edit();
    // Neither this field nor PjMin below is a quantity that starts an evaluation. If one did, the
    // threshold of 5 under a quantity of 12 would choose the advantage again, so the final 1
    // proves that none ran.
    a->FieldByName("ZileL")->SetAsInteger(4);
    a->Post();
    c->First();
    c->Edit();
    c->FieldByName("PjMin")->SetAsFloat(50);
    c->Post();
    EXPECT_EQ(Selectat(1), 1);
}

TEST_F(AnalizaFereastra, TheCurrentAdvantagesConditionsTakeTheSummarysColourAndInactiveOnesAreGrey)
{
    Avantaj(1, 400000001, "C5", -4);
    Avantaj(2, 400000002, "C5", -2);
    Conditie(1, 400000001, "C5", 10);
    Conditie(2, 400000002, "C5", 20);
    f->Analiza->First();
    f->Avantaje->Locate("X", Variant(2), {});
    TMemTable *c = f->Conditii.get();
    // Normally a move in the conditions makes their advantage current. With the event removed,
    // advantage 2 stays current while both conditions are looked up.
    c->AfterScroll = nullptr;
    const auto culori = [&](int64_t X)
    {
        c->Locate("X", Variant(qlonglong(X)), {});
        // The -1 values are markers: one that survives the call shows that the method left that
        // colour alone.
        int32_t fond = -1, text = -1;
        f->CuloareConditie(fond, text);
        return std::pair{fond, text};
    };
    EXPECT_EQ(culori(2), std::pair(int32_t(f->LConditionari->Color()), int32_t(-1)));
    EXPECT_EQ(culori(1), std::pair(int32_t(-1), int32_t(-1))) << "another advantage's";
    // The last lookup left the cursor on condition 1, so this is the one made inactive.
    c->Edit();
    c->FieldByName("Vizibil")->SetAsInteger(1);
    c->Post();
    EXPECT_EQ(culori(1).second, RGB(128, 128, 128));

    // the advantages alternate their groups' colours, the selected cell the summary's
    TMemTable *v = f->Avantaje.get();
    v->Edit();
    // An odd number takes the POdd colour and an even one PEven; a selected cell takes the
    // summary's colour whatever the number.
    v->FieldByName("Color")->SetAsInteger(3);
    v->Post();
    int32_t fond = 0;
    f->CuloareAvantaj(false, fond);
    EXPECT_EQ(fond, int32_t(f->POdd->Color()));
    f->CuloareAvantaj(true, fond);
    EXPECT_EQ(fond, int32_t(f->LAvantaje->Color()));
    v->Edit();
    v->FieldByName("Color")->SetAsInteger(2);
    v->Post();
    f->CuloareAvantaj(false, fond);
    EXPECT_EQ(fond, int32_t(f->PEven->Color()));
    // Without this the two comparisons above could pass with a single colour for both panels.
    EXPECT_NE(f->POdd->Color(), f->PEven->Color());
}

TEST_F(AnalizaFereastra, ShowingHidesTheBottomWithoutItAndLocksTheCurrencyInAGenerationWeek)
{
    f->DUM = "buc";
    f->FaraBottom = true;
    f->TermenI = EncodeDate(2024, 1, 15);
    f->TermenF = EncodeDate(2024, 1, 21);
    f->QlvTitleFormShow();
    EXPECT_FALSE(f->PBott->Visible());
    EXPECT_EQ(f->LUM->Caption(), "buc");
    EXPECT_EQ(f->LUm1->Caption(), "buc");
    EXPECT_TRUE(f->grdAnaliza->GetColumnByFieldName("Moneda")->ReadOnly());
    EXPECT_FALSE(f->grdAnaliza->GetColumnByFieldName("Tip")->ReadOnly());
    EXPECT_TRUE(f->grdAnaliza->GetColumnByFieldName("Pret")->ReadOnly());
    f->FaraBottom = false;
    // Clearing the end of the week is enough to unlock the currency, although TermenI is still
    // set.
    f->TermenF = 0;
    f->QlvTitleFormShow();
    EXPECT_TRUE(f->PBott->Visible());
    EXPECT_FALSE(f->grdAnaliza->GetColumnByFieldName("Moneda")->ReadOnly());
}

TEST_F(AnalizaFereastra, TheSourceButtonOpensTheDocumentAndTheAdvantageButtonItsArticle)
{
    Avantaj(1, 400000001, "C5", -4);
    f->Avantaje->First();
    f->Avantaje->Edit();
    f->Avantaje->FieldByName("CodObiect")->SetAsInteger(6);
    f->Avantaje->Post();
    std::vector<String> deschise;
    // Both callbacks write to one list, which checks the order of the calls as well as their
    // arguments. The code comes first in the call but the type is written first, so the contract
    // gives "10:5".
    f->DeschideSursa = [&](int64_t Cod, int32_t Tip) { deschise.push_back(IntToStr(Tip) + ":" + IntToStr(Cod)); };
    f->ArataArticol = [&](int64_t Obiect) { deschise.push_back("art " + IntToStr(Obiect)); };
    f->Analiza->First();
    f->grdAnaliza->SetSelectedField(f->Analiza->FieldByName("Tip"));
    f->grdAnalizaEditButtonClick();
    // A click in the price column must open nothing; an extra entry would break the comparison
    // with the two expected ones.
    f->grdAnaliza->SetSelectedField(f->Analiza->FieldByName("Pret"));
    f->grdAnalizaEditButtonClick();
    f->GAvantaje->SetSelectedField(f->Avantaje->FieldByName("Obs"));
    f->GAvantajeEditButtonClick();
    EXPECT_EQ(deschise, (std::vector<String>{"10:5", "art 6"}));
}

TEST_F(AnalizaFereastra, PictureOfTheWindow)
{
    // a contract with its advantage and condition, an offer without price, a receipt whose certificate ended
    Avantaj(1, 400000001, "C5", -4);
    Conditie(1, 400000001, "C5", 10);
    Oferta();
    TMemTable *a = f->Analiza.get();
    a->Append();
    for (auto [c, v] : {std::pair{"NRORD", 3}, std::pair{"TipDoc", 1}, std::pair{"CodDoc", 11}, std::pair{"CodDoc1", 12}})
        a->FieldByName(c)->SetAsInteger(v);
    a->FieldByName("Pret")->SetAsFloat(5);
    a->FieldByName("CantFinal")->SetAsFloat(10);
    a->FieldByName("DataCertifF")->SetAsDateTime(EncodeDate(2024, 1, 10));
    a->Post();
    int i = 0;
    for (const char *p : {"FURNIZOR ALFA SRL", "FURNIZOR BETA SRL", "FURNIZOR GAMMA SRL"})
    {
        ++i;
        // Every pass counts again from the first row, so the name goes to row i wherever the
        // previous post left the cursor.
        a->First();
        for (int k = 1; k < i; ++k)
            a->Next();
        a->Edit();
        a->FieldByName("Partener")->SetAsString(p);
        a->FieldByName("Tip")->SetAsString(i == 1 ? "Contract 51" : i == 2 ? "Oferta 17" : "NIR 41");
        a->Post();
    }
    // MakeInfo evaluates only the row it is given as current, so each source needs its own call
    // before the window is drawn.
    for (a->First(); !a->Eof(); a->Next())
        f->MakeInfo(1, a, nullptr);
    f->DUM = "buc";
    f->LInfo->SetCaption(" 10 buc Cafea 250g");
    platform::testing::Harness h;
    f->Show();
    h.ProcessMessages();
    a->First();
    // Lets the window handle the move to the first row before the picture is taken.
    h.ProcessMessages();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/analizaofstoc.png", &why))
        << why.toStdString();
}

TEST_F(AnalizaFereastra, UnselectingAnAdvantageRaisesNothingWhileAnotherOneStillNeedsMore)
{
    // two groups, each chosen by hand with a condition of 20 over a final quantity of 10
    Avantaj(1, 100000001, "C1", -4);
    Avantaj(2, 400000001, "C5", -2);
    Conditie(1, 100000001, "C1", 20);
    Conditie(2, 400000001, "C5", 20);
    f->Analiza->First();
    // Mode 0 keeps both advantages on, as the helper set them, although 20 is over the quantity of
    // 10. Mode 1 would have put them off.
    f->MakeInfo(0, f->Analiza.get(), f->Avantaje.get());
    ASSERT_DOUBLE_EQ(Rand("xCantMin"), 20);
    f->Avantaje->Locate("X", Variant(1), {});
    f->GAvantaje->SetSelectedField(f->Avantaje->FieldByName("SELECTAT"));
    // This click puts advantage 1 off, while advantage 2 still asks for 20. Only choosing an
    // advantage may raise the quantity, so it stays at 10.
    f->GAvantajeEditButtonClick();
    EXPECT_EQ(Selectat(1), 1) << "it stays off";
    EXPECT_DOUBLE_EQ(Rand("CantFinal"), 10) << "the other advantage's need raises nothing";
}

TEST_F(AnalizaFereastra, ARowReevaluatedAfterAnEditShowsItsGiftBox)
{
    Avantaj(1, 500000051, "C7", 0);
    // The threshold of 12 is over the quantity of 10, so the gift is not chosen at first and its
    // box starts hidden.
    Conditie(1, 500000051, "C5", 12);
    TMemTable *a = f->Analiza.get();
    a->First();
    f->MakeInfo(1, a, nullptr);
    a->First();
    ASSERT_FALSE(f->ECadou->Visible());
    a->Edit();
    a->FieldByName("CodObjSec")->SetAsInteger(9);
    // The article and the quantity are posted together, so one evaluation reaches 12 <= 12 and
    // must show both boxes.
    a->FieldByName("CantFinal")->SetAsFloat(12);
    a->Post();
    EXPECT_TRUE(f->ECadouVisible);
    EXPECT_TRUE(f->ECadou->Visible()) << "the box follows the re-evaluated row";
    EXPECT_TRUE(f->ESuplim->Visible()) << "and the supplementary article's";
}
