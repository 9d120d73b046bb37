// The pick list: sorted and unsorted adding, typed search in the pop-up, several choices with removal, the
// pop-up's size and place, items marked deleted, and the dataset variant's items and codes.
#include "framework/controls/QlvDBListDlg.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <QImage>

namespace
{
using platform::testing::Harness;

// Gives each test a visible main form and a button for the pop-up to open at.
class ListDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        main = new TForm(nullptr);
        // As tall as the screen, so that the button can be moved close to the bottom edge.
        main->SetBounds(0, 0, 1280, Screen->Height());
        Application->SetMainForm(main);
        main->Show();
        anchor = new TButton(main);
        anchor->SetParent(main);
        anchor->SetBounds(100, 80, 120, 24);
    }
    void TearDown() override
    {
        Application->SetMainForm(nullptr);
        // Frees the button as well, since the form owns it.
        delete main;
    }
    static std::vector<String> Texts(const TQlvListDlg &d)
    {
        std::vector<String> r;
        for (int i = 0; i < d.Count(); ++i)
            r.push_back(d.GetItem(i)->Display);
        return r;
    }
    // Answer runs while the pop-up is shown; one left open is cancelled.
    void ExpectPopup(std::function<void(TQlvListDialogFrm &)> Answer)
    {
        // Must be called before Execute, which blocks while the pop-up is open. Answer is captured
        // by value because it runs later, when this call has already returned.
        h.ExpectModal(
            [this, Answer](TCustomForm &m)
            {
                auto *f = dynamic_cast<TQlvListDialogFrm *>(&m);
                ASSERT_NE(f, nullptr);
                // Lets the pop-up finish appearing before keys are sent to it.
                h.ProcessMessages();
                Answer(*f);
                // A pop-up left without a result would keep Execute waiting for ever.
                if (f->ModalResult() == mrNone)
                    f->SetModalResult(mrCancel);
            });
    }

    Harness h;
    TForm *main = nullptr;
    TButton *anchor = nullptr;
};

TEST_F(ListDlgTest, SortedAndUnsortedAdding)
{
    TQlvListDlg sorted(nullptr);
    EXPECT_EQ(sorted.Caption(), "Alege");
    for (const char *t : {"beta", "Alfa", "alfa"})
        EXPECT_EQ(sorted.Add(t, nullptr), -1);
    // Items that differ only in case are both kept, in the order they were added.
    EXPECT_EQ(Texts(sorted), (std::vector<String>{"Alfa", "alfa", "beta"}));
    // Case is ignored, so both items match, and the answer here is the second one, index 1.
    EXPECT_EQ(sorted.Contains("ALFA"), 1);
    EXPECT_EQ(sorted.Contains("gama"), -1);
    // Del takes a text, again without regard to case, or an index.
    sorted.Del("BETA");
    sorted.Del(7); // out of range: ignored
    EXPECT_EQ(Texts(sorted), (std::vector<String>{"Alfa", "alfa"}));
    EXPECT_EQ(sorted.GetItem(2), nullptr);

    TQlvListDlg plain(nullptr);
    plain.SetSorted(false);
    int i = 0;
    for (const char *t : {"beta", "Alfa", "alfa"})
        EXPECT_EQ(plain.Add(t, nullptr), i++);
    EXPECT_EQ(Texts(plain), (std::vector<String>{"beta", "Alfa", "alfa"}));
}

TEST_F(ListDlgTest, AnOwnedObjectIsFreedWhenReplaced)
{
    struct TWatched : TObject
    {
        // Refers to a flag outside the item's block, so the flag can still be read after the
        // object is gone.
        bool &gone;
        explicit TWatched(bool &g) : gone(g) {}
        ~TWatched() override { gone = true; }
    };
    bool first = false, second = false;
    {
        TQlvListDlgItem item;
        // Makes the item the owner of its object: it frees the old one when another is set and the
        // last one when it is destroyed.
        item.FreeObjOnDestroy = true;
        item.SetObj(new TWatched(first));
        item.SetObj(new TWatched(second));
        EXPECT_TRUE(first);
        EXPECT_FALSE(second);
    }
    EXPECT_TRUE(second);
}

TEST_F(ListDlgTest, TypingSearchesTheSortedList)
{
    TQlvListDlg d(nullptr);
    for (const char *t : {"Beta", "Alfa", "Alba"})
        d.Add(t, nullptr);
    struct Case
    {
        const char *typed;
        int row;
        // The sorted rows are Alba 0, Alfa 1, Beta 2. "al" stops at the first match, Alba, and
        // "AL" finds the same row but not as an exact match, because the case differs. "x" matches
        // nothing and leaves the row where it was.
        bool exact;
    } cases[] = {{"alf", 1, true}, {"al", 0, true}, {"AL", 0, false}, {"x", 2, false}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.typed);
        ExpectPopup(
            [&](TQlvListDialogFrm &f)
            {
                // The search starts from the last row, so a move to row 0 or 1 can be seen.
                f.Grid->SetRow(2);
                h.Type(f.Grid, c.typed);
                EXPECT_EQ(f.Grid->Row(), c.row);
                // For "x" nothing was found, so ExactMatch is not checked.
                if (c.row != 2)
                {
                    EXPECT_EQ(f.ExactMatch(), c.exact);
                }
                h.Key(f.Grid, VK_RETURN);
            });
        EXPECT_EQ(d.Execute(anchor), c.row);
        EXPECT_EQ(d.SelectedIndex(), c.row);
    }
    // a cancelled pop-up answers -1 and keeps the last choice
    ExpectPopup([&](TQlvListDialogFrm &f) { h.Key(f.Grid, VK_ESCAPE); });
    EXPECT_EQ(d.Execute(anchor), -1);
    // The last accepted choice was row 2, in the "x" case.
    EXPECT_EQ(d.SelectedIndex(), 2);
}

