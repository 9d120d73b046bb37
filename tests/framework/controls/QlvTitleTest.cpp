/*
 * Tests the title bar: its gradient, the greyed state, the place of the caption in each icon style
 * and the colour palette that appears once EditForm is set. TitleTest prepares the image source
 * and the PPI_Int table and puts FormColor back to its defaults before each test, since the
 * palette test overwrites that global table. Form() makes a form without an owner, so each test
 * deletes its own, and the bars go with it. Saved palette colours also reach Design.ini in the
 * program folder.
 */
#include "framework/controls/QlvTitle.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvImageSource.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/rtl/IniFiles.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

#include <QImage>

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

struct TitleTest : ::testing::Test
{
    void SetUp() override
    {
        InitQlvImageSource();
        Init_PPI_Int();
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j)
                FormColor[i][j] = DefFormColor[i][j];
    }
    TForm* Form(int w, int hgt)
    {
        auto* f = NewForm<TForm>(nullptr);
        f->SetBounds(0, 0, w, hgt);
        f->SetColor(0xC0C0C0);
        return f;
    }
    Harness h;
};

TEST_F(TitleTest, GradientPaintsBandsUpToTheRightEdge)
{
    auto* f = Form(200, 60);
    auto* bar = new TQlvTitleBar(f);
    bar->SetParent(f);
    bar->SetAlign(alNone);
    bar->SetBounds(0, 0, 200, 25);
    bar->SetIconStyle(isHoriz);
    bar->SetStartColor(0x000000);
    bar->SetEndColor(0x0000FF);
    f->Show();
    const QImage img = h.Grab(f);
    // Columns 0 and 1 are both the start colour, because the colour runs one column behind.
    EXPECT_EQ(h.Pixel(img, 0, 2), 0x000000);
    EXPECT_EQ(h.Pixel(img, 1, 2), 0x000000);
    // red rises by 255/200 per column, truncated, one column behind the band start
    for (int x : {2, 50, 100, 199}) {
        // For x = 199 this is 198 * 1.275 = 252.45, cut to 252, so the end colour 255 is not quite
        // reached.
        const int expected = int((x - 1) * (255.0 / 200));
        EXPECT_NEAR(GetRValue(h.Pixel(img, x, 2)), expected, 1) << x;
    }
    EXPECT_EQ(GetRValue(h.Pixel(img, 199, 2)), 252);
    EXPECT_EQ(h.Pixel(img, 100, 24), h.Pixel(img, 100, 2)) << "no white line unless the bar is aligned to the top";
    bar->SetAlign(alTop);
    const QImage top = h.Grab(f);
    // Aligned to the top, the bar of 25 rows ends in two white ones, 23 and 24, where the gradient
    // showed before.
    EXPECT_EQ(h.Pixel(top, 100, 23), 0xFFFFFF);
    EXPECT_EQ(h.Pixel(top, 100, 24), 0xFFFFFF);
    delete f;
}

TEST_F(TitleTest, GreyingAndCaptionArea)
{
    auto* f = Form(300, 100);
    auto* bar = new TQlvTitleBar(f);
    bar->SetParent(f);
    EXPECT_EQ(bar->Height(), 25);
    EXPECT_EQ(bar->StartColor(), MColors[idxOther].Value);
    EXPECT_EQ(bar->EndColor(), MColors[idxActiveTitleBar].Value);
    // While AllowGrayed is off, a request to grey the bar is dropped without an error.
    bar->AllowGrayed = false;
    bar->SetGrayed(true);
    EXPECT_FALSE(bar->Grayed());
    bar->AllowGrayed = true;
    bar->SetGrayed(true);
    EXPECT_TRUE(bar->Grayed());
    bar->SetIconStyle(isDetail);
    EXPECT_EQ(bar->CaptionLeft(), GetImageSource()->DlgGetImage(4)->Width() + PPI_Int[25]);
    EXPECT_EQ(bar->CaptionWidth(), bar->Width() - bar->CaptionLeft() - PPI_Int[15]);
    bar->SetIconStyle(isNone);
    EXPECT_EQ(bar->CaptionLeft(), PPI_Int[20]);
    // With a form to edit, the caption starts further right, at PPI_Int[50] instead of
    // PPI_Int[20], clear of the palette.
    bar->EditForm = f;
    bar->SetBounds(0, 0, 300, 25);
    EXPECT_EQ(bar->CaptionLeft(), PPI_Int[50]);
    delete f;
}

