/*
 * Checks the button classes, the toolbars that hold them, the label painter, the shared picture
 * source and the colour dialog, by state, by simulated input and by grabbed pictures. A button's
 * kind leads to its defaults in QlvBtnInfo and to its glyph in GetImageSource(), and a toolbar
 * finds its buttons by that same kind. Modal and common dialogs are answered by callbacks that
 * must be registered with the harness before the call that opens them. Globals such as Qlv_Memo,
 * BigFont and SkipColors are changed and put back inside the tests, since the fixture has no
 * teardown for them.
 */
#include "framework/controls/QlvButtons.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/controls/QlvTitle.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Mask.h"

#include <QImage>

#include <functional>

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

const String Fixtures = TESTS_FIXTURES;

// Prepares the picture source before each test; forms are made through Form() and deleted by the
// tests themselves.
struct ButtonsTest : ::testing::Test
{
    void SetUp() override { InitQlvImageSource(); }
    TForm* Form(int w, int h)
    {
        auto* f = NewForm<TForm>(nullptr);
        f->SetBounds(0, 0, w, h);
        // A fixed colour keeps the grabbed pictures independent of the system's own face colour.
        f->SetColor(0xD8D8D8);
        return f;
    }
    // Compares a grab of c with the stored picture of that name. A mismatch is reported without
    // ending the test, so the caller still reaches the line that deletes its form.
    void Golden(TControl* c, const char* name)
    {
        String msg;
        EXPECT_TRUE(h.MatchGolden(h.Grab(c), Fixtures + "/" + name, &msg)) << name << ": " << msg.toStdString();
    }
    Harness h;
};

TEST_F(ButtonsTest, KindTableRows)
{
    struct Row { TQlvButtonKind kind; const char* caption; int mr; int width; const char* name; };
    const Row rows[] = {
        {mkFirst, "f", 0, 42, "BFirst"},         {mkLast, "", 0, 42, "BLast"},
        {mkOK, "O&K", 1, 70, "BOk"},              {mkCancel, "&Renunt", 2, 70, "BCancel"},
        {mkCustom, "", 0, 90, "BCustom"},         {mkClose, "I&esire", 2, 90, "BExit"},
        {mkAll, "&Toate", 12, 90, "BAll"},        {mkSave, "Salve&z", 0, 90, "BSave"},
        {mkPlus, "", 0, 42, "BPlus"},             {mkMail, "E&Mail", 0, 45, "BMail"},
        {mkBani, "", 0, 45, "BBani"},             {mkPrevPag, "", 0, 45, "BNextPag"},
        {mkNextPag, "", 0, 45, "BPrevPag"},       {mkSaveAs, "", 0, 45, "BsaveAs"},
        {mkYesToAll, "Toate=DA", 14, 90, "BAllYes"}, {mkNoToAll, "Toate=NU", 13, 90, "BAllNo"},
        {mkClasif, "", 0, 45, "Clasif"},          {mkBlueRec, "", 0, 24, "BlueRec"},
        {mkConstante, "", 0, 24, "BConstante"},   {mkExit, "", 0, 24, "BExitMic"},
        {mkX1, "", 0, 24, "X1"},
    };
    // The row's name is added to each failure, since the line number is the same for the whole
    // table.
    for (const Row& r : rows) {
        const TQlvBtnInfo& i = QlvBtnInfo(r.kind);
        EXPECT_EQ(i.Caption, r.caption) << r.name;
        EXPECT_EQ(i.ModalResult, r.mr) << r.name;
        EXPECT_EQ(i.Width, r.width) << r.name;
        EXPECT_EQ(i.Name, r.name) << r.name;
    }
    // Asking for such a kind is allowed: the answer is an empty record with width 0 and no
    // caption, not an access outside the table.
    EXPECT_EQ(QlvBtnInfo(mkPrint1).Width, 0) << "kinds past the table have no row";
    EXPECT_TRUE(QlvBtnInfo(mkSAFT).Caption.isEmpty());
}

