// The quantity take-over engine over a memory table routed as a take-over window routes it: bounds of a typed
// quantity, the totals and the remaining target, including and excluding rows, and the walks over all rows.
#include "tools/QlvToolsPrelCant.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// These are field positions, so they must keep the order in which SetUp adds INITIAL, PRELUAT and
// RAMAS. The last two fields, CODMONEDA and CURS, have no constant and are reached as 3 and 4.
enum
{
    cInitial,
    cPreluat,
    cRamas
};

// Drives the engine by a loop: a write to the taken field reaches the engine through the data
// source event, and the engine writes its result back into the same table. The tests then read
// both the row and the engine's totals.
class PrelCant : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTextModules();
        // Ml is global and TearDown leaves it in place, so it is created only when no earlier test
        // has done so.
        if (!Ml)
            CreateMainTextModules(Application);
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        oldTest = Qlv_Testare;
        Qlv_Testare = false;
        for (const char *n : {"INITIAL", "PRELUAT", "RAMAS", "CODMONEDA", "CURS"})
            t.FieldDefs().Add(n, ftFloat, 0);
        t.CreateDataSet();
        ds.SetDataSet(&t);
    }
    void TearDown() override
    {
        // The handler calls through e, so it is detached before the engine is destroyed.
        ds.OnDataChange = nullptr;
        e.reset();
        MsgDlgUnattended = oldUnattended;
        Qlv_Testare = oldTest;
    }

    // Rows of (initial, taken); the remaining column follows. The engine is bound as a window binds it.
    void Rows(const std::vector<std::pair<double, double>> &r, bool Marire = false)
    {
        // Appending rows also raises data changes; with the handler detached, a second call does
        // not feed the new rows to the engine of the first one.
        ds.OnDataChange = nullptr;
        for (const auto &[i, p] : r)
            t.AppendRecord({Variant(i), Variant(p), Variant(Marire ? i + p : i - p)});
        // A new engine on each call means flags, totals and limits set earlier do not carry over.
        // The table and diferente are not cleared, so a test that calls this twice empties the
        // table itself.
        e = std::make_unique<TPrelCantObj>(Marire, nullptr);
        e->PrelTable = &t;
        e->fld_Initial = cInitial;
        e->fld_Preluat = cPreluat;
        e->fld_Ramas = cRamas;
        e->OnPreluatChanged = [this](double d) { diferente.push_back(d); };
        // Only a change of the taken field is processed as a quantity; a null field means the
        // record as a whole changed. Changes to other fields, such as the engine's own write to
        // the remaining column, are ignored.
        ds.OnDataChange = [this](TObject *, TField *f)
        {
            if (f == t.Fields(cPreluat))
                e->PreluatChanged(&ds);
            else if (!f)
                e->PreluatRecordChanged(&ds);
        };
        // The record change is also signalled by hand, so the engine knows the first row's taken
        // quantity before anything is typed.
        t.First();
        e->PreluatRecordChanged(&ds);
    }
    // Sets the target and what is left of it to the same value, with totals at zero. Quantities
    // already taken in the rows are not deducted.
    void Target(double v)
    {
        e->SetValDeStins(v);
        e->SetRestDeStins(v);
        e->SetTotalStins(0);
        e->SetTotalStinsV(0);
    }
    // Imitates a user's edit: the assignment fires the change processing at once, before the post.
    void Type(double v)
    {
        t.Edit();
        t.Fields(cPreluat)->SetAsBCD(TBcd::FromDouble(v));
        // The processing run by the assignment may already have ended the edit, and Post outside
        // an edit state raises an error.
        if (t.State() == dsEdit)
            t.Post();
    }
    double P() const { return t.Fields(cPreluat)->AsFloat(); }
    double R() const { return t.Fields(cRamas)->AsFloat(); }
    void Go(int rec)
    {
        t.First();
        for (int i = 1; i < rec; ++i)
            t.Next();
    }
    // Moves the cursor and leaves it at the end, so a test that then needs a given row must
    // position itself again.
    std::vector<double> Taken()
    {
        std::vector<double> v;
        for (t.First(); !t.Eof(); t.Next())
            v.push_back(P());
        return v;
    }

    // The data source and the engine both point to this table, so it is declared before them and
    // destroyed after them.
    TMemTable t;
    TDataSource ds;
    std::unique_ptr<TPrelCantObj> e;
    std::vector<double> diferente;
    Harness h;
    bool oldUnattended = false, oldTest = false;
};

