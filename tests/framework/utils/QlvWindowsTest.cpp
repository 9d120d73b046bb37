/*
 * Drives real main windows through the test harness and checks what they draw, how they answer hit
 * tests, mouse and keys, and what they do to child windows, dialogs and files. The fixture's Open
 * builds, shows and focuses a window of a given kind, replacing the previous one. Much of the
 * behaviour depends on process-wide state: layout defaults, theme colours, language switches, the
 * application's main form and files beside the program. A test therefore sets such state before it
 * opens the window that reads it, and puts back what the fixture does not reset. Handlers for
 * modal dialogs are queued before the action that shows the dialog.
 */
#include "framework/utils/QlvWindows.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/activeboard/QlvGraphTools.h"
#include "framework/translation/QlvPersistentTrad.h"
#include "framework/translation/QlvTradDialogs.h"
#include "framework/utils/QlvHolder.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/utils/MainWndFixture.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ActnMenus.h"
#include "platform/vcl/KeyboardHook.h"
#include "platform/vcl/Menus.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <map>
#include <tuple>
#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

struct MainWndTest : ::testing::Test
{
    void SetUp() override
    {
        InitQlvImageSource();
        // The layout values are shared by the whole process and a narrow screen changes them, so
        // they are reset before and after each test.
        ResetMainWndLayout();
        Qlv_TradControls = false;
        Qlv_AltaLimba = false;
        // Fixed theme colours keep the golden pictures stable. A TColor holds its bytes as blue,
        // green, red, so 0x00FFFF is yellow.
        DesignObj[mDate]->StartTabInactivColor = 0x5A3C1E;
        DesignObj[mDate]->FirmaLunaFontColor = 0xE0E0E0;
        DesignObj[mDate]->FirmaLunaSelFontColor = 0x00FFFF;
        DesignObj[mDate]->ModulFontColor = 0x404040;
        DesignObj[mDate]->ModulSelFontColor = 0xFFFFFF;
    }
    void TearDown() override
    {
        platform::SetScreenSizeOverride(0, 0);
        ResetMainWndLayout();
    }
    // Owner: the application, as the program's main window has (what the translation of its texts needs).
    TDataWnd* Open(TQlvModuleKind kind = mDate, TComponent* Owner = nullptr)
    {
        w.reset(NewForm<TDataWnd>(Owner, kind));
        w->Show();
        w->SetFocus();
        h.ProcessMessages();
        return w.get();
    }
    Harness h;
    // Declared after the harness, so a window still open at the end of a test is destroyed before
    // it.
    std::unique_ptr<TDataWnd> w;
};

QImage TitleBar(Harness& h, TQlvMainWnd* w)
{
    // the frame's top row and the bar itself, nothing of the client area
    return h.Grab(w).copy(0, 0, w->Width(), _DEFAULT_TITLEBAR_HEIGHT_ + 1);
}

// ---- title bar

TEST_F(MainWndTest, TitleBarOfAWideScreenKeepsTheFullSelectorsAndCaptions)
{
    Open();
    EXPECT_EQ(w->FFirmaCB->FRect.Right - w->FFirmaCB->FRect.Left, 285);
    EXPECT_EQ(w->FLunaCB->FRect.Right - w->FLunaCB->FRect.Left, 240);
    EXPECT_EQ(w->FFirmaCB->FInactiveLabel, "Firma: ");
    EXPECT_EQ(w->FLunaCB->FInactiveLabel, "Luna lucru: ");
    // the resource's window ends with a one-pixel frame
    EXPECT_EQ(w->MarginWidth(), 1);
    // The top margin of 47 is the title bar of 46 plus one row of frame; the other sides have the
    // frame alone.
    EXPECT_EQ(NonClientMargins(w.get()), TRect(1, 47, 1, 1));
    w->SetFirma("Alfa Comert SRL");
    w->SetLuna("Martie 2024");
    String msg;
    EXPECT_TRUE(h.MatchGolden(TitleBar(h, w.get()), TESTS_FIXTURES "/mainwnd_title_1280.png", &msg)) << msg.toStdString();
}

TEST_F(MainWndTest, TitleBarOfA1024ScreenTakesTheNarrowLayout)
{
    // Both sides of the limit: 1024 is still narrow, 1025 already gets the full layout. The narrow
    // layout shortens the labels and the firm selector, while the month selector grows from 240 to
    // 250.
    for (int width : {1024, 1025}) {
        // Without this the narrow widths from the 1024 pass would still apply to the window made
        // for 1025.
        ResetMainWndLayout();
        platform::SetScreenSizeOverride(width, 768);
        w.reset(NewForm<TDataWnd>(nullptr, mDate));
        const bool narrow = width == 1024;
        SCOPED_TRACE(width);
        EXPECT_EQ(w->FFirmaCB->FRect.Right - w->FFirmaCB->FRect.Left, narrow ? 150 : 285);
        EXPECT_EQ(w->FLunaCB->FRect.Right - w->FLunaCB->FRect.Left, narrow ? 250 : 240);
        EXPECT_EQ(w->FFirmaCB->FInactiveLabel, narrow ? "F:" : "Firma: ");
        EXPECT_EQ(w->FLunaCB->FInactiveLabel, narrow ? "LL:" : "Luna lucru: ");
    }
    platform::SetScreenSizeOverride(1024, 768);
    ResetMainWndLayout();
    Open();
    w->SetFirma("Alfa Comert SRL");
    w->SetLuna("Martie 2024");
    String msg;
    EXPECT_TRUE(h.MatchGolden(TitleBar(h, w.get()), TESTS_FIXTURES "/mainwnd_title_1024.png", &msg)) << msg.toStdString();
    // the narrow values stay for the windows made later in the process
    std::unique_ptr<TDataWnd> later(NewForm<TDataWnd>(nullptr, mDate));
    platform::SetScreenSizeOverride(0, 0);
    // The narrow width sits in the shared default and survives both a second construction and the
    // end of the screen override.
    EXPECT_EQ(_DEFAULT_COMBOFIRMA_WIDTH_, 150);
}

