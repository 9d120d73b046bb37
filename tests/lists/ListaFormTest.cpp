// The list window as a real window: its bars and grid, the popup menu's state, the fetch timer, the result
// boxes with the recorder's lines, the remembered size and colour, and the commands that wait for all rows.

#include "lists/Lista.h"
#include "lists/ListaWnd.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvPersistent.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvWindows.h"
#include "framework/utils/SmarComp.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using platform::testing::Harness;

namespace
{
// Takes a copy of the shared global settings when constructed and puts them back when destroyed.
// Each test declares it first, so it is destroyed last, after the windows and lists that may still
// read those globals. A global not held here, such as Liste, ListReloadAction or MsgDlgUnattended,
// has to be put back by the test that changes it.
struct Keep
{
    bool postgres = Quelvar_POSTGRES, desktop = Quelvar_DeskTopApp, testare = Qlv_Testare, wizz = Qlv_WizzStarted;
    // Only the pointer is kept, not the memo. The recorder test points Qlv_Memo at a local memo,
    // and the restore keeps that address from outliving it.
    TMemo *memo = Qlv_Memo;
    String path = Qlv_ApplicationDataPath;
    // Being a destructor, it also runs when a failed ASSERT leaves the test body early, so the
    // changed globals do not leak into the next test.
    ~Keep()
    {
        Quelvar_POSTGRES = postgres;
        Quelvar_DeskTopApp = desktop;
        Qlv_Testare = testare;
        Qlv_WizzStarted = wizz;
        Qlv_Memo = memo;
        Qlv_ApplicationDataPath = path;
    }
};
} // namespace

// Builds a window by hand around a list and an empty grid, with no rows and no main window, then
// checks nesting, visibility and enabled state. The list is declared before the window, so the
// window's Lista pointer stays valid until the window is gone.
TEST(ListWindowControls, TheGridSitsInTheWindowAndTheControlsFollowTheState)
{
    Keep keep;
    // Set before the window is constructed, so that both construction and QlvTitleFormShow run
    // with PostgreSQL chosen.
    Quelvar_POSTGRES = true;
    TQlvLista l;
    l.NotBlind = true;
    l.lstSave = true;
    TListaForm f(nullptr);
    f.Lista = &l;
    // The window is passed as owner, and in the VCL model an owner frees its components, so there
    // is no delete here.
    auto *g = new TQlvLGrid(&f);
    f.GrilaLista = g;
    f.Bounds = {10, 20, 500, 300};
    f.Titlu = "Vanzari";
    f.DoCaption("");
    f.QlvTitleFormShow();

    // grid -> PGrid -> PList -> PBaza -> window
    ASSERT_NE(g->Parent(), nullptr);
    EXPECT_EQ(g->Parent(), f.PGrid.Control);
    EXPECT_EQ(f.PGrid.Control->Parent(), f.PList.Control);
    EXPECT_EQ(f.PList.Control->Parent(), f.PBaza.Control);
    EXPECT_EQ(f.PBaza.Control->Parent(), &f);
    EXPECT_EQ(g->PopupMenu(), f.menu) << "the window's menu is the grid's";
    EXPECT_EQ(f.Caption(), f.CaptionText);
    EXPECT_EQ(f.BoundsRect(), Bounds(10, 20, 500, 300));

    // PostgreSQL: no pivot, neither button nor menu item
    EXPECT_FALSE(f.BPivot.Control->Visible());
    EXPECT_FALSE(f.Pivotare1.Item->Visible());
    EXPECT_TRUE(f.Structuralista.Item->Visible());
    EXPECT_FALSE(f.PTools.Control->Visible());
    // Fires the control's own event with the control as sender, which covers the path from the
    // real button to the command instead of calling the command directly.
    f.BMenu.Control->OnClick(f.BMenu.Control);
    EXPECT_TRUE(f.PTools.Control->Visible()) << "the first click shows the configuration bar";

    f.EnableBotoane(false);
    EXPECT_FALSE(f.BInspector.Control->Enabled());
    EXPECT_FALSE(f.BMin.Visible);
    f.EnableBotoane(true);
    EXPECT_TRUE(f.BInspector.Control->Enabled());

    f.BMaxClick();
    EXPECT_EQ(f.BoundsRect(), Bounds(10, 20, 500, 300)) << "without a main window the size stays";

    // the menu's state before it opens
    struct Case { bool speciala, details; };
    // The two passes show both items in both states. With both flags false, storing the list is
    // enabled and listing the details is not; with both true it is the other way round.
    for (const Case c : {Case{false, false}, Case{true, true}})
    {
        l.Speciala = c.speciala;
        // The lambda holds a reference to this pass's c, so the menu has to be opened within the
        // same pass.
        f.HasRowDetails = [&] { return c.details; };
        f.menuPopup();
        EXPECT_EQ(f.Depozitarelista1.Item->Enabled(), !c.speciala);
        EXPECT_EQ(f.Listaredetalii.Item->Enabled(), c.details);
    }
    // the work line's blinking label
    f.SetModified(true);
    EXPECT_TRUE(f.LSave.Control->Visible());
    EXPECT_EQ(f.LSave.Control->Caption(), "~@9Salvare configurari");
}