TEST_F(ButtonsTest, ClassicButtonDefaultsAndKindChange)
{
    auto* f = Form(300, 200);
    auto* ok = new TQlvButton(f, mkOK);
    EXPECT_EQ(ok->Caption(), "O&K");
    EXPECT_EQ(ok->ModalResult(), 1);
    EXPECT_EQ(ok->Width(), 70);
    EXPECT_EQ(ok->Height(), 40);
    EXPECT_EQ(ok->Prefix, "Quelvar_MButt");
    auto* custom = new TQlvButton(f);
    EXPECT_TRUE(custom->Caption().isEmpty());
    EXPECT_EQ(custom->Width(), 90);

    // The result is set by hand before the first kind, so mkYes may fill the empty caption with
    // &Da but has to leave mrAbort. After that the caption is no longer empty, and mkNo leaves it
    // too.
    custom->SetModalResult(mrAbort);
    custom->SetKind(mkYes);
    EXPECT_EQ(custom->ModalResult(), mrAbort) << "an explicit modal result stays";
    EXPECT_EQ(custom->Caption(), "&Da");
    custom->SetKind(mkNo);
    EXPECT_EQ(custom->Caption(), "&Da") << "a caption stays once set";
    auto* late = new TQlvButton(f);
    late->SetKind(mkPrint1);
    EXPECT_TRUE(late->Caption().isEmpty());
    EXPECT_EQ(late->ModalResult(), 0);
    // Zero glyphs is not taken over; the count reads 3 afterwards.
    late->SetNumGlyphs(0);
    EXPECT_EQ(late->NumGlyphs(), 3);

    auto* panel = new TPanel(f);
    panel->SetParent(f);
    panel->SetColor(clTeal);
    ok->SetParent(panel);
    // The value passed in does not matter here: on a panel the button takes the panel's colour, so
    // 0 turns into teal.
    ok->SetColor(0);
    EXPECT_EQ(ok->Color(), clTeal);
    auto* group = new TGroupBox(f);
    group->SetParent(f);
    group->SetColor(clRed);
    custom->SetParent(group);
    const TColor before = custom->Color();
    custom->SetColor(0);
    EXPECT_EQ(custom->Color(), before) << "not a panel or a form: the colour stays";

    auto* nice = new TQlvNiceButton(f, mkOK);
    nice->SetCaption("&Bine");
    EXPECT_EQ(nice->CaptionNoShortcut(), "Bine");
    // The caption was set by hand and stays, but the modal result came from mkOK, so it follows
    // the kind from 1 to 2.
    nice->SetKind(mkCancel);
    EXPECT_EQ(nice->Caption(), "&Bine");
    EXPECT_EQ(nice->ModalResult(), 2);
    delete f;
}

TEST_F(ButtonsTest, PrintButtonMakesItsPanelFollowTheForm)
{
    auto* f = Form(300, 200);
    auto* panel = new TPanel(f);
    panel->SetParent(f);
    panel->SetColor(clTeal);
    auto* print = new TQlvButton(f, mkPrint);
    print->SetParent(panel);
    f->Show();
    // The grab makes the form and its controls paint, and the panel's colour is read only after
    // that. Teal differs from the form's grey, so equality means that the panel was changed.
    h.Grab(f);
    EXPECT_EQ(panel->Color(), f->Color());
    delete f;
}

TEST_F(ButtonsTest, NiceButtonClickDisablesItsFormUnlessAddKind)
{
    auto* f = Form(300, 200);
    f->Show();
    auto* b = new TQlvNiceButton(f, mkSave);
    b->SetParent(f);
    b->SetAutoDisableParent();
    // Starts as true, so the later false can only come from the handler. The mkAdd part relies on
    // the same trick the other way round: the flag is false when its click begins.
    bool enabledDuring = true;
    b->OnClick = [&](TObject*) { enabledDuring = f->Enabled(); };
    h.Click(b, 60, 15);
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(f->Enabled());

    auto* add = new TQlvNiceButton(f, mkAdd);
    add->SetParent(f);
    add->SetBounds(0, 40, 120, 30);
    add->SetAutoDisableParent();
    add->OnClick = [&](TObject*) { enabledDuring = f->Enabled(); };
    h.Click(add, 60, 15);
    EXPECT_TRUE(enabledDuring);
    // For mkAdd the request to disable the parent is dropped, so no form is remembered and none
    // gets disabled.
    EXPECT_EQ(add->ParentForm, nullptr);

    b->OnClick = [](TObject*) { throw Exception("handler failed"); };
    // Click() is called directly so that the exception travels straight back to the test. The form
    // has to be enabled again while the exception passes through.
    EXPECT_ANY_THROW(b->Click());
    EXPECT_TRUE(f->Enabled()) << "a failing handler leaves the form as it was";
    delete f;
}

