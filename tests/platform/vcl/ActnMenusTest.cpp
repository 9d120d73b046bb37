// Actions, client items and the main menu bar with its drop-downs: the menu loop by mouse and keyboard, the
// drawing hooks a derived bar relies on, and closing safely whatever the chosen action does.
#include "platform/vcl/ActnMenus.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>

namespace
{
using platform::testing::Harness;

// Builds a form with a two-menu bar for each test. The form owns the bar, the list and the
// actions, so those raw pointers are no longer valid once a test resets form. The harness is
// declared first and so outlives the form.
struct MenuFixture : ::testing::Test
{
    Harness h;
    std::unique_ptr<TForm> form{NewForm<TForm>(nullptr)};
    TActionMainMenuBar *bar = nullptr;
    TActionList *list = nullptr;
    std::vector<String> ran;

    // The handler copies the caption and records it with its ampersand, which is why tests expect
    // "&Salveaza" in ran.
    TAction *Act(const String &caption)
    {
        auto *a = new TAction(form.get());
        a->SetCaption(caption);
        a->SetActionList(list);
        a->OnExecute = [this, caption](TObject *) { ran.push_back(caption); };
        return a;
    }
    TActionClientItem *Add(TActionClients *to, TAction *a)
    {
        TActionClientItem *i = to->Add();
        i->SetAction(a);
        return i;
    }
    // For entries without an action: menu titles, sub-menu parents and the "-" that makes a
    // separator.
    TActionClientItem *Add(TActionClients *to, const String &caption)
    {
        TActionClientItem *i = to->Add();
        i->SetCaption(caption);
        return i;
    }
    // "&Fisier": Deschide, -, (hidden) Ascuns, Salveaza, Inchide (disabled); "&Editare": Copiaza, Mai mult > Lipeste
    void SetUp() override
    {
        form->SetBounds(0, 0, 400, 300);
        list = new TActionList(form.get());
        bar = new TActionMainMenuBar(form.get());
        bar->SetParent(form.get());
        TActionClientItem *file = Add(bar->Items(), "&Fisier");
        Add(file->Items(), Act("&Deschide"));
        Add(file->Items(), "-");
        // The hidden item still takes index 2 in the collection, so Salveaza is Items(3) there
        // although it is only the third control in the popup.
        Add(file->Items(), Act("Ascuns"))->SetVisible(false);
        Add(file->Items(), Act("&Salveaza"));
        TAction *close = Act("&Inchide");
        close->SetEnabled(false);
        Add(file->Items(), close);
        TActionClientItem *edit = Add(bar->Items(), "&Editare");
        Add(edit->Items(), Act("&Copiaza"));
        TActionClientItem *more = Add(edit->Items(), "&Mai mult");
        Add(more->Items(), Act("&Lipeste"));
        form->Show();
    }
    TCustomMenuButton *Button(int i) { return dynamic_cast<TCustomMenuButton *>(bar->ActionControls(i)); }
    // Index 0 is the menu opened from the bar and 1 the sub-menu opened from it. Gives null when
    // that level is not open.
    TCustomActionPopupMenu *Popup(int i = 0) { return bar->PopupCount() > i ? bar->Popups(i) : nullptr; }
    // Captions are compared without their ampersand. The result is null when the popup has no
    // control for the item, which tests use to check that it is not shown.
    TCustomMenuItem *Item(TCustomActionPopupMenu *p, const String &caption)
    {
        for (int i = 0; i < p->ActionControlCount(); ++i)
            if (StripHotkey(p->ActionControls(i)->Caption()) == caption)
                return dynamic_cast<TCustomMenuItem *>(p->ActionControls(i));
        return nullptr;
    }
    String Selected(TCustomActionPopupMenu *p)
    {
        TCustomMenuItem *s = p ? p->SelectedItem() : nullptr;
        return s ? StripHotkey(s->Caption()) : String();
    }
};

TEST(Actions, ItemsFollowTheirActionAndForgetItWhenItGoes)
{
    auto owner = std::make_unique<TComponent>(nullptr);
    auto *list = new TActionList(owner.get());
    auto *a = new TAction(owner.get());
    a->SetActionList(list);
    a->SetCaption("&Salveaza");
    int runs = 0;
    a->OnExecute = [&](TObject *) { ++runs; };
    EXPECT_EQ(list->ActionCount(), 1);
    // The action was never given a name, so the empty name finds it.
    EXPECT_EQ(list->FindAction(""), a);

    TActionClients items(nullptr);
    TActionClientItem *i = items.Add();
    i->SetAction(a);
    EXPECT_EQ(i->Caption(), "&Salveaza");
    i->SetCaption("Altfel");
    EXPECT_EQ(i->Caption(), "Altfel") << "an own caption wins over the action's";
    a->SetEnabled(false);
    EXPECT_FALSE(i->Enabled());
    EXPECT_FALSE(i->Execute()) << "a disabled action does not run";
    a->SetEnabled(true);
    a->SetChecked(true);
    EXPECT_TRUE(i->Checked());
    EXPECT_TRUE(i->Execute());
    EXPECT_EQ(runs, 1);
    // Two calls to Execute were made, one refused while the action was disabled and one that ran,
    // so usage is 2 while runs is 1.
    EXPECT_EQ(i->UsageCount(), 2) << "every use counts, run or not";
    a->SetVisible(false);
    EXPECT_FALSE(i->Visible());
    // The action tells its item and its list that it is going, so neither keeps a dead pointer.
    // The item was hidden only through the action and shows again without it.
    delete a;
    EXPECT_EQ(i->Action(), nullptr);
    EXPECT_EQ(list->ActionCount(), 0);
    EXPECT_TRUE(i->Visible());
    EXPECT_FALSE(i->Execute());
}

TEST(Actions, UnusedOnlyWhereTheCollectionHidesUnusedItems)
{
    TActionClients items(nullptr);
    TActionClientItem *i = items.Add();
    // A new item has a usage count of 0, yet that matters only once the collection hides unused
    // items. A count of 1 is enough to bring it back.
    EXPECT_FALSE(i->Unused());
    items.SetHideUnused(true);
    EXPECT_TRUE(i->Unused());
    i->SetUsageCount(1);
    EXPECT_FALSE(i->Unused());
    items.Add()->SetCaption("-");
    EXPECT_TRUE(items[1]->Separator());
}

TEST(Actions, HighlightTintIsLighterExceptNearWhite)
{
    struct Case
    {
        TColor in;
        bool lighter;
    };
    // The inputs are greys, so the red channel speaks for all three. White cannot get lighter, yet
    // the tint must still differ from it, so it has to go darker.
    for (Case c : {Case{0x000000, true}, Case{0x808080, true}, Case{0xC0C0C0, true}, Case{0xFFFFFF, false}})
    {
        const TColor t = GetHighLightColor(c.in);
        EXPECT_NE(t, c.in) << std::hex << c.in;
        EXPECT_EQ(GetRValue(t) > GetRValue(c.in), c.lighter) << std::hex << c.in;
    }
    // clNone stands for no colour and passes through without being tinted.
    EXPECT_EQ(GetHighLightColor(clNone), clNone);
    // grey stays grey: the tint keeps hue and saturation
    const TColor g = GetHighLightColor(0x808080);
    EXPECT_EQ(GetRValue(g), GetBValue(g));
}

TEST_F(MenuFixture, ClickOpensTheMenuUnderItsButtonAndAnItemRunsItsActionAndCloses)
{
    ASSERT_EQ(bar->ActionControlCount(), 2);
    EXPECT_EQ(bar->Align(), alTop);
    h.Click(Button(0));
    ASSERT_EQ(bar->PopupCount(), 1);
    TCustomActionPopupMenu *p = Popup();
    EXPECT_TRUE(p->Visible());
    EXPECT_EQ(p->Left(), Button(0)->Left());
    // The popup's position is in the same coordinates as the bar's, so its top meets the bar's
    // bottom edge and its left edge meets the button's.
    EXPECT_EQ(p->Top(), bar->Top() + bar->Height());
    EXPECT_EQ(Button(0)->State(), bsDown);
    EXPECT_EQ(Item(p, "Ascuns"), nullptr) << "invisible items get no control";
    // Five items less the hidden one: Deschide, the separator, Salveaza and Inchide.
    EXPECT_EQ(p->ActionControlCount(), 4);

    h.Click(Item(p, "Salveaza"));
    EXPECT_EQ(bar->PopupCount(), 0);
    EXPECT_EQ(Button(0)->State(), bsUp);
    EXPECT_EQ(ran, std::vector<String>{"&Salveaza"});

    h.Click(Button(0));
    h.Click(Button(0));
    EXPECT_EQ(bar->PopupCount(), 0) << "a second click on the button closes its menu";
}

TEST_F(MenuFixture, DisabledItemsAndSeparatorsDoNotRunOrClose)
{
    h.Click(Button(0));
    // Inchide takes its disabled state from its action. The click is swallowed, and the menu stays
    // open with nothing recorded.
    h.Click(Item(Popup(), "Inchide"));
    h.Click(Popup()->ActionControls(1)); // the separator
    EXPECT_EQ(bar->PopupCount(), 1);
    EXPECT_TRUE(ran.empty());
}

TEST_F(MenuFixture, ClickOutsideClosesAndIsNotPassedOn)
{
    auto *b = new TButton(form.get());
    b->SetParent(form.get());
    b->SetBounds(250, 200, 80, 25);
    int clicks = 0;
    b->OnClick = [&](TObject *) { ++clicks; };
    h.Click(Button(0));
    ASSERT_EQ(bar->PopupCount(), 1);
    // This click lands on the button but is used up by closing the menu, so OnClick stays silent
    // until the next one.
    h.Click(b);
    EXPECT_EQ(bar->PopupCount(), 0);
    EXPECT_EQ(clicks, 0);
    h.Click(b);
    EXPECT_EQ(clicks, 1) << "once closed, clicks reach the form again";
}

TEST_F(MenuFixture, KeyboardOpensMovesAndRuns)
{
    auto *e = new TEdit(form.get());
    e->SetParent(form.get());
    e->SetBounds(10, 100, 100, 20);
    e->SetFocus();
    // The key is sent to the edit, which has the focus, and the bar takes it first because Alt+F
    // matches "&Fisier". Opening by keyboard also selects the first item.
    h.Key(e, 'F', {ssAlt});
    ASSERT_EQ(bar->PopupCount(), 1);
    EXPECT_EQ(bar->ActiveButton(), Button(0));
    EXPECT_EQ(Selected(Popup()), "Deschide");
    EXPECT_TRUE(Popup()->SelectedItem()->KeyboardSelected());
    EXPECT_EQ(e->Text(), "") << "the menu keeps the key";

    // the separator and the hidden item are skipped, a disabled item can be reached; the list wraps
    struct Step
    {
        std::uint16_t key;
        const char *selected;
    };
    // Down from Deschide goes to Salveaza, then Inchide, then wraps to Deschide; Up from there
    // wraps back to Inchide.
    for (Step s : {Step{VK_DOWN, "Salveaza"}, Step{VK_DOWN, "Inchide"}, Step{VK_DOWN, "Deschide"},
                   Step{VK_UP, "Inchide"}, Step{VK_UP, "Salveaza"}})
    {
        h.Key(e, s.key);
        EXPECT_EQ(Selected(Popup()), s.selected) << s.key;
    }
    // The selected item, Salveaza, has no sub-menu, so Right moves on to the next menu of the bar.
    // On Mai mult, a few lines below, the same key opens the sub-menu instead.
    h.Key(e, VK_RIGHT);
    EXPECT_EQ(bar->ActiveButton(), Button(1));
    EXPECT_EQ(Selected(Popup()), "Copiaza");
    h.Key(e, VK_DOWN);
    h.Key(e, VK_RIGHT);
    ASSERT_EQ(bar->PopupCount(), 2) << "Right opens the sub-menu of the selected item";
    EXPECT_EQ(Selected(Popup(1)), "Lipeste");
    // Left first closes the sub-menu. Only the second Left, with a single popup open, goes back to
    // the previous menu of the bar.
    h.Key(e, VK_LEFT);
    EXPECT_EQ(bar->PopupCount(), 1);
    h.Key(e, VK_LEFT);
    EXPECT_EQ(bar->ActiveButton(), Button(0));
    // No Alt is needed while a menu is open; the letter is matched against the items of that menu.
    h.Key(e, 'S');
    EXPECT_EQ(bar->PopupCount(), 0);
    EXPECT_EQ(ran, std::vector<String>{"&Salveaza"}) << "a hot key inside the menu runs its item";

    h.Key(e, 'E', {ssAlt});
    // Alt+E has already selected Copiaza, the first item, so Return runs it without any arrow key.
    h.Key(e, VK_RETURN);
    EXPECT_EQ(ran.back(), "&Copiaza");
    h.Key(e, 'F', {ssAlt});
    h.Key(e, VK_ESCAPE);
    EXPECT_EQ(bar->PopupCount(), 0);
    // With the menu closed, plain keys go to the edit again.
    h.Type(e, "x");
    EXPECT_EQ(e->Text(), "x");
}

TEST_F(MenuFixture, MovingAlongTheBarSwitchesTheOpenMenuAndHoverOpensSubMenus)
{
    h.Click(Button(0));
    // With a menu open, moving over another button is enough to switch: the old popup closes and
    // the count stays at 1.
    h.MouseMove(Button(1), 5, 5);
    ASSERT_EQ(bar->PopupCount(), 1);
    EXPECT_EQ(bar->ActiveButton(), Button(1));
    TCustomMenuItem *more = Item(Popup(), "Mai mult");
    h.MouseMove(more, 5, 5);
    ASSERT_EQ(bar->PopupCount(), 2);
    // The item is selected by the mouse here, a state kept apart from selection by keyboard.
    EXPECT_FALSE(more->KeyboardSelected());
    EXPECT_GE(Popup(1)->Left(), Popup(0)->Left() + Popup(0)->BorderWidth() + more->Width()) << "beside its item";
    h.Click(Item(Popup(1), "Lipeste"));
    EXPECT_EQ(bar->PopupCount(), 0);
    EXPECT_EQ(ran.back(), "&Lipeste");
}

TEST_F(MenuFixture, AnActionThatFreesTheFormRunsAfterTheMenuIsGone)
{
    TAction *quit = Act("Iesire");
    // Running this action destroys the form and with it the bar, the popup and the action. The
    // menu must be closed first, and nothing may touch those objects after the handler returns.
    quit->OnExecute = [this](TObject *) { form.reset(); };
    Add(bar->Items()->Items(0)->Items(), quit);
    h.Click(Button(0));
    h.Click(Item(Popup(), "Iesire"));
    EXPECT_EQ(form, nullptr);
}

TEST_F(MenuFixture, FreeingTheFormWithAnOpenMenu)
{
    h.Click(Button(0));
    form.reset();
    // Lets work still pending from the open menu run, which would fail here if it reached for the
    // freed popup or bar. Getting to the end is the whole check.
    h.ProcessMessages();
    SUCCEED();
}

TEST_F(MenuFixture, ItemChangesReachTheOpenMenu)
{
    h.Click(Button(0));
    TActionClients *file = bar->Items()->Items(0)->Items();
    // Showing a hidden item updates the popup while it is open. The test looks items up again
    // after each change, because controls may be replaced.
    file->Items(2)->SetVisible(true);
    ASSERT_EQ(bar->PopupCount(), 1);
    EXPECT_NE(Item(Popup(), "Ascuns"), nullptr);
    file->Delete(2);
    EXPECT_EQ(Item(Popup(), "Ascuns"), nullptr);
    // Removes Fisier itself, whose menu is the one on screen. The popup closes with it, and only
    // the Editare button is left.
    bar->Items()->Delete(0);
    EXPECT_EQ(bar->PopupCount(), 0) << "the menu of a removed item closes";
    EXPECT_EQ(bar->ActionControlCount(), 1);
}

TEST_F(MenuFixture, UnusedItemsWaitForTheExpander)
{
    TActionClients *file = bar->Items()->Items(0)->Items();
    file->SetHideUnused(true);
    // Gives Deschide a use so that it stays visible, while Salveaza with a count of 0 waits behind
    // the expander.
    file->Items(0)->SetUsageCount(3);
    h.Click(Button(0));
    TCustomActionPopupMenu *p = Popup();
    EXPECT_TRUE(p->HidesUnused());
    EXPECT_FALSE(p->Expanded());
    EXPECT_NE(Item(p, "Deschide"), nullptr);
    EXPECT_EQ(Item(p, "Salveaza"), nullptr);
    // The expander is the last control of the popup and has no counterpart in the item collection.
    auto *expander = dynamic_cast<TCustomMenuExpandBtn *>(p->ActionControls(p->ActionControlCount() - 1));
    ASSERT_NE(expander, nullptr);
    h.Click(expander);
    EXPECT_TRUE(p->Expanded());
    ASSERT_NE(Item(p, "Salveaza"), nullptr);
    // Clicking the expander grows the same popup; unlike a click on an item it does not close the
    // menu.
    EXPECT_EQ(bar->PopupCount(), 1);

    // the last item is unused: the border leaves its bottom line to the item
    const QImage img = h.Grab(form.get());
    // Coordinates are inclusive, so the last row is Top + Height - 1. The middle column keeps the
    // sample away from the side borders, which are checked separately on the right edge.
    const int bottom = p->Top() + p->Height() - 1, mid = p->Left() + p->Width() / 2;
    EXPECT_NE(h.Pixel(img, mid, bottom), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(h.Pixel(img, p->Left() + p->Width() - 1, p->Top() + 5), ColorToRGB(cl3DDkShadow));
    h.Click(Item(p, "Salveaza"));
    // Index 3 counts the separator and the hidden item. The click raises the usage from 0 to 1, so
    // Salveaza no longer counts as unused.
    EXPECT_EQ(file->Items(3)->UsageCount(), 1);
}

// A bar that makes its own controls and records the drawing hooks
struct HookItem : TStandardMenuItem
{
    using TStandardMenuItem::TStandardMenuItem;
    // Static because the popup creates the items itself. All items share the log, so a test has to
    // clear it before the drawing it wants to see.
    static inline std::vector<String> log;
    void DrawBackground(TRect &r) override
    {
        // Each hook logs before calling its base, so the entries stand in the order in which the
        // hooks are entered.
        log.push_back("bg");
        TStandardMenuItem::DrawBackground(r);
    }
    void DrawGlyph(const TPoint &p) override
    {
        log.push_back("glyph");
        TStandardMenuItem::DrawGlyph(p);
    }
    void DrawText(TRect &r, unsigned &f, String t) override
    {
        log.push_back("text:" + t);
        TStandardMenuItem::DrawText(r, f, t);
    }
    void DrawSeparator(TColor s, TColor hl) override
    {
        log.push_back("sep");
        TStandardMenuItem::DrawSeparator(s, hl);
    }
    void DrawEdge(TEdgeBorders e) override
    {
        log.push_back("edge");
        TStandardMenuItem::DrawEdge(e);
    }
};
struct HookPopup : TCustomActionPopupMenu
{
    using TCustomActionPopupMenu::TCustomActionPopupMenu;
    static inline int ncPaints = 0;
    void NCPaint(TCanvas *c) override
    {
        ++ncPaints;
        // Set before the base call, because the base paints the border in the popup's current
        // colour.
        SetColor(0x0000FF);
        TCustomActionPopupMenu::NCPaint(c);
    }
    // The class is passed as a function that creates the control for a given owner. The item is
    // ignored here, so separators become HookItems too.
    TCustomActionControlClass GetControlClass(TActionClientItem *) override
    {
        return [](TComponent *o) -> TCustomActionControl * { return new HookItem(o); };
    }
};
struct HookBar : TCustomActionMainMenuBar
{
    using TCustomActionMainMenuBar::TCustomActionMainMenuBar;
    // The bar chooses the popup class and the popup chooses the item class, so this one override
    // brings in both hook types.
    TCustomPopupClass GetPopupClass() override
    {
        return [](TComponent *o) -> TCustomActionPopupMenu * { return new HookPopup(o); };
    }
};

TEST(ActionMenuHooks, DerivedClassesDrawEveryPart)
{
    Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    f->SetBounds(0, 0, 300, 200);
    auto *bar = new HookBar(f.get());
    bar->SetParent(f.get());
    TActionClientItem *top = bar->Items()->Add();
    top->SetCaption("&Meniu");
    top->Items()->Add()->SetCaption("Unu");
    top->Items()->Add()->SetCaption("-");
    f->Show();
    h.Click(bar->ActionControls(0));
    ASSERT_EQ(bar->PopupCount(), 1);
    ASSERT_NE(dynamic_cast<HookPopup *>(bar->Popups(0)), nullptr);
    EXPECT_EQ(bar->Popups(0)->Owner(), bar);
    // Opening the menu may already have painted it; clearing leaves just the drawing done by the
    // grab.
    HookItem::log.clear();
    const QImage img = h.Grab(f.get());
    EXPECT_GT(HookPopup::ncPaints, 0);
    // The text item draws background, glyph, text and edge. The separator draws background, line
    // and edge, with no glyph or text.
    const std::vector<String> expected{"bg", "glyph", "text:Unu", "edge", "bg", "sep", "edge"};
    EXPECT_EQ(HookItem::log, expected);
    // the border takes the colour NCPaint set; the raised outer edge is drawn around it
    TCustomActionPopupMenu *p = bar->Popups(0);
    // The outer edge takes the first column, so the border colour starts one pixel further in.
    EXPECT_EQ(h.Pixel(img, p->Left() + 1, p->Top() + 5), 0x0000FF);
    EXPECT_EQ(h.Pixel(img, p->Left(), p->Top() + 5), ColorToRGB(clBtnHighlight));
}

TEST(ActionMenuHooks, HotKeysShowOnlyWhileTheKeyboardDrives)
{
    Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    f->SetBounds(0, 0, 300, 200);
    auto *bar = new TActionMainMenuBar(f.get());
    bar->SetParent(f.get());
    TActionClientItem *top = bar->Items()->Add();
    top->SetCaption("&Meniu");
    top->Items()->Add()->SetCaption("&Unu");
    f->Show();
    auto *button = bar->ActionControls(0);
    // DT_HIDEPREFIX suppresses the underline under the hot key letter. Nothing has been opened by
    // keyboard yet, so it is set.
    EXPECT_TRUE(button->TextFlags() & DT_HIDEPREFIX);
    h.Key(f.get(), 'M', {ssAlt});
    ASSERT_EQ(bar->PopupCount(), 1);
    EXPECT_FALSE(button->TextFlags() & DT_HIDEPREFIX);
    // Both the bar's button and the items of the open popup drop the flag.
    EXPECT_FALSE(bar->Popups(0)->ActionControls(0)->TextFlags() & DT_HIDEPREFIX);
    h.Key(f.get(), VK_ESCAPE);
    // Escape has closed the menu, so from here the setting alone keeps the underlines visible.
    bar->SetPersistentHotKeys(true);
    EXPECT_FALSE(button->TextFlags() & DT_HIDEPREFIX);
}

} // namespace
