/*
 * Drives the form classes through live windows: a test builds a form with NewForm, usually shows
 * it, sends it messages or calls its handlers directly, and checks what changed. TFrmProba
 * supplies the named controls that the collection, enabling, translation and painting tests look
 * up. FormsTest resets the language and test-mode globals before each of its tests, while the main
 * form, the memo and files beside the program are put back by the test that changed them. Modal
 * tests queue their answer with ExpectModal first, because the call that opens the dialog does not
 * return until it closes.
 */
#include "framework/controls/QlvForms.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTitle.h"
#include "framework/translation/QlvPersistentTrad.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/rtl/Classes.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QFile>
#include <QImage>

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

// A small titled dialog as a module would design it.
class TFrmProba : public TQlvTitleForm
{
public:
    // The name matters beyond lookup: it selects the translation store, and its part before the
    // underscore becomes SelfName. A test that needs a store of its own passes another name.
    explicit TFrmProba(TComponent* AOwner, const char* name = "FrmProba_2") : TQlvTitleForm(AOwner)
    {
        SetName(name);
        SetCaption("Proba");
        SetBounds(100, 100, 300, 200);
        // This designed colour does not survive: the colour test reads 0x808080 before the form is
        // ever shown.
        SetColor(TColor(0x909090));
        A = new TButton(this);
        A->SetName("BtnA");
        A->SetParent(this);
        A->SetBounds(20, 60, 80, 25);
        B = new TButton(this);
        B->SetName("BtnB");
        B->SetParent(this);
        B->SetBounds(120, 60, 80, 25);
        // B starts disabled so that a test can tell restoring each button's state from simply
        // enabling them.
        B->SetEnabled(false);
        P = new TQlvPaintedPanel(this);
        P->SetName("PDate");
        P->SetParent(this);
        P->SetBounds(20, 100, 200, 60);
        L = new TLabel(this);
        L->SetName("LTitlu");
        // The label sits in the panel but the form owns it, so deleting the form frees it with the
        // other controls.
        L->SetParent(P);
        L->SetCaption("Data:");
    }
    TButton* A;
    TButton* B;
    TQlvPaintedPanel* P;
    TLabel* L;
};

struct FormsTest : ::testing::Test
{
    // These globals outlive a test, so they are reset on entry: a test stopped by a failed ASSERT
    // never reaches its own resets.
    void SetUp() override
    {
        Qlv_Testare = false;
        Qlv_AltaLimba = false;
        Qlv_Lang = "RO";
    }
    Harness h;
};

TEST(QlvSelfName, CutBeforeTheFirstUnderscore)
{
    EXPECT_EQ(QlvSelfName("FrmX_2"), "FrmX");
    EXPECT_EQ(QlvSelfName("FrmX"), "FrmX");
    // An underscore in first place does not cut, as nothing would be left of the name.
    EXPECT_EQ(QlvSelfName("_FrmX"), "_FrmX");
}

TEST(DecodeTranslatedPickList, CharacterCodes)
{
    EXPECT_EQ(DecodeTranslatedPickList("A#44\r\nB"), "A,\r\nB");
    // A "#" with no digit after it is dropped and the text around it stays.
    EXPECT_EQ(DecodeTranslatedPickList("a# b#c"), "a bc");
    EXPECT_EQ(DecodeTranslatedPickList("x#4"), "x4"); // the last character is not a digit of the code
    // 065 gives code 65, the letter A, and the closing 1 stays as text.
    EXPECT_EQ(DecodeTranslatedPickList("#0651"), "A1");
}

TEST_F(FormsTest, CollectionRegistersButtonsAndDesignRows)
{
    auto* f = NewForm<TFrmProba>(nullptr);
    f->Show();
    EXPECT_EQ(f->SelfName, "FrmProba");
    // BtnA and BtnB are counted, the enabled one and the disabled one alike; the panel and the
    // label are not.
    EXPECT_EQ(f->Botoane->Count(), 2);
    EXPECT_FALSE(f->PrimaData);
    ASSERT_TRUE(f->ControlsTbl->FindByName("BtnA"));
    // The form has a row of its own, filed under SelfName and not under its component name
    // FrmProba_2.
    EXPECT_EQ(f->ControlsTbl->FindByName("FrmProba")->Visible, 1);
    EXPECT_FALSE(f->ControlsTbl->FindByName("QlvTitleBar1")); // the form's own bar and label stay out
    EXPECT_FALSE(f->ControlsTbl->FindByName("FmtLabelInfo1"));
    ASSERT_TRUE(f->ParentsTbl->FindByName("PDate"));
    EXPECT_EQ(f->ControlsTbl->FindByName("LTitlu")->Parent, 0); // graphic controls record no parent
    delete f;
}

