// The themed main menu bar: colours by module kind, the old and new design, the item look (band, grey lines,
// check square, chevron, separator, disabled text), the "&" rule and the translation hook. Checked on the
// pixels of an open menu.
#include "framework/controls/QlvActionMainMenu.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvForms.h"
#include "framework/controls/QlvImageSource.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

#include <QImage>

#include <set>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// A window that reports its module kind through IQlvMainWnd. A bar owned by it takes the retail
// theme, while one on a plain form falls back to mDate.
class RetailWnd : public TForm, public IQlvMainWnd
{
public:
    using TForm::TForm;
    TQlvModuleKind ModuleKind() const override { return mRetail; }
};

// Items that draw a text other than their caption when asked, as a shortcut text would be
struct OtherTextItem : TQlvMenuItem
{
    using TQlvMenuItem::TQlvMenuItem;
    // Static because the popup creates the items itself and a test has no item to set it on before
    // the menu opens.
    static inline String suffix;
    void DrawText(TRect &r, unsigned &f, String t) override { TQlvMenuItem::DrawText(r, f, t + suffix); }
};
struct OtherTextPopup : TQlvCustomActionPopupMenu
{
    using TQlvCustomActionPopupMenu::TQlvCustomActionPopupMenu;
    TCustomActionControlClass GetControlClass(TActionClientItem *) override
    {
        return [](TComponent *o) -> TCustomActionControl * { return new OtherTextItem(o); };
    }
};
// The way to get test items into a menu: the bar names the popup class, and that popup names the
// item class. Both return factories, so the objects are made when the menu needs them.
struct OtherTextBar : TQlvActionMainMenuBar
{
    using TQlvActionMainMenuBar::TQlvActionMainMenuBar;
    TCustomPopupClass GetPopupClass() override
    {
        return [](TComponent *o) -> TCustomActionPopupMenu * { return new OtherTextPopup(o); };
    }
};

// Each value differs from the others, so a pixel found in the picture tells which theme field it
// was painted from.
constexpr TColor RetailSub = 0x5A3C28, RetailSubSel = 0x8C6E50, RetailFont = 0xF0F0F0, RetailSelFont = 0x00FFFF,
                 RetailMenuSelFont = 0x0080FF, RetailMenuFont = 0x40C040;
constexpr TColor DataSub = 0xCFCFCF, DataSubSel = 0xEFEFEF;

// Builds a small window with a menu bar and offers helpers that read an open menu from a picture
// of the form. The raw pointers belong to the current form, so after another Build the buttons,
// popups and items have to be fetched again.
struct MenuBarTest : ::testing::Test
{
    Harness h;
    std::unique_ptr<TForm> form;
    TQlvActionMainMenuBar *bar = nullptr;
    TAction *checked = nullptr;

