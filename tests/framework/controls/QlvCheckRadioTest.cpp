/*
 * Drives check boxes, radio buttons and radio groups on a live form with simulated clicks and
 * keys, then checks their state, events, layout, painted pixels, recorded lines and translation
 * dialogs. The fixture builds a fresh form for each test and loads the image source before any
 * control is made. Recording, translation and design mode are global switches that a test turns on
 * for itself and TearDown turns off, so one test can't leak into the next. Record() has to run
 * before the clicks whose lines are wanted.
 */
#include "framework/controls/QlvCheckRadio.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvForms.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/translation/QlvTradDialogs.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

#include <QImage>

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

struct CheckRadioTest : ::testing::Test
{
    void SetUp() override
    {
        InitQlvImageSource();
        form = NewForm<TForm>(nullptr);
        form->SetName("FTest");
        form->SetBounds(0, 0, 400, 300);
    }
    void TearDown() override
    {
        // The switches are cleared before the deletes, so code run by the destructors finds no
        // recording or design mode on and no pointer to a memo about to go.
        Qlv_WizzStarted = false;
        Qlv_Memo = nullptr;
        Qlv_TradControls = false;
        Qlv_DesignStarted = Qlv_DesignSingleSelect = false;
        // Both pointers may be null here: the marker test deletes the form itself, and the memo
        // exists only after Record().
        delete form;
        delete memo;
    }
    void Record()
    {
        // The memo has no owner, so it outlives the form's controls and TearDown must delete it.
        memo = new TMemo(nullptr);
        Qlv_Memo = memo;
        Qlv_WizzStarted = true;
    }
    // Allows 30 pixels of height per item, so three items give a group 90 high with one row for
    // each. The name is fixed because the recorded lines and the translation title are compared
    // with it.
    TQlvRadioGroup* Group(std::initializer_list<const char*> items)
    {
        auto* g = new TQlvRadioGroup(form);
        g->SetName("Grup");
        g->SetParent(form);
        g->SetBounds(0, 0, 200, 30 * int(items.size()));
        for (const char* i : items)
            g->Items()->Add(i);
        return g;
    }
    TForm* form = nullptr;
    TMemo* memo = nullptr;
    Harness h;
};

TEST_F(CheckRadioTest, ClicksWalkTheStates)
{
    auto* c = new TQlvActiveCheckBox(form);
    c->SetParent(form);
    c->SetCaption("Activ");
    form->Show();
    int clicks = 0, after = 0;
    c->OnClick = [&](TObject*) { ++clicks; };
    c->AfterChange = [&](TObject*) { ++after; };
    std::vector<TCheckBoxState> seen;
    for (int i = 0; i < 3; ++i) {
        h.Click(c);
        seen.push_back(c->State());
    }
    // Without the grayed state a click just toggles, and each click raises both events once, hence
    // three of each.
    EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbChecked}));
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(after, 3);
    // The first walk ended on checked, so the box is put back to unchecked to give the second walk
    // a known start. With grayed allowed the cycle is unchecked, grayed, checked, unchecked.
    c->SetState(cbUnchecked);
    c->SetAllowGrayed(true);
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        h.Click(c);
        seen.push_back(c->State());
    }
    EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
}

TEST_F(CheckRadioTest, RefusedChangeKeepsTheStateButStillReportsAfterChange)
{
    auto* c = new TQlvActiveCheckBox(form);
    c->SetParent(form);
    // The veto travels back through the reference argument; without a handler the change goes
    // ahead, as in the test above.
    c->OnChanging = [](TObject*, TCheckBoxState, TCheckBoxState, bool& allow) { allow = false; };
    int after = 0, clicks = 0;
    c->AfterChange = [&](TObject*) { ++after; };
    c->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    h.Click(c);
    EXPECT_EQ(c->State(), cbUnchecked);
    EXPECT_EQ(after, 1);
    c->SetChecked(true); // from code: click event, no AfterChange
    EXPECT_EQ(after, 1);
    // One event comes from the refused mouse click and one from SetChecked, so a veto does not
    // silence OnClick.
    EXPECT_EQ(clicks, 2);
}