// WM_ENABLE with 0 notes each button's state and the focused button before disabling them;
// WM_ENABLE with 1 puts both back.
TEST_F(FormsTest, DisableAndEnableRestoreEachButton)
{
    auto* f = NewForm<TFrmProba>(nullptr);
    f->Show();
    // The focus must be on A before the form is disabled, because that is when FocusButton is
    // recorded.
    f->A->SetFocus();
    f->Perform(WM_ENABLE, 0, 0);
    EXPECT_FALSE(f->A->Enabled());
    EXPECT_FALSE(f->B->Enabled());
    EXPECT_EQ(f->FocusButton, f->A);
    f->Perform(WM_ENABLE, 1, 0);
    EXPECT_TRUE(f->A->Enabled());
    EXPECT_FALSE(f->B->Enabled()); // stays as it was
    EXPECT_TRUE(f->A->Focused());
    // With SkipBotoane set, the same message leaves the buttons alone.
    f->SkipBotoane = true;
    f->Perform(WM_ENABLE, 0, 0);
    EXPECT_TRUE(f->A->Enabled());
    delete f;
}

TEST_F(FormsTest, LayoutColoursAndTitleBar)
{
    auto* f = NewForm<TFrmProba>(nullptr);
    // No Show has run yet, so the colour change from 0x909090 and the title bar both come from
    // building the form.
    EXPECT_EQ(f->Color(), TColor(0x808080));
    EXPECT_EQ(f->OldFrmColor(), TColor(0x808080));
    ASSERT_TRUE(f->TitleBar());
    EXPECT_EQ(f->TitleBar()->Name(), "QlvTitleBar1");
    EXPECT_EQ(f->GetCaption(), "Proba");
    // The form's caption is passed on to the bar, so the two must stay equal after a change.
    f->SetCaption("Alt titlu");
    EXPECT_EQ(f->TitleBar()->GetCaption(), "Alt titlu");
    // The bar follows WM_ENABLE as the buttons do: grey while the form is disabled, normal again
    // afterwards.
    f->Perform(WM_ENABLE, 0, 0);
    EXPECT_TRUE(f->TitleBar()->Grayed());
    f->Perform(WM_ENABLE, 1, 0);
    EXPECT_FALSE(f->TitleBar()->Grayed());
    delete f;
}

// The owner is settled when the form is built. Form a is made while main is still hidden and goes
// to the application; b is made after main is shown and goes to main.
TEST_F(FormsTest, OwnerIsTheVisibleMainFormElseTheApplication)
{
    auto* main = NewForm<TForm>(Application);
    Application->SetMainForm(main);
    auto* a = NewForm<TQlvTitleForm>(nullptr);
    EXPECT_EQ(a->Owner(), Application);
    main->Show();
    auto* b = NewForm<TQlvTitleForm>(nullptr);
    EXPECT_EQ(b->Owner(), main);
    delete a;
    // main owns b and would free it with itself, so b is deleted first.
    delete b;
    Application->SetMainForm(nullptr);
    delete main;
}

TEST_F(FormsTest, CaptionDragAndDoubleClick)
{
    auto* main = NewForm<TForm>(Application);
    main->SetBounds(0, 0, 1000, 700);
    Application->SetMainForm(main);
    auto* f = NewForm<TFrmProba>(Application);
    f->Show();
    // TitleHitTest takes screen coordinates, so the bar's corner is converted once and the points
    // are offsets from it.
    const TPoint origin = f->TitleBar()->ClientToScreen(TPoint{0, 0});
    EXPECT_EQ(f->TitleHitTest(origin.X + 10, origin.Y + 5), 0);
    EXPECT_EQ(f->TitleHitTest(origin.X + 40, origin.Y + 5), 2);
    // The point 40 pixels in answers 2 normally, 0 in touch-screen mode, and 2 again in that mode
    // once Tag is 990.
    TouchScreenMode = true;
    EXPECT_EQ(f->TitleHitTest(origin.X + 40, origin.Y + 5), 0);
    f->SetTag(990);
    EXPECT_EQ(f->TitleHitTest(origin.X + 40, origin.Y + 5), 2);
    // SetUp does not reset this global, so it is switched off here for the tests that follow.
    TouchScreenMode = false;
    const TRect normal = f->BoundsRect();
    // The first double click stretches the form to the area of the main form, here 1000 by 700;
    // the second brings back the bounds it had before.
    f->CaptionDoubleClick();
    EXPECT_EQ(f->BoundsRect(), Rect(0, 0, 1000, 700));
    f->CaptionDoubleClick();
    EXPECT_EQ(f->BoundsRect(), normal);
    delete f;
    Application->SetMainForm(nullptr);
    delete main;
}

