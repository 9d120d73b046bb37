// Radio groups, speed buttons in a group, context menus and the splitter.
#include "platform/testing/Harness.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

// Follows the checked item through a mouse click, an assignment in code and the deletion of that
// item.
TEST(RadioGroup, ItemsMakeButtonsAndOneIsChecked)
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto* g = new TRadioGroup(f.get());
    g->SetParent(f.get());
    g->SetBounds(0, 0, 200, 100);
    int clicks = 0;
    g->OnClick = [&](TObject*) { ++clicks; };
    g->Items()->Add("Lei");
    g->Items()->Add("Euro");
    g->Items()->Add("Dolari");
    EXPECT_EQ(g->ItemIndex(), -1);
    f->Show();
    h.Click(g->Buttons(1));
    EXPECT_EQ(g->ItemIndex(), 1);
    EXPECT_TRUE(g->Buttons(1)->Checked());
    // Setting the index in code raises OnClick just as the mouse does, which is why two clicks are
    // counted below.
    g->SetItemIndex(2);
    EXPECT_FALSE(g->Buttons(1)->Checked());
    EXPECT_TRUE(g->Buttons(2)->Checked());
    EXPECT_EQ(clicks, 2);
    // Deletes the checked item: the selection goes back to -1 and doesn't pass to a neighbour.
    g->Items()->Delete(2);
    EXPECT_EQ(g->ItemIndex(), -1);
    EXPECT_GT(g->Buttons(1)->Top(), g->Buttons(0)->Top());
}

TEST(SpeedButton, GroupedButtonsStayDownOneAtATime)
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    TSpeedButton* b[3];
    int clicks = 0;
    for (int i = 0; i < 3; ++i) {
        b[i] = new TSpeedButton(f.get());
        b[i]->SetParent(f.get());
        b[i]->SetBounds(i * 30, 0, 25, 25);
        // A shared group index other than 0 ties the buttons together, so pressing one releases
        // the others.
        b[i]->SetGroupIndex(1);
        b[i]->OnClick = [&](TObject*) { ++clicks; };
    }
    f->Show();
    h.Click(b[0]);
    EXPECT_TRUE(b[0]->Down());
    h.Click(b[2]);
    EXPECT_FALSE(b[0]->Down());
    EXPECT_TRUE(b[2]->Down());
    h.Click(b[2]); // the last one down stays down without AllowAllUp
    EXPECT_TRUE(b[2]->Down());
    b[2]->SetAllowAllUp(true);
    h.Click(b[2]);
    EXPECT_FALSE(b[2]->Down());
    // Four clicks, the third included: it left the button down as it was, yet OnClick still came.
    EXPECT_EQ(clicks, 4);
    // a press released outside the button is no click
    h.MouseDown(b[1], mbLeft, 5, 5);
    // The button is 25 pixels wide, so 60 is well outside it; the release neither raises OnClick
    // nor leaves the button down.
    h.MouseUp(b[1], mbLeft, 60, 5);
    EXPECT_EQ(clicks, 4);
    EXPECT_FALSE(b[1]->Down());
}