// One typed quantity into a row of 10 (3 of them blocked where it says), nothing taken before.
TEST_F(PrelCant, TypedQuantityIsBoundedByTheRowAndTheTarget)
{
    // The first five values are the input; preluat and rest are the expected taken quantity and
    // remaining target.
    struct Caz
    {
        const char *nume;
        double tinta, tastat;
        bool virament, maiMult;
        double blocat, preluat, rest;
    };
    // With no target, the remaining target stays 0 whatever is taken. In the last case 10 - 3
    // leaves 7 free, so 12 is cut to 7 and 20 - 7 = 13 remains. When more than needed is allowed,
    // a value above the initial falls back to the target of 6, not to the initial of 10.
    const Caz cazuri[] = {
        {"no target: above the initial back to it", 0, 15, false, false, 0, 10, 0},
        {"no target: within the initial kept", 0, 4, false, false, 0, 4, 0},
        {"positive target: cut to what is still needed", 6, 8, false, false, 0, 6, 0},
        {"positive target: below the need kept", 6, 5, false, false, 0, 5, 1},
        {"bank transfer keeps the typed value", 6, 8, true, false, 0, 8, -2},
        {"more than needed allowed up to the initial", 6, 8, false, true, 0, 8, -2},
        {"more than needed still bounded above the initial", 6, 12, false, true, 0, 6, 0},
        {"blocked quantity bounds the free part", 20, 12, false, false, 3, 7, 13},
    };
    for (const Caz &c : cazuri)
    {
        t.EmptyDataSet();
        Rows({{10, 0}});
        Target(c.tinta);
        e->IncasareVirament = c.virament;
        e->AllowPreluatMaiMult = c.maiMult;
        e->CantBlocat = c.blocat;
        Type(c.tastat);
        EXPECT_NEAR(P(), c.preluat, 1e-9) << c.nume;
        EXPECT_NEAR(R(), 10 - c.preluat, 1e-9) << c.nume;
        EXPECT_NEAR(e->RestDeStins(), c.rest, 1e-9) << c.nume;
        EXPECT_NEAR(e->TotalStinsV(), c.preluat, 1e-9) << c.nume;
        EXPECT_EQ(t.State(), dsBrowse) << c.nume;
    }
}

// The first total is 3 x 4.12345678 = 12.37037034, kept as 12.3703703. Going down by 2 gives
// 4.12345674, kept as 4.1234567, whereas multiplying 1 by the factor afresh would round to
// 4.1234568. The V total ignores the factor.
TEST_F(PrelCant, TotalsMoveByTheChangeTimesTheFactorRoundedToSevenDecimals)
{
    Rows({{100, 0}});
    Target(0);
    e->SetFactor(4.12345678);
    e->AllowRestNegativ = true; // the remaining target follows without a target
    int semnale = 0;
    e->OnTotalStinsChanged = [&](TObject *s) { semnale += s == e.get(); };
    Type(3);
    EXPECT_DOUBLE_EQ(e->TotalStins(), 12.3703703);
    EXPECT_DOUBLE_EQ(e->TotalStinsV(), 3);
    EXPECT_DOUBLE_EQ(e->RestDeStins(), -12.3703703);
    // The sign is new minus old, the opposite of what OnPreluatChanged receives below.
    EXPECT_DOUBLE_EQ(e->UltimaPreluare, 3);
    Type(1);
    EXPECT_DOUBLE_EQ(e->TotalStins(), 4.1234567); // by the change, not recomputed: 12.3703703 - 2 x 4.12345678
    EXPECT_DOUBLE_EQ(e->TotalStinsV(), 1);
    EXPECT_DOUBLE_EQ(e->UltimaPreluare, -2);
    EXPECT_EQ(semnale, 2);
    ASSERT_EQ(diferente.size(), 2u);
    EXPECT_DOUBLE_EQ(diferente[0], -3); // old minus new in the normal mode
    EXPECT_DOUBLE_EQ(diferente[1], 2);
}

TEST_F(PrelCant, WithoutATargetTheRemainingTargetStaysPut)
{
    Rows({{10, 0}});
    Target(0);
    e->SetRestDeStins(5);
    Type(4);
    EXPECT_DOUBLE_EQ(e->RestDeStins(), 5);
    EXPECT_DOUBLE_EQ(e->TotalStins(), 4);
}

