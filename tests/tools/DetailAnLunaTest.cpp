// The monthly descriptions of a record over a memory detail table: current row and end months, the edit guard
// with its offer of a new description, the add and delete rules, the interval texts and the tracked values.
#include "tools/DetailAnLuna.h"

#include "framework/grids/QlvDBGrids.h"

#include "session/ConstGlobals.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvPanels.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>

// Drives TDetailAnLuna over a small in-memory table where a row stores a start month and the
// object derives its end month. A test typically sets the working month and the firm's month in
// the global g_AnLuna, attaches the object to the table and calls CompleteazaCampuriAdaugate to
// work out the current row and the ends. Edits, additions and deletions are then checked against
// those results. The current months are kept in the object, so they have to be recomputed after
// the working month or the rows change. The answer to a message box is queued before the statement
// that opens it.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

class DetailAnLunaTest : public ::testing::Test
{
protected:
    TMemTable t;
    Harness h;

    void SetUp() override
    {
        // The boxes have to open as forms, because Answer reads their label and clicks their
        // buttons.
        MsgDlgUnattended = false;
        // The fixture owns this global: TearDown deletes it and sets it to null. Lucru is the
        // working month, which picks the current description; Curent is the firm's month, which
        // decides what may be edited or deleted. Both start at October 2023 and the tests move
        // them apart.
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SetLucru({2023, 10});
        g_AnLuna->SetCurent({2023, 10});
        t.FieldDefs().Add("AnStart", ftInteger);
        t.FieldDefs().Add("LunaStart", ftInteger);
        t.FieldDefs().Add("AnSfarsit", ftInteger);
        t.FieldDefs().Add("LunaSfarsit", ftInteger);
        t.FieldDefs().Add("Valoare", ftString, 20);
        t.CreateDataSet();
        // The starts are stored out of order on purpose, so a neighbour or an end month taken from
        // the row order would come out wrong. The end columns stay null until the object fills
        // them.
        Row(2023, 7, "iulie");
        Row(2024, 3, "martie");
        Row(2023, 1, "ianuarie");
    }
    void TearDown() override
    {
        delete g_AnLuna;
        g_AnLuna = nullptr;
    }
    void Row(int an, int luna, const String &v)
    {
        t.Append();
        t.FieldByName("AnStart")->SetAsInteger(an);
        t.FieldByName("LunaStart")->SetAsInteger(luna);
        t.FieldByName("Valoare")->SetAsString(v);
        t.Post();
    }
    // Callers assert the result, since a failed search would leave End and the field checks
    // reading some other row.
    bool Go(int an, int luna) { return t.Locate("AnStart;LunaStart", VarArrayOf({an, luna})); }
    // Reads the row the table stands on: "-" for an open period, otherwise year and month without
    // a leading zero, as in "2023-6". The cast is there because FieldByName is not const.
    String End() const
    {
        TMemTable &m = const_cast<TMemTable &>(t);
        return m.FieldByName("AnSfarsit")->IsNull()
                   ? String("-")
                   : m.FieldByName("AnSfarsit")->AsString() + "-" + m.FieldByName("LunaSfarsit")->AsString();
    }
    // The next message box: its text into *text, answered with the button.
    void Answer(int button, String *text = nullptr)
    {
        // The handler runs later, when the box opens, so the string behind text must still exist
        // then. Several calls queue several boxes, answered in the order of the calls.
        h.ExpectModal(
            [this, button, text](TCustomForm &f)
            {
                auto &m = dynamic_cast<TMessageForm &>(f);
                if (text)
                    *text = m.MsgLAbel->Caption();
                // A button value other than qmrYes and qmrNo falls through to BtnOk.
                h.Click(button == qmrYes ? m.BtnDa : button == qmrNo ? m.BtnNu : m.BtnOk);
            });
    }
    // A new description copies the settings of its previous neighbour and starts in the working month.
    void OwnerFillsNewRows(TDetailAnLuna &d)
    {
        // The handler assigns fields without an Append, so it relies on the table being in insert
        // state already, and it does the Post itself. The working month is read when the handler
        // runs, not when it is installed.
        d.OnAddNewMonthRecord = [this](TDataSet *prior, TDataSet *)
        {
            const TAnLuna w = g_AnLuna->Lucru();
            t.FieldByName("AnStart")->SetAsInteger(w.An);
            t.FieldByName("LunaStart")->SetAsInteger(w.Luna);
            // With no earlier description the neighbour arrives as an empty dataset, not as null,
            // and the value is then left unset.
            if (!prior->IsEmpty())
                t.FieldByName("Valoare")->SetAsString(prior->FieldByName("Valoare")->AsString());
            t.Post();
        };
    }
};