// Runs the fetch once for a list read from the server and once for a stored copy, sharing one
// table. The server pass comes first so that the table starts empty and 3 + 3 + 0 rows give the
// expected "6 linii".
TEST(ListWindowControls, TheTimerOfTheWindowFetchesThePacketsAndStops)
{
    Keep keep;
    Quelvar_DeskTopApp = true;
    Harness h;
    TMemTable t;
    t.FieldDefs().Add("globalid", ftInteger);
    t.CreateDataSet();
    for (bool stored : {false, true})
    {
        TQlvLista l;
        l.IsLoadedFromDisk = stored;
        TListaForm f(nullptr);
        f.Lista = &l;
        f.TablaLista = &t;
        // Two full packets and then an empty one, which marks the end of the data.
        std::vector<int> packets{3, 3, 0};
        size_t next = 0;
        f.FetchNextPacket = [&] {
            // at() throws when the index passes the end, so a fourth fetch after the empty packet
            // would not go unnoticed.
            const int n = packets.at(next++);
            for (int i = 0; i < n; ++i)
                t.AppendRecord({t.RecordCount() + 1});
            // The window learns from this count whether rows came; zero makes it set EOFTbl and
            // stop the timer.
            return n;
        };
        f.StartFetch();
        EXPECT_EQ(f.aTimer->Enabled(), !stored) << "a stored copy fetches no packets";
        EXPECT_EQ(f.aTimer->Interval(), 10u);
        EXPECT_FALSE(f.PList.Control->Enabled());
        // With an interval of 10, advancing by 20 gives two ticks, and one packet is fetched in
        // them.
        h.Advance(20);
        if (!stored)
        {
            EXPECT_EQ(next, 1u) << "one packet every second tick";
        }
        // Far more time than the remaining two packets need at one per two ticks, so the ticks
        // left over show that the timer really stopped.
        h.Advance(200);
        // For the stored copy the flag is still false here, since no empty packet ever arrived to
        // set it.
        EXPECT_EQ(f.EOFTbl, !stored);
        if (stored)
            continue;
        EXPECT_EQ(next, 3u);
        EXPECT_FALSE(f.aTimer->Enabled()) << "the timer stops at the empty packet";
        EXPECT_EQ(f.LInreg.Control->Caption(), "6 linii");
        EXPECT_TRUE(f.PList.Control->Visible());
        EXPECT_TRUE(f.PList.Control->Enabled());
    }
}

// Runs the same window outside and inside test mode. The result boxes and the WaitFinishList line
// depend on Qlv_Testare, while the line count is recorded in both passes.
TEST(ListWindowControls, ResultBoxesAndRecorderLinesInTestMode)
{
    Keep keep;
    Quelvar_DeskTopApp = true;
    TMemo memo(nullptr);
    Qlv_Memo = &memo;
    Qlv_WizzStarted = true;
    TMemTable t;
    t.FieldDefs().Add("NrCrt", ftInteger);
    // The table has Rezultat1 and Rezultat3 but no Rezultat2, so the second box meets a missing
    // field and has to stay empty without an error.
    t.FieldDefs().Add("Rezultat1", ftString, 20);
    t.FieldDefs().Add("Rezultat3", ftString, 20);
    t.CreateDataSet();
    t.AppendRecord({1, String("rand"), String("x")});
    // This last row carries the totals. Its values differ from those of the row above, so reading
    // the wrong row would show up as "rand" or "x" in the boxes.
    t.AppendRecord({2000000000, String("1.250"), String("7")});
    for (bool testare : {false, true})
    {
        Qlv_Testare = testare;
        // The memo outlives the loop, so it is emptied to let each pass judge only the lines it
        // recorded itself.
        memo.Lines()->Clear();
        TListaForm f(nullptr);
        f.TablaLista = &t;
        f.QlvTitleFormShow();
        EXPECT_EQ(f.PRezultat.Control->Visible(), testare);
        // Puts the cursor on the ordinary row, which proves that SetInfo finds the totals row
        // itself and does not simply read the current record.
        t.First();
        f.SetInfo("Ok. Filtru");
        EXPECT_EQ(f.Rezultat1->Text(), testare ? "1.250" : "") << "the totals row's values";
        EXPECT_EQ(f.Rezultat2->Text(), "") << "no field, empty box";
        EXPECT_EQ(f.Rezultat3->Text(), testare ? "7" : "");
        const String lines = memo.Lines()->Text();
        EXPECT_EQ(lines.contains("  WaitFinishList;"), testare) << lines.toStdString();
        EXPECT_EQ(lines.contains("Rezultat1.Text, '1.250');"), testare) << lines.toStdString();
        EXPECT_TRUE(lines.contains(".Caption, '2 linii');")) << "the line count is recorded";
    }
}