// Counts calls through a pointer, so that several customizers can add to one total.
struct Counting : TQlvCustomizer
{
    explicit Counting(int* n) : calls(n) {}
    void Customize(TObject*) override { ++*calls; }
    int* calls;
};

TEST_F(FormsTest, CustomizersKeepOneEntryAndSwapOnRemove)
{
    auto* f = NewForm<TQlvTitleForm>(nullptr);
    int n = 0;
    // The customizers live on the stack and must outlast their use by the form; the list is
    // emptied before the form is deleted.
    Counting c1(&n), c2(&n), c3(&n);
    f->AddCustomizer(&c1);
    // Adding c1 twice and adding null both leave a single entry.
    f->AddCustomizer(&c1);
    f->AddCustomizer(nullptr);
    EXPECT_EQ(f->CustomizerCount(), 1);
    f->AddCustomizer(&c2);
    f->AddCustomizer(&c3);
    // The last entry moves into the gap, so c1, c2, c3 becomes c3, c2. Code that walks the list
    // must not rely on the order of adding.
    f->RemoveCustomizer(&c1);
    EXPECT_EQ(f->GetCustomizer(0), &c3);
    EXPECT_EQ(f->GetCustomizer(1), &c2);
    // An index past either end gives null instead of failing.
    EXPECT_EQ(f->GetCustomizer(2), nullptr);
    EXPECT_EQ(f->GetCustomizer(-1), nullptr);
    f->Customize();
    // One call for each of the two remaining entries; the enabling below adds two more and makes
    // 4.
    EXPECT_EQ(n, 2);
    f->Perform(WM_ENABLE, 1, 0); // enabling applies them again
    EXPECT_EQ(n, 4);
    f->RemoveAll(false);
    EXPECT_EQ(f->CustomizerCount(), 0);
    delete f;
}

TEST_F(FormsTest, TestModeMarksTheCaptionAndWritesTheMemo)
{
    auto* memo = NewForm<TForm>(nullptr);
    auto* m = new TMemo(memo);
    m->SetParent(memo);
    // Both globals are set before the form is shown, because the show marks the caption and writes
    // to the memo.
    Qlv_Memo = m;
    Qlv_Testare = true;
    auto* f = NewForm<TFrmProba>(nullptr);
    f->Show();
    EXPECT_EQ(f->Caption(), "Proba**ReadyToGo");
    // The memo receives the designed caption, without the mark that the form itself now carries.
    EXPECT_EQ(m->Lines()->Strings(m->Lines()->Count() - 1), "Proba");
    auto* g = NewForm<TFrmProba>(nullptr, "FrmAlta");
    // The value 999 is in place before the show, and the caption then stays unmarked even in test
    // mode.
    g->SetTransparentColorValue(999);
    g->Show();
    EXPECT_EQ(g->Caption(), "Proba");
    Qlv_Testare = false;
    // The memo dies with its form below, so the global must let go of it first.
    Qlv_Memo = nullptr;
    delete f;
    delete g;
    delete memo;
}

// The translations of a form in the store of a language, "Multilang/<language>/<form>.FDS" beside the program.
void WriteTranslations(const String& Lang, const String& Form)
{
    // The writer is given a full path, so the language folder is made first.
    QDir().mkpath(ProgramFolder() + "Multilang/" + Lang);
    TQlvXMLControlWriterT w;
    w.SetFileName(ProgramFolder() + "Multilang/" + Lang + "/" + Form + ".FDS");
    // Property 1 is the text, which for the form's own entry is its caption; property 2 is the
    // hint.
    w.WriteProperty(Form, 1, "Test");
    w.WriteProperty("BtnA", 1, "Button A");
    w.WriteProperty("BtnA", 2, "Hint A");
    // The entries must be in the file before a form is shown and reads them.
    w.Flush();
}