TEST_F(MainWndTest, HitCodesFollowTheKindOfTheWindow)
{
    // The caption code stands for "no active part here": the point then counts as plain title bar.
    const int C = HTCAPTION;
    struct Case
    {
        TQlvModuleKind kind;
        std::map<TItemBoundRect, int> want;
    };
    const Case cases[] = {
        {mDate, {{ibrFirma, HTFIRMA}, {ibrLuna, HTLUNA}, {ibrLunaPrev, HTLUNAPREV}, {ibrLunaNext, HTLUNANEXT},
                 {ibrModul, HTMODUL}, {ibrMin, HTMINIMIZE}, {ibrMax, HTMAXIMIZE}, {ibrExit, HTEXIT}}},
        // only the close button and the caption
        {mDocument, {{ibrFirma, C}, {ibrLuna, C}, {ibrLunaPrev, C}, {ibrLunaNext, C}, {ibrModul, C}, {ibrMin, C},
                     {ibrMax, C}, {ibrExit, HTEXIT}}},
        // no minimize or maximize
        {mListe, {{ibrFirma, HTFIRMA}, {ibrLuna, HTLUNA}, {ibrLunaPrev, HTLUNAPREV}, {ibrLunaNext, HTLUNANEXT},
                  {ibrModul, HTMODUL}, {ibrMin, C}, {ibrMax, C}, {ibrExit, HTEXIT}}},
        // no selectors, but the module zone still answers
        {mService, {{ibrFirma, C}, {ibrLuna, C}, {ibrLunaPrev, C}, {ibrLunaNext, C}, {ibrModul, HTMODUL},
                    {ibrMin, HTMINIMIZE}, {ibrMax, HTMAXIMIZE}, {ibrExit, HTEXIT}}},
    };
    for (const Case& c : cases) {
        Open(c.kind);
        for (const auto& [part, code] : c.want)
            EXPECT_EQ(HitAt(w.get(), part), code) << "kind " << int(c.kind) << " part " << int(part);
    }
    // a window that is not the active one answers no selector
    Open(mDate);
    // Showing and focusing another form takes the activation away. The firm selector then falls
    // back to the caption code, while the close button keeps its own.
    std::unique_ptr<TForm> other(NewForm<TForm>(nullptr));
    other->Show();
    other->SetFocus();
    EXPECT_EQ(HitAt(w.get(), ibrFirma), C);
    EXPECT_EQ(HitAt(w.get(), ibrExit), HTEXIT);
}

TEST_F(MainWndTest, AClickActsOnTheReleaseAfterAPressOnAPart)
{
    Open();
    std::vector<TComboType> got;
    w->OnClickCombo = [&](TObject*, TComboType t) { got.push_back(t); };
    const TPoint firm = ClientPointOf(w.get(), ibrFirma), luna = ClientPointOf(w.get(), ibrLuna);
    // The press only arms the click and the part under the release decides: pressed on the firm
    // and released on the month, it reports the month.
    h.MouseDown(w.get(), mbLeft, firm.X, firm.Y);
    h.MouseUp(w.get(), mbLeft, luna.X, luna.Y);
    EXPECT_EQ(got, std::vector<TComboType>{ctLuna});
    // a release without a press on a part does nothing
    h.MouseUp(w.get(), mbLeft, luna.X, luna.Y);
    EXPECT_EQ(got.size(), 1u);
    const TPoint mod = ClientPointOf(w.get(), ibrModul);
    h.Click(w.get(), mod.X, mod.Y);
    EXPECT_EQ(got, (std::vector<TComboType>{ctLuna, ctModul}));
    // the service kind draws no module switch but still answers it
    Open(mService);
    // Open made a new window, so the handler has to be attached again. The point from the previous
    // window is reused for the module zone.
    w->OnClickCombo = [&](TObject*, TComboType t) { got.push_back(t); };
    h.Click(w.get(), mod.X, mod.Y);
    EXPECT_EQ(got.back(), ctModul);
}

TEST_F(MainWndTest, FirmWritesOneHeaderLineAndMonthNone)
{
    Open();
    MsgHolderActive = true;
    ShowMsgHolder();
    ASSERT_TRUE(MsgHolder);
    MsgHolder->FirmaLunaDone = false;
    std::vector<String> lines;
    MsgHolderLineListener = [&](const String& l) { lines.push_back(l); };
    // The month is set first because it writes no line itself but is taken into the line that the
    // firm writes. The firm appears there in capitals, the month as given.
    w->SetLuna("Aprilie 2024");
    EXPECT_TRUE(lines.empty());
    w->SetFirma("Beta SA");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Firma: BETA SA, Aprilie 2024");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const String& l) { return l.startsWith("Firma:"); }), 1);
    // The listener holds a reference to the local list, so it is cleared before the holder goes
    // and before the list leaves scope.
    MsgHolderLineListener = nullptr;
    delete MsgHolder;
    MsgHolderActive = false;
}

// The setters accept a value and ignore it: after 80, 9 and 30 the getters still return 46, 1 and
// 0.
TEST_F(MainWndTest, WritingTheLayoutPropertiesChangesNothing)
{
    Open();
    w->SetTitleBarHeight(80);
    w->SetMarginWidth(9);
    w->SetSiglaPoz(30);
    EXPECT_EQ(w->TitleBarHeight(), 46);
    EXPECT_EQ(w->MarginWidth(), 1);
    EXPECT_EQ(w->SiglaPoz(), 0);
}

