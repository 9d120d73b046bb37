/*
 * Drives the toolbar, move, transparent and painted panels and the colour picker on real forms,
 * with input and grabbed images from a Harness made anew for each test. Several tests change
 * program-wide state, such as QlvMainWindowWorkRect, the DesignObj colours, the main form and
 * Qlv_DesignStarted, and put it back at their end, because later tests in the same process read
 * the same variables. ShowModal blocks its caller, so the reaction to a dialog is queued with
 * ExpectModal beforehand.
 */
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvImageSource.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvGetColor.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

#include <QImage>

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

struct PanelsTest : ::testing::Test
{
    Harness h;
};

TEST_F(PanelsTest, NetscapeToolbarFoldsKeepingABottomEdge)
{
    auto* f = NewForm<TForm>(nullptr);
    f->SetBounds(0, 0, 400, 300);
    auto* bar = new TQlvNetscapeToolbar(f);
    bar->SetParent(f);
    bar->SetAlign(alBottom);
    auto* b = new TButton(f);
    b->SetParent(bar);
    f->Show();
    // Read after Show, when alBottom has placed the bar. Folding has to move Top by as much as
    // Height shrinks, or this sum changes.
    const int bottom = bar->Top() + bar->Height();
    int calls = 0;
    bar->OnShowHide = [&](TObject*) { ++calls; };
    bar->SetHidden(true);
    EXPECT_EQ(bar->Height(), 15);
    EXPECT_EQ(bar->Top() + bar->Height(), bottom);
    EXPECT_FALSE(b->Visible());
    EXPECT_EQ(bar->Button()->Hint(), "Arata#bara de butoane");
    EXPECT_EQ(bar->Button()->Width(), 3 * PPI_Int[8]);
    bar->SetHidden(true); // the same value still tells
    EXPECT_EQ(calls, 2);
    bar->SetHidden(false);
    EXPECT_EQ(bar->Height(), 38);
    EXPECT_TRUE(b->Visible());
    EXPECT_EQ(bar->Button()->Hint(), "Ascunde#bara de butoane");
    delete f;
}

TEST_F(PanelsTest, MovePanelDocksLeftOnlyAfterMoreThanTenPixels)
{
    // Stands in for the main window's work area: x from 200 to 1200, y from 50 to 900.
    QlvMainWindowWorkRect = [](TCustomForm*, TRect& r) {
        r = Rect(200, 50, 1200, 900);
        return true;
    };
    auto* main = NewForm<TForm>(Application);
    // -11 docks at the left edge, 200. -10 is the limit that no longer counts as left, so it docks
    // right like 20, at 1200 - 300 = 900.
    for (int dx : {-11, -10, 20}) {
        auto* f = NewForm<TForm>(main);
        f->SetBounds(500, 100, 300, 400);
        auto* p = new TQlvMovePanel(f);
        p->SetParent(f);
        p->SetBounds(0, 0, 300, 30);
        p->AutoArange = true;
        p->MinY = 60;
        p->MaxY = 860;
        f->Show();
        h.MouseDown(p, mbLeft, 50, 10);
        h.MouseMove(p, 50 + dx, 10);
        h.MouseUp(p, mbLeft, 50 + dx, 10);
        EXPECT_EQ(f->Left(), dx < -10 ? 200 : 1200 - 300) << dx;
        // MinY and MaxY win over the work area: the top is 60 and not 50, and the height is 860 -
        // 60 = 800.
        EXPECT_EQ(f->Top(), 60);
        EXPECT_EQ(f->Height(), 800);
        delete f;
    }
    delete main;
    QlvMainWindowWorkRect = nullptr;
}

TEST_F(PanelsTest, TransparentPanelBlendsOrShowsAFlatThemeColour)
{
    auto* f = NewForm<TForm>(nullptr);
    f->SetBounds(0, 0, 200, 100);
    f->SetColor(clWhite);
    auto* p = new TQlvTransparentPanel(f);
    p->SetParent(f);
    p->SetBounds(0, 0, 200, 100);
    f->Show();
    EXPECT_EQ(p->GetColor(10, 10), clWhite); // alpha 0: exactly what was behind
    p->SetBlendAlpha(150);
    const TColor dimmed = p->GetColor(10, 10);
    EXPECT_LT(GetRValue(dimmed), 120);
    delete f;

    // on a framework main window of the retail module the panel takes the retail theme's background
    struct TRetailMain : TForm, IQlvMainWnd
    {
        using TForm::TForm;
        TQlvModuleKind ModuleKind() const override { return mRetail; }
    };
    auto* main = NewForm<TRetailMain>(Application);
    Application->SetMainForm(main);
    main->SetBounds(0, 0, 300, 200);
    // The result is dropped; the call stands before the first use of DesignObj[mRetail], which is
    // dereferenced on the next line.
    GetImageSource();
    const TColor oldStart = DesignObj[mRetail]->StartBkColor, oldEnd = DesignObj[mRetail]->EndBkColor;
    // Equal start and end colours leave no gradient, so one pixel is enough to check the whole
    // background.
    DesignObj[mRetail]->StartBkColor = DesignObj[mRetail]->EndBkColor = clTeal;
    auto* q = new TQlvTransparentPanel(main);
    q->SetParent(main);
    q->SetBounds(0, 0, 300, 200);
    q->SetBlendAlpha(150);
    main->Show();
    const QImage img = h.Grab(main);
    // Exactly teal in spite of the alpha of 150: with a flat theme colour nothing of the form
    // behind is mixed in.
    EXPECT_EQ(h.Pixel(img, 20, 20), clTeal);
    EXPECT_TRUE(q->UniColor);
    EXPECT_EQ(q->Kind, mRetail);
    DesignObj[mRetail]->StartBkColor = oldStart;
    DesignObj[mRetail]->EndBkColor = oldEnd;
    // The application lets go of the form before it is deleted, so it keeps no pointer to it.
    Application->SetMainForm(nullptr);
    delete main;
}