TEST_F(TitleTest, PalettePicksAndKeepsColours)
{
    auto* f = Form(300, 100);
    auto* bar = new TQlvTitleBar(f);
    bar->SetParent(f);
    bar->SetIconStyle(isNone);
    bar->EditForm = f;
    f->Show();
    // Cells are w wide. x = w + 3 falls in column 2 and y = 2 * w + 3 in row 3, so the first index
    // of FormColor is the column and the second the row.
    const int w = PPI_Int[8];
    EXPECT_EQ(bar->PickColor((2 - 1) * w + 3, (3 - 1) * w + 3), FormColor[2][3]);
    EXPECT_EQ(bar->PickColor(w + 1, 3), 0) << "a grid line picks nothing";
    EXPECT_EQ(bar->PickColor(w + 2, 3), FormColor[2][1]);
    // To the right of the third column there is no cell, and the answer is 0 as on a grid line.
    EXPECT_EQ(bar->PickColor(3 * w + 5, 3), 0);

    const int width = f->Width();
    h.Click(bar, (2 - 1) * w + 3, (3 - 1) * w + 3);
    EXPECT_EQ(f->Color(), FormColor[2][3]);
    // A new colour also widens the form by 1. That makes the second click testable: had it been
    // acted on, the width would have grown by 2.
    EXPECT_EQ(f->Width(), width + 1);
    h.Click(bar, (2 - 1) * w + 3, (3 - 1) * w + 3);
    EXPECT_EQ(f->Width(), width + 1) << "the form's own colour changes nothing";

    h.ExpectModal([](TCustomForm& frm) { frm.SetModalResult(mrCancel); });
    h.RightClick(bar, 3, 3);
    EXPECT_EQ(h.PendingExpectations(), 0);
    // The point (3, 3) lies in the first cell, so this sets FormColor[1][1] and the ini key "1.1".
    bar->SaveColor(3, 3, 0x123456);
    EXPECT_EQ(FormColor[1][1], 0x123456);
    TMemIniFile ini(ProgramFolder() + "Design.ini");
    // The file keeps the colour as a decimal number: 0x123456 is 1193046.
    EXPECT_EQ(ini.ReadString("Quelvar_FORMS_PALETTE", "1.1", ""), "1193046");
    // Wiped in memory, so that the value can come back from the file alone.
    FormColor[1][1] = 0;
    ReadFormsPalette();
    EXPECT_EQ(FormColor[1][1], 0x123456) << "a kept colour is read back at the next log-on";
    bar->EditForm = nullptr;
    // Without EditForm there is no palette, so a point that has a colour in the table still picks
    // 0.
    EXPECT_EQ(bar->PickColor(3, 3), 0);
    delete f;
}

// The title bar in both states (normal and greyed), in the horizontal, main and detail styles.
TEST_F(TitleTest, PictureOfBothStates)
{
    auto* f = Form(320, 260);
    const TQlvIconStyle styles[] = {isHoriz, isMain, isDetail};
    std::vector<TQlvTitleBar*> bars;
    int y = 0;
    for (TQlvIconStyle s : styles)
        for (bool grey : {false, true}) {
            auto* b = new TQlvTitleBar(f);
            b->SetParent(f);
            b->SetBounds(0, y, 320, s == isMain ? 40 : s == isDetail ? 60 : 25);
            b->SetIconStyle(s);
            b->SetCaption(grey ? "Greyed" : "Documente");
            b->SetGrayed(grey);
            // Each bar starts where the one before it ends. At the heights asked for, two states
            // of three styles add up to 2 * (25 + 40 + 60) = 250.
            y += b->Height();
        }
    f->SetHeight(y);
    f->Show();
    String msg;
    EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/titlebar.png", &msg)) << msg.toStdString();
    delete f;
}
}