TEST_F(DetailAnLunaTest, FindsTheCurrentDescriptionAndDerivesEveryEnd)
{
    TDetailAnLuna d(&t);
    d.CompleteazaCampuriAdaugate();
    // Year * 100 + month puts both into one number. With the working month at 202310 the starts
    // 202301 and 202307 are reached and 202403 is not, so July, the latest one reached, is
    // current. It ends one month before the next start: 202402.
    EXPECT_EQ(d.AnStartCurent * 100 + d.LunaStartCurenta, 202307);
    EXPECT_EQ(d.AnSfarsitCurent * 100 + d.LunaSfarsitCurenta, 202402);
    // the table is left on the current description
    EXPECT_EQ(t.FieldByName("LunaStart")->AsInteger(), 7);
    EXPECT_EQ(d.LabelInterval(), "Iulie 2023...Februarie 2024");
    ASSERT_TRUE(Go(2023, 1));
    EXPECT_EQ(End(), "2023-6");
    ASSERT_TRUE(Go(2024, 3));
    EXPECT_EQ(End(), "-");
    EXPECT_EQ(d.LabelInterval(), "Incepand cu Martie 2024...");
    // Starting from -1 proves that both outputs are written: an open period must give 0 and 0, not
    // leave them as they were.
    int32_t an = -1, luna = -1;
    d.GetAnLunaSfarsit(2023, 1, an, luna);
    EXPECT_EQ(an * 100 + luna, 202306);
    d.GetAnLunaSfarsit(2024, 3, an, luna);
    EXPECT_EQ(an + luna, 0);

    // before the first description there is none
    g_AnLuna->SetLucru({2022, 12});
    d.CompleteazaCampuriAdaugate();
    EXPECT_EQ(d.AnStartCurent + d.LunaStartCurenta, 0);
    EXPECT_FALSE(d.GoToCurrentMonthlyRecord());

    // a December start ends in November, a January start ends the December before
    g_AnLuna->SetLucru({2023, 10});
    Row(2022, 12, "dec");
    d.CompleteazaCampuriAdaugate();
    ASSERT_TRUE(Go(2022, 12));
    // The next start is January 2023 and the month before it falls in the previous year, so this
    // description covers a single month.
    EXPECT_EQ(End(), "2022-12");
}

TEST_F(DetailAnLunaTest, NoSecondDescriptionInTheSameMonth)
{
    g_AnLuna->SetLucru({2023, 7});
    TDetailAnLuna d(&t);
    d.CompleteazaCampuriAdaugate();
    // The question alone opens no box; the refusal with its message belongs to AddNewRecord, which
    // returns false and leaves the three rows.
    EXPECT_FALSE(d.PotAdaugaDescriere());
    String shown;
    Answer(qmrOk, &shown);
    EXPECT_FALSE(d.AddNewRecord());
    EXPECT_TRUE(shown.contains("Ai deja o descriere pentru Iulie 2023")) << shown.toStdString();
    EXPECT_EQ(t.RecordCount(), 3);

    g_AnLuna->SetLucru({2023, 10});
    d.CompleteazaCampuriAdaugate();
    EXPECT_TRUE(d.PotAdaugaDescriere());
}