    void SetUp() override
    {
        InitQlvImageSource();
        // The design objects are global, so the colours are saved before the test values are
        // written over them.
        for (int k : {int(mDate), int(mRetail)})
            saved_[k] = Colours::Of(DesignObj[k]);
        TDesignObj *r = DesignObj[mRetail];
        r->SubMenuColor = RetailSub;
        r->SubMenuSelColor = RetailSubSel;
        r->SubMenuFontColor = RetailFont;
        r->SubMenuSelFontColor = RetailSelFont;
        r->MainMenuSelFontColor = RetailMenuSelFont;
        r->MainMenuFontColor = RetailMenuFont;
        DesignObj[mDate]->SubMenuColor = DataSub;
        DesignObj[mDate]->SubMenuSelColor = DataSubSel;
        Qlv32_NewDesign = true;
    }
    // Drops the form first, then restores the colours and switches that a test may have changed,
    // so the next test starts from the same state.
    void TearDown() override
    {
        form.reset();
        for (int k : {int(mDate), int(mRetail)})
            saved_[k].To(DesignObj[k]);
        Qlv32_NewDesign = true;
        Qlv_TradControls = false;
        OtherTextItem::suffix.clear();
    }
    // "&Fisier": &Deschide, -, &Salveaza (checked), &Inchide (disabled)
    template <class Bar = TQlvActionMainMenuBar, class Wnd = RetailWnd> void Build()
    {
        // The new form is created before reset deletes the old one, so a second Build in a test
        // also invalidates the earlier bar and action.
        form.reset(NewForm<Wnd>(nullptr));
        form->SetBounds(0, 0, 240, 140);
        form->SetColor(0xFFFFFF);
        // The form is passed as owner, which is where the bar looks for its module kind; the
        // parent set below only places it.
        bar = new Bar(form.get());
        bar->SetParent(form.get());
        TActionClientItem *file = bar->Items()->Add();
        file->SetCaption("&Fisier");
        // Has no submenu. It serves as a second place for the mouse, to take the tracking away
        // from the first button.
        bar->Items()->Add()->SetCaption("&Ajutor");
        // The order of the four entries is fixed, since the tests address them by index: 0 plain,
        // 1 separator, 2 checked, 3 disabled.
        file->Items()->Add()->SetCaption("&Deschide");
        file->Items()->Add()->SetCaption("-");
        // The checked and the disabled state come from actions linked to the items, not from the
        // items themselves.
        checked = new TAction(form.get());
        checked->SetCaption("&Salveaza");
        checked->SetChecked(true);
        file->Items()->Add()->SetAction(checked);
        auto *off = new TAction(form.get());
        off->SetCaption("&Inchide");
        off->SetEnabled(false);
        file->Items()->Add()->SetAction(off);
        form->Show();
    }
    TCustomMenuButton *Button(int i) { return dynamic_cast<TCustomMenuButton *>(bar->ActionControls(i)); }
    // Gives null while no menu is open. Item uses the result directly, so a test has to open the
    // menu before asking for items or their pixels.
    TCustomActionPopupMenu *Popup() { return bar->PopupCount() ? bar->Popups(0) : nullptr; }
    TCustomMenuItem *Item(int i) { return dynamic_cast<TCustomMenuItem *>(Popup()->ActionControls(i)); }
    // A pixel of item i at its own coordinates, read from the form's picture
    TColor ItemPixel(const QImage &img, int i, int x, int y)
    {
        // The picture shows the whole form, so an item's point is shifted by the popup's position,
        // its border width and the item's place inside the popup.
        TCustomActionPopupMenu *p = Popup();
        TCustomMenuItem *it = Item(i);
        return h.Pixel(img, p->Left() + p->BorderWidth() + it->Left() + x, p->Top() + p->BorderWidth() + it->Top() + y);
    }
    // Colours found in a rectangle of item i
    std::set<TColor> ItemColors(const QImage &img, int i, TRect r)
    {
        // The right and bottom edges are not included: a rectangle from 2 to 21 reads columns 2 to
        // 20.
        std::set<TColor> s;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                s.insert(ItemPixel(img, i, x, y));
        return s;
    }
    // Leaves out the space before the text, the submenu arrow's space and two rows at top and
    // bottom, where a selected item has its grey lines.
    TRect TextArea(int i)
    {
        return TRect(TCustomMenuItem::TextLeft, 2, Item(i)->Width() - TCustomMenuItem::SubMenuWidth,
                     Item(i)->Height() - 2);
    }
    // Alt+F matches the "&Fisier" caption and opens the menu with its first item selected. Tests
    // that need no selected item open it with a click instead.
    void OpenByKeyboard() { h.Key(form.get(), 'F', {ssAlt}); }

private:
    // the theme colours the tests change
    struct Colours
    {
        TColor sub, subSel, font, selFont, menuSelFont, menuFont;
        static Colours Of(const TDesignObj *d)
        {
            // The values are matched to the fields by position, so this order must follow the
            // declaration above.
            return {d->SubMenuColor,        d->SubMenuSelColor,      d->SubMenuFontColor,
                    d->SubMenuSelFontColor, d->MainMenuSelFontColor, d->MainMenuFontColor};
        }
        void To(TDesignObj *d) const
        {
            d->SubMenuColor = sub, d->SubMenuSelColor = subSel, d->SubMenuFontColor = font;
            d->SubMenuSelFontColor = selFont, d->MainMenuSelFontColor = menuSelFont, d->MainMenuFontColor = menuFont;
        }
    };
    // Indexed by the module kind's number; just the mDate and mRetail slots are filled and written
    // back.
    Colours saved_[6]{};
};