TEST_F(ButtonsTest, KeyboardClickFlashesPressedFor20ms)
{
    auto* f = Form(300, 200);
    f->Show();
    auto* b = new TQlvNiceButton(f, mkOK);
    b->SetParent(f);
    b->OnClick = [](TObject*) {};
    // Click() without a mouse is what a key press amounts to: the button looks pressed at once and
    // a timer releases it. Advancing by 25 ms goes past the 20 ms.
    b->Click();
    EXPECT_TRUE(b->ForcedDown());
    h.Advance(25);
    EXPECT_FALSE(b->ForcedDown());
    h.MouseDown(b, mbLeft, 60, 15);
    EXPECT_TRUE(b->MouseIsDown());
    h.MouseUp(b, mbLeft, 60, 15);
    EXPECT_FALSE(b->MouseIsDown());
    EXPECT_FALSE(b->ForcedDown()) << "a mouse click is pressed only while the mouse is down";
    delete f;
}

TEST_F(ButtonsTest, GlyphOnlyNiceButtonAnswersOnlyOverItsGlyph)
{
    auto* f = Form(300, 200);
    f->Show();
    auto* b = new TQlvNiceButton(f, mkSave);
    b->SetParent(f);
    b->SetCaptionVisible(false);
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    TBitmap* g = GetImageSource()->BtnGetImage(mkSave);
    // Without a picture there would be no area to hit, and the checks on clicks below would mean
    // nothing.
    ASSERT_TRUE(g);
    // With the caption hidden, the button's bounds still reach x = 100 but the glyph does not, so
    // neither the light nor the click answers there. At x = 3 both do.
    h.MouseMove(b, 100, 15);
    EXPECT_FALSE(b->Lighted());
    h.Click(b, 100, 15);
    EXPECT_EQ(clicks, 0);
    h.MouseMove(b, 3, 15);
    EXPECT_TRUE(b->Lighted());
    EXPECT_EQ(ActiveButton, b);
    h.Click(b, 3, 15);
    EXPECT_EQ(clicks, 1);
    delete f;
    // ActiveButton points at the lighted button, so destroying that button has to clear it or the
    // global would dangle.
    EXPECT_EQ(ActiveButton, nullptr);
}

TEST_F(ButtonsTest, RecordingAClickCleansTheHint)
{
    auto* f = Form(300, 200);
    f->SetName("FDoc");
    f->Show();
    TMemo memo(nullptr);
    Qlv_Memo = &memo;
    Qlv_WizzStarted = true;
    auto* b = new TQlvNiceButton(f, mkOK);
    b->SetName("BOk");
    b->SetParent(f);
    // The hint goes into the script in place of the caption, without & and #: Sal&vez#tot becomes
    // Salveztot. The second button has no hint, so its caption &Renunt is used and gives Renunt.
    b->SetHint("Sal&vez#tot");
    b->Click();
    auto* c = new TQlvButton(f, mkCancel);
    c->SetName("BCancel");
    c->SetParent(f);
    c->Click();
    Qlv_WizzStarted = false;
    // The memo lives on the stack, so the global is cleared before the first assertion that could
    // leave the test early.
    Qlv_Memo = nullptr;
    ASSERT_EQ(memo.Lines()->Count(), 2);
    EXPECT_TRUE(memo.Lines()->Strings(0).endsWith("BOk', 'Click', 'Salveztot');")) << memo.Lines()->Strings(0).toStdString();
    EXPECT_TRUE(memo.Lines()->Strings(1).endsWith("BCancel', 'Click', 'Renunt');"));
    EXPECT_TRUE(memo.Lines()->Strings(0).startsWith("  ExecuteForm("));
    delete f;
}

TEST_F(ButtonsTest, RightReleaseOpensTheColourChooserAndBigFonts)
{
    auto* f = Form(300, 200);
    f->Show();
    auto* b = new TQlvButton(f, mkOK);
    b->SetParent(f);
    SkipColors = false;
    // The chooser is modal and would block the test, so its answer is queued first. That nothing
    // is pending afterwards proves that the right click really opened it.
    h.ExpectModal([](TCustomForm& frm) { frm.SetModalResult(mrCancel); });
    h.RightClick(b);
    SkipColors = true;
    EXPECT_EQ(h.PendingExpectations(), 0);

    BigFont = true;
    BigFontSize = 11;
    auto* big = new TQlvNiceButton(f);
    big->Font()->SetSize(8);
    // Loaded() is where the big font is applied, so it has to run while BigFont is on. The nice
    // button goes from 8 to 11, the classic one keeps its 9.
    big->Loaded();
    auto* other = new TQlvButton(f);
    other->Font()->SetSize(9);
    other->Loaded();
    BigFont = false;
    EXPECT_EQ(big->Font()->Size(), 11);
    EXPECT_EQ(other->Font()->Size(), 9);
    delete f;
}