// Goes round the settings file in three steps: a writer prepares it, one window reads it, changes
// its size and writes it back, and a second window reads the result.
TEST(ListWindowControls, SizeAndColourAreRememberedPerListAndVersion)
{
    Keep keep;
    QTemporaryDir dir;
    // The slash is needed because the file name is appended directly to this path. The temporary
    // directory is declared before the windows and so outlasts them.
    Qlv_ApplicationDataPath = String::fromStdString(dir.path().toStdString()) + "/";
    TQlvLista l;
    l.FID = 7;
    l.FVer = 2;
    {
        TQlvXMLControlWriter w;
        // The name is built from the list's FID and FVer: 7 and 2 give Lista_7V2. The section
        // inside the file is the same name with "List@" in front, and both have to match what the
        // window looks for.
        w.SetFileName(Qlv_ApplicationDataPath + "Lista_7V2");
        w.WriteProperty("List@Lista_7V2", "Width", "40");
        // A blank value, to show that the window then keeps the 400 it was given below and does
        // not fall to zero or to the minimum of 100.
        w.WriteProperty("List@Lista_7V2", "Height", " ");
        w.WriteProperty("List@Lista_7V2", "Color", "255");
        // The values have to be on disk before the window in the next block opens the file.
        w.Flush();
    }
    {
        TListaForm f(nullptr);
        f.Lista = &l;
        f.Bounds = {0, 0, 500, 400};
        f.ReadRemembered();
        EXPECT_EQ(f.SaveName, "Lista_7V2");
        EXPECT_EQ(f.Bounds.Width, 100) << "below 100 becomes 100";
        EXPECT_EQ(f.Bounds.Height, 400) << "an empty value is left alone";
        EXPECT_EQ(f.Color(), TColor(255));
        // minimized: the normal size is what is kept
        f.Bounds = {0, 0, 640, 480};
        f.BMinClick();
        // An ASSERT, because if the window were not minimized the write below would prove nothing
        // about which size is kept.
        ASSERT_EQ(f.MinMax, -1);
        f.WriteRemembered();
    }
    // A fresh window with no bounds set, so 640 and 480 can only have come from the file.
    TListaForm f(nullptr);
    f.Lista = &l;
    f.ReadRemembered();
    EXPECT_EQ(f.Bounds.Width, 640);
    EXPECT_EQ(f.Bounds.Height, 480);
    // The first window never changed the colour, so finding 255 here shows that writing the
    // settings carries over the colour that was read.
    EXPECT_EQ(f.Color(), TColor(255));
}

// Follows the pivot command through its refusals, one real run and the close command. The counters
// dialogs and closed are compared after each step, so the steps depend on their order.
TEST(ListWindowControls, CommandsWaitForAllRowsAndThePivotHandsOff)
{
    Keep keep;
    Quelvar_DeskTopApp = true;
    Harness h;
    TQlvLista l;
    l.FID = 7;
    l.FVer = 2;
    l.InUpdate = false;
    l.lstModific = true;
    TComponent action(nullptr);
    l.MyAction = &action;
    TListaForm f(nullptr);
    f.Lista = &l;
    f.GrilaLista = new TQlvLGrid(&f);
    // 4 is the VCL's mrRetry, which makes the window close the list and ask for it to be loaded
    // again.
    int dialogs = 0, closed = 0, result = 4;
    // Stands in for the pivot dialog. It runs inside the click, the one moment at which the grid's
    // disabled state can be seen, since the window enables the grid again before the click
    // returns.
    f.RunPivotDialog = [&](TListaForm *) {
        ++dialogs;
        EXPECT_FALSE(f.GrilaLista->Enabled()) << "the grid is off while the dialog runs";
        return result;
    };
    f.OnCloseList = [&] { ++closed; };

    f.EOFTbl = false;
    f.BSearch.Click();
    f.BSearchN.Click();
    f.Pivotare1.Click();
    EXPECT_EQ(f.Beeps, 3) << "commands that need every row beep while fetching";
    EXPECT_EQ(dialogs, 0);

    f.EOFTbl = true;
    l.ListaCuSold = true;
    // The answer is registered before the click because the refusal is a modal box, and the click
    // does not return until that box is closed.
    h.ExpectModal([](TCustomForm &m) { m.SetModalResult(mrOk); });
    f.BPivotClick();
    EXPECT_EQ(dialogs, 0) << "a list with balance columns is refused";
    l.ListaCuSold = false;

    // Cleared first so that a value found afterwards must come from this click, and cleared again
    // below because it is a global.
    ListReloadAction = 0;
    f.BPivot.Click();
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(f.GrilaLista->Enabled());
    EXPECT_EQ(closed, 1) << "retry closes the list";
    EXPECT_EQ(ListReloadAction, int32_t(PackListTag(7, 2))) << "and asks for it again";
    ListReloadAction = 0;

    l.IsLoadedFromDisk = true;
    f.BPivotClick();
    EXPECT_EQ(dialogs, 1) << "a stored copy is not pivoted";
    l.IsLoadedFromDisk = false;

    // closing waits for the server run
    l.FSPInProgress = true;
    // While the server run is in progress the click only sets ForceCloseLista and closed stays at
    // 1; once the run has ended, the menu item closes the list at once.
    f.BClose.Click();
    EXPECT_TRUE(l.ForceCloseLista);
    EXPECT_EQ(closed, 1);
    l.FSPInProgress = false;
    f.Inchidelista1.Click();
    EXPECT_EQ(closed, 2);
}