// Two conditions must hold together: Qlv_AltaLimba is on and the language is not RO. The first two
// forms each miss one of them, the third meets both.
TEST_F(FormsTest, TranslationOnFirstShowOnlyForAnotherLanguage)
{
    // a language of this test alone, so that no other test program shares its stores
    const String lang = "XF";
    // Each form gets a store, so an untranslated caption proves the condition and not just an
    // absent file. The stores carry the full component name, suffix included.
    for (const char* form : {"FrmProba_2", "FrmProba_3", "FrmProba_4"})
        WriteTranslations(lang, form);
    Qlv_Lang = lang;
    auto* ro = NewForm<TFrmProba>(nullptr); // another language chosen, but the translation switched off
    ro->Show();
    EXPECT_EQ(ro->Caption(), "Proba");
    EXPECT_EQ(ro->A->Caption(), "");
    Qlv_AltaLimba = true;
    Qlv_Lang = "RO";
    auto* ro2 = NewForm<TFrmProba>(nullptr, "FrmProba_4"); // the switch on, but Romanian chosen
    ro2->Show();
    EXPECT_EQ(ro2->A->Caption(), "");
    Qlv_Lang = lang;
    auto* en = NewForm<TFrmProba>(nullptr, "FrmProba_3");
    en->Show();
    EXPECT_EQ(en->Caption(), "Test");
    EXPECT_EQ(en->A->Caption(), "Button A");
    EXPECT_EQ(en->A->Hint(), "Hint A");
    EXPECT_EQ(en->L->Caption(), "Data:"); // no entry: the designed text stays
    Qlv_AltaLimba = false;
    Qlv_Lang = "RO";
    delete ro;
    delete ro2;
    delete en;
    // The folder is removed so that a later run does not find old stores.
    QDir(ProgramFolder() + "Multilang/" + lang).removeRecursively();
}

TEST_F(FormsTest, FramePaintedUnlessTag1234)
{
    auto* f = NewForm<TFrmProba>(nullptr);
    f->Show();
    QImage img = h.Grab(f);
    // Halfway down the left edge, column 0 belongs to the frame; column 3 is already past it and
    // shows the form's colour.
    EXPECT_EQ(h.Pixel(img, 0, f->Height() / 2), TColor(0x404040));
    EXPECT_EQ(h.Pixel(img, 3, f->Height() / 2), TColor(0x808080));
    String msg;
    EXPECT_TRUE(h.MatchGolden(img, String(TESTS_FIXTURES) + "/titleform.png", &msg)) << msg.toStdString();
    f->SetTag(1234);
    // Setting the tag may not repaint by itself, so the form is invalidated before the second
    // picture is taken.
    f->Invalidate();
    img = h.Grab(f);
    EXPECT_NE(h.Pixel(img, 0, f->Height() / 2), TColor(0x404040));
    delete f;
}

TEST_F(FormsTest, PaintedFormDither)
{
    auto* f = NewForm<TQlvPaintedForm>(nullptr);
    // Without a border, pixel 0, 0 of the picture is the first pixel the form paints.
    f->SetBorderStyle(bsNone);
    f->SetBounds(0, 0, 40, 40);
    f->SetColor(clNavy);
    f->MustPaint = true;
    f->Show();
    const QImage img = h.Grab(f);
    // The three pixels fit a chequered pattern: the form's colour where x + y is even, white where
    // it is odd.
    EXPECT_EQ(h.Pixel(img, 0, 0), clNavy);
    EXPECT_EQ(h.Pixel(img, 1, 0), clWhite);
    EXPECT_EQ(h.Pixel(img, 1, 1), clNavy);
    delete f;
}