TEST_F(ButtonsTest, ToolbarSlotsFollowTheButtons)
{
    auto* f = Form(300, 200);
    auto* tb = new TQlvBtnToolbar(f);
    tb->SetParent(f);
    EXPECT_FALSE(tb->ButtonEnabled(mkAdd));
    // With no button filed under a kind, setting a property is ignored and reading it gives false.
    tb->SetButtonEnabled(mkAdd, true); // ignored
    EXPECT_FALSE(tb->ButtonVisible(mkAdd));

    auto* add = new TQlvNiceButton(tb, mkAdd);
    add->SetParent(tb);
    auto* save = new TQlvButton(tb, mkSave);
    save->SetParent(tb);
    EXPECT_TRUE(tb->ButtonEnabled(mkAdd));
    tb->SetButtonIsCancel(mkSave, true);
    EXPECT_TRUE(save->Cancel());
    // A change of kind moves the button to another slot: the one for mkAdd becomes empty and
    // mkEdit finds the same button.
    add->SetKind(mkEdit);
    EXPECT_EQ(tb->ButtonAt(mkAdd), nullptr);
    EXPECT_EQ(tb->ButtonAt(mkEdit), add);

    auto* second = new TQlvButton(tb, mkSave);
    second->SetParent(tb);
    EXPECT_EQ(tb->ButtonAt(mkSave), second) << "the last filed wins";
    // The slot is emptied by kind, even though it held second by now. That button stays on the
    // toolbar but can no longer be found by kind, so the export below lists just the mkEdit
    // button.
    delete save;
    EXPECT_EQ(tb->ButtonAt(mkSave), nullptr) << "destroying a button empties its kind's slot";
    TQlvButtonList list;
    tb->ExportButtons(&list);
    EXPECT_EQ(list.Count(), 1);

    // Enabling the toolbar goes over its child controls and does not remember their earlier state,
    // so second comes back enabled although it was disabled separately.
    second->SetEnabled(false);
    tb->SetEnabled(false);
    EXPECT_FALSE(add->Enabled());
    tb->SetEnabled(true);
    EXPECT_TRUE(add->Enabled());
    EXPECT_TRUE(second->Enabled());
    EXPECT_TRUE(tb->Enabled()) << "only the children change";

    int reported = -1;
    // ClickMe receives the button's kind as a number packed into a pointer. It is no object and
    // must not be dereferenced, only converted back.
    struct Bar : TQlvToolbar { using TQlvToolbar::TQlvToolbar; int* out = nullptr; void ClickMe(TObject* k) override { *out = int(intptr_t(k)); } };
    auto* bar = new Bar(f);
    bar->out = &reported;
    bar->SetParent(f);
    auto* p = new TQlvButton(f, mkPrint);
    // The form owns this button and the bar is just its parent, so the click is reported by way of
    // the parent.
    p->SetParent(bar);
    p->Click();
    EXPECT_EQ(reported, int(mkPrint));
    delete f;
}

TEST_F(ButtonsTest, RecolouringAPanelOfButtons)
{
    auto* f = Form(300, 200);
    auto* p = new TPanel(f);
    p->SetParent(f);
    auto* inner = new TPanel(f);
    inner->SetParent(p);
    auto* glass = new TQlvGlassButton(f);
    glass->SetParent(inner);
    glass->SetTipBulina(5);
    auto* touch = new TQlvTouchButton(f);
    touch->SetParent(p);
    touch->SetTipBulina(2);
    auto* edit = new TMaskEdit(f);
    edit->SetParent(p);
    auto* label = new TLabel(f);
    label->SetParent(inner);
    // One call recolours the whole tree, nested panels included: panels take the first colour,
    // buttons the second and label text the third. Touch borders are the button colour made
    // lighter by 20, and edits are the panel colour made lighter by 20.
    AsorteazaBtn(p, 0x404040, 0x808080, 0x00FFFF, -1, -1);
    EXPECT_EQ(p->Color(), 0x404040);
    EXPECT_EQ(inner->Color(), 0x404040);
    EXPECT_EQ(glass->Color(), 0x808080);
    EXPECT_EQ(glass->TipBulina(), 5) << "a negative badge leaves glass buttons alone";
    EXPECT_EQ(touch->TipBulina(), -1) << "but a touch button with a badge takes it";
    EXPECT_EQ(touch->UsedBorderColor(), GetLighter(0x808080, 20));
    EXPECT_EQ(edit->Color(), GetLighter(0x404040, 20));
    EXPECT_EQ(label->Font()->Color(), 0x00FFFF);
    delete f;
}