TEST(ListWindowControls, TheFilterRowTakesACellPerShownColumnAndBecomesFilterText)
{
    Keep keep;
    Harness h;
    TMemTable t;
    t.FieldDefs().Add("NrCrt", ftInteger);
    t.FieldDefs().Add("DEN", ftString, 40);
    t.FieldDefs().Add("DATA", ftDate);
    t.CreateDataSet();
    t.AppendRecord({1, String("Surub"), Variant()});
    TListaForm f(nullptr);
    auto *g = new TQlvLGrid(&f);
    f.GrilaLista = g;
    // The second value is the column type, which comes back as the number before the caret in the
    // filter text.
    for (auto [field, tip, width] : {std::tuple{"DEN", 0, 120}, {"DATA", 2, 80}})
    {
        g->FVisibleCols.push_back(std::make_unique<TQlvListColumn>());
        g->FVisibleCols.back()->SetFieldName(field);
        g->FVisibleCols.back()->SetTipCol(tip);
        g->FVisibleCols.back()->SetWidth(width);
    }
    f.Bounds = {0, 0, 400, 300};
    f.Show();
    g->SetDataSet(&t);
    // The columns are built from FVisibleCols once the table is attached. PrepareGFilter comes
    // after this because it needs finished columns to lay out its cells.
    g->InitColumns3(true);
    f.PrepareGFilter();
    ASSERT_EQ(g->FilterRow(), f.GFilterGrid);
    EXPECT_TRUE(f.GFilter.Control->Visible()) << "hidden until the columns are built";
    EXPECT_EQ(f.GFilterGrid->ColCount(), 2) << "a cell per shown column";
    // Filter cells are one pixel narrower than their column, so a change to the column widths has
    // to be matched here.
    EXPECT_EQ(f.GFilterGrid->ColWidths(0), g->Column(0)->Width() - 1) << "the cells follow the columns";
    EXPECT_TRUE(g->ComposeFilter().isEmpty()) << "empty cells filter nothing";
    f.GFilterGrid->SetCells(0, 0, "surub");
    f.GFilterGrid->SetCells(1, 0, "@>01.01.2026");
    // Each filled cell gives type, caret, field, equals sign, value and a carriage return. "surub"
    // comes out in capitals, while the date keeps its operator prefix. DATA is column 1 but has
    // type 2, so the leading number is the type and not the position.
    EXPECT_EQ(g->ComposeFilter(), "0^DEN=SURUB\r2^DATA=@>01.01.2026\r");
}

// An inactive window greys its title bar and disables its buttons but the clock; activated again, each button
// gets back the state it had, a disabled one staying disabled.
TEST(ListWindowControls, InactiveWindowDisablesItsButtonsButTheClockAndActivationRestoresThem)
{
    Keep keep;
    TListaForm f(nullptr);
    // Switched off beforehand, so that a restore which simply enabled everything would fail the
    // last BSQL check.
    f.BSQL.Enabled = false;
    f.SetActive(false);
    EXPECT_FALSE(f.Active);
    EXPECT_FALSE(f.BFiltru.Enabled);
    EXPECT_FALSE(f.BClose.Enabled);
    EXPECT_TRUE(f.BWait.Enabled);
    EXPECT_NE(f.PSystem.Color, 0u);
    const uint32_t grey = f.PSystem.Color;
    // If this second call recorded the button states again, it would record them as disabled, and
    // BFiltru and BClose would stay off after activation.
    f.SetActive(false); // twice: still restores to the state before the first
    f.SetActive(true);
    EXPECT_TRUE(f.BFiltru.Enabled);
    EXPECT_TRUE(f.BClose.Enabled);
    EXPECT_FALSE(f.BSQL.Enabled);
    EXPECT_NE(f.PSystem.Color, grey);
}

// Two list windows inside one main window: the focus entering one activates it (its main window's current
// child, buttons back) and greys the one it left; a press anywhere in a window makes it current; entering a
// window above its parent's top brings it down to 0.
TEST(ListWindowActivation, FocusAndPressesMoveTheActiveChildWindow)
{
    Keep keep;
    Harness h;
    std::unique_ptr<TForm> main(NewForm<TForm>(nullptr));
    main->SetBounds(0, 0, 900, 500);
    TListaHost host;
    // Creates a child window owned by the main window, which therefore frees it, and adds it to
    // the host's Children by hand. With left at 0 and 420 and a width of 400 the two windows do
    // not overlap.
    auto make = [&](int left) {
        auto *f = NewForm<TListaForm>(main.get());
        f->SetParent(main.get());
        f->Host = &host;
        f->Bounds = {left, 0, 400, 300};
        host.Children.push_back(f);
        return f;
    };
    TListaForm *a = make(0), *b = make(420);
    main->Show();
    a->Show();
    b->Show();
    h.ProcessMessages();
    // Moves the focus through the main window to a button inside the list window, so activation
    // has to follow from the focus change itself and not from a direct call to SetActive.
    auto focus = [&](TListaForm *f) { main->SetFocusedControl(static_cast<TWinControl *>(f->BMenu.Control)); };

    focus(a);
    EXPECT_EQ(host.Current, a);
    EXPECT_TRUE(a->Active);
    focus(b);
    EXPECT_EQ(host.Current, b);
    EXPECT_TRUE(host.ButtonsEnabled);
    EXPECT_TRUE(b->Active);
    EXPECT_TRUE(b->BFiltru.Control->Enabled());
    EXPECT_FALSE(a->Active) << "the window the focus left is greyed";
    EXPECT_FALSE(a->BFiltru.Control->Enabled());
    EXPECT_TRUE(a->BWait.Control->Enabled()) << "the clock stays usable";

    // The focus was last put in b, so the current window can only change to a because of this
    // press, which lands on a panel and not on a button.
    h.MouseDown(a->PWork.Control, mbLeft, 3, 3);
    h.MouseUp(a->PWork.Control, mbLeft, 3, 3);
    EXPECT_EQ(host.Current, a) << "a press makes the window current";

    b->Bounds.Top = -40;
    // Bounds is the window's own record of its place; SyncControls carries the -40 over to the
    // real control.
    b->SyncControls();
    // The correction happens on entering a window, so the focus is first moved to a to make the
    // next line a real entry into b.
    focus(a);
    focus(b);
    EXPECT_EQ(b->Top(), 0);
    EXPECT_EQ(b->Bounds.Top, 0);
    EXPECT_TRUE(b->BFiltru.Control->Enabled());
}