// ---- child windows

class TChild : public TQlvTitleForm
{
public:
    TChild(TComponent* o, TQlvMainWnd* wnd, bool raises = false) : TQlvTitleForm(o), wnd_(wnd), raises_(raises)
    {
        SetBounds(0, 0, 300, 200);
    }
    int closed = 0;

protected:
    void DoClose(TCloseAction& a) override
    {
        ++closed;
        // Thrown before RemoveChild, so a failing child does not take itself off the list.
        if (raises_)
            throw Exception("closing failed");
        TQlvTitleForm::DoClose(a);
        wnd_->RemoveChild(this);
    }

private:
    TQlvMainWnd* wnd_;
    bool raises_;
};

TEST_F(MainWndTest, ChildrenCascadeAndStayInsideTheArea)
{
    Open();
    EXPECT_EQ(w->GetChildrenRect().Top, 80);
    EXPECT_EQ(w->GetChildrenRect().Bottom, 900);
    std::unique_ptr<TChild> a(NewForm<TChild>(nullptr, w.get())), b(NewForm<TChild>(nullptr, w.get()));
    w->AddChild(a.get());
    w->AddChild(b.get());
    // The first child goes 5 below the area's top of 80, and the next is moved 20 right and 20
    // down, from (0, 85) to (20, 105).
    EXPECT_EQ(TPoint(a->Left(), a->Top()), TPoint(0, 85));
    EXPECT_EQ(TPoint(b->Left(), b->Top()), TPoint(20, 105));
    EXPECT_EQ(TPoint(b->BufLeft, b->BufTop), TPoint(20, 105));
    EXPECT_EQ(w->GetChildCount(), 2);
    EXPECT_EQ(w->GetChild(-1), nullptr);
    EXPECT_EQ(w->GetChild(2), nullptr);

    struct Case
    {
        int top, height, wantTop, wantHeight;
    };
    // registering again places again, without a second entry
    for (const Case& c : {Case{500, 600, 500, 400}, Case{950, 600, 800, 100}}) {
        a->SetTop(c.top);
        a->SetHeight(c.height);
        w->AddChild(a.get());
        EXPECT_EQ(a->Top(), c.wantTop) << c.top;
        EXPECT_EQ(a->Height(), c.wantHeight) << c.top;
    }
    EXPECT_EQ(w->GetChildCount(), 2);

    // a child far to the left of the screen comes back by one screen width
    platform::SetScreenSizeOverride(1920, 1080);
    w->SetLeft(100);
    a->SetLeft(-1200);
    w->AddChild(a.get());
    // -1200 + 1920 = 720.
    EXPECT_EQ(a->Left(), 720);
}

TEST_F(MainWndTest, CloseAllChildrenGoesPastAChildThatRaises)
{
    Open();
    // The failing child stands in the middle, so the third shows that closing went on after the
    // exception. The final count of 0 shows that the failing child leaves the list too, although
    // it never reached its own RemoveChild.
    std::unique_ptr<TChild> a(NewForm<TChild>(nullptr, w.get())), bad(NewForm<TChild>(nullptr, w.get(), true)),
        c(NewForm<TChild>(nullptr, w.get()));
    for (TChild* f : {a.get(), bad.get(), c.get()}) {
        f->Show();
        w->AddChild(f);
    }
    w->CloseAllChildren();
    EXPECT_EQ(a->closed, 1);
    EXPECT_EQ(bad->closed, 1);
    EXPECT_EQ(c->closed, 1);
    EXPECT_FALSE(c->Visible());
    EXPECT_EQ(w->GetChildCount(), 0);
}

TEST_F(MainWndTest, AModalDialogDisablesTheListedButtonsAndRestoresExactlyTheirStates)
{
    Open();
    auto* on = new TButton(w.get());
    on->SetParent(w->speed);
    auto* off = new TButton(w.get());
    off->SetParent(w->speed);
    off->SetEnabled(false);
    // Collects the buttons into Botoane, so it has to run after they are created. This is the list
    // that a modal dialog disables.
    w->GetButtons();
    ASSERT_EQ(w->Botoane->Count(), 2);
    std::unique_ptr<TForm> dlg(NewForm<TForm>(nullptr));
    // Both start as true, so a handler that never ran would fail the checks below.
    bool seenOn = true, seenOff = true;
    h.ExpectModal([&](TCustomForm& f) {
        seenOn = on->Enabled();
        seenOff = off->Enabled();
        f.SetModalResult(mrOk);
    });
    dlg->ShowModal();
    EXPECT_FALSE(seenOn);
    EXPECT_FALSE(seenOff);
    EXPECT_TRUE(on->Enabled());
    // The button that was disabled before the dialog stays disabled: the saved states are put
    // back, the buttons are not simply all enabled.
    EXPECT_FALSE(off->Enabled());
    // with SkipBotoane the buttons keep their states
    w->SkipBotoane = true;
    h.ExpectModal([&](TCustomForm& f) {
        seenOn = on->Enabled();
        f.SetModalResult(mrOk);
    });
    dlg->ShowModal();
    EXPECT_TRUE(seenOn);
}

TEST_F(MainWndTest, ASelectorClickDisablesTheMainControlsWhileItRuns)
{
    Open();
    w->speed->SetEnabled(true);
    // The two controls start in different states, to show that each gets its own state back after
    // the click handler returns.
    w->status->SetEnabled(false);
    bool during = true;
    w->OnClickCombo = [&](TObject*, TComboType) { during = w->speed->Enabled(); };
    const TPoint firm = ClientPointOf(w.get(), ibrFirma);
    h.Click(w.get(), firm.X, firm.Y);
    EXPECT_FALSE(during);
    EXPECT_TRUE(w->speed->Enabled());
    EXPECT_FALSE(w->status->Enabled());
}