TEST_F(ButtonsTest, ImageSourceLookups)
{
    TQlvImageSource* is = GetImageSource();
    // Pointers are compared, so these kinds share one bitmap and do not merely look alike. mkPie
    // and mkPrint1 end up at the mkQuelvar picture, while mkOK has its own.
    EXPECT_EQ(is->BtnGetImage(mkPie), is->BtnGetImage(mkQuelvar));
    EXPECT_EQ(is->BtnGetGraphic(mkPie), is->BtnGetGraphic(mkQuelvar));
    EXPECT_EQ(is->BtnGetImage(mkPrint1), is->BtnGetImage(mkQuelvar));
    EXPECT_NE(is->BtnGetImage(mkOK), is->BtnGetImage(mkQuelvar));
    EXPECT_EQ(is->DlgGetImage(4), is->Bitmap("Atentie"));
    EXPECT_EQ(is->FacesGetImage(faceSiglaQuelvar), is->FacesGetImage(faceSiglaQuelvar2));
    EXPECT_EQ(is->IconsImg(1), is->IconsImg(7));
    EXPECT_EQ(is->IconsImg(1)->Width(), 1632);
    EXPECT_EQ(is->FacesGetImage(faceButton)->Width() % 9, 0);
    EXPECT_EQ(is->Bitmap("LookupFace")->Width(), 120);
    EXPECT_NE(is->AnimatedGetImage(animBuline), nullptr);
    EXPECT_TRUE(is->AnimatedGetImage(animBuline)->ShareImages());

    // A double click on a picture puts the name of its kind on the clipboard, ready to paste into
    // code: Nu1 gives mkNo1.
    is->GetGrafSource()->EditDblClick("Nu1");
    EXPECT_EQ(Clipboard()->AsText(), "mkNo1");
    is->GetGrafSource()->EditDblClick("BlueInfo3");
    EXPECT_EQ(Clipboard()->AsText(), "mkCustom");

    // Taken before the first change, so that the return to the built-in picture can be checked by
    // size as well as by pointer.
    const int builtInWidth = is->FacesGetImage(faceMain)->Width();
    TBitmap pic(30, 10);
    pic.Canvas()->Brush()->SetColor(clRed);
    pic.Canvas()->FillRect(Rect(0, 0, 30, 10));
    pic.SaveToFile(FormsTestFolder() + "bg.bmp");
    is->ChangeFaceBmp(faceMain, FormsTestFolder() + "bg.bmp");
    EXPECT_EQ(is->FacesGetImage(faceMain)->Width(), 30);
    EXPECT_EQ(is->FacesGetImage(faceMain), is->Bitmap("ImageDate")) << "loaded into the working picture";
    // A question mark stands for the built-in picture, kept under the name with the X in front.
    // The working picture holds whatever was loaded last, so the face switches between two
    // bitmaps.
    is->ChangeFaceBmp(faceMain, "?");
    EXPECT_EQ(is->FacesGetImage(faceMain), is->Bitmap("XImageDate"));
    EXPECT_EQ(is->FacesGetImage(faceMain)->Width(), builtInWidth);
    // A file that cannot be found is no error: the face stays on the built-in picture.
    is->ChangeFaceBmp(faceMain, FormsTestFolder() + "missing.bmp");
    EXPECT_EQ(is->FacesGetImage(faceMain), is->Bitmap("XImageDate"));
    TBitmap* stop = is->FacesGetImage(faceStopMark);
    is->ChangeFaceBmp(faceStopMark, "?");
    EXPECT_EQ(is->FacesGetImage(faceStopMark), stop);
}

TEST_F(ButtonsTest, LabelPainterColoursTheAccentLetter)
{
    TBitmap bmp(120, 20);
    TCanvas* c = bmp.Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect(Rect(0, 0, 120, 20));
    c->Font()->SetColor(clBlack);
    // A clear brush keeps the text from painting a background of its own over the white.
    c->Brush()->SetStyle(bsClear);
    PaintLabelText(c, "&Abc", Rect(0, 0, 120, 20), DT_SINGLELINE | DT_LEFT, clRed, false);
    // The ampersand is not drawn, so A starts at the left edge and its width marks the border
    // between red and black. The few pixels of slack below allow for letters that reach over their
    // cell.
    const int aw = c->TextWidth("A");
    bool red = false, black = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 120; ++x) {
            // Only exact colours count, so blended edge pixels are passed over. The two flags make
            // sure that both colours were found at all.
            const TColor p = c->Pixels(x, y);
            if (p == clRed) { red = true; EXPECT_LT(x, aw + 2); }
            if (p == clBlack) { black = true; EXPECT_GE(x, aw - 1); }
        }
    EXPECT_TRUE(red);
    EXPECT_TRUE(black);
}