// The clock: with the lists main window hidden it switches module through the desktop's main window; with it
// shown it brings a minimized list window back to its size.
TEST(ListWindowActivation, TheClockSwitchesModuleOrBringsTheWindowBack)
{
    Keep keep;
    Harness h;
    TQlvListe liste;
    // Liste and the main form are not covered by Keep. The object is created before Liste is
    // changed, so it remembers the old value, and it is destroyed before the local liste, so the
    // global does not point at a dead object.
    struct Restore
    {
        TQlvListe *was = Liste;
        ~Restore()
        {
            Liste = was;
            Application->SetMainForm(nullptr);
        }
    } restore;
    Liste = &liste;
    std::unique_ptr<TQlvMainWnd> desktop(NewForm<TQlvMainWnd>(nullptr));
    std::vector<TComboType> combos;
    desktop->OnClickCombo = [&](TObject *, TComboType t) { combos.push_back(t); };
    Application->SetMainForm(desktop.get());
    TListaHost host;
    host.ChildrenRect = {0, 40, 800, 400};
    host.StatusBarTop = 500;
    std::unique_ptr<TListaForm> f(NewForm<TListaForm>(nullptr));
    f->Host = &host;
    host.Children.push_back(f.get());
    f->Bounds = {30, 60, 400, 300};
    // The window starts at 30 with a width of 400 and would end at 430. Limited to 350, its width
    // becomes 350 - 30 = 320.
    liste.FWidth = 350;
    f->Show();
    h.ProcessMessages();
    EXPECT_EQ(f->Bounds.Width, 320) << "not past the lists main window";
    f->BMinClick();
    ASSERT_EQ(f->MinMax, -1);

    liste.Visible = false;
    f->BWait.Click();
    EXPECT_EQ(combos, std::vector<TComboType>{ctModul});
    EXPECT_EQ(f->MinMax, -1) << "the window stays as it is";

    liste.Visible = true;
    f->BWait.Click();
    EXPECT_EQ(combos.size(), 1u);
    EXPECT_EQ(f->MinMax, 0);
    // The width that comes back is the trimmed 320, not the 400 first asked for.
    EXPECT_EQ(f->Bounds, (TListaRect{30, 60, 320, 300}));
}

// The popup menu's key combinations run its items, except hidden ones; Shift+Ctrl+P is the preview, Ctrl+P
// the printout, and the output items act as the view bar's buttons.
TEST(ListWindowActivation, MenuKeysRunTheirItemsAndOutputItemsActAsTheButtons)
{
    Keep keep;
    TListaForm f(nullptr);
    std::vector<String> ran;
    f.OnCloseList = [&] { ran.push_back("close"); };
    f.BPreview.OnClick = [&](TListaCommand *) { ran.push_back("preview"); };
    f.BPrint.OnClick = [&](TListaCommand *) { ran.push_back("print"); };
    f.BSaveLista.OnClick = [&](TListaCommand *) { ran.push_back("export"); };
    f.BGrafic.OnClick = [&](TListaCommand *) { ran.push_back("chart"); };
    struct Case
    {
        std::uint16_t key;
        TShiftState shift;
        bool runs;
    };
    // The modifiers have to match exactly: W without Ctrl and Ctrl+Alt+W run nothing, and Shift
    // tells the two P combinations apart.
    for (const Case c : {Case{'W', {ssCtrl}, true}, Case{'P', {ssCtrl, ssShift}, true}, Case{'P', {ssCtrl}, true},
                         Case{'G', {ssCtrl}, true}, Case{'W', {}, false}, Case{'W', {ssCtrl, ssAlt}, false}})
        EXPECT_EQ(f.RunShortCut(c.key, c.shift), c.runs) << char(c.key);
    // Comparing the whole list also shows that the two refused combinations triggered no command
    // and that each accepted one ran once.
    EXPECT_EQ(ran, (std::vector<String>{"close", "preview", "print", "chart"}));
    f.Exportlista1.Item->Click();
    EXPECT_EQ(ran.back(), "export");
    f.Restartlista1.Visible = false;
    EXPECT_FALSE(f.RunShortCut('T', {ssCtrl})) << "a hidden item does not run";
    EXPECT_FALSE(f.DEBUGGrupuri1.Item->Visible());
    EXPECT_TRUE(f.DEBUGAfiseazaDS1.Item->Visible());
    // The arguments are the table, the list number, its version and the column to sort by, which
    // ends up after ORDER BY.
    EXPECT_EQ(TListaForm::DebugSql("LISTGROUPS", 12, 3, "FIELDNR"),
              "SELECT * FROM QLVADMIN.LISTGROUPS WHERE LISTID = 12 AND LISTVER = 3 ORDER BY FIELDNR");
    EXPECT_EQ(TListaForm::DebugSql("LISTS", 12, 3, ""), "SELECT * FROM QLVADMIN.LISTS WHERE LISTID = 12 AND LISTVER = 3");
}