// The first index of the Dlg arrays is the scheme passed to InitMsgColors and the second is the
// text slot within it. Values from Design.ini replace the built-in ones.
TEST_F(FormsTest, MessageFormSchemeAndMouse)
{
    auto* m = NewForm<TQlvMessageForm>(nullptr);
    m->InitMsgColors(1);
    EXPECT_EQ(m->DlgColor[1], TColor(0x829CEC));
    EXPECT_EQ(m->DlgFSize[1][1], 11);
    EXPECT_EQ(m->DlgFColor[1][1], clWhite);
    EXPECT_EQ(m->DlgFStyle[1][2], 1);
    EXPECT_EQ(m->DlgFSize[1][2], 8);
    EXPECT_EQ(m->DlgFSize[1][3], 7);
    {
        // The key endings repeat the array indexes: MSG_FSIZE_1_2 sets DlgFSize[1][2]. The block
        // closes the file before InitMsgColors reads it.
        QFile d(ProgramFolder() + "Design.ini");
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("[Quelvar_DESIGN]\r\nMSG_COLOR_1=255\r\nMSG_FSIZE_1_2=10\r\n");
    }
    m->InitMsgColors(1);
    EXPECT_EQ(m->DlgColor[1], 255);
    EXPECT_EQ(m->DlgFSize[1][2], 10);
    // Changed in memory, saved, then read by a second form, which shows that saving and loading
    // agree on the keys.
    m->DlgFSize[1][3] = 9;
    m->SaveMsgColors();
    auto* m2 = NewForm<TQlvMessageForm>(nullptr);
    m2->InitMsgColors(1);
    EXPECT_EQ(m2->DlgFSize[1][3], 9);
    // Left in place, this file would change the default colours and sizes seen by a later run.
    QFile::remove(ProgramFolder() + "Design.ini");

    // a right click copies the text and presses the default button
    auto* ok = new TButton(m);
    ok->SetParent(m);
    ok->SetDefault(true);
    int pressed = 0;
    ok->OnClick = [&](TObject*) { ++pressed; };
    m->CurrentMess = "Mesajul";
    auto* lbl = new TLabel(m);
    lbl->SetParent(m);
    SkipColors = false;
    m->DoMouse(lbl, mbRight, {}, 0, 0);
    EXPECT_EQ(pressed, 0); // colour choosing on: only copies
    SkipColors = true;
    m->DoMouse(lbl, mbRight, {}, 0, 0);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(Clipboard()->AsText(), "Mesajul");
    // The modal result is read after three left presses in a row on the label.
    for (int i = 0; i < 3; ++i)
        m->DoMouse(lbl, mbLeft, {}, 0, 0);
    EXPECT_EQ(m->ModalResult(), mrIgnore); // one button: "ignore"
    delete m;
    delete m2;
}

// Counts the record-control requests the form base posts on a right press.
class TFrmClicks : public TFrmProba
{
public:
    using TFrmProba::TFrmProba;
    // The request carries the screen position as two whole parameters, x in WParam and y in
    // LParam.
    void Got(TMessage& m)
    {
        ++Count;
        At = TPoint(int(m.WParam), int(m.LParam));
    }
    int Count = 0;
    // The start value -1, -1 stands for no request yet.
    TPoint At{-1, -1};
    VCL_MESSAGE_MAP(TFrmClicks, TFrmProba, {WM_QLV_EXTERNALCLICK, &TFrmClicks::Got})
};

TEST_F(FormsTest, RightPressAsksTheActiveFormToRecordTheControlUnderTheCursor)
{
    auto* f = NewForm<TFrmClicks>(nullptr, "FrmClicks_1");
    f->Show();
    // The request goes to the active form, so activation has to settle before the press.
    h.ProcessMessages();
    ASSERT_EQ(Screen->ActiveForm(), f);
    h.RightClick(f->A, 10, 5);
    EXPECT_EQ(f->Count, 1);
    const TPoint sp = f->A->ClientToScreen(TPoint(10, 5));
    // x moves by one screen width while the main form's left edge is at 0 or less
    const bool shifted = Application->MainForm() && Application->MainForm()->Left() <= 0;
    EXPECT_EQ(f->At.X, sp.X + (shifted ? Screen->Width() : 0));
    EXPECT_EQ(f->At.Y, sp.Y);
    h.Click(f->A, 10, 5); // a left press asks nothing
    EXPECT_EQ(f->Count, 1);
    delete f;
}