TEST_F(ButtonsTest, TouchButtonBadgeStaysWhileItsGlyphMoves)
{
    auto* f = Form(200, 100);
    auto* b = new TQlvTouchButton(f);
    b->SetParent(f);
    b->SetBounds(10, 10, 120, 60);
    b->SetKind(mkSave);
    b->SetCaptionVisible(false);
    b->SetCentered(true);
    b->SetTipBulina(3);
    f->Show();
    TBitmap* badge = GetImageSource()->Bitmap("TouchPerlMic");
    TBitmap* glyph = GetImageSource()->BtnGetImage(mkSave);
    // Both pictures are centred in a button of 120 by 60 placed at (10, 10); a width of 40 would
    // start at 10 + 80 / 2 = 50. The glyph bitmap holds three states side by side, hence its width
    // divided by 3.
    const int bx = 10 + (120 - badge->Width()) / 2, by = 10 + (60 - badge->Height()) / 2;
    const int gx = 10 + (120 - glyph->Width() / 3) / 2, gy = 10 + (60 - glyph->Height()) / 2;
    // Grabbed before the button is forced down, since the two looks are compared pixel by pixel.
    const QImage up = h.Grab(f);
    b->SetForcedDown(true);
    const QImage down = h.Grab(f);
    // at 96 pixels per inch badge 3 is the small pearl; pressed, the glyph moves by (2, 2), the badge not
    EXPECT_EQ(h.Pixel(down, bx + 3, by + badge->Height() / 2), h.Pixel(up, bx + 3, by + badge->Height() / 2));
    for (int y = 0; y < glyph->Height(); ++y)
        for (int x = 0; x < glyph->Width() / 3; ++x)
            if (glyph->Canvas()->Pixels(x, y) != glyph->Canvas()->Pixels(0, 0)) {
                EXPECT_EQ(h.Pixel(down, gx + x + 2, gy + y + 2), h.Pixel(up, gx + x, gy + y)) << x << "," << y;
                // The first pixel that differs from the glyph's corner, taken as background, is
                // enough. The form is deleted here because the test ends on this line.
                return delete f;
            }
    // Reached only when the whole first state has the colour of its corner, in which case nothing
    // was compared.
    ADD_FAILURE() << "the glyph is empty";
    delete f;
}

TEST_F(ButtonsTest, BackgroundPictureFromThePictureFolder)
{
    auto* f = Form(200, 100);
    TQlvImageSource* is = GetImageSource();
    TOpenDialog dlg(nullptr);
    String sBMP = "?";
    const String folder = FormsTestFolder() + "Fundal";
    TBitmap pic(12, 8);
    // Saved outside the picture folder on purpose, so that DesignExecute has to copy it in.
    pic.SaveToFile(FormsTestFolder() + "wall.bmp");
    h.ExpectCommonDialog([&](TCommonDialog& d) {
        auto& o = dynamic_cast<TOpenDialog&>(d);
        EXPECT_EQ(o.InitialDir(), folder);
        o.SetFileName(FormsTestFolder() + "wall.bmp");
        return true;
    });
    is->DesignExecute(f, faceListe, &dlg, sBMP);
    EXPECT_TRUE(FileExists(folder + "/Default.bmp")) << "the folder is made with its marker";
    // The setting holds the bare file name in capitals, without its folder; whoever loads it puts
    // the path in front, as is done below.
    EXPECT_EQ(sBMP, "WALL.BMP");
    EXPECT_TRUE(FileExists(folder + "/WALL.BMP")) << "a picture from elsewhere is copied into the folder";
    EXPECT_EQ(is->FacesGetImage(faceListe)->Width(), 12);
    // the theme finds it again at the next log-on
    is->ChangeFaceBmp(faceListe, "?");
    DesignObj[mListe]->sBMP = sBMP;
    is->ChangeFaceBmp(faceListe, FormsTestFolder() + "Fundal/" + DesignObj[mListe]->sBMP);
    EXPECT_EQ(is->FacesGetImage(faceListe)->Width(), 12);
    h.ExpectCommonDialog([&](TCommonDialog& d) {
        // Choosing the marker file means no picture: the setting goes back to a question mark and
        // the face to its built-in bitmap.
        dynamic_cast<TOpenDialog&>(d).SetFileName(folder + "/Default.bmp");
        return true;
    });
    is->DesignExecute(f, faceListe, &dlg, sBMP);
    EXPECT_EQ(sBMP, "?");
    EXPECT_EQ(is->FacesGetImage(faceListe), is->Bitmap("XImageListe"));
    delete f;
}