// The third row is cut to 10 - 8 = 2. Three validation calls for four rows show that the walk ends
// there and does not reach the last row.
TEST_F(PrelCant, PositiveTargetSelectAllStopsWhenMet)
{
    Rows({{4, 0}, {4, 0}, {4, 0}, {4, 0}});
    Target(10);
    int vazute = 0;
    e->OnPrelCantValidare = [&](bool &) { ++vazute; };
    e->SelectAll(tTopBottom);
    EXPECT_EQ(Taken(), (std::vector<double>{4, 4, 2, 0}));
    EXPECT_EQ(vazute, 3);
    EXPECT_DOUBLE_EQ(e->RestDeStins(), 0);
    EXPECT_DOUBLE_EQ(e->TotalStins(), 10);
}

TEST_F(PrelCant, SelectAllBottomUpTakesFromTheLastRow)
{
    Rows({{4, 0}, {4, 0}, {4, 0}});
    Target(5);
    e->SelectAll(tBottomTop);
    EXPECT_EQ(Taken(), (std::vector<double>{0, 1, 4}));
}

// Unlike a positive target, a negative one does not end the walk once it is met: the first row
// uses up the -2, yet the filter is still asked on the two rows after it, giving 3 + 1 calls.
TEST_F(PrelCant, NegativeOrZeroTargetSelectAllWalksToTheEnd)
{
    Rows({{4, 0}, {4, 0}, {4, 0}});
    Target(0);
    e->SelectAll(tTopBottom);
    EXPECT_EQ(Taken(), (std::vector<double>{4, 4, 4}));
    EXPECT_EQ(e->Preluate, 3);

    t.EmptyDataSet();
    Rows({{4, 0}, {4, 0}, {4, 0}});
    Target(-2);
    int vazute = 0; // the row filter is asked on every row the walk reaches, and again by including the first
    e->OnCanSelect = [&](TDataSet *, bool &) { ++vazute; };
    e->SelectAll(tTopBottom);
    EXPECT_EQ(vazute, 4);
    EXPECT_EQ(Taken(), (std::vector<double>{-2, 0, 0})); // the first row covers the whole target
}

TEST_F(PrelCant, CountLimitTakesThreeRowsAndIsResetAfterTheWalk)
{
    Rows({{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}});
    Target(0);
    e->DePreluat = 3;
    e->SelectAll(tTopBottom);
    EXPECT_EQ(Taken(), (std::vector<double>{1, 1, 1, 0, 0}));
    EXPECT_EQ(e->DePreluat, 0);
    e->SelectAll(tTopBottom); // no limit left
    EXPECT_EQ(Taken(), (std::vector<double>{1, 1, 1, 1, 1}));
}

// The clean-up must also run when a callback throws; otherwise the old limit would cut the next
// walk short and the table would stay with its controls disabled.
TEST_F(PrelCant, CountLimitIsResetWhenTheWalkFails)
{
    Rows({{1, 0}, {1, 0}});
    Target(0);
    e->DePreluat = 2;
    e->OnPrelCantValidare = [](bool &) { throw Exception("stop"); };
    EXPECT_THROW(e->SelectAll(tTopBottom), Exception);
    EXPECT_EQ(e->DePreluat, 0);
    EXPECT_FALSE(t.ControlsDisabled());
}

// A refusal skips just that row and the walk goes on, while a changed quantity replaces the 5 the
// engine proposed.
TEST_F(PrelCant, RowsRefusedOrChangedByTheOwnerDuringSelectAll)
{
    Rows({{5, 0}, {5, 0}, {5, 0}});
    Target(0);
    int rand = 0;
    e->OnPrelCantValidareExt = [&](bool &ok, double &cant)
    {
        ++rand;
        if (rand == 2)
            ok = false;
        if (rand == 3)
            cant = 2;
    };
    e->SelectAll(tTopBottom);
    EXPECT_EQ(Taken(), (std::vector<double>{5, 0, 2}));
}

TEST_F(PrelCant, FastTakeOverProcessesTheChangesItself)
{
    Rows({{4, 0}, {4, 0}, {4, 0}});
    ds.OnDataChange = nullptr; // the walk runs the change processing itself
    Target(6);
    e->PreluareRapida = true;
    e->SelectAll(tTopBottom);
    EXPECT_EQ(Taken(), (std::vector<double>{4, 2, 0}));
    EXPECT_DOUBLE_EQ(e->RestDeStins(), 0);
    EXPECT_FALSE(t.ControlsDisabled());
    // Taken left the cursor at the end, so the first row is selected again before its remainder is
    // read.
    t.First();
    EXPECT_DOUBLE_EQ(R(), 0);
    e->UnSelectAll(tTopBottom);
    EXPECT_EQ(Taken(), (std::vector<double>{0, 0, 0}));
    EXPECT_DOUBLE_EQ(e->RestDeStins(), 6);
    EXPECT_DOUBLE_EQ(e->TotalStins(), 0);
}

