// The ordered checklist: ticks and the order after dragging come back joined by ";"; cancel gives nothing.
#include "documents/CSelAndMove.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/controls/QlvButtons.h"

#include "platform/rtl/Classes.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>

// Runs the modal selection dialog through simulated mouse and key input. Each test fills opts,
// queues a handler for the dialog and then calls DoSelAndMoveOptions, which returns once the
// handler has closed the dialog. The outcome has two parts: the return value tells OK from cancel,
// and sel holds the ticked names in list order.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

class SelAndMove : public ::testing::Test
{
protected:
    // Options A, B, C with the given starting ticks
    void Options(bool a, bool b, bool c)
    {
        ticks[0] = a;
        ticks[1] = b;
        ticks[2] = c;
        opts.Clear();
        const char *names[] = {"A", "B", "C"};
        // The object slot carries the address of the starting tick and not its value, so ticks has
        // to live as long as opts is in use.
        for (int i = 0; i < 3; ++i)
            opts.AddObject(names[i], reinterpret_cast<TObject *>(&ticks[i]));
    }
    // Presses on a row, moves past the threshold and releases at y of the list
    void Drag(TCheckListBox *l, int row, int y)
    {
        const int iy = l->ItemRect(row).Top + 3;
        // The pointer first goes 10 pixels sideways on the pressed row, so the drag has begun
        // before it leaves for the target.
        h.MouseDown(l, mbLeft, 30, iy);
        h.MouseMove(l, 40, iy, {ssLeft});
        h.MouseMove(l, 40, y, {ssLeft});
        h.MouseMove(l, 40, y + 1, {ssLeft});
        h.MouseUp(l, mbLeft, 40, y + 1);
    }
    static String Items(TCheckListBox *l)
    {
        String s;
        for (int i = 0; i < l->Items()->Count(); ++i)
            s += l->Items()->Strings(i);
        return s;
    }

    Harness h;
    bool ticks[3] = {};
    TStringList opts;
};

TEST_F(SelAndMove, RowDraggedAboveTheFirstAndTickedComesFirst)
{
    Options(false, true, false);
    String order;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto *l = h.Find<TCheckListBox>(&f, "ListaOptiuni");
            EXPECT_EQ(f.Caption(), "Subunitati");
            // Row 2 is C; dropped at the very top of the list, it lands before A.
            Drag(l, 2, 1);
            order = Items(l);
            l->SetChecked(0, true);
            h.Click(h.Find<TControl>(&f, "btOK"));
        });
    // Starts as "x", so that a result left untouched would show.
    String sel = "x";
    EXPECT_TRUE(DoSelAndMoveOptions(&opts, "Subunitati", sel));
    EXPECT_EQ(order, "CAB");
    // C was ticked in the dialog and B from the start; A, now between them, is unticked and left
    // out.
    EXPECT_EQ(sel, "C;B");
    EXPECT_EQ(ESelAndMove, nullptr);
}

TEST_F(SelAndMove, DropBelowTheLastRowPutsTheRowAtTheEndWithItsTick)
{
    Options(true, false, true);
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto *l = h.Find<TCheckListBox>(&f, "ListaOptiuni");
            // A point 30 pixels under the last row lies on no row, and the drop counts as the end
            // of the list.
            Drag(l, 0, l->ItemRect(2).Bottom + 30);
            EXPECT_EQ(Items(l), "BCA");
            h.Click(h.Find<TControl>(&f, "btOK"));
        });
    String sel;
    EXPECT_TRUE(DoSelAndMoveOptions(&opts, "T", sel));
    EXPECT_EQ(sel, "C;A");
}

TEST_F(SelAndMove, ToateTicksEveryRowAndNothingTickedGivesAnEmptyResult)
{
    Options(false, false, false);
    h.ExpectModal([&](TCustomForm &f) { h.Click(h.Find<TControl>(&f, "btOK")); });
    String sel = "x";
    // OK with no ticks still returns true, which is what tells it apart from a cancel.
    EXPECT_TRUE(DoSelAndMoveOptions(&opts, "T", sel));
    EXPECT_EQ(sel, "");

    h.ExpectModal(
        [&](TCustomForm &f)
        {
            h.Click(h.Find<TControl>(&f, "CToate"));
            h.Click(h.Find<TControl>(&f, "btOK"));
        });
    EXPECT_TRUE(DoSelAndMoveOptions(&opts, "T", sel));
    EXPECT_EQ(sel, "A;B;C");
}

TEST_F(SelAndMove, EscAndTheExitButtonCancelWithAnEmptyResult)
{
    // All rows start ticked, so the empty result comes from the cancel and not from a lack of
    // ticks.
    Options(true, true, true);
    h.ExpectModal([&](TCustomForm &f) { h.Key(h.Find<TWinControl>(&f, "ListaOptiuni"), VK_ESCAPE); });
    String sel = "x";
    EXPECT_FALSE(DoSelAndMoveOptions(&opts, "T", sel));
    EXPECT_EQ(sel, "");
    h.ExpectModal([&](TCustomForm &f) { h.Click(h.Find<TControl>(&f, "BRefacere")); });
    EXPECT_FALSE(DoSelAndMoveOptions(&opts, "T", sel));
    EXPECT_EQ(sel, "");
}
} // namespace