// "[DEBUG] Afiseaza DS" shows the list's rows in the table viewer, modally, then computes the grid's row heights
// again.
TEST(ListWindowActivation, DebugItemShowsTheRowsInTheTableViewer)
{
    Keep keep;
    Harness h;
    TMemTable t;
    t.SetName("TLista");
    t.FieldDefs().Add("DEN", ftString, 20);
    t.CreateDataSet();
    t.AppendRecord({"Surub"});
    TListaForm f(nullptr);
    f.TablaLista = &t;
    auto *g = new TQlvLGrid(&f);
    f.GrilaLista = g;
    // An absurdly small height, so that the new computation after the viewer closes is visible as
    // a larger value.
    g->SetDefaultRowHeight(3);
    String viewer;
    h.ExpectModal([&](TCustomForm &m) {
        viewer = m.ClassName();
        m.SetModalResult(mrOk);
    });
    f.DEBUGAfiseazaDS1.Item->Click();
    // Zero means the expected dialog really opened; without this check a click that did nothing
    // would be harder to tell from a wrong viewer.
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(viewer, "TFormViewTables");
    EXPECT_GT(g->DefaultRowHeight(), 3) << "the row heights are computed again";
}

// A document-style window gets the calculator strip once, folded at the top of its base panel; the narrow
// strip left of the grid holds the title format toggle, first and last row, coloured as the filter row.
TEST(ListWindowActivation, DocumentWindowGetsTheCalculatorOnceAndTheLeftStripHoldsItsButtons)
{
    Keep keep;
    Harness h;
    TQlvLista l;
    TListaForm f(nullptr);
    f.Lista = &l;
    f.IsDocument = true;
    f.QlvTitleFormShow();
    ASSERT_NE(f.SmartComp, nullptr);
    TFrmSmartComp *pad = f.SmartComp;
    ASSERT_NE(pad->CompPanel(), nullptr);
    EXPECT_EQ(pad->CompPanel()->Parent(), f.PBaza.Control);
    EXPECT_EQ(pad->CompPanel()->Align(), alTop);
    EXPECT_TRUE(pad->CompPanelHidden()) << "folded";
    // Showing the window a second time must reuse the calculator; the pointer saved in pad detects
    // a replacement.
    f.QlvTitleFormShow();
    EXPECT_EQ(f.SmartComp, pad) << "made once";

    TListaForm child(nullptr);
    child.QlvTitleFormShow();
    EXPECT_EQ(child.SmartComp, nullptr) << "only document-style windows have it";
    for (TListaCommand *c : {&child.BBlock, &child.BHome, &child.BEnd})
        EXPECT_EQ(c->Control->Parent(), child.PLeft.Control);
    EXPECT_EQ(child.PLeft.Control->Parent(), child.PList.Control);
    EXPECT_EQ(child.PLeft.Control->Width(), 11);
    EXPECT_EQ(child.BBlock.Control->Hint(), "Format lista");
    child.PaintColors();
    // PaintColors takes the strip's colour from the filter row, so the comparison is with GFilter
    // and not with a fixed value.
    EXPECT_EQ(child.BBlock.Control->Color(), TColor(child.GFilter.Color));
}