TEST_F(ButtonsTest, StandardColourDialogKeepsCustomColours)
{
    h.ExpectCommonDialog([](TCommonDialog&) { return false; });
    EXPECT_EQ(ChooseColor(clBtnFace), 1) << "a system colour comes back as 1, also after a cancel";
    // Accepting the dialog returns its colour and writes the custom colours to MyColors.dat; the
    // next dialog is checked to have read them back.
    h.ExpectCommonDialog([](TCommonDialog& d) {
        auto& c = dynamic_cast<TColorDialog&>(d);
        c.CustomColors()->Add("ColorA=FF00FF");
        c.SetColor(0x00A0B0);
        return true;
    });
    EXPECT_EQ(ChooseColor(clWhite), 0x00A0B0);
    EXPECT_TRUE(FileExists(FormsTestFolder() + "MyColors.dat"));
    TColor seen = 0;
    String loaded;
    h.ExpectCommonDialog([&](TCommonDialog& d) {
        auto& c = dynamic_cast<TColorDialog&>(d);
        seen = c.Color();
        loaded = c.CustomColors()->Text();
        return false;
    });
    // After a cancel an ordinary colour comes back unchanged, and the dialog was opened with that
    // same colour.
    EXPECT_EQ(ChooseColor(0x123456), 0x123456);
    EXPECT_EQ(seen, 0x123456);
    EXPECT_TRUE(loaded.contains("ColorA=FF00FF"));
}