// Follows the kind from the window to the bar, the button, the popup and the item, then checks
// that the painted colours agree.
TEST_F(MenuBarTest, KindComesFromTheMainWindowAlongTheChain)
{
    Build();
    EXPECT_EQ(bar->Kind, mRetail);
    EXPECT_EQ(bar->Color(), 0x727272);
    auto *b = dynamic_cast<TQlvCustomMenuButton *>(Button(0));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Kind, mRetail);
    EXPECT_EQ(b->Color(), 9);
    EXPECT_EQ(b->FMenuTrackingColor, MColors[idxMenuTracking].Value);
    h.Click(b);
    auto *p = dynamic_cast<TQlvCustomActionPopupMenu *>(Popup());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Kind, mRetail);
    auto *item = dynamic_cast<TQlvMenuItem *>(Item(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Kind, mRetail);

    // Opened by mouse, so no item is selected and the first one shows the plain submenu colour.
    const QImage img = h.Grab(form.get());
    EXPECT_EQ(ItemPixel(img, 0, 5, 10), RetailSub);
    EXPECT_EQ(h.Pixel(img, p->Left() + 1, p->Top() + 8), RetailSubSel) << "the border ring takes the selection colour";
}

TEST_F(MenuBarTest, ABarOwnedByAnythingElseUsesTheDataTheme)
{
    // The bar type has to be spelled out, because the window is the second template argument.
    Build<TQlvActionMainMenuBar, TForm>();
    EXPECT_EQ(bar->Kind, mDate);
    h.Click(Button(0));
    EXPECT_EQ(dynamic_cast<TQlvMenuItem *>(Item(0))->Kind, mDate);
    const QImage img = h.Grab(form.get());
    EXPECT_EQ(ItemPixel(img, 0, 5, 10), DataSub);
}

// Runs the same checks under both designs. The band colour differs, while the grey lines, the
// chevron and the text colour must be the same.
TEST_F(MenuBarTest, SelectedItemBandLinesAndChevronByDesign)
{
    struct Case
    {
        bool newDesign;
        TColor band;
    };
    for (Case c : {Case{true, RetailSubSel}, Case{false, 0x800000}})
    {
        // Set before Build, so the window is created and painted under one design.
        Qlv32_NewDesign = c.newDesign;
        Build();
        OpenByKeyboard();
        ASSERT_TRUE(Item(0)->Selected());
        const QImage img = h.Grab(form.get());
        const int w = Item(0)->Width(), hgt = Item(0)->Height();
        EXPECT_EQ(ItemPixel(img, 0, 5, hgt / 2), c.band) << c.newDesign;
        // The old band leaves the last column free, and the selection colour shows there.
        if (!c.newDesign) {
            EXPECT_EQ(ItemPixel(img, 0, w - 1, hgt / 2), RetailSubSel)
                << "the band stops one pixel short of the border";
        }
        // The first and the last row of the item carry the grey lines, whichever design is on.
        EXPECT_EQ(ItemPixel(img, 0, 5, 0), 0x808080);
        EXPECT_EQ(ItemPixel(img, 0, 5, hgt - 1), 0x808080);
        EXPECT_EQ(ItemPixel(img, 0, 16, 7), RetailMenuSelFont) << "chevron";
        EXPECT_EQ(ItemPixel(img, 0, 16, 13), RetailMenuSelFont) << "chevron";
        // One pixel of the pure colour is enough, since smoothed text may also contain blended
        // shades.
        EXPECT_TRUE(ItemColors(img, 0, TextArea(0)).count(RetailSelFont));
        h.Key(form.get(), VK_ESCAPE);
    }
}

TEST_F(MenuBarTest, CheckedUnselectedItemShowsTheSquareAndNoChevron)
{
    Build();
    // The keyboard selects item 0, which leaves the checked item 2 unselected.
    OpenByKeyboard();
    const QImage img = h.Grab(form.get());
    const int w = Item(2)->Width(), mid = Item(2)->Height() / 2;
    // The outline is four pixels wide and high. For an item 120 wide and 24 high, l is 110 and t
    // is 10, so the corners are (110, 10), (113, 10), (110, 13) and (113, 13).
    const int l = w - 10, t = mid - 2;
    for (auto [x, y] : {std::pair{l, t}, {l + 3, t}, {l, t + 3}, {l + 3, t + 3}})
        EXPECT_EQ(ItemPixel(img, 2, x, y), RetailSubSel) << x << "," << y;
    EXPECT_EQ(ItemPixel(img, 2, l + 1, t + 1), RetailSub) << "an outline only";
    EXPECT_EQ(ItemColors(img, 2, TRect(2, 1, 21, Item(2)->Height() - 1)), std::set<TColor>{RetailSub})
        << "no chevron and no icon";

    // selected, the square takes the item colour on the band
    h.Key(form.get(), VK_DOWN);
    // A single Down leads from item 0 to item 2, as the separator between them cannot be selected.
    ASSERT_TRUE(Item(2)->Selected());
    const QImage sel = h.Grab(form.get());
    // On a selected item the square starts one pixel further left: with a width of 120, r is 119
    // and the corner lies at 109 instead of 110. The point one step inside still shows the band.
    const int r = w - 1;
    EXPECT_EQ(ItemPixel(sel, 2, r - 10, mid - 2), RetailSub);
    EXPECT_EQ(ItemPixel(sel, 2, r - 9, mid - 1), RetailSubSel);
}