// A title click while the inspector is shown opens the window's title editor over the clicked level of that
// column, with its caption; a click on another column's cell or a scroll closes it.
TEST(ListWindowActivation, TitleClickOpensTheTitleEditorOverTheClickedLevel)
{
    Keep keep;
    Harness h;
    TMemTable t;
    t.FieldDefs().Add("NrCrt", ftInteger);
    t.FieldDefs().Add("GlobalID", ftInteger);
    t.FieldDefs().Add("Color", ftString, 20);
    t.FieldDefs().Add("DEN", ftString, 40);
    t.FieldDefs().Add("COD", ftString, 10);
    t.CreateDataSet();
    for (int i = 1; i <= 3; ++i)
        t.AppendRecord({i, i, String(), String("Surub %1").arg(i), String("S%1").arg(i)});
    t.First();
    TListaForm f(nullptr);
    auto *g = new TQlvLGrid(&f);
    f.GrilaLista = g;
    // The two columns add up to 550 in a window 400 wide, so the grid has something to scroll
    // sideways, which the last step needs.
    for (auto [field, width] : {std::pair{"DEN", 250}, {"COD", 300}})
    {
        g->FVisibleCols.push_back(std::make_unique<TQlvListColumn>());
        g->FVisibleCols.back()->SetFieldName(field);
        g->FVisibleCols.back()->SetWidth(width);
        // Title 0 is the upper level and title 1 the lower; different captions show which of them
        // the editor picked up.
        g->FVisibleCols.back()->GetTitle(0)->FCaption = String(field) + " sus";
        g->FVisibleCols.back()->GetTitle(1)->FCaption = String(field) + " jos";
    }
    g->SetNewFixedRows(2);
    g->SetInspector(f.xInspectorForm);
    f.xInspectorForm->Visible = true;
    // Editing the titles needs this flag as well as the visible inspector.
    g->EditareCapTabel = true;
    f.Bounds = {0, 0, 400, 300};
    f.Show();
    g->SetDataSet(&t);
    g->InitColumns3(true);
    // The layout has to be final before cell rectangles are read, otherwise the clicks below would
    // land in the wrong place.
    f.SyncControls();
    h.ProcessMessages();

    const TRect title = g->CellRect(1, 0);
    // One row height below the top of the title, plus 3 pixels, falls inside the lower level.
    const int lower = title.Top + g->DefaultRowHeight() + 3;
    h.Click(g, title.Left + 5, lower);
    ASSERT_TRUE(f.Editor->Visible());
    EXPECT_EQ(f.EditorCol, 1);
    EXPECT_EQ(f.Editor->Tag(), 1) << "the lower level";
    EXPECT_EQ(f.Editor->Text(), "COD jos");
    EXPECT_EQ(f.Editor->Parent(), f.PGrid.Control);
    // The editor and the grid share PGrid as parent while the cell rectangle is relative to the
    // grid, so the grid's Left is added. The 1 here and the 2 taken off the width leave a pixel
    // free on both sides of the cell.
    EXPECT_EQ(f.Editor->Left(), g->Left() + title.Left + 1);
    EXPECT_EQ(f.Editor->Width(), g->ColWidths(1) - 2);
    EXPECT_GE(f.xInspectorForm->EngageCount, 1) << "the inspector engaged with the column";

    // Column 0, row 2: the first row under the two title rows.
    const TRect cell = g->CellRect(0, 2);
    h.Click(g, cell.Left + 5, cell.Top + 3);
    EXPECT_FALSE(f.Editor->Visible()) << "another column closes it";

    h.Click(g, title.Left + 5, title.Top + 3);
    ASSERT_TRUE(f.Editor->Visible());
    EXPECT_EQ(f.Editor->Text(), "COD sus");
    g->SetLeftCol(1);
    EXPECT_FALSE(f.Editor->Visible()) << "a scroll closes it";
}

namespace
{
// Makes the inherited VertBarNeeded callable from the test and keeps the grid's constructors; it
// adds no behaviour.
struct ProbeGrid : TQlvLGrid
{
    using TQlvLGrid::TQlvLGrid;
    using TQlvLGrid::VertBarNeeded;
};
} // namespace

// The grid's keys around the frozen columns and Ctrl with End or Home; large-table mode has no vertical bar
// and no Ctrl+End.
TEST(ListWindowActivation, FrozenColumnsAreNeverCurrentAndCtrlEndHomeGoToTheLastAndFirstRecord)
{
    Keep keep;
    Harness h;
    TMemTable t;
    t.FieldDefs().Add("NrCrt", ftInteger);
    t.FieldDefs().Add("GlobalID", ftInteger);
    t.FieldDefs().Add("Color", ftString, 20);
    for (const char *f : {"A", "B", "C"})
        t.FieldDefs().Add(f, ftString, 10);
    t.CreateDataSet();
    for (int i = 1; i <= 40; ++i)
        t.AppendRecord({i, i, String(), "a", "b", "c"});
    t.First();
    std::unique_ptr<TForm> form(NewForm<TForm>(nullptr));
    auto *g = new ProbeGrid(form.get());
    g->SetParent(form.get());
    g->SetBounds(0, 0, 380, 200);
    for (const char *f : {"A", "B", "C"})
    {
        g->FVisibleCols.push_back(std::make_unique<TQlvListColumn>());
        g->FVisibleCols.back()->SetFieldName(f);
        g->FVisibleCols.back()->SetWidth(60);
    }
    g->SetNewFixedRows(1);
    g->SetDataSet(&t);
    g->InitColumns3(true);
    // Freezes column A, index 0, so the lowest index the keys may leave selected is 1.
    g->SetListFixedCols(1);
    form->Show();
    h.ProcessMessages();
    struct Case
    {
        int from;
        std::uint16_t key;
        TShiftState shift;
        int col, recNo;
    };
    // Home from column 2 and Left from column 1 both end at 1, the first column that is not
    // frozen. The record position carries over between cases, so Ctrl+Home starts from record 40,
    // where Ctrl+End left it.
    for (const Case c : {Case{2, VK_HOME, {}, 1, 1}, Case{1, VK_LEFT, {}, 1, 1}, Case{0, VK_RIGHT, {}, 1, 1},
                         Case{1, VK_END, {ssCtrl}, 1, 40}, Case{1, VK_HOME, {ssCtrl}, 1, 1}})
    {
        g->SetSelectedIndex(c.from);
        h.Key(g, c.key, c.shift);
        EXPECT_EQ(g->SelectedIndex(), c.col) << c.key;
        EXPECT_EQ(t.RecNo(), c.recNo) << c.key;
    }
    EXPECT_TRUE(g->VertBarNeeded());
    g->SetLargeTableMode(true);
    EXPECT_FALSE(g->VertBarNeeded());
    // The last case left the cursor on record 1, so still finding 1 afterwards shows that the key
    // moved nothing.
    h.Key(g, VK_END, {ssCtrl});
    EXPECT_EQ(t.RecNo(), 1) << "large-table mode: Ctrl+End does nothing";
}