// ---- translation

// The translations of a window in the store of a language, "Multilang/<language>/<window>.FDS" beside the
// program; a language of this test program alone, so that no other program shares its stores.
struct TranslationStore
{
    // An entry is a component name or menu key, a property number and the translated text. As the
    // test below shows, 1 sets the caption and 2 the hint. Flush has to come before a window reads
    // the store.
    TranslationStore(const String& Lang, const String& Window,
                     std::initializer_list<std::tuple<const char*, int, const char*>> Entries)
        : folder(ProgramFolder() + "Multilang/" + Lang)
    {
        QDir().mkpath(folder);
        TQlvXMLControlWriterT w;
        w.SetFileName(folder + "/" + Window + ".FDS");
        for (const auto& [k, p, v] : Entries)
            w.WriteProperty(k, p, v);
        w.Flush();
    }
    // Removes the language's whole folder, also when a failed assertion leaves the test early.
    ~TranslationStore() { QDir(folder).removeRecursively(); }
    String folder;
};

TEST_F(MainWndTest, TheWindowsTextsTakeTheStoredTranslations)
{
    Open();
    auto* label = new TLabel(w.get());
    label->SetName("LblUser");
    label->SetCaption("Utilizator");
    auto* button = new TButton(w.get());
    button->SetName("BOk");
    button->SetCaption("Salveaza");
    auto* am = new TActionManager(w.get());
    auto* act = new TAction(w.get());
    act->SetName("ActFacturi");
    act->SetCaption("&Facturi");
    act->SetActionList(am);
    auto* bar = new TActionMainMenuBar(w.get());
    bar->SetParent(w.get());
    bar->SetActionManager(am);
    TActionClientItem* top = bar->Items()->Add();
    top->SetCaption("&Documente");
    TActionClientItem* viaAction = top->Items()->Add();
    viaAction->SetAction(act);
    // This item has no action, so it is translated under a key made from its own caption without
    // the ampersand: "Ra&poarte" is looked up as "Item.Rapoarte".
    TActionClientItem* own = top->Items()->Add();
    own->SetCaption("Ra&poarte");

    // the window's own store, read under its name
    TranslationStore store("XW", "DataWnd",
                           {{"LblUser", 1, "User"}, {"BOk", 1, "Save"}, {"BOk", 2, "Saves the data"},
                            {"ActFacturi", 1, "&Invoices"}, {"Item.Documente", 1, "Documents"},
                            {"Item.Rapoarte", 1, "Reports"}, {"Item.Facturi", 1, "WRONG"}});
    // The language is global and is put back at the end of the test.
    const String lang = Qlv_Lang;
    Qlv_Lang = "XW";
    // with the switch off the walk still collects, and changes nothing
    w->GetButtons();
    EXPECT_EQ(w->MainActionManager, am);
    EXPECT_EQ(label->Caption(), "Utilizator");
    EXPECT_EQ(w->MenuOrigItems->Count(), 2); // the top item and the sub-item without an action
    Qlv_AltaLimba = true;
    // Applies the stored texts to what GetButtons collected above, now that the language switch is
    // on.
    w->SolveComponents(false, nullptr);
    EXPECT_EQ(label->Caption(), "User");
    EXPECT_EQ(button->Caption(), "Save");
    EXPECT_EQ(button->Hint(), "Saves the data");
    EXPECT_EQ(act->Caption(), "&Invoices");
    EXPECT_EQ(top->Caption(), "Documents");
    EXPECT_EQ(own->Caption(), "Reports");
    EXPECT_EQ(viaAction->Caption(), "&Invoices"); // through its action, never its own key
    Qlv_AltaLimba = false;
    Qlv_Lang = lang;
}

// ---- background