TEST_F(MenuBarTest, DisabledTextIsDrawnInTheBackgroundColour)
{
    Build();
    h.Click(Button(0));
    const QImage img = h.Grab(form.get());
    // The set must hold the background colour alone, so no pixel of the text stands out. The check
    // on item 0 shows that text would be found in this area.
    EXPECT_EQ(ItemColors(img, 3, TextArea(3)), std::set<TColor>{RetailSub});
    EXPECT_TRUE(ItemColors(img, 0, TextArea(0)).count(RetailFont)) << "an enabled item shows its text";

    // hovered it is selected but gets no band: the text takes the selection colour on the item colour
    h.MouseMove(Item(3), 30, 5);
    ASSERT_TRUE(Item(3)->Selected());
    const QImage hover = h.Grab(form.get());
    // RetailSubSel is also the band's colour, so finding RetailSub beside it shows that the area
    // was not filled with the band.
    EXPECT_EQ(ItemColors(hover, 3, TextArea(3)), (std::set<TColor>{RetailSub, RetailSubSel}));
}

TEST_F(MenuBarTest, SeparatorLineTakesTheDerivedColour)
{
    Build();
    h.Click(Button(0));
    const QImage img = h.Grab(form.get());
    const TColor sep = ProperContrastColor(RetailSub, 10, 2);
    // If the derived colour equalled the background, the line checks below would pass with no line
    // drawn.
    ASSERT_NE(sep, RetailSub);
    const int mid = Item(1)->Height() / 2;
    // The line runs from column 1 to the one before the last; column 0 keeps the background.
    EXPECT_EQ(ItemPixel(img, 1, 1, mid), sep);
    EXPECT_EQ(ItemPixel(img, 1, Item(1)->Width() - 2, mid), sep);
    EXPECT_EQ(ItemPixel(img, 1, 0, mid), RetailSub);
    EXPECT_EQ(ItemPixel(img, 1, 5, mid + 1), RetailSub) << "one line only";
    // The popup's colour map holds the same derived colour for disabled text, with the item
    // background as its shadow.
    EXPECT_EQ(Popup()->ColorMap()->DisabledFontColor(), sep);
    EXPECT_EQ(Popup()->ColorMap()->DisabledFontShadow(), RetailSub);
}

TEST_F(MenuBarTest, TrackedTopLevelCaptionAndFrameByDesign)
{
    struct Case
    {
        bool newDesign;
        TColor text;
    };
    // The tracked caption takes its colour from the theme in the new design and from the shared
    // colour table in the old one.
    for (Case c : {Case{true, RetailMenuSelFont}, Case{false, MColors[idxMenuTracking].Value}})
    {
        Qlv32_NewDesign = c.newDesign;
        Build();
        TCustomMenuButton *b = Button(0);
        auto colours = [&](const QImage &img)
        {
            std::set<TColor> s;
            // Starts at column 3 to keep the frame line at left + 1 out of the set. The bar's top
            // is added but not its left, which relies on the bar starting at the form's left edge.
            for (int y = 0; y < b->Height(); ++y)
                for (int x = 3; x < b->Width() - 2; ++x)
                    s.insert(h.Pixel(img, b->Left() + x, bar->Top() + b->Top() + y));
            return s;
        };
        // The colour must be absent before the mouse arrives, otherwise finding it later would say
        // nothing about tracking.
        EXPECT_FALSE(colours(h.Grab(form.get())).count(c.text)) << c.newDesign;
        h.MouseMove(b, 4, 4);
        ASSERT_TRUE(b->MouseInControl());
        const QImage img = h.Grab(form.get());
        EXPECT_TRUE(colours(img).count(c.text)) << c.newDesign;
        const TColor line = h.Pixel(img, b->Left() + 1, bar->Top() + b->Top() + b->Height() / 2);
        EXPECT_EQ(line == RetailMenuFont, c.newDesign) << "the new design's frame is one line at left + 1";
        h.MouseMove(Button(1), 4, 4);
        EXPECT_FALSE(colours(h.Grab(form.get())).count(c.text)) << "the colour is restored after drawing";
    }
}

