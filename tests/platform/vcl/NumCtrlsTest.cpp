// The track bar and the spin edit: limits, mouse and keys, OnChange.
#include "platform/testing/Harness.h"
#include "platform/vcl/NumCtrls.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
struct NumFixture : ::testing::Test
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f{NewForm<TForm>(nullptr)};
    void SetUp() override
    {
        f->SetBounds(0, 0, 400, 300);
        f->Show();
    }
};
}

TEST_F(NumFixture, TrackBarKeepsItsPositionWithinTheLimitsAndReportsEveryChange)
{
    auto* t = new TTrackBar(f.get());
    t->SetParent(f.get());
    t->SetBounds(0, 0, 200, 40);
    std::vector<int> seen;
    t->OnChange = [&](TObject*) { seen.push_back(t->Position()); };
    t->SetMax(100);
    t->SetMin(1);
    EXPECT_EQ(t->Position(), 1);           // raised with the minimum
    t->SetPosition(35);
    t->SetPosition(35);                    // no change, no event
    t->SetPosition(500);
    EXPECT_EQ(t->Position(), 100);
    t->SetPosition(0);                     // the program setting 0 below the minimum
    EXPECT_EQ(t->Position(), 1);
    EXPECT_EQ(seen, (std::vector<int>{1, 35, 100, 1}));

    // keys: a line, a page, the ends
    t->SetPageSize(10);
    t->SetFocus();
    seen.clear();
    h.Key(t, VK_RIGHT);
    h.Key(t, VK_NEXT);
    h.Key(t, VK_END);
    h.Key(t, VK_HOME);
    EXPECT_EQ(seen, (std::vector<int>{2, 12, 100, 1}));

    // dragging the thumb to the far end, and a press beside the thumb moving one page
    TRect th = t->ThumbRect();
    h.MouseDown(t, mbLeft, th.Left + 2, th.Top + 2);
    h.MouseMove(t, t->ChannelRect().Right + 20, th.Top + 2, {ssLeft});
    h.MouseUp(t, mbLeft, t->ChannelRect().Right + 20, th.Top + 2);
    EXPECT_EQ(t->Position(), 100);
    h.Click(t, t->ChannelRect().Left + 2, th.Top + 2);
    EXPECT_EQ(t->Position(), 90);
}

TEST_F(NumFixture, SpinEditStepsTypesOnlyNumbersAndClampsOnExit)
{
    auto* s = new TSpinEdit(f.get());
    s->SetParent(f.get());
    s->SetBounds(0, 0, 80, 22);
    auto* other = new TSpinEdit(f.get());
    other->SetParent(f.get());
    other->SetBounds(0, 40, 80, 22);
    s->SetMinValue(0);
    s->SetMaxValue(50);
    s->SetIncrement(5);
    int changes = 0;
    s->OnChange = [&](TObject*) { ++changes; };
    s->SetValue(45);
    EXPECT_EQ(changes, 1);
    s->Up();
    s->Up();
    EXPECT_EQ(s->Value(), 50);
    EXPECT_EQ(changes, 2);                 // the second step changed nothing
    s->SetFocus();
    h.Key(s, VK_DOWN);
    EXPECT_EQ(s->Value(), 45);
    // the buttons: upper half up, lower half down
    h.Click(s->Button(), 7, 3);
    EXPECT_EQ(s->Value(), 50);
    h.Click(s->Button(), 7, s->Button()->Height() - 3);
    EXPECT_EQ(s->Value(), 45);

    // letters are refused; a number past the limit reads as the limit and is put in on exit
    s->SelectAll();
    h.Type(s, QStringLiteral("7a9"));
    EXPECT_EQ(s->Text(), QStringLiteral("79"));
    EXPECT_EQ(s->Value(), 50);
    other->SetFocus();
    EXPECT_EQ(s->Text(), QStringLiteral("50"));
    // an empty box reads as the minimum
    s->SetText(String());
    EXPECT_EQ(s->Value(), 0);
    // equal limits mean none
    other->SetValue(-1234567);
    EXPECT_EQ(other->Value(), -1234567);
}