TEST_F(CheckRadioTest, GroupIndexColumnsAndItems)
{
    auto* g = new TQlvRadioGroup(form);
    g->SetName("Grup");
    g->SetParent(form);
    g->SetBounds(0, 0, 200, 90);
    g->Items()->Add("Unu");
    g->Items()->Add("Doi");
    g->Items()->Add("Trei");
    ASSERT_EQ(g->Buttons().size(), 3u);
    // Button names are the group's name plus a number counted from one, so index 0 is "Grup1".
    EXPECT_EQ(g->Buttons()[0]->Name(), "Grup1");
    EXPECT_EQ(g->Buttons()[2]->Caption(), "Trei");
    // The height of 90 is shared by three rows, which puts the second button at 30.
    EXPECT_EQ(g->Buttons()[1]->Top(), 30);
    int after = 0;
    g->AfterChange = [&](TObject*) { ++after; };
    // An index past the end is clamped to the last item, 10 becoming 2, and one below the range
    // becomes -1, meaning no choice, which also unchecks the old button.
    g->SetItemIndex(10);
    EXPECT_EQ(g->ItemIndex(), 2);
    EXPECT_TRUE(g->Buttons()[2]->Checked());
    g->SetItemIndex(-5);
    EXPECT_EQ(g->ItemIndex(), -1);
    EXPECT_FALSE(g->Buttons()[2]->Checked());
    // Unlike SetChecked on a check box, setting the index from code does raise AfterChange, once
    // for each of the two assignments.
    EXPECT_EQ(after, 2);
    // The column count is held within 1 to 16.
    g->SetColumns(0);
    EXPECT_EQ(g->Columns(), 1);
    g->SetColumns(20);
    EXPECT_EQ(g->Columns(), 16);
    // The width of 200 is split between two columns, so the second starts at 100.
    g->SetColumns(2);
    EXPECT_EQ(g->Buttons()[2]->Left(), 100); // two rows: the third button opens the second column
    // Deleting the chosen last item moves the choice to the new last one, from 2 to 1, instead of
    // leaving an index past the end. The button goes with its item.
    g->SetItemIndex(2);
    g->Items()->Delete(2);
    EXPECT_EQ(g->ItemIndex(), 1);
    EXPECT_EQ(g->Buttons().size(), 2u);
}