TEST_F(FormsTest, RightClickOnAnyFormConfirmsTheActiveMessageForm)
{
    auto* other = NewForm<TFrmProba>(nullptr);
    other->Show();
    int pressed = 0;
    // Runs inside ShowModal below. The right press goes to the other form, yet it is the message
    // form's default button that must be pressed.
    h.ExpectModal([&](TCustomForm& f) {
        other->Perform(WM_RBUTTONDOWN, MK_RBUTTON, 0);
        // The press reaches the message form through the queue, so the count is right only after
        // the messages are handled.
        h.ProcessMessages();
        EXPECT_EQ(pressed, 1);
        // Without a result ShowModal would never return.
        f.SetModalResult(mrOk);
    });
    auto* m = NewForm<TQlvMessageForm>(nullptr);
    auto* ok = new TButton(m);
    ok->SetParent(m);
    ok->SetDefault(true);
    ok->OnClick = [&](TObject*) { ++pressed; };
    m->SetActiveControl(ok);
    m->ShowModal();
    delete m;
    delete other;
}

} // namespace

#include "framework/controls/SelColor.h"

namespace {
TEST_F(FormsTest, DoubleClickOnTheTopPanelChoosesAndSavesTheBackground)
{
    auto* m = NewForm<TQlvMessageForm>(nullptr);
    // The form is built without a designed layout, so the test makes the panels that receive the
    // colours. The list holds the addresses of the members, which lets the loop assign them.
    for (TPanel** p : {&m->TopPanel, &m->MsgPanel, &m->BottPanel, &m->CaptPanel, &m->BtnPanel}) {
        *p = new TPanel(m);
        (*p)->SetParent(m);
    }
    m->InitMsgColors(2);
    // row 0, column C3 of the default palette
    const TColor chosen = TColor(0x2C2828);
    h.ExpectModal([&](TCustomForm& f) {
        auto& s = dynamic_cast<TESelColor&>(f);
        // Records count from 1 and columns from 0, so record 1 with index 2 is row 0, column C3.
        s.CDCulori->SetRecNo(1);
        s.GCulori->SetSelectedIndex(2);
        h.Click(s.BColor);
    });
    // Returns once the dialog is closed, so the chosen colour can be checked straight away.
    m->DblClick(m->TopPanel);
    EXPECT_EQ(m->DlgColor[2], chosen);
    EXPECT_EQ(m->MsgPanel->Color(), chosen);
    // The bottom panel does not take the chosen colour itself but a shade darkened by 15.
    EXPECT_EQ(m->BottPanel->Color(), GetDarker(chosen, 15));
    // A second form reads the choice back, so it was saved and not merely applied.
    auto* again = NewForm<TQlvMessageForm>(nullptr);
    again->InitMsgColors(2);
    EXPECT_EQ(again->DlgColor[2], chosen);
    // a cancelled choice changes nothing
    h.ExpectModal([&](TCustomForm& f) { f.SetModalResult(mrCancel); });
    m->DblClick(m->TopPanel);
    EXPECT_EQ(m->DlgColor[2], chosen);
    for (const char* f : {"Design.ini", "Colors.dat", "Colors.dat$$", "Palette.dat", "ESelColor_0"})
        QFile::remove(ProgramFolder() + f);
    delete m;
    delete again;
}
} // namespace

namespace {
TEST_F(FormsTest, RefreshBotoaneRegistersButtonsMadeAfterTheFirstShow)
{
    auto* f = NewForm<TFrmProba>(nullptr);
    f->Show();
    EXPECT_EQ(f->Botoane->Count(), 2);
    auto* late = new TButton(f);
    late->SetName("BtnTarziu");
    late->SetParent(f);
    // The button was made after the collection at first show, so it is unknown to the form until
    // this call.
    f->RefreshBotoane();
    EXPECT_EQ(f->Botoane->Count(), 3);
    EXPECT_TRUE(f->ControlsTbl->FindByName("BtnTarziu"));
    // The record count must agree with the stored rows after the refresh as well.
    EXPECT_EQ(f->ControlsTbl->RecordCount(), int(f->ControlsTbl->rows.size()));
    // Being switched off and on with the form proves that the late button joined the list
    // WM_ENABLE works on.
    f->Perform(WM_ENABLE, 0, 0);
    EXPECT_FALSE(late->Enabled());
    f->Perform(WM_ENABLE, 1, 0);
    EXPECT_TRUE(late->Enabled());
    delete f;
}
} // namespace