TEST_F(PrelCant, FastTakeOverTakesEachRowsRateAsTheFactor)
{
    Rows({{10, 0}, {10, 0}, {10, 0}});
    ds.OnDataChange = nullptr;
    // The first row carries a rate of 5 that must not be used, because its currency code is 0; the
    // missing rate in the third counts as 1.
    const double monede[][2] = {{0, 5}, {1, 4}, {1, 0}}; // lei; a currency; a currency without a rate
    t.First();
    for (const auto &m : monede)
    {
        t.Edit();
        t.Fields(3)->SetAsFloat(m[0]);
        t.Fields(4)->SetAsFloat(m[1]);
        t.Post();
        t.Next();
    }
    Target(0);
    e->PreluareRapida = true;
    e->SelectAll(tTopBottom);
    EXPECT_DOUBLE_EQ(e->TotalStins(), 10 * 1 + 10 * 4 + 10 * 1);
    EXPECT_DOUBLE_EQ(e->TotalStinsV(), 30);
}

// 20 holds three whole pieces of 6, so 18 is taken and 2 remains. For -13 the result is two
// pieces, -12, not -18. A piece size of 0 turns the rounding off.
TEST_F(PrelCant, DoubleClickTakesWholePiecesOfTheRemainder)
{
    Rows({{20, 0}});
    Target(0);
    e->UMPerBucata = 6;
    e->SelectValColoana(cRamas, TPrelCantObj::TotRamas);
    EXPECT_DOUBLE_EQ(P(), 18);
    EXPECT_DOUBLE_EQ(R(), 2);
    EXPECT_DOUBLE_EQ(e->DivCantPerBucata(-13), -12); // toward zero
    e->UMPerBucata = 0;
    EXPECT_DOUBLE_EQ(e->DivCantPerBucata(2.5), 2.5);
}

TEST_F(PrelCant, DoubleClickOnTheTakenColumnGivesBackOnlyWhatWasTaken)
{
    Rows({{10, 0}});
    Target(0);
    // Nothing has been taken yet, so the click must not even raise a change, which the empty
    // diferente confirms.
    e->SelectValColoana(cPreluat, TPrelCantObj::TotRamas);
    EXPECT_DOUBLE_EQ(P(), 0);
    EXPECT_TRUE(diferente.empty());
    Type(4);
    e->SelectValColoana(cPreluat, TPrelCantObj::TotRamas);
    EXPECT_DOUBLE_EQ(P(), 0);
    EXPECT_DOUBLE_EQ(R(), 10);
    EXPECT_DOUBLE_EQ(e->TotalStins(), 0);
}

TEST_F(PrelCant, LimitToTheTargetSignRefusesEmptyRowsAndAZeroTarget)
{
    Rows({{5, 5}, {5, 0}});
    Target(3);
    e->SetLimitaDeStins(true);
    e->SelectValColoana(cRamas, TPrelCantObj::TotRamas); // first row: nothing remains
    EXPECT_DOUBLE_EQ(P(), 5);
    t.Next();
    e->SelectValColoana(cRamas, TPrelCantObj::TotRamas);
    EXPECT_DOUBLE_EQ(P(), 3);
    EXPECT_DOUBLE_EQ(e->RestDeStins(), 0);
    // Giving the 3 back also restores the remaining target to 3, so it is set to 0 by hand to
    // check that the next click is refused although the row has 5 left.
    e->ExcludeValoare();
    e->SetRestDeStins(0);
    e->SelectValColoana(cRamas, TPrelCantObj::TotRamas);
    EXPECT_DOUBLE_EQ(P(), 0);
}

TEST_F(PrelCant, NegativeTargetIncludesWhatTheOwnerSays)
{
    Rows({{10, 0}});
    Target(-4);
    // The engine calls this twice for one inclusion, so a handler that alters the value on every
    // call has its effect applied twice.
    e->OnCheckPreluat = [](double &v) { v = v / 2; };
    e->IncludeValoare(TPrelCantObj::TotRamas);
    // The included -4 is halved on the way in and the typed value halved again when the change is processed.
    EXPECT_DOUBLE_EQ(P(), -1);
    EXPECT_EQ(e->Preluate, 1);
}