TEST_F(MainWndTest, BackgroundPictureIsCentredTiledOrRunAlongTheTop)
{
    Open();
    w->SetBounds(0, 0, 1200, 800);
    const TColor P = 0x336699, F = 0x00AA00, S = 0x101010, E = 0x909090;
    DesignObj[mDate]->StartBkColor = S;
    DesignObj[mDate]->EndBkColor = E;
    struct Case
    {
        int pw, ph;
        std::vector<std::pair<TPoint, TColor>> want;
        bool tiled;
    };
    const int cw = w->ClientWidth(), ch = w->ClientHeight();
    // The gradient goes from 0x10 to 0x90 in each channel, a span of 128, but the last row stops
    // one step short. For a height of 128 or more, 128 * (ch - 1) / ch truncates to 127, which
    // gives 0x8F and not 0x90.
    const int last = 0x10 + int(double(ch - 1) * 128.0 / double(ch));
    const Case cases[] = {
        {16, 16, {{TPoint(5, 0), S}, {TPoint(5, ch - 1), TColor(last | last << 8 | last << 16)}}, false}, // gradient
        {1024, 700, {{TPoint(0, 0), F}, {TPoint((cw - 1024) / 2 + 5, (ch - 700) / 2 + 5), P}}, false}, // centred
        {300, 300, {{TPoint(305, 305), P}, {TPoint(300 + 1, 300 + 299), F}}, true},             // tiled
        {300, 650, {{TPoint(305, 5), P}, {TPoint(5, 651), F}, {TPoint(5, ch - 1), F}}, false},  // along the top
    };
    for (const Case& c : cases) {
        TBitmap pic(c.pw, c.ph);
        pic.Canvas()->Brush()->SetColor(P);
        pic.Canvas()->FillRect(TRect(0, 0, c.pw, c.ph));
        // One pixel of another colour near the lower left corner, at x = 1 of the last row. The
        // area around a centred picture, or below one run along the top, is filled with this
        // colour. In the tiled case it marks where a tile ends: (301, 599) is pixel (1, 299) of
        // the second tile in both directions.
        pic.Canvas()->SetPixel(1, c.ph - 1, F);
        const String file = ProgramFolder() + "face.bmp";
        pic.SaveToFile(file);
        ImageSource->ChangeFaceBmp(faceMain, file);
        TBitmap out(cw, ch);
        w->PaintBackground(out.Canvas());
        for (const auto& [p, col] : c.want)
            EXPECT_EQ(out.Canvas()->Pixels(p.X, p.Y), col) << c.pw << "x" << c.ph << " at " << p.X << "," << p.Y;
        // The 16x16 picture is treated as no picture and the gradient is drawn, so its tile flag
        // is not checked.
        if (c.pw + c.ph >= 50) {
            EXPECT_EQ(w->TileBmp, c.tiled) << c.pw << "x" << c.ph;
        }
    }
    // the strip for descendants gets the gradient's left edge
    EXPECT_EQ(w->MainSlice->Width(), 60);
    ImageSource->ChangeFaceBmp(faceMain, "?");
    // With equal start and end colours the area must come out flat, down to its last pixel.
    DesignObj[mDate]->StartBkColor = DesignObj[mDate]->EndBkColor = 0x202020;
    TBitmap out(cw, ch);
    w->PaintBackground(out.Canvas());
    EXPECT_EQ(out.Canvas()->Pixels(cw - 1, ch - 1), TColor(0x202020));
}

// ---- shortcuts, disconnection, change log

TEST_F(MainWndTest, ControlShortcutsReachTheSelectorsOnlyWithoutModalFormOrChild)
{
    Open();
    // The keys go to an edit inside the window, and the shortcuts are caught on the way by the
    // keyboard hook. The main form is cleared at the end, before the fixture destroys the window.
    Application->SetMainForm(w.get());
    auto* edit = new TEdit(w.get());
    edit->SetParent(w->speed);
    edit->SetFocus();
    std::vector<TComboType> got;
    w->OnClickCombo = [&](TObject*, TComboType t) { got.push_back(t); };
    // False means pressed and true released. Control stays down for the keys that follow, until
    // the matching call near the end.
    platform::RunKeyboardHooks(VK_CONTROL, false);
    h.Key(edit, 'F'); // the press and the release both count
    EXPECT_EQ(got, (std::vector<TComboType>{ctFirma, ctFirma}));
    got.clear();
    for (std::uint16_t k : {'L', 'P', 'U'})
        h.Key(edit, k);
    EXPECT_EQ(got, (std::vector<TComboType>{ctLuna, ctLuna, ctLunaPrev, ctLunaPrev, ctLunaNext, ctLunaNext}));
    got.clear();
    h.Key(edit, 'M'); // the module switch is active only under the pointer
    EXPECT_TRUE(got.empty());
    // a registered child stops them
    std::unique_ptr<TChild> child(NewForm<TChild>(nullptr, w.get()));
    w->AddChild(child.get());
    h.Key(edit, 'F');
    EXPECT_TRUE(got.empty());
    // The child is taken off first, so that the modal form alone is what stops the shortcuts in
    // the next step.
    w->RemoveChild(child.get());
    // and so does a modal form
    std::unique_ptr<TForm> dlg(NewForm<TForm>(nullptr));
    auto* dlgEdit = new TEdit(dlg.get());
    dlgEdit->SetParent(dlg.get());
    h.ExpectModal([&](TCustomForm& f) {
        h.Key(dlgEdit, 'F');
        f.SetModalResult(mrOk);
    });
    dlg->ShowModal();
    EXPECT_TRUE(got.empty());
    platform::RunKeyboardHooks(VK_CONTROL, true);
    // With Control released the same key is ordinary typing and reaches no selector.
    h.Key(edit, 'F');
    EXPECT_TRUE(got.empty());
    Application->SetMainForm(nullptr);
}

TEST_F(MainWndTest, KillInterfaceLeavesTheRedPanelAndAWorkingCloseButton)
{
    Open();
    w->KillInterface();
    EXPECT_EQ(w->Kind(), mService);
    EXPECT_FALSE(w->speed->Visible());
    EXPECT_FALSE(w->status->Visible());
    ASSERT_TRUE(w->KillPanel);
    // In the blue, green, red order of a TColor this is pure red.
    EXPECT_EQ(w->KillPanel->Color(), TColor(0x0000FF));
    EXPECT_TRUE(w->KillPanel->Caption().startsWith("Conexiunea a expirat..."));
    const TPoint close = ClientPointOf(w.get(), ibrExit);
    // The window has turned into the service kind, and its close button must still work there: the
    // click hides the window.
    h.Click(w.get(), close.X, close.Y);
    EXPECT_FALSE(w->Visible());
}

struct ChangeLogTest : MainWndTest
{
    void SetUp() override
    {
        MainWndTest::SetUp();
        QFile::remove(LogFile());
    }
    void TearDown() override
    {
        // The table of pending rows is global and keeps its rows after a failed save, so it is
        // freed here to keep them out of the next test.
        NotifyModifTable_FREE();
        MainWndTest::TearDown();
    }
    static String LogFile() { return ProgramFolder() + "Mesaje/NotifyModifTable.txt"; }
};