// At the end of fetching a list that asks for its chart opens it instead of the grid; the grid's message about
// rows without a group value is shown once, as a warning, however many ticks follow.
TEST(ListWindowActivation, EndOfFetchingOpensTheChartWhenAskedAndWarnsOnceAboutRowsWithoutGroup)
{
    Keep keep;
    Quelvar_DeskTopApp = true;
    const bool unattended = MsgDlgUnattended;
    // Switched off so that the warning opens a real modal box for the harness to answer. The old
    // value is put back by hand because Keep does not hold it.
    MsgDlgUnattended = false;
    Harness h;
    TMemTable t;
    t.FieldDefs().Add("globalid", ftInteger);
    t.CreateDataSet();
    TQlvLista l;
    l.IsGrafic = true;
    TListaForm f(nullptr);
    f.Lista = &l;
    f.TablaLista = &t;
    auto *g = new TQlvLGrid(&f);
    f.GrilaLista = g;
    g->MessageNullGroup = "Exista linii fara grupa";
    int charts = 0;
    f.BGrafic.OnClick = [&](TListaCommand *) { ++charts; };
    // The very first packet is empty, so fetching ends at once and the end-of-data steps run
    // without any rows.
    f.FetchNextPacket = [] { return 0; };
    String shown;
    h.ExpectModal([&](TCustomForm &m) {
        shown = m.Caption();
        m.SetModalResult(mrOk);
    });
    f.StartFetch();
    // Leaves time for many ticks after the end, in which a repeated warning would add a second
    // entry to the modal history.
    h.Advance(100);
    MsgDlgUnattended = unattended;
    EXPECT_EQ(h.PendingExpectations(), 0) << "the warning came";
    EXPECT_EQ(h.ModalHistory().size(), 1u) << "once";
    EXPECT_TRUE(g->MessageNullGroupDone);
    EXPECT_EQ(charts, 1);
    EXPECT_FALSE(f.PList.Visible) << "the chart takes the grid's place";
    EXPECT_TRUE(f.EOFTbl);
}

// The save button asks first and saves through the menu item on Yes; without both rights it is refused. The
// items under "Configurari coloane" act as the four buttons.
TEST(ListWindowActivation, SaveButtonAsksFirstAndTheColumnItemsActAsTheButtons)
{
    Keep keep;
    Quelvar_DeskTopApp = true;
    const bool unattended = MsgDlgUnattended;
    MsgDlgUnattended = false;
    Harness h;
    struct Case
    {
        bool rights;
        TModalResult answer;
        int saves;
    };
    // Yes saves once and No saves nothing. Without the rights no dialog is registered, as the
    // refusal has to come before any question.
    for (const Case c : {Case{true, mrYes, 1}, Case{true, mrNo, 0}, Case{false, mrNone, 0}})
    {
        TQlvLista l;
        l.lstModific = l.lstSave = c.rights;
        TListaForm f(nullptr);
        f.Lista = &l;
        int saves = 0;
        // Replaces the menu item's handler with a counter. BSave saves through that item, so the
        // count shows whether the save was reached.
        f.Salvareconfigurari1.OnClick = [&](TListaCommand *) { ++saves; };
        if (c.rights)
            h.ExpectModal([&](TCustomForm &m) { m.SetModalResult(c.answer); });
        f.BSave.Click();
        EXPECT_EQ(h.PendingExpectations(), 0) << c.rights;
        EXPECT_EQ(saves, c.saves) << c.rights << " " << int(c.answer);
    }
    MsgDlgUnattended = unattended;

    TListaForm f(nullptr);
    std::vector<intptr_t> modes;
    // Each button records the Tag of the command passed to its handler. Clicking the four menu
    // items from top to bottom must then give 0, 1, 2, 3, which ties each item to its own button
    // and fixes the order.
    for (TListaCommand *b : {&f.BSuplim, &f.BCalc, &f.BEtaj, &f.BColorate})
        b->OnClick = [&](TListaCommand *s) { modes.push_back(s->Tag); };
    ASSERT_EQ(f.PopTools.Item->Count(), 4);
    for (int i = 0; i < 4; ++i)
        f.PopTools.Item->Items(i)->Click();
    EXPECT_EQ(modes, (std::vector<intptr_t>{0, 1, 2, 3}));
    EXPECT_EQ(f.PopTools.Item->Items(1)->Caption(), "Coloane calculate");
}