// The picker preset with a colour, as its callers show it: the chosen colour, or the given one.
TColor Pick(TColor c)
{
    auto* d = NewForm<TFrmGetColor>(nullptr);
    // The flag is up while code sets the box, so that the preset can be told from a user's choice,
    // which ends the dialog.
    d->FPresetting = true;
    d->ColorBox->SetSelected(c);
    d->FPresetting = false;
    d->ColorValue = c;
    // ColorValue is read before the dialog is deleted; any result other than mrOk gives back the
    // colour passed in.
    const TColor r = d->ShowModal() == mrOk ? d->ColorValue : c;
    delete d;
    return r;
}

TEST_F(PanelsTest, ColourPickerReturnsTheChosenColour)
{
    h.ExpectModal([&](TCustomForm& f) {
        auto& g = dynamic_cast<TFrmGetColor&>(f);
        EXPECT_EQ(g.Caption(), "       Alege culoarea");
        EXPECT_EQ(g.ClientWidth(), 195);
        // red is the second cell of the third row
        h.Click(g.ColorGrid, 1 * 44 + 20, 2 * 42 + 20);
    });
    auto* dlg = NewForm<TFrmGetColor>(nullptr);
    EXPECT_EQ(dlg->ShowModal(), mrOk);
    EXPECT_EQ(dlg->ColorValue, clRed);
    EXPECT_EQ(dlg->ColorName, "clRed");
    delete dlg;

    h.ExpectModal([&](TCustomForm& f) {
        auto& g = dynamic_cast<TFrmGetColor&>(f);
        // Setting ItemIndex from code raises no change event in the VCL, so the handler is called
        // by hand.
        g.ColorBox->SetItemIndex(g.ColorBox->Items()->IndexOf("BtnFace"));
        g.ColorBoxChange(g.ColorBox);
    });
    EXPECT_EQ(Pick(clBlack), clBtnFace);

    h.ExpectModal([&](TCustomForm& f) { h.Key(&f, VK_ESCAPE); });
    EXPECT_EQ(Pick(clNavy), clNavy);
    String msg;
    // The picture has to be taken while the dialog is up. Setting mrCancel then ends ShowModal,
    // which would otherwise not return.
    h.ExpectModal([&](TCustomForm& f) {
        EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/colorpicker.png", &msg)) << msg.toStdString();
        f.SetModalResult(mrCancel);
    });
    Pick(clNavy);
}

} // namespace

namespace {
TEST_F(PanelsTest, SelectedPaintedPanelResizesUnderTheDesigner)
{
    auto* f = NewForm<TForm>(nullptr);
    f->SetBounds(0, 0, 300, 200);
    auto* p = new TQlvPaintedPanel(f);
    p->SetParent(f);
    p->SetBounds(20, 20, 90, 60);
    f->Show();
    p->SetFSelectat(true);
    EXPECT_TRUE(p->FSelPanels[0] && p->FSelPanels[0]->Visible());
    Qlv_DesignStarted = true;
    // WM_NCHITTEST carries screen coordinates, so each point is counted from the panel's origin on
    // the screen.
    const TPoint o = p->ClientToScreen(TPoint{0, 0});
    EXPECT_EQ(p->Perform(WM_NCHITTEST, 0, MakeLParam(o.X + 1, o.Y + 1)), HTTOPLEFT);
    // The middle answers HTCAPTION, which lets Windows drag the panel as if by a title bar. The
    // corners of the 90 by 60 panel answer with sizing codes.
    EXPECT_EQ(p->Perform(WM_NCHITTEST, 0, MakeLParam(o.X + 45, o.Y + 30)), HTCAPTION);
    EXPECT_EQ(p->Perform(WM_NCHITTEST, 0, MakeLParam(o.X + 88, o.Y + 58)), HTBOTTOMRIGHT);
    Qlv_DesignStarted = false;
    int painted = 0;
    p->OnPaint = [&](TObject*) { ++painted; };
    h.Grab(f);
    // One grab may paint more than once, so the count has a lower bound only.
    EXPECT_GE(painted, 1);
    p->SetFSelectat(false);
    EXPECT_EQ(p->FSelPanels[0], nullptr);
    delete f;
}
} // namespace