TEST_F(ChangeLogTest, RowsBecomeOneScriptLastFirstWithQuotesDoubled)
{
    Open();
    NotifyModifTable_INSERT(7, "parteneri", "DENUMIRE", "Modificare", "O'Brien", "Nou");
    NotifyModifTable_INSERT(7, "parteneri", "ORAS", "Modificare", "Iasi", "Cluj");
    // Destroying the window is what writes the collected rows, so the file is opened only
    // afterwards.
    w.reset();
    QFile f(LogFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const String text = String::fromUtf8(f.readAll());
    EXPECT_TRUE(text.startsWith("BEGIN\r")) << text.toStdString();
    // Doubling the quote keeps O'Brien inside its SQL string literal.
    EXPECT_TRUE(text.contains("'O''Brien'"));
    EXPECT_LT(text.indexOf("'ORAS'"), text.indexOf("'DENUMIRE'"));
    // The table name is written in capitals, the old value comes before the new one, and the kind
    // of change, which is passed before both, goes last. Lines end with a single carriage return.
    EXPECT_TRUE(text.contains("values (SysDate, 7, -1, 'PARTENERI', 'ORAS', 'Iasi', 'Cluj', 'Modificare');\r"));
    EXPECT_TRUE(text.contains("commit;\rEND;"));
    EXPECT_TRUE(NotifyModifTable->IsEmpty());
}

TEST_F(ChangeLogTest, NoRowsTouchNoFileAndAFailedSaveKeepsTheRows)
{
    Open();
    w.reset();
    EXPECT_FALSE(QFile::exists(LogFile()));
    // the log folder cannot be made: the rows stay for the next try, the window still goes
    QDir(ProgramFolder() + "Mesaje").removeRecursively();
    // A plain file with the folder's name makes creating the folder fail. It is deleted at the end
    // so that later tests can create the folder again.
    QFile blocker(ProgramFolder() + "Mesaje");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Open();
    NotifyModifTable_INSERT(7, "parteneri", "ORAS", "Modificare", "Iasi", "Cluj");
    w.reset();
    EXPECT_EQ(NotifyModifTable->RecordCount(), 1);
    QFile::remove(ProgramFolder() + "Mesaje");
}

} // namespace

namespace {
class TMarkedWnd : public TDataWnd
{
public:
    using TDataWnd::TDataWnd;
    // Looks the name up in the action manager that GetButtons finds. Before that call, or for an
    // unknown name, the result is null.
    TAction* GetActionByName(const String& n) override
    {
        return MainActionManager ? dynamic_cast<TAction*>(MainActionManager->FindAction(n)) : nullptr;
    }
};
}

TEST_F(MainWndTest, ViewTestingMarksEveryActionAndTheMarkFileNamesTheTestedOnes)
{
    std::unique_ptr<TMarkedWnd> m(NewForm<TMarkedWnd>(nullptr, mDate));
    auto* am = new TActionManager(m.get());
    auto* a = new TAction(m.get());
    a->SetName("ActFacturi");
    a->SetCaption("1. Facturi...");
    a->SetEnabled(false);
    a->SetActionList(am);
    m->GetButtons();
    const String dir = ProgramFolder() + "pg/";
    ForceDirectories(dir);
    // The first pass has to run without a mark file, so that the action counts as untested.
    QFile::remove(dir + "PGActions.txt");
    Qlv_PGActionsPath = dir;
    Qlv_TestViews = true;
    m->RezolvaActiuniPG();
    // The leading number and the trailing dots are gone, the question marks stand in front, and
    // the disabled action has become enabled.
    EXPECT_EQ(a->Caption(), "???. Facturi");
    EXPECT_TRUE(a->Enabled());
    {
        QFile f(dir + "PGActions.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The name in brackets selects the action. The text before it, a blank, the bare caption
        // and the text after it form the new caption: "OK", "Facturi" and "!" give "OK Facturi!".
        // A line without brackets or with an unknown name changes nothing.
        f.write("OK[ActFacturi]!\nno brackets here\n[Necunoscut]x\n");
    }
    m->RezolvaActiuniPG();
    EXPECT_EQ(a->Caption(), "OK Facturi!");
    Qlv_TestViews = false;
}

TEST_F(MainWndTest, SizeLimitsComeFromTheTitleBarAndTheDefaultsFile)
{
    struct Case
    {
        const char* ini;
        int maxWidth;
    };
    // A maximum of 0 means no limit. The value 3 lies below the minimum width of 2 * 1 + 5 = 7 and
    // also ends as no limit, while 1100 is taken as it stands.
    for (const Case& c : {Case{"", 0}, Case{"[QuelvarSize]\nMaxWidth=0\n", 0}, Case{"[QuelvarSize]\nMaxWidth=1100\n", 1100},
                          Case{"[QuelvarSize]\nMaxWidth=3\n", 0}}) {
        {
            // The inner block closes the file, so its text is on disk before the new window reads
            // it.
            QFile f(ProgramFolder() + "Defaults.Ini");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.ini);
        }
        Open();
        EXPECT_EQ(w->Constraints()->MinWidth(), 2 * w->MarginWidth() + 5) << c.ini;
        EXPECT_EQ(w->Constraints()->MinHeight(), 2 * w->MarginWidth() + 46) << c.ini;
        EXPECT_EQ(w->Constraints()->MaxWidth(), c.maxWidth) << c.ini;
    }
    QFile::remove(ProgramFolder() + "Defaults.Ini");
}

