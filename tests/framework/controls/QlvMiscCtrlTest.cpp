/*
 * Checks three controls: eyes that follow the pointer, a scroll box that takes the arrow keys and
 * a paper panel that tiles bitmaps. Pure geometry is read from a control made without a parent.
 * Keys and painting need a form that is shown, and Harness then sends the input and grabs the
 * pixels. Controls owned by a form go with delete form, while the bitmaps lent to the paper panel
 * are locals of the test and outlive it.
 */
#include "framework/controls/QlvEyes.h"
#include "framework/controls/QlvMiscCtrl.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/Graphics.h"

#include <QImage>
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

TEST(QlvEyes, GeometryOfTheDefaultSize)
{
    TQlvEyes eyes(nullptr);
    EXPECT_EQ(eyes.r, 8);
    EXPECT_EQ(eyes.a, 11);
    EXPECT_EQ(eyes.b, 6);
    EXPECT_EQ(eyes.e, 21);
    EXPECT_EQ(eyes.OldS, 20);
    EXPECT_EQ(eyes.OldD, 62);
    EXPECT_EQ(eyes.OldYS, 16);
    EXPECT_EQ(eyes.Bitmap->Width(), 82);
}

TEST(QlvEyes, PupilStaysInsideItsEllipse)
{
    TQlvEyes eyes(nullptr);
    const int a = eyes.a, b = eyes.b;
    struct { int dx, dy; } cases[] = {{0, -100}, {0, 3}, {100, 0}, {-100, 0}, {50, 50}, {-7, 90}, {3, 1}, {1000, -1}};
    for (const auto& c : cases)
    {
        const TPoint p = eyes.PupilOffset(c.dx, c.dy);
        // The ellipse rule X²/a² + Y²/b² <= 1, multiplied by a²b² to stay in whole numbers. With a
        // = 11 and b = 6 the limit is 4356, and the point (11, 0) gives 36 * 121 = 4356, exactly
        // on the edge.
        EXPECT_LE(1LL * b * b * p.X * p.X + 1LL * a * a * p.Y * p.Y, 1LL * a * a * b * b) << c.dx << "," << c.dy;
        if (c.dx != 0) {
            EXPECT_GE(p.X * c.dx, 0) << c.dx; // towards the pointer
        }
    }
    // Targets outside the ellipse are cut to the half axis, so -100 gives -6; a target inside,
    // such as 3, is returned unchanged.
    EXPECT_EQ(eyes.PupilOffset(0, -100).Y, -b);
    EXPECT_EQ(eyes.PupilOffset(0, 3).Y, 3);
    EXPECT_EQ(eyes.PupilOffset(100, 0).X, a);
    EXPECT_EQ(eyes.PupilOffset(3, 1).X, 3);
}

TEST(QlvScrollBox, ArrowKeysScrollAFocusedBox)
{
    Harness h;
    TForm* form = NewForm<TForm>(nullptr);
    form->SetBounds(0, 0, 300, 300);
    auto* box = new TQlvScrollBox(form);
    box->SetParent(form);
    box->SetBounds(0, 0, 100, 100);
    auto* inner = new TLabel(form);
    inner->SetParent(box);
    // Larger than the 100 by 100 box, so there is a range to scroll in both directions.
    inner->SetBounds(0, 0, 400, 400);
    form->Show();
    // Without DLGC_WANTARROWS in the answer, dialog key handling would take the arrows to move the
    // focus.
    EXPECT_TRUE(box->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS);
    box->SetFocus();
    h.Key(box, VK_DOWN);
    h.Key(box, VK_RIGHT);
    EXPECT_EQ(box->ScrollPos().Y, TQlvScrollBox::LineStep);
    EXPECT_EQ(box->ScrollPos().X, TQlvScrollBox::LineStep);
    delete form;
}

TEST(QlvPaperPanel, SizeAndPaperWithoutHeight)
{
    TQlvPaperPanel p(nullptr);
    EXPECT_EQ(p.Height(), 300);
    EXPECT_EQ(p.Width(), 32);
    // A tile of height 0 never moves the paint position down, so stepping by the bitmap height
    // would not end.
    TBitmap flat(10, 0);
    p.FHartie = &flat;
    p.FMijloc = nullptr;
    p.Repaint(); // must not loop
}

TEST(QlvPaperPanel, TilesThePaperDownTheMiddleOrPaintsPlain)
{
    Harness h;
    TForm* form = NewForm<TForm>(nullptr);
    form->SetBounds(0, 0, 200, 200);
    auto* paper = new TQlvPaperPanel(form);
    paper->SetParent(form);
    // The paper starts at (32 - 10) / 2 = 11. Height 20 over tiles of 7 gives tiles at 0, 7 and
    // 14, the last one cut after 6 rows.
    paper->SetBounds(0, 0, 32, 20);
    TBitmap hartie(10, 7), mijloc(32, 7);
    hartie.Canvas()->Brush()->SetColor(clRed);
    hartie.Canvas()->FillRect(TRect(0, 0, 10, 7));
    mijloc.Canvas()->Brush()->SetColor(clBlue);
    mijloc.Canvas()->FillRect(TRect(0, 0, 32, 7));
    paper->FHartie = &hartie;
    paper->FMijloc = &mijloc;
    // Serves as the reference for a panel without paper, so no fixed colour has to be assumed.
    auto* plain = new TQlvMovePanel(form);
    plain->SetParent(form);
    plain->SetBounds(100, 0, 32, 20);
    form->Show();
    QImage img = h.Grab(paper);
    EXPECT_EQ(h.Pixel(img, 16, 3), clRed);   // centred: x 11 .. 20
    EXPECT_EQ(h.Pixel(img, 5, 3), clBlue);
    EXPECT_EQ(h.Pixel(img, 16, 17), clRed);  // the third, cut-off tile
    EXPECT_EQ(h.Pixel(img, 25, 17), clBlue);

    paper->FHartie = nullptr;
    paper->Invalidate();
    img = h.Grab(paper);
    const QImage base = h.Grab(plain);
    for (const TPoint& p : {TPoint(16, 3), TPoint(5, 3), TPoint(16, 10)})
        EXPECT_EQ(h.Pixel(img, p.X, p.Y), h.Pixel(base, p.X, p.Y)) << p.X << "," << p.Y;
    delete form;
}

TEST(QlvEyes, DrawsOnlyWhenThePointerMoved)
{
    TForm* form = NewForm<TForm>(nullptr);
    auto* eyes = new TQlvEyes(form);
    eyes->SetParent(form);
    EXPECT_TRUE(eyes->Tick());
    EXPECT_FALSE(eyes->Tick()); // the pointer rests
    // With the pointer at rest, a new colour, a new parent colour or new bounds each make the next
    // Tick draw once more.
    eyes->SetColor(clRed);
    EXPECT_TRUE(eyes->Tick());
    form->SetColor(clYellow); // the parent's colour
    EXPECT_TRUE(eyes->Tick());
    EXPECT_FALSE(eyes->Tick());
    eyes->SetBounds(10, 10, 82, 32);
    EXPECT_TRUE(eyes->Tick());
    delete form;
}
} // namespace