// In this mode the remainder is initial plus taken, so giving back 5 lowers it from 15 to 10
// instead of raising it.
TEST_F(PrelCant, IncreaseModeExcludeGivesTheRemainderBack)
{
    Rows({{10, 5}}, true);
    ASSERT_DOUBLE_EQ(R(), 15);
    e->ExcludeValoare();
    EXPECT_DOUBLE_EQ(P(), 0);
    EXPECT_DOUBLE_EQ(R(), 10);
}

// A zero target includes nothing here, whereas in normal mode it lets the whole row be taken. With
// 7 the remainder grows to 10 + 7 = 17.
TEST_F(PrelCant, IncreaseModeIncludeTakesTheRemainingTarget)
{
    Rows({{10, 0}}, true);
    Target(0);
    e->IncludeValoare(TPrelCantObj::TotRamas);
    EXPECT_DOUBLE_EQ(P(), 0);
    EXPECT_EQ(e->Preluate, 0);
    Target(7);
    e->IncludeValoare(TPrelCantObj::TotRamas);
    EXPECT_DOUBLE_EQ(P(), 7);
    EXPECT_DOUBLE_EQ(R(), 17);
    EXPECT_EQ(e->Preluate, 1);
}

TEST_F(PrelCant, InventoryDecreaseBeyondTheFreeQuantityIsClippedWithTheReservationWarning)
{
    Rows({{10, 0}}, true);
    Target(-20);
    e->FromInventar = true;
    e->CantBlocat = 4;
    String shown, title;
    // The expectation is registered before typing because the warning opens inside the assignment
    // made by Type. The texts are copied out while the form is open, and the click on OK lets the
    // processing continue.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &m = dynamic_cast<TMessageForm &>(form);
            shown = m.MsgLAbel->Caption();
            title = m.Titlu->Caption();
            h.Click(m.BtnOk);
        });
    Type(-8);
    EXPECT_EQ(h.PendingExpectations(), 0);
    String key, expected;
    // The expected text goes through the message helpers instead of being compared as a raw
    // literal.
    MsgClearUNIC(MsgPrepareText("Exista rezervari pentru alte documente !##Actionati butonul \"Rezerv. alte doc.\" "
                                "pentru a le elibera !"),
                 key, expected);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(title, "Alte rezervari");
    EXPECT_DOUBLE_EQ(P(), -6); // -min(10 - 4, 20 + 0)
    EXPECT_DOUBLE_EQ(R(), 4);
    EXPECT_DOUBLE_EQ(e->RestDeStins(), -14);
    EXPECT_FALSE(t.ControlsDisabled());
}

// A decrease of exactly 10 - 4 = 6 is still within the limit, so the bound is inclusive.
TEST_F(PrelCant, IncreaseModeDecreaseWithinTheFreeQuantityIsKept)
{
    Rows({{10, 0}}, true);
    Target(-20);
    e->FromInventar = true;
    e->CantBlocat = 4;
    Type(-6);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_DOUBLE_EQ(P(), -6);
    EXPECT_DOUBLE_EQ(R(), 4);
}

// Without the inventory flag the decrease stops at the initial 10 and no dialog is expected. With
// a negative remainder allowed, -12 stays and leaves 10 - 12 = -2; the flag itself must survive
// the processing.
TEST_F(PrelCant, NonInventoryDecreaseBeyondTheFreeQuantityIsClippedSilentlyUnlessNegativeAllowed)
{
    Rows({{10, 0}}, true);
    Target(-20);
    Type(-12);
    EXPECT_DOUBLE_EQ(P(), -10);
    t.EmptyDataSet();
    Rows({{10, 0}}, true);
    Target(-20);
    e->AllowRestNegativ = true;
    Type(-12);
    EXPECT_DOUBLE_EQ(P(), -12);
    EXPECT_DOUBLE_EQ(R(), -2);
    EXPECT_TRUE(e->AllowRestNegativ);
}

// The change is measured from the second row's 7, giving 9 - 7 = 2. Had the engine kept the first
// row's 3, the total would be 6.
TEST_F(PrelCant, RecordChangeRemembersTheTakenQuantityOfTheNewRow)
{
    Rows({{10, 3}, {10, 7}});
    Target(0);
    t.Next();
    Type(9);
    EXPECT_DOUBLE_EQ(e->TotalStinsV(), 2);
    EXPECT_DOUBLE_EQ(R(), 1);
}
} // namespace