TEST(PopupMenu, RightButtonReleaseOpensTheControlsMenu)
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto* p = new TPanel(f.get());
    p->SetParent(f.get());
    auto* menu = new TPopupMenu(f.get());
    auto* copy = new TMenuItem(menu);
    copy->SetCaption("&Copiaza");
    auto* line = new TMenuItem(menu);
    line->SetCaption("-");
    auto* off = new TMenuItem(menu);
    off->SetCaption("Sterge");
    off->SetEnabled(false);
    menu->Items()->Add(copy);
    menu->Items()->Add(line);
    menu->Items()->Add(off);
    p->SetPopupMenu(menu);
    f->Show();
    int copied = 0, deleted = 0;
    copy->OnClick = [&](TObject*) { ++copied; };
    off->OnClick = [&](TObject*) { ++deleted; };
    // The answer has to be registered before the right click that opens the menu. It receives the
    // open menu and returns the item to choose.
    h.ExpectPopup([&](TPopupMenu& m) {
        EXPECT_EQ(m.PopupComponent(), p);
        EXPECT_TRUE(m.Items()->Items(1)->IsLine());
        // Found by its caption without the "&".
        return m.Items()->Find("Copiaza");
    });
    h.RightClick(p, 10, 10);
    EXPECT_EQ(copied, 1);
    h.ExpectPopup([&](TPopupMenu& m) { return m.Items()->Items(2); });
    h.RightClick(p, 10, 10);
    EXPECT_EQ(deleted, 0); // disabled items do nothing
    delete menu;             // the control forgets a freed menu
    EXPECT_EQ(p->PopupMenu(), nullptr);
    // No answer is registered this time: with its menu gone, the panel must open nothing.
    h.RightClick(p, 10, 10);
}

// The widths follow from the mouse distance: 100 + 40 = 140 first, then 140 - 51 = 89, then the
// lower limit.
TEST(Splitter, DraggingResizesTheControlBeforeIt)
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    f->SetClientSize(400, 200);
    auto* left = new TPanel(f.get());
    left->SetParent(f.get());
    left->SetAlign(alLeft);
    left->SetWidth(100);
    auto* s = new TSplitter(f.get());
    s->SetParent(f.get());
    // Puts the splitter to the right of the 100 pixel panel before it is aligned, so that alLeft
    // docks it after the panel, at 100, and not before it.
    s->SetLeft(150);
    s->SetAlign(alLeft);
    auto* rest = new TPanel(f.get());
    rest->SetParent(f.get());
    rest->SetAlign(alClient);
    EXPECT_EQ(s->Left(), 100);
    f->Show();
    int moved = 0;
    s->OnMoved = [&](TObject*) { ++moved; };
    h.MouseDown(s, mbLeft, 1, 50);
    h.MouseMove(s, 41, 50, {ssLeft});
    // Mouse positions are relative to the splitter, which has moved 40 pixels along with the drag,
    // so the same point is now at 41 - 40 = 1.
    h.MouseUp(s, mbLeft, 41 - 40, 50);
    EXPECT_EQ(left->Width(), 140);
    EXPECT_EQ(s->Left(), 140);
    // The splitter is 3 pixels wide, so the remaining panel starts at 140 + 3.
    EXPECT_EQ(rest->Left(), 143);
    EXPECT_EQ(moved, 1);
    h.MouseDown(s, mbLeft, 1, 50);
    EXPECT_EQ(s->FindResizeControl(), left);
    // From 1 to -50 is 51 pixels to the left. The width is read before the button is released, so
    // the panel is resized during the drag.
    h.MouseMove(s, -50, 50, {ssLeft});
    EXPECT_EQ(left->Width(), 89);
    h.MouseMove(s, -500, 50, {ssLeft});
    h.MouseUp(s, mbLeft, -500, 50);
    EXPECT_EQ(left->Width(), 30); // MinSize
}