TEST_F(DetailAnLunaTest, ANewDescriptionGetsItsNeighbours)
{
    TDetailAnLuna d(&t);
    d.CompleteazaCampuriAdaugate();
    String prior = "?", next = "?";
    // The new October start falls between July 2023 and March 2024, so those two rows must arrive
    // as the neighbours. The handler decides what is stored; here it posts the row itself.
    d.OnAddNewMonthRecord = [&](TDataSet *p, TDataSet *n)
    {
        prior = p->IsEmpty() ? String() : p->FieldByName("Valoare")->AsString();
        next = n->IsEmpty() ? String() : n->FieldByName("Valoare")->AsString();
        t.FieldByName("AnStart")->SetAsInteger(2023);
        t.FieldByName("LunaStart")->SetAsInteger(10);
        t.Post();
    };
    ASSERT_TRUE(d.AddNewRecord());
    EXPECT_EQ(prior, "iulie");
    EXPECT_EQ(next, "martie");
    EXPECT_EQ(d.AnStartCurent, 0); // cleared until the next recomputation
    d.CompleteazaCampuriAdaugate();
    EXPECT_EQ(d.LunaStartCurenta, 10);
    EXPECT_EQ(d.AnSfarsitCurent * 100 + d.LunaSfarsitCurenta, 202402);
    ASSERT_TRUE(Go(2023, 7));
    EXPECT_EQ(End(), "2023-9");

    // before every description: no previous neighbour
    g_AnLuna->SetLucru({2022, 5});
    d.CompleteazaCampuriAdaugate();
    d.OnAddNewMonthRecord = [&](TDataSet *p, TDataSet *n)
    {
        prior = p->IsEmpty() ? String("none") : String("some");
        next = n->IsEmpty() ? String() : n->FieldByName("Valoare")->AsString();
        // The handler drops the new row, yet AddNewRecord still returns true: the result says that
        // the addition was allowed, not that a row was stored.
        t.Cancel();
    };
    ASSERT_TRUE(d.AddNewRecord());
    EXPECT_EQ(prior, "none");
    EXPECT_EQ(next, "ianuarie");
}