TEST_F(ListDlgTest, SeveralChoicesRemoveTheItemsAndCloseAfterTheLast)
{
    TQlvListDlg d(nullptr);
    for (const char *t : {"unu", "doi", "trei"})
        d.Add(t, nullptr);
    d.MultiSelect = true;
    d.AutoRemoveOnSelect = true;
    std::vector<String> chosen;
    // Called before the item is removed, so the index still leads to the chosen item.
    d.OnItemSelect = [&](TObject *, int i) { chosen.push_back(d.GetItem(i)->Display); };
    ExpectPopup(
        [&](TQlvListDialogFrm &f)
        {
            for (int i = 0; i < 3; ++i)
            {
                // The pop-up must still be open before each of the three choices.
                EXPECT_EQ(f.ModalResult(), mrNone) << i;
                h.Key(f.Grid, VK_RETURN);
            }
            EXPECT_EQ(f.ModalResult(), mrCancel);
        });
    // The emptied pop-up closes as cancelled, so the choices are reported through OnItemSelect and
    // not through the result.
    EXPECT_EQ(d.Execute(anchor), -1);
    // Enter takes the first row each time, because the remaining items move up: doi, trei, unu in
    // sorted order.
    EXPECT_EQ(chosen, (std::vector<String>{"doi", "trei", "unu"}));
    EXPECT_EQ(d.Count(), 0);
}

TEST_F(ListDlgTest, PopupSizeAndPlace)
{
    TQlvListDlg d(nullptr);
    for (const char *t : {"a", "b", "c", "d", "e", "f", "g"})
        d.Add(t, nullptr);
    // under its control, 5 rows of 19 pixels
    ExpectPopup(
        [&](TQlvListDialogFrm &f)
        {
            const TPoint below = anchor->ClientToScreen(TPoint(0, anchor->Height()));
            EXPECT_EQ(f.Left(), below.X);
            EXPECT_EQ(f.Top(), below.Y);
            // The five rows take 95 of these 164 pixels; the other two of the seven items do not
            // make the pop-up taller.
            EXPECT_EQ(f.Height(), 164);
            EXPECT_EQ(f.Width(), 192);
        });
    d.Execute(anchor);
    // near the bottom of the screen it opens above the control
    anchor->SetTop(Screen->Height() - 60);
    ExpectPopup(
        [&](TQlvListDialogFrm &f)
        {
            EXPECT_EQ(f.Height(), 164);
            // Its bottom edge meets the top edge of the button, so the button stays uncovered.
            EXPECT_EQ(f.Top() + f.Height(), anchor->ClientToScreen(TPoint(0, 0)).Y);
        });
    d.Execute(anchor);
    // a wider request than the dialog's width takes 50 pixels more; no visible rows keeps a floor height
    anchor->SetTop(80);
    d.SetVisibleItems(0);
    ExpectPopup(
        [&](TQlvListDialogFrm &f)
        {
            // 300 was asked for, and 50 more makes 350.
            EXPECT_EQ(f.Width(), 350);
            EXPECT_GE(f.Height(), 101);
        });
    d.Execute(anchor, 300);
}

TEST_F(ListDlgTest, DeleteTogglesTheMarkWhenAllowed)
{
    TQlvListDlg d(nullptr);
    d.Add("unu", nullptr);
    d.Add("doi", nullptr);
    d.CanDelete = true;
    ExpectPopup(
        [&](TQlvListDialogFrm &f)
        {
            // Row 1 is "unu", as the list sorts "doi" before it.
            f.Grid->SetRow(1);
            h.Key(f.Grid, VK_DELETE);
            EXPECT_TRUE(d.GetItem(1)->Deleted);
            h.Key(f.Grid, VK_DELETE);
            EXPECT_FALSE(d.GetItem(1)->Deleted);
            // The third press marks the item again, so the picture shows a deleted row.
            h.Key(f.Grid, VK_DELETE);
            const QImage img = h.Grab(&f);
            EXPECT_FALSE(img.isNull());
#ifdef TARVOLIN_PICTURES
            img.save(QString(TARVOLIN_PICTURES) + "/list_popup.png");
#endif
        });
    d.Execute(anchor);
    d.CanDelete = false;
    ExpectPopup(
        [&](TQlvListDialogFrm &f)
        {
            f.Grid->SetRow(0);
            // The same key must leave the item unmarked once CanDelete is off.
            h.Key(f.Grid, VK_DELETE);
            EXPECT_FALSE(d.GetItem(0)->Deleted);
        });
    d.Execute(anchor);
}