// The harness moves the clock, so the delays are checked to the millisecond: nothing at 499, the
// hint at 500, and gone 2500 later.
TEST(Hints, TheShortHintShowsAfterThePauseAndHidesAgain)
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    f->SetShowHint(true);
    auto* l = new TLabel(f.get());
    l->SetParent(f.get());
    l->SetBounds(10, 10, 60, 15);
    l->SetAutoSize(false);
    l->SetHint("Pretul cu TVA|Pretul de vanzare cu TVA inclus");
    auto* quiet = new TLabel(f.get());
    quiet->SetParent(f.get());
    quiet->SetBounds(100, 10, 60, 15);
    quiet->SetAutoSize(false);
    quiet->SetHint("ascuns");
    quiet->SetShowHint(false);
    f->Show();
    EXPECT_TRUE(l->ShowHint()); // from the form
    h.MouseMove(l, 5, 5);
    h.Advance(499);
    EXPECT_EQ(Application->ActiveHint(), "");
    h.Advance(1);
    // Only the part before the "|" is shown; GetLongHint returns the part after it.
    EXPECT_EQ(Application->ActiveHint(), "Pretul cu TVA");
    h.Advance(2500);
    EXPECT_EQ(Application->ActiveHint(), "");
    h.MouseMove(l, 6, 5);
    // The move before this one starts a new wait on the first label; leaving for the quiet label
    // must drop it, or its hint would appear during the 3000 below.
    h.MouseMove(quiet, 5, 5); // leaving cancels; a control without ShowHint shows nothing
    h.Advance(3000);
    EXPECT_EQ(Application->ActiveHint(), "");
    EXPECT_EQ(GetLongHint(l->Hint()), "Pretul de vanzare cu TVA inclus");
}

TEST(StandardDialogs, FiltersAndAnswersFromTheDriver)
{
    platform::testing::Harness h;
    TSaveDialog save(nullptr);
    save.SetFilter("View (Lista)|Lista|Texte (*.txt;*.csv)|*.txt;*.csv");
    // The filter alternates names and masks, separated by "|". The Qt form puts the masks in
    // brackets after the name, separates them with blanks instead of ";", and joins the entries
    // with ";;".
    EXPECT_EQ(save.QtFilter(), "View (Lista) (Lista);;Texte (*.txt;*.csv) (*.txt *.csv)");
    save.SetDefaultExt("txt");
    EXPECT_EQ(save.WithDefaultExt("/tmp/raport"), "/tmp/raport.txt");
    // The default extension is added only to a name that has none.
    EXPECT_EQ(save.WithDefaultExt("/tmp/raport.csv"), "/tmp/raport.csv");
    // Stands in for the user: it is registered before Execute, fills in the file name, and its
    // result becomes the result of Execute.
    h.ExpectCommonDialog([](TCommonDialog& d) {
        static_cast<TOpenDialog&>(d).SetFileName("/tmp/ales.txt");
        return true;
    });
    EXPECT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName(), "/tmp/ales.txt");
    TColorDialog colour(nullptr);
    h.ExpectCommonDialog([](TCommonDialog&) { return false; }); // cancelled
    // Set before the dialog is run, to show that cancelling leaves the colour as it was.
    colour.SetColor(clRed);
    EXPECT_FALSE(colour.Execute());
    EXPECT_EQ(colour.Color(), clRed);
}

TEST(Edit, BorderFollowsTheBevelsAndThe3DLook)
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto* e = new TEdit(f.get());
    e->SetParent(f.get());
    e->SetBounds(10, 10, 100, 22);
    f->Show();
    // topLeft is the colour expected at the control's outermost corner pixel, (0, 0).
    struct Case
    {
        TBevelKind kind;
        TBevelCut outer;
        bool ctl3d;
        TColor topLeft;
    } cases[] = {
        {bkNone, bvLowered, true, clBtnShadow},     // sunken
        {bkNone, bvLowered, false, clWindowFrame},  // flat frame
        {bkFlat, bvLowered, true, clBtnShadow},     // flat bevel
        {bkTile, bvRaised, true, clBtnHighlight},   // raised outer bevel
    };
    for (const Case& c : cases) {
        // The same edit serves each case in turn, so all three properties are set every time and
        // nothing carries over from the case before.
        e->SetBevelKind(c.kind);
        e->SetBevelOuter(c.outer);
        e->SetCtl3D(c.ctl3d);
        const QImage img = h.Grab(e);
        // The expected values are system colours while a pixel holds plain RGB, so they are
        // resolved before the comparison.
        EXPECT_EQ(h.Pixel(img, 0, 0), ColorToRGB(c.topLeft)) << int(c.kind) << " " << c.ctl3d;
    }
}