TEST_F(MainWndTest, AWindowMovedAboveTheScreenIsMaximizedAndTheCaptionDoubleClickToggles)
{
    Open();
    w->SetTop(-20);
    EXPECT_EQ(w->WindowState(), wsMaximized);
    w->SetWindowState(wsNormal);
    w->SetBounds(10, 10, 1250, 700);
    // the caption: the title bar between the selectors and the module switch
    const TRect next = w->GetItemBoundRect(ibrLunaNext), mod = w->GetItemBoundRect(ibrModul);
    const TRect m = NonClientMargins(w.get());
    // The part rectangles are in screen coordinates. Taking off the window's position and its
    // margins gives client coordinates, where a point in the title bar has a negative y. The hit
    // test below gets the screen point back and confirms that it is caption before the
    // double-clicks use it.
    const int x = (next.Right + mod.Left) / 2 - w->Left() - m.Left, y = (next.Top + next.Bottom) / 2 - w->Top() - m.Top;
    ASSERT_EQ(w->Perform(WM_NCHITTEST, 0, MakeLParam(x + w->Left() + m.Left, y + w->Top() + m.Top)), HTCAPTION);
    h.DblClick(w.get(), x, y);
    EXPECT_EQ(w->WindowState(), wsMaximized);
    h.DblClick(w.get(), x, y);
    EXPECT_EQ(w->WindowState(), wsNormal);
}

TEST_F(MainWndTest, InactiveTouchButtonsAreShownAndThePanelGrowsToThem)
{
    Open();
    auto* panel = new TPanel(w.get());
    panel->SetParent(w.get());
    panel->SetAlign(alLeft);
    panel->SetWidth(50);
    auto* act = new TAction(w.get());
    act->SetCaption("Vanzare");
    auto* withAction = new TQlvTouchButton(w.get());
    withAction->SetParent(panel);
    withAction->SetBounds(5, 5, 40, 40);
    withAction->SetTag(-1);
    withAction->SetAction(act);
    auto* inactive = new TQlvTouchButton(w.get());
    inactive->SetParent(panel);
    inactive->SetBounds(80, 50, 40, 40);
    inactive->SetColor(0x112233);
    // Enables the button that has an action, gives it the action's caption as hint and widens it
    // from 40 to 44. The button without an action is disabled.
    w->EnableSpeedBtns(panel, true, false);
    EXPECT_TRUE(withAction->Enabled());
    EXPECT_EQ(withAction->Hint(), "Vanzare");
    EXPECT_EQ(withAction->Width(), 44);
    EXPECT_FALSE(inactive->Enabled());
    TPopupMenu popup(w.get());
    // The two menu handlers receive only the popup, so the button it belongs to has to be set on
    // it.
    popup.SetPopupComponent(inactive);
    w->ArataBtnInactive(&popup);
    // The second button starts at 80 and is now 44 wide, so the panel has to grow from 50 to 124.
    EXPECT_EQ(panel->Width(), 124); // the buttons end at x = 124
    EXPECT_TRUE(inactive->Enabled());
    EXPECT_EQ(inactive->Color(), TColor(0xAFB1E2));
    // The hint keeps the button's former colour as decimal text, here 1122867, while the marking
    // colour is shown.
    EXPECT_EQ(inactive->Hint(), QString::number(0x112233));
    w->AscundeBtnInactive(&popup);
    EXPECT_FALSE(inactive->Enabled());
}

TEST_F(MainWndTest, ADocumentWindowDrawsOnlyTheLogoAndTheCloseButton)
{
    for (TQlvModuleKind kind : {mDate, mDocument}) {
        Open(kind);
        const QImage img = TitleBar(h, w.get());
        const TRect arrow = w->FFirmaCB->FRect;
        const bool drawn = h.Pixel(img, arrow.Left + 10, arrow.Top + 12) != w->BckColor;
        EXPECT_EQ(drawn, kind == mDate) << int(kind);
        const TRect close = w->FCloseBtn->GetBoundingRect();
        // The close button's rectangle is counted from the window's right edge, with a negative
        // left side, so the width is added to get a position in the picture.
        EXPECT_NE(h.Pixel(img, w->Width() + close.Left + 20, close.Top + 13), w->BckColor) << int(kind);
    }
}

TEST_F(MainWndTest, InTranslationModeTheLogoOpensTheWindowsTranslation)
{
    // Set before Open, since the window has to be built in translation mode.
    Qlv_TradControls = true;
    Open(mDate, Application);
    EXPECT_EQ(w->BckColor, TColor(0x8080FF));
    TComponent* asked = nullptr; // the window whose texts the translation opened on
    h.ExpectModal([&](TCustomForm& f) {
        auto* t = dynamic_cast<TQlvTradTextFrm*>(&f);
        ASSERT_NE(t, nullptr) << f.ClassName().toStdString();
        asked = t->FormOwner;
        f.SetModalResult(mrCancel);
    });
    const TRect bar = w->GetItemBoundRect(ibrTitleBar);
    EXPECT_EQ(w->Perform(WM_NCHITTEST, 0, MakeLParam(bar.Left + 20, bar.Top + 20)), HTTRADUCERE);
    const TRect m = NonClientMargins(w.get());
    h.RightClick(w.get(), bar.Left + 20 - w->Left() - m.Left, bar.Top + 20 - w->Top() - m.Top);
    // Nothing pending means the dialog really opened; otherwise the handler and its checks would
    // never have run.
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(asked, w.get());
    Qlv_TradControls = false;
}

TEST_F(MainWndTest, TheThemesTitleBarTypeChoosesTheLogo)
{
    struct Case
    {
        int tip;
        const char* left;
    };
    TQlvImageSource1* g = ImageSource->GetGrafSource();
    // The types 1, 2 and 5 have logos of their own; 7 and 0 both get the black one for 100.
    for (const Case& c : {Case{1, "SiglaWhite100L"}, Case{2, "SiglaBlack60L"}, Case{5, "SiglaWhite20L"},
                          Case{7, "SiglaBlack100L"}, Case{0, "SiglaBlack100L"}}) {
        DesignObj[mDate]->TipTitleBAR = c.tip;
        Open();
        EXPECT_EQ(w->FSiglaQlvImgL, g->Bitmap(c.left)) << c.tip;
    }
    // The fixture does not set this field, so it is put back here.
    DesignObj[mDate]->TipTitleBAR = 0;
}