TEST_F(ListDlgTest, TheDatasetListShowsEachRecordOnceWithItsCode)
{
    TMemTable t;
    t.FieldDefs().Add("COD", ftLargeint);
    t.FieldDefs().Add("DEN", ftString, 40);
    t.CreateDataSet();
    // 3000000001 is larger than a signed 32-bit number can hold (2147483647), so the code must
    // stay 64 bits wide all the way to Cod.
    for (auto [c, n] : {std::pair<long long, const char *>{3000000001LL, "Mare"}, {2, "Alfa"}, {3, "Beta"}})
    {
        t.Append();
        t.FieldByName("COD")->SetAsLargeInt(c);
        t.FieldByName("DEN")->SetAsString(n);
        t.Post();
    }
    TDataSource src(nullptr);
    src.SetDataSet(&t);
    TQlvDBListDlg d(nullptr);
    // LookupField supplies the code of each item and LookupDisplay its text.
    d.LookupField = "COD";
    d.LookupDisplay = "DEN";
    d.SetLookupSource(&src);
    d.SetSelectedIndex(2);
    // The second run checks that the items are filled afresh: appending would give 6 instead of 3.
    for (int run = 0; run < 2; ++run)
    {
        ExpectPopup(
            [&](TQlvListDialogFrm &f)
            {
                EXPECT_EQ(d.Count(), 3);
                // The items are sorted by text and not by record order, so row 2 is "Mare", the
                // first record.
                f.Grid->SetRow(2);
                h.Key(f.Grid, VK_RETURN);
            });
        const int i = d.Execute(anchor);
        EXPECT_EQ(Texts(d), (std::vector<String>{"Alfa", "Beta", "Mare"}));
        EXPECT_EQ(d.Cod(i), 3000000001LL);
    }
    // reopening the source starts the next pop-up on the first row
    t.Close();
    EXPECT_EQ(d.SelectedIndex(), 0);
    t.Open();
    EXPECT_EQ(d.SelectedIndex(), 0);
    // a display field the dataset lacks fails before anything shows
    d.LookupDisplay = "NIMIC";
    EXPECT_ANY_THROW(d.Execute(anchor));
    // The items from the last successful fill are still there after the failure.
    EXPECT_EQ(d.Count(), 3);
}

TEST_F(ListDlgTest, ARecordedChoiceKeepsItsQuotes)
{
    TMemo memo(nullptr);
    // The global would otherwise point at a local memo that is gone after the test, so the old
    // value is kept and put back.
    TMemo *oldMemo = Qlv_Memo;
    Qlv_Memo = &memo;
    // Switches on the recording of choices into the memo.
    Qlv_WizzStarted = true;
    TQlvListDlg d(nullptr);
    d.Add("O'Brien", nullptr);
    ExpectPopup(
        [&](TQlvListDialogFrm &f)
        {
            // Stands in for typed text and holds a quote, as the chosen item does.
            f.KeysBuffer = "it's";
            h.Key(f.Grid, VK_RETURN);
        });
    EXPECT_EQ(d.Execute(anchor), 0);
    // Reset before the checks, so a failed ASSERT cannot leave recording on for the next test.
    Qlv_WizzStarted = false;
    Qlv_Memo = oldMemo;
    ASSERT_EQ(memo.Lines()->Count(), 1);
    const String line = memo.Lines()->Strings(0);
    // A quote inside a quoted text is doubled, so "it's" is written as 'it''s'; otherwise the
    // quote would end the text early.
    EXPECT_TRUE(line.contains("Grid', 'it''s")) << line.toStdString();
    EXPECT_TRUE(line.endsWith("', 'O''Brien');")) << line.toStdString();
}


TEST_F(ListDlgTest, ARightClickOnAnotherFormCancelsThePopupUnlessTheDialogKeepsIt)
{
    // Never shown: the message is handed to it directly, while the pop-up remains the active form.
    TQlvForm other(nullptr);
    TQlvListDlg d(nullptr);
    d.Add("unu", nullptr);
    for (bool keep : {false, true})
    {
        SCOPED_TRACE(keep);
        d.SkipCloseOnRightClick = keep;
        ExpectPopup(
            [&](TQlvListDialogFrm &f)
            {
                ASSERT_EQ(Screen->ActiveForm(), &f);
                other.Perform(WM_RBUTTONDOWN, 0, 0);
                h.ProcessMessages();
                // Covers both runs: cancelled when keep is false, not cancelled when it is true.
                EXPECT_EQ(f.ModalResult() == mrCancel, !keep);
            });
        // Both runs answer -1, because ExpectPopup cancels the pop-up that the right click left
        // open.
        EXPECT_EQ(d.Execute(anchor), -1);
    }
}

} // namespace