TEST_F(DetailAnLunaTest, AnOldDescriptionCannotBeChanged)
{
    TDetailAnLuna d(&t);
    d.CompleteazaCampuriAdaugate();
    ASSERT_TRUE(Go(2023, 1));
    String shown;
    Answer(qmrOk, &shown);
    t.Edit();
    // Edit itself passes; the guard acts on the first field change. January is not the current
    // description, so the box is followed by EAbort, and the browse state checked below shows that
    // the whole edit was cancelled, not just the value.
    EXPECT_THROW(t.FieldByName("Valoare")->SetAsString("altceva"), EAbort);
    EXPECT_TRUE(shown.contains("Modificarea se poate face doar in luna")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Ianuarie 2023")) << shown.toStdString();
    EXPECT_EQ(t.State(), dsBrowse);
    ASSERT_TRUE(Go(2023, 1));
    EXPECT_EQ(t.FieldByName("Valoare")->AsString(), "ianuarie");

    // with CanEditRecord any row may be changed
    d.CanEditRecord = true;
    t.Edit();
    t.FieldByName("Valoare")->SetAsString("liber");
    t.Post();
    EXPECT_EQ(t.FieldByName("Valoare")->AsString(), "liber");
}

TEST_F(DetailAnLunaTest, ChangingTheCurrentDescriptionOfAnEarlierMonthOffersANewOne)
{
    g_AnLuna->SetCurent({2023, 11}); // the description of July started before the firm's month
    TDetailAnLuna d(&t);
    OwnerFillsNewRows(d);
    d.CompleteazaCampuriAdaugate();

    // No: the row stays as it was, nothing is added
    String shown;
    Answer(qmrNo, &shown);
    t.Edit();
    EXPECT_THROW(t.FieldByName("Valoare")->SetAsString("nou"), EAbort);
    // The offer names the working month, October, and not the firm's month, November.
    EXPECT_EQ(shown, "Doresti sa introduci alte configurari incepand cu luna Octombrie 2023?");
    EXPECT_EQ(t.RecordCount(), 3);
    ASSERT_TRUE(Go(2023, 7));
    EXPECT_EQ(t.FieldByName("Valoare")->AsString(), "iulie");

    // Yes: a row from the working month with the typed value, the old one untouched
    Answer(qmrYes);
    t.Edit();
    // EAbort comes after Yes as well, because the edit of the July row is given up either way. The
    // owner's handler first posts the new row with the copied "iulie"; the typed "nou" has to be
    // put in after that, or the copy would win.
    EXPECT_THROW(t.FieldByName("Valoare")->SetAsString("nou"), EAbort);
    EXPECT_EQ(t.RecordCount(), 4);
    ASSERT_TRUE(Go(2023, 10));
    EXPECT_EQ(t.FieldByName("Valoare")->AsString(), "nou");
    ASSERT_TRUE(Go(2023, 7));
    EXPECT_EQ(t.FieldByName("Valoare")->AsString(), "iulie");
    d.CompleteazaCampuriAdaugate();
    EXPECT_EQ(d.LunaStartCurenta, 10);
    EXPECT_EQ(End(), "2024-2");
    ASSERT_TRUE(Go(2023, 7));
    EXPECT_EQ(End(), "2023-9");

    // once the firm's month reaches it, the current description is edited in place
    g_AnLuna->SetCurent({2023, 10});
    // Only the firm's month has moved, so October is still the current description. Its start,
    // 202310, is no longer before the firm's month, and the edit goes through with no answer
    // queued.
    ASSERT_TRUE(d.GoToCurrentMonthlyRecord());
    t.Edit();
    t.FieldByName("Valoare")->SetAsString("iar");
    t.Post();
    EXPECT_EQ(t.RecordCount(), 4);
    EXPECT_EQ(t.FieldByName("Valoare")->AsString(), "iar");
}

TEST_F(DetailAnLunaTest, SkippingTheTypedValueLeavesTheNewRowToTheOwner)
{
    g_AnLuna->SetCurent({2023, 11});
    TDetailAnLuna d(&t);
    OwnerFillsNewRows(d);
    d.SkipPrelValEditata = true;
    d.CompleteazaCampuriAdaugate();
    Answer(qmrYes);
    t.Edit();
    EXPECT_THROW(t.FieldByName("Valoare")->SetAsString("nou"), EAbort);
    ASSERT_TRUE(Go(2023, 10));
    // "iulie" is what the owner's handler copied from the neighbour; the typed "nou" is dropped.
    EXPECT_EQ(t.FieldByName("Valoare")->AsString(), "iulie");
}

TEST_F(DetailAnLunaTest, DeletingFollowsTheFirmsMonth)
{
    // Three cases follow from July as the firm's month: the January start is refused, the March
    // 2024 start needs a confirmation and the accounting check, and the July start needs the
    // confirmation alone.
    g_AnLuna->SetCurent({2023, 7});
    TDetailAnLuna d(&t);
    int asked = 0;
    d.OnCheckAfectareContabilitate = [&](TDataSet *, bool &af)
    {
        ++asked;
        af = true;
    };
    d.CompleteazaCampuriAdaugate();

    String shown;
    ASSERT_TRUE(Go(2023, 1));
    Answer(qmrOk, &shown);
    EXPECT_FALSE(d.DeleteRecord());
    EXPECT_TRUE(shown.contains("Stergerea se poate face doar in luna")) << shown.toStdString();
    EXPECT_EQ(t.RecordCount(), 3);

    // after the firm's month: asked, then warned about accounting
    ASSERT_TRUE(Go(2024, 3));
    Answer(qmrYes);
    // The second box opens because the accounting handler sets its flag to true. This answer
    // overwrites shown, so the text checked below is that of the warning.
    Answer(qmrOk, &shown);
    EXPECT_TRUE(d.DeleteRecord());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(shown.contains("Incepand cu Martie 2024")) << shown.toStdString();
    EXPECT_EQ(t.RecordCount(), 2);
    ASSERT_TRUE(Go(2023, 7));
    EXPECT_EQ(End(), "-"); // the ends were derived again

    // in the firm's month: asked only; No keeps it
    Answer(qmrNo);
    EXPECT_FALSE(d.DeleteRecord());
    // The table is still on the July row after No, so the deletion is repeated without a new
    // search.
    Answer(qmrYes);
    EXPECT_TRUE(d.DeleteRecord());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(t.RecordCount(), 1);
}

TEST_F(DetailAnLunaTest, TracksTheValuesBetweenLoadAndSave)
{
    TDetailAnLuna d(&t);
    // The two lists pair up by position: column 0 with type 7, column 1 with type 9. The string
    // slots hold column positions too, with 0 for an unused slot, so slot 0 follows column 4,
    // Valoare.
    d.AddDirty({0, 1}, {7, 9});
    d.AddDirtyStr(4, 0, 0, 0);
    ASSERT_EQ(d.DirtyColl.size(), 2u);
    EXPECT_EQ(d.DirtyColl[1].JurnType, 9);
    EXPECT_EQ(d.DirtyStr_Index[0], 4);
    d.CanEditRecord = true;
    ASSERT_TRUE(Go(2023, 7));
    d.DirtyGetInitial(&t);
    t.Edit();
    t.FieldByName("LunaStart")->SetAsInteger(8);
    t.FieldByName("Valoare")->SetAsString(String(60, 'x'));
    // The current values are taken before the Post, while the typed ones are still in the edit. In
    // DirtyStr the second index is 0 for the initial text and 1 for the current one, which is cut
    // from 60 characters to 50.
    d.DirtyGetCurrent(&t);
    t.Post();
    EXPECT_EQ(d.DirtyColl[1].Initial, 7);
    EXPECT_EQ(d.DirtyColl[1].Current, 8);
    EXPECT_EQ(d.DirtyColl[0].Initial, d.DirtyColl[0].Current);
    EXPECT_EQ(d.DirtyStr[0][0], "iulie");
    EXPECT_EQ(d.DirtyStr[0][1].length(), 50);
    EXPECT_TRUE(d.DirtyStr[1][0].isEmpty()); // a slot without a field

    // A new set of slots replaces the old positions and clears the texts gathered for them.
    d.AddDirtyStr(60, 61, 62, 63);
    EXPECT_EQ(d.DirtyStr_Index[3], 63);
    EXPECT_TRUE(d.DirtyStr[0][0].isEmpty());
}
TEST_F(DetailAnLunaTest, TheIntervalPanelSlidesOpenAndShut)
{
    TForm f(nullptr);
    f.SetBounds(0, 0, 500, 400);
    auto panel = [&](int top, int height)
    {
        auto *p = new TQlvPaintedPanel(&f);
        p->SetParent(&f);
        p->SetBounds(10, top, 400, height);
        return p;
    };
    TQlvPaintedPanel *titlu = panel(10, 20), *interval = panel(200, 120), *detalii = panel(60, 200);
    auto *btn = new TQlvNiceButton(&f);
    btn->SetParent(titlu);
    auto *grila = new TQlvDBGrid(&f); // the list of intervals
    grila->SetParent(interval);
    grila->SetBounds(0, 0, 200, 100);
    auto *sub = new TQlvPaintedPanel(&f);
    sub->SetParent(interval);
    sub->SetBounds(0, 0, 100, 100);
    TDetailAnLuna d(&t);
    d.CompleteazaCampuriAdaugate();
    // Only the three panels are passed; the button, the grid and the sub-panel are reached as
    // their children, so they need their parents set first. The title ends at 10 + 20 = 30, where
    // the interval panel goes.
    d.InitPanels(titlu, detalii, interval);
    EXPECT_EQ(btn->Hint(), "Detalii#pe INTERVALE#<F3>");
    EXPECT_EQ(interval->Top(), 30); // just under the title
    EXPECT_EQ(detalii->Top(), 34);
    EXPECT_EQ(d.HInterval(), 120);
    EXPECT_FALSE(interval->Enabled());
    EXPECT_EQ(d.LastUp, 50);
    EXPECT_EQ(d.LastDown, 140);
    EXPECT_TRUE(grila->AllowedOps().Empty()) << "the list of intervals allows no operations";
    EXPECT_EQ(grila->Left(), 50); // centred with the sub-panel: (400 - 300) / 2
    // The sub-panel follows the grid with a gap of one: 50 + 200 + 1.
    EXPECT_EQ(sub->Left(), 251);

    d.ShowHideInterval();
    EXPECT_TRUE(d.Timer()->Enabled());
    h.Advance(30);
    EXPECT_EQ(detalii->Top(), 44); // one step of 10 per tick
    // From 44 to 150 takes eleven ticks, the last one cut to 6. The remaining ticks check that the
    // timer stops by itself and the panel does not overshoot.
    h.Advance(30 * 20);
    EXPECT_FALSE(d.Timer()->Enabled());
    EXPECT_EQ(detalii->Top(), 150);
    EXPECT_TRUE(interval->Enabled());

    ASSERT_TRUE(Go(2023, 1));
    d.ShowHideInterval(); // closing goes back to the current description
    EXPECT_EQ(t.FieldByName("LunaStart")->AsInteger(), 7);
    h.Advance(30 * 20);
    EXPECT_EQ(detalii->Top(), 34);
    EXPECT_FALSE(interval->Enabled());
}
} // namespace