TEST_F(CheckRadioTest, ClickOnAButtonChoosesUnlessTheGroupRefuses)
{
    auto* g = new TQlvRadioGroup(form);
    g->SetParent(form);
    g->SetBounds(0, 0, 200, 60);
    g->Items()->Add("A");
    g->Items()->Add("B");
    form->Show();
    int clicks = 0;
    g->OnClick = [&](TObject*) { ++clicks; };
    // The click lands on the child button, yet it is the group that changes its index and raises
    // its own OnClick.
    h.Click(g->Buttons()[1]);
    EXPECT_EQ(g->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    // From here the group refuses. The clicked button must not stay checked on its own, or it
    // would disagree with the index, which is still 1.
    g->OnModify = [](TObject*, bool& can) { can = false; };
    h.Click(g->Buttons()[0]);
    EXPECT_EQ(g->ItemIndex(), 1);
    EXPECT_FALSE(g->Buttons()[0]->Checked());
}

TEST_F(CheckRadioTest, FreeRadioButtonsUncheckTheirSiblings)
{
    auto* a = new TQlvRadioButton(form);
    auto* b = new TQlvRadioButton(form);
    a->SetParent(form);
    b->SetParent(form);
    // Moved down so that the two buttons don't overlap and the click reaches the second one.
    b->SetTop(30);
    a->SetChecked(true);
    // The tab stop follows the check mark: it is on while the button is checked and is lost when
    // the sibling takes over.
    EXPECT_TRUE(a->TabStop());
    form->Show();
    h.Click(b);
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_FALSE(a->TabStop());
    h.Grab(form); // paints both without a fault
}
// An unchecked radio button paints an empty ring, a checked one a dot: the radio picture's two cells are the
// button's states, each whole (not halves of a strip with the symbol in every cell).
TEST_F(CheckRadioTest, AnUncheckedRadioButtonPaintsNoDot)
{
    TBitmap* g = GetImageSource()->GlifeGetImage(glRadio);
    ASSERT_NE(g, nullptr);
    const int sliceW = g->Width() / 2, glyphH = g->Height();
    auto* r = new TQlvRadioButton(form);
    r->SetParent(form);
    r->SetBounds(0, 0, 120, glyphH);
    r->SetColor(clWhite);
    // The small font and a control exactly as high as the glyph keep the glyph at the top left, so
    // the counted rectangle is its cell and the caption stays outside it.
    r->Font()->SetHeight(-8);
    r->SetCaption("F");
    form->Show();
    // The black pixels inside the glyph's cell: the dot's
    auto dark = [&] {
        // The image is grabbed anew on each call, because the lambda runs once before and once
        // after the state changes.
        const QImage img = h.Grab(r);
        int n = 0;
        for (int y = 0; y < glyphH; ++y)
            for (int x = 0; x < sliceW; ++x)
                n += h.Pixel(img, x, y) == clBlack;
        return n;
    };
    EXPECT_EQ(dark(), 0);
    r->SetChecked(true);
    // A lower bound, not an exact count, leaves room for a slightly different dot.
    EXPECT_GT(dark(), 4);
}

TEST_F(CheckRadioTest, SpaceOnAGroupButtonChoosesUnlessTheGroupRefuses)
{
    TQlvRadioGroup* g = Group({"A", "B", "C"});
    form->Show();
    bool can = false;
    // The flag is captured by reference, so the same handler refuses the first Space and allows
    // the second.
    g->OnModify = [&](TObject*, bool& c) { c = can; };
    g->Buttons()[1]->SetFocus();
    h.Key(g->Buttons()[1], VK_SPACE);
    // Still -1 after both the focus and the refused key: moving the focus to a button chooses
    // nothing by itself.
    EXPECT_EQ(g->ItemIndex(), -1);
    EXPECT_FALSE(g->Buttons()[1]->Checked());
    can = true;
    h.Key(g->Buttons()[1], VK_SPACE);
    EXPECT_EQ(g->ItemIndex(), 1);
    EXPECT_TRUE(g->Buttons()[1]->Checked());
}

TEST_F(CheckRadioTest, KeysOnAButtonReachTheGroupsOwnHandler)
{
    // A group that handles keys itself (as the data-aware one does with Escape) hears them from its buttons.
    struct TKeyGroup : TQlvRadioGroup
    {
        using TQlvRadioGroup::TQlvRadioGroup;
        // Holds both kinds of event: characters as they are and key codes negated, so 'x' is
        // stored as 120 and the key X as -88 and neither can pass for the other.
        std::vector<int> heard;
        // The base method is still called after the note is taken, so the group keeps its normal
        // key handling.
        void KeyPress(char16_t& Key) override { heard.push_back(Key); TQlvRadioGroup::KeyPress(Key); }
        void KeyDown(std::uint16_t& Key, TShiftState Shift) override
        {
            heard.push_back(-int(Key));
            TQlvRadioGroup::KeyDown(Key, Shift);
        }
    };
    auto* g = new TKeyGroup(form);
    g->SetParent(form);
    g->Items()->Add("A");
    form->Show();
    g->Buttons()[0]->SetFocus();
    h.Key(g->Buttons()[0], 'X');
    // Only presence is tested, not order or number, so further key events do no harm.
    EXPECT_NE(std::find(g->heard.begin(), g->heard.end(), int(u'x')), g->heard.end());
    EXPECT_NE(std::find(g->heard.begin(), g->heard.end(), -int('X')), g->heard.end());
}

TEST_F(CheckRadioTest, FreeRadioButtonIsCheckedWhenItsClickEventRuns)
{
    auto* r = new TQlvRadioButton(form);
    r->SetParent(form);
    form->Show();
    int dbl = 0;
    std::vector<bool> seen;
    // Stores the state as seen from inside the handler, which must already be the new one.
    r->OnClick = [&](TObject*) { seen.push_back(r->Checked()); };
    r->OnDblClick = [&](TObject*) { ++dbl; };
    h.Click(r);
    EXPECT_EQ(seen, std::vector<bool>{true});
    h.DblClick(r);
    EXPECT_EQ(dbl, 1);
}

TEST_F(CheckRadioTest, DoubleClickReachesAGroupButtonOnlyWhenTheGroupAllows)
{
    TQlvRadioGroup* g = Group({"A", "B"});
    form->Show();
    int dbl = 0;
    // The handler sits on the button, but the group's OnModify decides whether it runs; with no
    // OnModify the double click passes.
    g->Buttons()[0]->OnDblClick = [&](TObject*) { ++dbl; };
    g->OnModify = [](TObject*, bool& c) { c = false; };
    h.DblClick(g->Buttons()[0]);
    EXPECT_EQ(dbl, 0);
    g->OnModify = nullptr;
    h.DblClick(g->Buttons()[0]);
    EXPECT_EQ(dbl, 1);
}

TEST_F(CheckRadioTest, RecordingWritesTheStateAndTheChoice)
{
    Record();
    auto* c = new TQlvActiveCheckBox(form);
    c->SetName("ChkActiv");
    c->SetParent(form);
    c->SetCaption("&Activ#ok");
    c->OnChanging = [](TObject*, TCheckBoxState, TCheckBoxState, bool& allow) { allow = false; };
    TQlvRadioGroup* g = Group({"Unu", "&D'oi"});
    g->SetTop(100);
    g->SetCaption("Tip");
    form->Show();
    h.Click(c); // refused: the unchanged state is what gets recorded
    h.Click(g->Buttons()[1]);
    g->AddWiz();
    g->SetItemIndex(-1);
    g->AddWiz();
    // One line each for the refused check box click and the button click, then one for each AddWiz
    // call. Clearing the index from code writes no line.
    ASSERT_EQ(memo->Lines()->Count(), 4);
    // Captions lose their & and # signs and quotes are doubled: "&Activ#ok" is written as Activok
    // and "&D'oi" as D''oi. With no choice the group's own caption stands in place of a button's.
    const char* ends[] = {"ChkActiv', 'False', 'Activok');", "Grup', 'D''oi', '1');", "Grup', 'D''oi', '1');",
                          "Grup', 'Tip', '-1');"};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(memo->Lines()->Strings(i).endsWith(ends[i])) << memo->Lines()->Strings(i).toStdString();
}

TEST_F(CheckRadioTest, GlyphAndCaptionMeetOnTheirMiddles)
{
    // Glyphs of one colour whose top-left pixel (the transparent one) differs from the rest.
    auto paintGlyph = [](TBitmap* g, int slices, int hgt) {
        g->SetSize(14 * slices, hgt);
        g->Canvas()->Brush()->SetColor(TColor(0x00FF00));
        g->Canvas()->FillRect(TRect(0, 0, g->Width(), g->Height()));
        g->Canvas()->SetPixel(0, 0, TColor(0xFF00FF));
    };
    // Returns the topmost row holding exactly this colour, or -1 if it is nowhere. Blended edge
    // pixels of the text don't match and are not counted.
    auto firstRow = [&](TControl* ctl, TColor colour) {
        const QImage img = h.Grab(ctl);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (h.Pixel(img, x, y) == colour)
                    return y;
        return -1;
    };
    // White ground and black text keep the two searched colours, green for the glyph and black for
    // the caption, apart from everything else.
    auto make = [&](auto* ctl, int top, int fontHeight) {
        ctl->SetParent(form);
        ctl->SetBounds(0, top, 120, 40);
        ctl->SetColor(clWhite);
        ctl->Font()->SetColor(clBlack);
        ctl->Font()->SetHeight(fontHeight);
        ctl->SetCaption("Wg");
        return ctl;
    };
    TBitmap* check = GetImageSource()->GlifeGetImage(glCheck);
    TBitmap* radio = GetImageSource()->GlifeGetImage(glRadio);
    // The glyph bitmaps are shared and painted over in place, so copies are kept and put back at
    // the end. The checks in between are EXPECT and not ASSERT, which would return early and leave
    // the painted glyphs to later tests.
    TBitmap keepCheck, keepRadio;
    keepCheck.Assign(*check);
    keepRadio.Assign(*radio);
    auto* c = make(new TQlvActiveCheckBox(form), 0, -11);
    auto* bigC = make(new TQlvActiveCheckBox(form), 50, -20);
    auto* bigR = make(new TQlvRadioButton(form), 100, -20);
    form->Show();
    paintGlyph(check, 3, 40);
    // A glyph taller than the font: the check box caption moves down towards the glyph's middle.
    EXPECT_EQ(firstRow(c, TColor(0x00FF00)), 0);
    EXPECT_GT(firstRow(c, clBlack), 10);
    // A font taller than the glyph: the check box glyph moves down, the radio glyph keeps to the top and
    // its caption moves up instead.
    paintGlyph(check, 3, 6);
    paintGlyph(radio, 2, 6);
    EXPECT_GT(firstRow(bigC, TColor(0x00FF00)), 0);
    EXPECT_EQ(firstRow(bigR, TColor(0x00FF00)), 0);
    EXPECT_LT(firstRow(bigR, clBlack), firstRow(bigC, clBlack));
    check->Assign(keepCheck);
    radio->Assign(keepRadio);
}

TEST_F(CheckRadioTest, DesignerMarkersFollowTheSelection)
{
    auto* c = new TQlvActiveCheckBox(form);
    c->SetParent(form);
    TQlvRadioGroup* g = Group({"A"});
    g->SetTop(60);
    // Markers are child controls of the form, so they can be counted against this figure, taken
    // once both controls exist. Selecting the two adds sixteen.
    const int before = form->ControlCount();
    Qlv_DesignStarted = Qlv_DesignSingleSelect = true;
    c->SetSelectat(true);
    g->SetSelectat(true);
    EXPECT_EQ(form->ControlCount(), before + 16);
    c->SetLeft(30); // rebuilt round the new place, not added again
    EXPECT_EQ(form->ControlCount(), before + 16);
    c->SetSelectat(false);
    g->SetSelectat(false);
    EXPECT_EQ(form->ControlCount(), before);
    // A form closed while its controls are still selected takes their markers with it.
    c->SetSelectat(true);
    g->SetSelectat(true);
    delete form;
    // Stops TearDown from deleting the form a second time.
    form = nullptr;
}

TEST_F(CheckRadioTest, TranslationOpensOnceForTheGroupFromItsButtons)
{
    TQlvRadioGroup* g = Group({"A", "B"});
    auto* c = new TQlvActiveCheckBox(form);
    c->SetName("Bifa");
    c->SetCaption("Activ");
    c->SetParent(form);
    c->SetTop(80);
    form->Show();
    // the translation editor names the text it translates
    std::vector<String> opened;
    // One expected dialog is queued for each right click, before the clicks, since the editor is
    // modal and would otherwise block them.
    for (int i = 0; i < 2; ++i)
        h.ExpectModal([&](TCustomForm& f) {
            auto* t = dynamic_cast<TFrmQlvTrad*>(&f);
            ASSERT_NE(t, nullptr) << f.ClassName().toStdString();
            opened.push_back(t->PName->Caption());
            f.SetModalResult(mrCancel);
        });
    Qlv_TradControls = true;
    h.RightClick(g->Buttons()[1]);
    h.RightClick(c);
    // The title is the control's name and the translated property. The click on a button gives one
    // entry, the group's, so the button opens no editor of its own.
    EXPECT_EQ(opened, (std::vector<String>{"Grup.Text", "Bifa.Caption"}));
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(c->Caption(), "Activ") << "a cancelled translation changes nothing";
    EXPECT_EQ(g->ItemIndex(), -1);
}
} // namespace