// Pictures of each kind of button in its looks: up, hot, pressed, disabled (left to right).
TEST_F(ButtonsTest, PicturesOfTheButtonLooks)
{
    auto* f = Form(520, 330);
    f->Show();
    // Places four buttons of one class side by side, 128 apart and 120 wide, so they start at 5,
    // 133, 261 and 389 and fit in the width of 520. Rows are 45 apart, which the joining of the
    // pictures below relies on.
    auto row = [&](int y, auto make) {
        for (int i = 0; i < 4; ++i) {
            auto* b = make();
            b->SetParent(f);
            b->SetBounds(5 + i * 128, y, 120, 36);
        }
    };
    std::vector<TQlvButton*> classic;
    row(5, [&] { auto* b = new TQlvButton(f, mkOK); classic.push_back(b); return b; });
    std::vector<TQlvNiceButton*> nice;
    row(50, [&] { auto* b = new TQlvNiceButton(f, mkSave); b->SetCaption("Salve&z"); nice.push_back(b); return b; });
    std::vector<TQlvTouchButton*> touch;
    row(95, [&] { auto* b = new TQlvTouchButton(f); b->SetKind(mkPrint); b->SetCaption("&Listare"); b->SetColor(0x9C6B3A); touch.push_back(b); return b; });
    std::vector<TQlvTouchButton*> badge;
    row(140, [&] { auto* b = new TQlvTouchButton(f); b->SetKind(mkSave); b->SetTipBulina(1); b->SetCaption("Sal&vez"); badge.push_back(b); return b; });
    std::vector<TQlvGlassButton*> glass;
    row(185, [&] { auto* b = new TQlvGlassButton(f); b->Kind = mkOK; b->SetTipBulina(3); b->SetGlyph_UseColor(true); b->SetGlyph_MaskColor(0x2080C0); glass.push_back(b); return b; });
    std::vector<TQlvNiceSpeedButton*> speed;
    for (int i = 0; i < 4; ++i) {
        auto* s = new TQlvNiceSpeedButton(f);
        s->SetParent(f);
        s->SetBounds(5 + i * 128, 230, 120, 36);
        s->SetKind(mkRetry);
        s->SetCaption("Din nou");
        s->SetTipBulina(5);
        speed.push_back(s);
    }
    auto* edge = new TQlvTouchButton(f);
    edge->SetParent(f);
    edge->SetBounds(5, 275, 250, 40);
    edge->SetTag(-9990);
    edge->SetCaption("Meniu");
    edge->SetUseBorderColor(true);
    edge->SetUsedBorderColor(clYellow);

    auto* sink = new TEdit(f);
    sink->SetParent(f);
    sink->SetBounds(300, 280, 100, 24);
    // The focus is parked in an edit, because a focused button could look different from the
    // stored picture.
    f->SetActiveControl(sink);
    ASSERT_FALSE(classic[0]->Focused());
    ASSERT_FALSE(classic[0]->Hot());
    // pressed
    nice[2]->SetForcedDown(true);
    touch[2]->SetForcedDown(true);
    badge[2]->SetForcedDown(true);
    // As with a VCL speed button, staying down needs a group, so the index is set before Down.
    speed[2]->SetGroupIndex(1);
    speed[2]->SetDown(true);
    // disabled
    for (TControl* c : std::initializer_list<TControl*>{classic[3], nice[3], touch[3], badge[3], glass[3], speed[3]})
        c->SetEnabled(false);
    // Read before the first grab; the same property is checked again once the button has painted.
    EXPECT_EQ(touch[0]->NumGlyphs(), 3);
    // only one nice button is hot at a time: each row is taken while its own button is hot
    const std::vector<std::function<void()>> hot = {
        [&] { classic[1]->Perform(CM_MOUSEENTER); }, [&] { nice[1]->SetLighted(true); },
        [&] { touch[1]->SetLighted(true); },         [&] { badge[1]->SetLighted(true); },
        [&] { glass[1]->SetLighted(true); },         [&] { speed[1]->Perform(CM_MOUSEENTER); },
        [&] {},
    };
    QImage all;
    for (size_t r = 0; r < hot.size(); ++r) {
        hot[r]();
        // Classic and glass buttons are pressed with the mouse, so the button has to be held
        // during the grab and is released after it.
        if (r == 0)
            h.MouseDown(classic[2], mbLeft, 60, 18);
        if (r == 4)
            h.MouseDown(glass[2], mbLeft, 60, 18);
        const QImage img = h.Grab(f);
        // The first grab serves as the base, so the strips that belong to no row come from it.
        if (all.isNull())
            all = img;
        // Copies just the band of this row: row 4 starts at 5 + 4 * 45 = 185, where the glass
        // buttons stand. The limit on the height keeps the last band inside the picture.
        const int top = 5 + int(r) * 45;
        for (int y = top; y < std::min(top + 45, img.height()); ++y)
            for (int x = 0; x < img.width(); ++x)
                all.setPixel(x, y, img.pixel(x, y));
        if (r == 0)
            h.MouseUp(classic[2], mbLeft, 60, 18);
        if (r == 4)
            h.MouseUp(glass[2], mbLeft, 60, 18);
        // The classic button was lit by a message, so it needs the matching one to go dark before
        // the next row.
        if (r == 0)
            classic[1]->Perform(CM_MOUSELEAVE);
    }
    String msg;
    EXPECT_TRUE(h.MatchGolden(all, Fixtures + "/buttons_looks.png", &msg)) << msg.toStdString();
    EXPECT_EQ(touch[0]->NumGlyphs(), 2) << "print kinds switch to the icon mode on their first paint";
    // Bit 1 is set once the glass button has rendered its normal look. The rendered looks fit one
    // size only, so a new width clears the flags.
    EXPECT_NE(glass[0]->FaceStatus & 1, 0);
    glass[0]->SetBounds(5, 185, 100, 36);
    EXPECT_EQ(glass[0]->FaceStatus, 0) << "a resize renders each look again";
    delete f;
}

TEST_F(ButtonsTest, PictureOfAToolbar)
{
    auto* f = Form(360, 60);
    auto* tb = new TQlvBtnToolbar(f);
    tb->SetParent(f);
    // Filling the form makes the stored picture show the toolbar and its buttons alone.
    tb->SetAlign(alClient);
    tb->SetColor(0x707070);
    const TQlvButtonKind kinds[] = {mkFirst, mkPrev, mkNext, mkLast, mkAdd, mkDelete};
    int x = 4;
    for (TQlvButtonKind k : kinds) {
        auto* b = new TQlvTouchButton(tb);
        b->SetKind(k);
        b->SetParent(tb);
        b->SetCaptionVisible(false);
        b->SetColor(0x707070);
        // Buttons of 44 at a step of 48 leave gaps of 4; the sixth starts at 244 and ends at 288,
        // inside the width of 360.
        b->SetBounds(x, 8, 44, 44);
        x += 48;
    }
    f->Show();
    h.ProcessMessages();
    tb->SetButtonEnabled(mkLast, true);
    Golden(f, "toolbar.png");
    delete f;
}
}