TEST_F(MenuBarTest, FirstAmpersandGoesOnlyWhenTheTextIsTheCaption)
{
    // drawn while the keyboard drives the menu, so the platform would underline the hot key
    struct Case
    {
        const char *caption;
        const char *suffix;
        bool persistent;
        bool underlined;
    };
    // The mark goes when the drawn text equals the caption and hot keys are not persistent. In the
    // second row the text becomes "&Deschide " with a trailing space, no longer equal to the
    // caption, so the mark stays and the letter is underlined. In the third row the persistent
    // setting keeps it.
    const Case cases[] = {
        {"&Deschide", "", false, false}, {"&Deschide", " ", false, true}, {"&Deschide", "", true, true}};
    auto paint = [&](const char *caption, const char *suffix, bool persistent)
    {
        // A new window for each painting, so the two pictures differ in nothing but the caption.
        Build<OtherTextBar>();
        bar->SetPersistentHotKeys(persistent);
        // The caption and the suffix are set before the menu opens, as the items are created and
        // drawn at that point.
        bar->Items()->Items(0)->Items()->Items(0)->SetCaption(caption);
        OtherTextItem::suffix = suffix;
        OpenByKeyboard();
        const QImage img = h.Grab(form.get());
        std::vector<TColor> px;
        for (int y = 0; y < Item(0)->Height(); ++y)
            for (int x = TCustomMenuItem::TextLeft; x < TCustomMenuItem::TextLeft + 60; ++x)
                px.push_back(ItemPixel(img, 0, x, y));
        h.Key(form.get(), VK_ESCAPE);
        return px;
    };
    for (const Case &c : cases)
    {
        // The reference is the same word without a mark, with the same suffix and setting, so any
        // difference in pixels is the underline.
        const auto plain = paint("Deschide", c.suffix, c.persistent);
        const auto drawn = paint(c.caption, c.suffix, c.persistent);
        EXPECT_EQ(drawn != plain, c.underlined) << c.suffix << " persistent " << c.persistent;
    }
}

// In translation mode the right press goes to the translation (the main window's menu tree; a bar of another
// window has nothing to offer, and no window opens), never to the bar.
TEST_F(MenuBarTest, RightPressInTranslationModeIsNotPassedOnToTheBar)
{
    Build();
    int presses = 0;
    bar->OnMouseDown = [&](TObject *, TMouseButton, TShiftState, int, int) { ++presses; };
    // Close to the right end, clear of the two captions, so the press lands on the bar itself and
    // not on a button.
    const int x = bar->Width() - 5;
    h.MouseDown(bar, mbRight, x, 5);
    h.MouseUp(bar, mbRight, x, 5);
    // Shows that a right press does reach the handler while the mode is off, which gives the
    // unchanged count below its meaning.
    EXPECT_EQ(presses, 1);
    Qlv_TradControls = true;
    h.MouseDown(bar, mbRight, x, 5);
    h.MouseUp(bar, mbRight, x, 5);
    EXPECT_EQ(presses, 1) << "the press is not passed on";
    // A left press still gets through in translation mode, so the count rises to 2.
    h.MouseDown(bar, mbLeft, x, 5);
    h.MouseUp(bar, mbLeft, x, 5);
    EXPECT_EQ(presses, 2);
}

// Compares the whole form with a stored picture. One Down moves the selection to the checked item,
// so the band, the square, the separator and the disabled entry are all in the same image.
TEST_F(MenuBarTest, OpenMenuPicture)
{
    Build();
    OpenByKeyboard();
    h.Key(form.get(), VK_DOWN);
    String msg;
    EXPECT_TRUE(h.MatchGolden(h.Grab(form.get()), String(TESTS_FIXTURES) + "/menubar_open.png", &msg))
        << msg.toStdString();
}
} // namespace