TEST_F(MainWndTest, ALeftDragOnTheClientAreaSelectsTheBoardObjectsInsideTheBand)
{
    Open();
    auto board = std::make_unique<TABO_Obj>(w.get(), nullptr, false, true);
    w->ABO_Obj = board.get();
    // Level 0 allows the selection band; the -1 further down locks the board.
    board->SetEditLevel(0);
    auto shape = [&](int x, int y) {
        auto* g = new TQlvGraph(w.get());
        g->SetParent(w.get());
        g->SetABOObj(board.get());
        g->SetBounds(x, y, 40, 40);
        // The band picks its objects from the board's own collection; being a child of the window
        // is not enough.
        board->IconsColl.push_back(g);
        return g;
    };
    TQlvGraph* inside = shape(300, 300);
    TQlvGraph* outside = shape(600, 300);
    h.MouseDown(w.get(), mbLeft, 250, 250);
    ASSERT_TRUE(w->FResizeCursor);
    EXPECT_EQ(w->FResizeCursor->Shape(), tsFrame);
    h.MouseMove(w.get(), 400, 400, {ssLeft});
    EXPECT_EQ(w->FResizeCursor->Width(), 150);
    h.MouseUp(w.get(), mbLeft, 400, 400);
    EXPECT_EQ(w->FResizeCursor, nullptr);
    EXPECT_TRUE(inside->Selectat());
    EXPECT_FALSE(outside->Selectat());
    // dragged up and to the left: the band is taken from the other side
    h.MouseDown(w.get(), mbLeft, 700, 400);
    // The band now covers 550 to 700 across and 250 to 400 down. The object at 600 lies inside it
    // and the one at 300 outside, so the new selection replaces the old one.
    h.MouseMove(w.get(), 550, 250, {ssLeft});
    h.MouseUp(w.get(), mbLeft, 550, 250);
    EXPECT_FALSE(inside->Selectat());
    EXPECT_TRUE(outside->Selectat());
    EXPECT_EQ(board->SelectedCount(), 1);
    // the band is no change of the board
    EXPECT_EQ(board->Changes, 0);
    // no band for a right press, for the press of a double-click, or on a locked board
    h.MouseDown(w.get(), mbRight, 250, 250);
    EXPECT_EQ(w->FResizeCursor, nullptr);
    h.MouseUp(w.get(), mbRight, 250, 250);
    h.DblClick(w.get(), 250, 250);
    EXPECT_EQ(w->FResizeCursor, nullptr);
    board->SetEditLevel(-1);
    h.MouseDown(w.get(), mbLeft, 250, 250);
    EXPECT_EQ(w->FResizeCursor, nullptr);
    h.MouseUp(w.get(), mbLeft, 250, 250);
    // The board is local and is destroyed before the fixture's window, which must not keep a
    // pointer to it.
    w->ABO_Obj = nullptr;
}

TEST_F(MainWndTest, TheListsWindowTakesTheMainWindowAlong)
{
    std::unique_ptr<TDataWnd> main(NewForm<TDataWnd>(nullptr, mDate));
    main->Show();
    Application->SetMainForm(main.get());
    Open(mListe);
    w->SetBounds(30, 40, 1100, 650);
    // Right is 30 + 1100 and bottom is 40 + 650: the main window takes over position and size.
    EXPECT_EQ(main->BoundsRect(), TRect(30, 40, 1130, 690));
    // another kind leaves it where it is
    Open(mDocument);
    w->SetBounds(60, 70, 900, 600);
    EXPECT_EQ(main->BoundsRect(), TRect(30, 40, 1130, 690));
    Application->SetMainForm(nullptr);
}

TEST_F(MainWndTest, AClickOnTheWindowBehindTheListDialogClosesTheDialog)
{
    Open();
    std::unique_ptr<TQlvListDialogFrm> dlg(NewForm<TQlvListDialogFrm>(nullptr));
    TModalResult seen = mrNone;
    h.ExpectModal([&](TCustomForm& f) {
        h.Click(w.get(), 400, 300);
        seen = f.ModalResult();
        // If the click did not close the dialog, this ends it anyway, so the test fails on the
        // result instead of hanging.
        if (seen == mrNone)
            f.SetModalResult(mrAbort);
    });
    dlg->ShowModal();
    EXPECT_EQ(seen, mrCancel);
}

TEST_F(MainWndTest, ShortcutsKeepWorkingAfterASecondMainWindowIsGone)
{
    Open();
    Application->SetMainForm(w.get());
    auto* edit = new TEdit(w.get());
    edit->SetParent(w->speed);
    int firm = 0;
    w->OnClickCombo = [&](TObject*, TComboType t) { firm += t == ctFirma; };
    std::unique_ptr<TDataWnd> second(NewForm<TDataWnd>(nullptr, mListe));
    // Destroying the second window must leave the first one's shortcuts in place. Zero calls would
    // mean they went with it, four that each key is handled twice.
    second.reset();
    w->SetFocus();
    edit->SetFocus();
    h.ProcessMessages();
    platform::RunKeyboardHooks(VK_CONTROL, false);
    h.Key(edit, 'F');
    platform::RunKeyboardHooks(VK_CONTROL, true);
    EXPECT_EQ(firm, 2); // press and release, each once
    Application->SetMainForm(nullptr);
}
