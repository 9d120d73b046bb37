// The list window's own rules without a screen: which commands a list shows, the size steps and the places
// of minimized windows, the work line, the fetch of rows in packets; and the grid's title levels, group
// thresholds, field markers and filter text.

#include "lists/Lista.h"
#include "lists/ListaWnd.h"

#include "framework/controls/QlvConst.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/utils/OptiuniVizualizare.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

namespace
{
// Holds a copy of three process-wide settings for the length of a test. The member initializers
// read them when the object is created and the destructor writes them back, so a test must declare
// it before changing a setting. The restore also happens when the test leaves early.
struct Flags
{
    bool postgres = Quelvar_POSTGRES, desktop = Quelvar_DeskTopApp, testare = Qlv_Testare;
    ~Flags()
    {
        Quelvar_POSTGRES = postgres;
        Quelvar_DeskTopApp = desktop;
        Qlv_Testare = testare;
    }
};
} // namespace

TEST(ListWindow, ShowStepHidesWhatTheListMayNotDo)
{
    Flags keep;
    // The first three fields are the input, the last three the expected visibility. The third row
    // has the save right yet expects nothing visible, so NotBlind overrides lstSave. The second
    // row differs from the first only in the database and loses only the pivot.
    struct Case { bool notBlind, postgres, save; bool config, pivot, extra; };
    const Case cases[] = {
        {true, false, true, true, true, true},
        {true, true, true, true, false, true},   // no pivot on this database
        {false, false, true, false, false, false},
        {true, false, false, true, true, false}, // extra columns and parameters need the save right
    };
    for (const Case &k : cases)
    {
        Quelvar_POSTGRES = k.postgres;
        // The list is declared before the window that keeps a pointer to it, so it is destroyed
        // after the window. The other tests here keep the same order.
        TQlvLista l;
        l.NotBlind = k.notBlind;
        l.lstSave = k.save;
        TListaForm f(nullptr);
        f.Lista = &l;
        f.QlvTitleFormShow();
        EXPECT_EQ(f.PopTools.Visible, k.config);
        EXPECT_EQ(f.Structuralista.Visible, k.config);
        EXPECT_EQ(f.Pivotare1.Visible, k.pivot);
        EXPECT_EQ(f.BPivot.Visible, k.pivot);
        EXPECT_EQ(f.BSuplim.Visible, k.extra);
        EXPECT_EQ(f.BSQL.Visible, k.extra);
        // The bar starts hidden in each row, even where its commands are allowed.
        EXPECT_FALSE(f.PTools.Visible);
    }
}

TEST(ListWindow, RestartReopensAtTheSamePlaceOnlyForTheSameListAndVersion)
{
    // the lists window hands the restarted list's packed id and version over and clears the action itself
    const int32_t same = int32_t(PackListTag(7, 2));
    // A non-zero top stands for a remembered place, samePos is the packed id and version the
    // restart asked for, and id and ver belong to the list being opened. Both parts have to match
    // before the window moves.
    struct Case { int top; int32_t samePos; int64_t id, ver; bool moved; };
    const Case cases[] = {
        {40, same, 7, 2, true},
        {0, same, 7, 2, false},                      // no place kept
        {40, 0, 7, 2, false},                        // no restart asked
        {40, same, 8, 2, false},                     // another list
        {40, same, 7, 3, false},                     // another version of it
        {40, 0, 0, 0, false},                        // "none" is not the list with id 0
    };
    for (const Case &k : cases)
    {
        TQlvLista l;
        l.FID = k.id;
        l.FVer = k.ver;
        TListaForm f(nullptr);
        f.Lista = &l;
        // The order is left, top, width, height, so a window that is not moved stays at top 6 and
        // left 5.
        f.Bounds = {5, 6, 400, 300};
        ListReloadTop = k.top;
        // Left is 30 in each case, including the one with top 0, so it is the zero top alone that
        // means no place was kept.
        ListReloadLeft = 30;
        ListReloadSamePos = k.samePos;
        ListReloadAction = 0;
        f.QlvTitleFormShow();
        EXPECT_EQ(f.Bounds.Top, k.moved ? 40 : 6) << k.id << "/" << k.ver << "/" << k.samePos;
        EXPECT_EQ(f.Bounds.Left, k.moved ? 30 : 5);
        // The remembered place is used up by the first window shown, whether it matched or not.
        // Otherwise a leftover place could move a window opened later.
        EXPECT_EQ(ListReloadTop, 0);
        EXPECT_EQ(ListReloadLeft, 0);
        EXPECT_EQ(ListReloadSamePos, 0);
    }

    // the whole round: restart, the lists window's hand-over, the new window of the same list
    TComponent action(nullptr);
    TQlvLista l;
    l.FID = 12;
    l.FVer = 3;
    l.MyAction = &action;
    TListaForm old(nullptr);
    old.Lista = &l;
    old.Bounds = {70, 80, 400, 300};
    // Restart stores the packed tag of list 12, version 3, in ListReloadAction, together with top
    // 80 and left 70.
    old.Restartlista1Click();
    // The test plays the part of the lists window here: the tag moves from the action to the
    // same-place request, and the action is cleared before the new window is shown.
    ListReloadSamePos = ListReloadAction;
    ListReloadAction = 0;
    TListaForm again(nullptr);
    again.Lista = &l;
    again.Bounds = {5, 6, 400, 300};
    again.QlvTitleFormShow();
    EXPECT_EQ(again.Bounds.Top, 80);
    EXPECT_EQ(again.Bounds.Left, 70);
    // The action is a local object, so the list lets go of it before both are destroyed. The
    // globals are zeroed because other tests in the same process read them.
    l.MyAction = nullptr;
    ListReloadAction = ListReloadTop = ListReloadLeft = ListReloadSamePos = 0;
}

TEST(ListWindow, SizeStepsAndMinimizedPlaces)
{
    TListaHost host;
    // The two enlarged sizes come from these rectangles: step 1 fills ChildrenRect and step 2
    // fills ClientRect. StatusBarTop is the lower edge from which minimized windows are stacked
    // upwards.
    host.ChildrenRect = {0, 50, 1000, 600};
    host.ClientRect = {0, 0, 1200, 700};
    host.StatusBarTop = 680;
    TListaForm f(nullptr);
    f.Host = &host;
    f.Bounds = {10, 60, 500, 400};
    f.QlvTitleFormShow();

    f.BMaxClick();
    EXPECT_EQ(f.MinMax, 1);
    // Stepping up leaves 5 free on the right: 1000 becomes 995 here, and 1200 becomes 1195 at the
    // next step. The height is taken whole.
    EXPECT_EQ(f.Bounds, (TListaRect{0, 50, 995, 600}));
    f.BMaxClick();
    EXPECT_EQ(f.MinMax, 2);
    EXPECT_EQ(f.Bounds, (TListaRect{0, 0, 1195, 700}));
    f.BMaxClick();
    EXPECT_EQ(f.MinMax, 2) << "the largest step stays";
    f.BMinClick();
    EXPECT_EQ(f.MinMax, 1);
    // Coming back down to step 1 gives the full width of 1000, not the 995 of the way up.
    EXPECT_EQ(f.Bounds.Width, 1000);
    f.BMinClick();
    // The bounds from before the first enlargement have survived both steps and are restored at
    // step 0. Only a further click minimizes.
    EXPECT_EQ(f.Bounds, (TListaRect{10, 60, 500, 400}));
    f.BMinClick();
    EXPECT_EQ(f.MinMax, -1);
    EXPECT_TRUE(f.FMinimized);
    // The height of a minimized window is built from the form's own constants, so the expected
    // places below follow if one of them changes.
    const int h = TListaForm::TitleBarHeight + 2 * TListaForm::BorderWidth + TListaForm::WorkLineHeight;
    EXPECT_EQ(f.Bounds, (TListaRect{0, 680 - h, 300, h}));
    const TListaRect strip = f.Bounds;
    f.BMinClick();
    EXPECT_EQ(f.Bounds, strip) << "a minimized window does nothing on a further minimize";
    f.BMaxClick();
    EXPECT_EQ(f.MinMax, 0);
    EXPECT_EQ(f.Bounds, (TListaRect{10, 60, 500, 400}));

    // Thirty-six places, rows first; a place freed is taken again.
    std::vector<std::unique_ptr<TListaForm>> all;
    // One window more than there are places. Each joins the host's children before it is
    // minimized, since the host is what the windows share for telling which places are taken.
    for (int i = 0; i < 37; ++i)
    {
        all.push_back(std::make_unique<TListaForm>(nullptr));
        all.back()->Host = &host;
        host.Children.push_back(all.back().get());
        all.back()->BMinClick();
    }
    // Places are 300 wide, six to a row, so the sixth starts at 5 * 300 = 1500. The row is not
    // shortened to fit the host, which is only 1200 wide.
    EXPECT_EQ(all[5]->Bounds.Left, 1500);
    EXPECT_EQ(all[5]->Bounds.Top, 680 - h);
    EXPECT_EQ(all[6]->Bounds.Left, 0) << "the seventh goes to the next row";
    EXPECT_EQ(all[6]->Bounds.Top, 680 - 2 * h);
    EXPECT_EQ(all[35]->Bounds, (TListaRect{1500, 680 - 6 * h, 300, h}));
    EXPECT_EQ(all[36]->Bounds, all[35]->Bounds) << "with every place taken the last one is shared";
    // Window 8 holds the third place of the second row. Restoring it frees left 2 * 300 = 600 and
    // top 680 - 2h, and the late window must land there although the last place is already shared.
    all[8]->BMaxClick();
    TListaForm late(nullptr);
    late.Host = &host;
    host.Children.push_back(&late);
    late.BMinClick();
    EXPECT_EQ(late.Bounds.Left, 600);
    EXPECT_EQ(late.Bounds.Top, 680 - 2 * h);
}

// Whether the configuration bar was left open lives in the user's display options (bit 0x20 set: hidden), the
// other bits untouched; a window still opens with the bar hidden and the first click shows it, whatever the bit.
TEST(ListWindow, ConfigurationBarStateIsRememberedInTheDisplayOptions)
{
    TOptObj opt;
    // The global pointer is aimed at a local object, so the old value has to be put back before
    // the test ends or the pointer would dangle.
    TOptObj *keep = KOptiuni;
    KOptiuni = &opt;
    // Bit 0x20 says hidden; 0x5 stands for unrelated bits that must come through each click
    // unchanged.
    opt.SpeedOn = 0x20 | 0x5;
    TQlvLista l;
    TListaForm a(nullptr), b(nullptr);
    a.Lista = b.Lista = &l;
    a.QlvTitleFormShow();
    EXPECT_FALSE(a.PTools.Visible);
    a.BMenuClick();
    EXPECT_EQ(opt.SpeedOn, 0x5) << "shown";
    b.QlvTitleFormShow();
    EXPECT_FALSE(b.PTools.Visible) << "the remembered state does not reopen the bar";
    // The bit is already clear when the second window shows its bar. It must be set from the bar's
    // new state: flipping it would give 0x25 here, which reads as hidden.
    b.BMenuClick();
    EXPECT_TRUE(b.PTools.Visible);
    EXPECT_EQ(opt.SpeedOn, 0x5) << "shown in a second window still reads as shown";
    b.BMenuClick();
    EXPECT_EQ(opt.SpeedOn, 0x25) << "hidden";
    // The same rule the other way round: the first window's bar is still open, and hiding it finds
    // the bit already set.
    a.BMenuClick();
    EXPECT_EQ(opt.SpeedOn, 0x25) << "hidden twice stays hidden";
    KOptiuni = nullptr;
    a.BMenuClick();
    EXPECT_TRUE(a.PTools.Visible) << "without display options the bar still toggles";
    KOptiuni = keep;
}

TEST(ListWindow, ConfigurationBarAndWorkLine)
{
    Flags keep;
    Quelvar_DeskTopApp = true;
    TQlvLista l;
    l.lstSave = true;
    TListaForm f(nullptr);
    f.Lista = &l;
    f.BMenu.Tag = 1; // as left by an earlier window
    f.QlvTitleFormShow();
    f.BMenuClick();
    EXPECT_TRUE(f.PTools.Visible) << "the first click always shows the bar";
    f.BMenuClick();
    EXPECT_FALSE(f.PTools.Visible);

    // The save prompt depends on lstSave, given above. The last call repeats SetModified(true)
    // after the right is withdrawn, and the prompt must then disappear.
    f.SetModified(true);
    EXPECT_TRUE(f.LSave.Visible && f.LSave.Blinking);
    EXPECT_EQ(f.LSave.Caption, "~@9Salvare configurari");
    f.SetRefacere(true);
    EXPECT_TRUE(f.LRefacere.Visible);
    EXPECT_EQ(f.LRefacere.Caption, "~@20Refacere lista");
    l.lstSave = false;
    f.SetModified(true);
    EXPECT_FALSE(f.LSave.Visible) << "without the save right nothing asks for a save";

    f.SetInfo("Lista nu contine nimic!");
    EXPECT_TRUE(f.ListaGoala);
    // The empty-list message is not lost when the run later reports success: it takes the place of
    // the leading "Ok." and the rest of the new text is kept.
    f.SetInfo("Ok. filtru");
    EXPECT_EQ(f.FInfo, "Lista nu contine nimic! filtru");
    EXPECT_EQ(f.LWork.Caption, f.FInfo);

    // One row takes the singular form. The separator is read from the format settings, so the
    // expected text holds under any regional settings.
    for (auto [rows, text] : std::vector<std::pair<int64_t, String>>{
             {0, "0 linii"}, {1, "1 linie"}, {25, "25 linii"},
             {1234, "1" + String(FormatSettings().ThousandSeparator) + "234 linii"}})
        EXPECT_EQ(TListaForm::LineCountText(rows), text);
    // A remembered size of 40 is raised to 100, so that a window does not reopen too small to use;
    // 640 passes through unchanged.
    EXPECT_EQ(TListaForm::RememberedSize(40), 100);
    EXPECT_EQ(TListaForm::RememberedSize(640), 640);
}

TEST(ListWindow, RowsArriveInPacketsUntilAnEmptyOne)
{
    Flags keep;
    Quelvar_DeskTopApp = true;
    TMemTable t;
    t.FieldDefs().Add("globalid", ftInteger);
    t.FieldDefs().Add("NrCrt", ftInteger);
    t.CreateDataSet();
    TQlvLista l;
    TListaForm f(nullptr);
    f.Lista = &l;
    auto *g = new TQlvLGrid(&f);
    l.FGrid = g;
    g->SetDataSet(&t);
    g->MessageNullGroup = "Randuri fara grup";
    f.Titlu = "Vanzari";
    // Times are fractions of a day, so 0.5 is noon and appears as 12:00 in the caption checked
    // below.
    f.StartTime = 0.5;
    f.Filtru = " Filtru: cod=1";
    f.GlobalId = 3;
    f.EOFTbl = false;
    int shown = 0;
    f.OnNullGroupMessage = [&](const String &) { ++shown; };
    // Two packets of two rows, then an empty one that marks the end. A fourth fetch would still
    // raise next to 4 before at() throws, so the last check of the test would notice it.
    std::vector<int> packets{2, 2, 0};
    size_t next = 0;
    // A fetch appends its rows to the table itself and returns how many it added; the window
    // judges the end by that number.
    f.FetchNextPacket = [&] {
        const int n = packets.at(next++);
        for (int i = 0; i < n; ++i)
            t.AppendRecord({t.RecordCount() + 1, t.RecordCount() + 1});
        return n;
    };
    f.aTimerTimer();
    EXPECT_EQ(next, 0u) << "odd ticks do no work";
    f.aTimerTimer();
    // The test never sets these two fields. The first working tick finds the grid through the
    // list, and the table through the grid.
    EXPECT_EQ(f.TablaLista, &t);
    EXPECT_EQ(f.GrilaLista, g);
    EXPECT_EQ(f.Inregistrari, 2);
    // While rows are still arriving the label shows the bare number; the word for lines is added
    // only at the end.
    EXPECT_EQ(f.LInreg.Caption, "2");
    EXPECT_FALSE(f.EOFTbl) << "the first packet is counted before the last arrives";
    f.SkipTimer = true;
    f.aTimerTimer();
    f.aTimerTimer();
    EXPECT_EQ(next, 1u) << "no tick inside a running one";
    f.SkipTimer = false;
    // Four ticks contain two working ones, whether or not the skipped ticks counted towards odd
    // and even. The first brings the rows up to 4 and the second meets the empty packet.
    for (int i = 0; i < 4; ++i)
        f.aTimerTimer();
    EXPECT_TRUE(f.EOFTbl);
    EXPECT_EQ(f.Inregistrari, 4);
    EXPECT_EQ(f.LInreg.Caption, "4 linii");
    // The finish time comes from the clock, so only the text before it and the closing part are
    // compared.
    EXPECT_TRUE(f.CaptionText.startsWith("Vanzari (start 12:00 - finish: ")) << f.CaptionText.toStdString();
    EXPECT_TRUE(f.CaptionText.endsWith(" )"));
    EXPECT_EQ(f.FInfo, "Ok. Filtru: cod=1");
    EXPECT_TRUE(f.PList.Visible && f.PList.Enabled);
    // The row with globalid 3 arrived only with the second packet, so the return to GlobalId has
    // to wait until the fetch has ended.
    EXPECT_EQ(t.FieldByName("globalid")->AsInteger(), 3) << "back on the row that was current";
    EXPECT_EQ(shown, 1) << "the null-group message is shown once";
    for (int i = 0; i < 4; ++i)
        f.aTimerTimer();
    EXPECT_EQ(next, 3u) << "no fetch after the end";
}

TEST(ListWindow, FailedOrEmptyFirstPacketEndsTheRun)
{
    Flags keep;
    Quelvar_DeskTopApp = true;
    // An empty packet and an exception must leave the window in the same state, so both go through
    // the same checks. The exception must not escape from the tick.
    for (bool raise : {false, true})
    {
        TMemTable t;
        t.FieldDefs().Add("globalid", ftInteger);
        t.CreateDataSet();
        TListaForm f(nullptr);
        // There is no list or grid here; the table is given to the window directly.
        f.TablaLista = &t;
        f.EOFTbl = false;
        f.FetchNextPacket = [raise]() -> int {
            if (raise)
                throw std::runtime_error("conexiune pierduta");
            return 0;
        };
        f.aTimerTimer();
        f.aTimerTimer();
        EXPECT_TRUE(f.EOFTbl);
        // The guard against nested ticks must be released after an exception too, or later ticks
        // would be ignored.
        EXPECT_FALSE(f.SkipTimer);
        EXPECT_EQ(f.FInfo, "Ok.");
        EXPECT_EQ(f.LInreg.Caption, "0 linii");
        EXPECT_TRUE(f.PList.Visible);
    }
}

TEST(ListGrid, TitleLevelsAndGroupThresholds)
{
    TQlvLGrid g(nullptr);
    // The number of fixed rows is capped at 10.
    g.SetNewFixedRows(15);
    EXPECT_EQ(g.FNewFixedRows, 10);
    g.SetNewFixedRows(3);
    EXPECT_EQ(g.FNewFixedRows, 3);

    // The two thresholds move by equal amounts in opposite directions: where the header one drops
    // by 3, the footer one rises by 3.
    struct Case { int groups, level, header, footer; };
    const Case cases[] = {
        {0, 1, HeaderStart, FooterStart},
        {3, 1, HeaderStart - 3, FooterStart + 3},
        {3, 2, HeaderStart - 1, FooterStart + 1},
        {3, 3, HeaderStart, FooterStart},
        {2, 0, HeaderStart - 3, FooterStart + 3}, // level 0 keeps the grand total only
        {3, 4, HeaderStart, FooterStart},         // one past the groups: every group row, still no details
        {3, 5, HeaderStart + 1, FooterStart - 1}, // further: the thresholds let the detail rows through
        {1, 2, HeaderStart, FooterStart},
        {1, 3, HeaderStart + 1, FooterStart - 1},
    };
    for (const Case &k : cases)
    {
        // The groups are set first because the same level means different things for different
        // counts: level 3 of three groups gives the plain start values, while level 3 of one group
        // is two past it and lets the details through.
        g.FGroups.assign(size_t(k.groups), TQlvLGroupItem());
        g.SetLastVisibleHF(k.level);
        EXPECT_EQ(g.LastVisibleHeaderStart, k.header) << k.groups << "/" << k.level;
        EXPECT_EQ(g.LastVisibleFooterStart, k.footer) << k.groups << "/" << k.level;
    }

    // the deepest level kept by the configuration sets the thresholds the consolidated view reads by
    g.FGroups.assign(3, TQlvLGroupItem());
    g.SetLastVisibleGroup(2);
    EXPECT_EQ(g.FLastVisibleGroup, 2);
    EXPECT_EQ(g.LastVisibleHeaderStart, HeaderStart - 1);
    EXPECT_EQ(g.LastVisibleFooterStart, FooterStart + 1);
}

TEST(ListGrid, FieldMarkersTakeTheCurrentRowsTexts)
{
    TMemTable t;
    // NrCrt holds the row's kind: FooterStart + 1 makes the single row below a group footer, which
    // is what the <&_#> marker depends on. GOL is left empty on purpose.
    t.FieldDefs().Add("DEN", ftString, 40);
    t.FieldDefs().Add("COD", ftString, 10);
    t.FieldDefs().Add("NrCrt", ftInteger);
    t.FieldDefs().Add("NRG_1", ftString, 10);
    t.FieldDefs().Add("GOL", ftString, 10);
    t.CreateDataSet();
    t.AppendRecord({"Client A", "C1", FooterStart + 1, "7", ""});
    TQlvLGrid g(nullptr);
    g.SetDataSet(&t);
    g.FGroups.assign(2, TQlvLGroupItem());
    // Display names differ from field names so that the two marker forms can be told apart:
    // <&_...> looks up the display name, <field name="..."/> the field name.
    for (auto [field, display] : {std::pair{"DEN", "Denumire"}, {"COD", "Cod"}, {"GOL", "Gol"}})
    {
        g.FVisibleCols.push_back(std::make_unique<TQlvListColumn>());
        g.FVisibleCols.back()->SetFieldName(field);
        g.FVisibleCols.back()->FDisplayName = display;
    }
    struct Case { const char *text, *want; };
    // In the last two rows a marker lacks its proper end, "/>" in the case of the field form. The
    // text before it is kept and a fixed notice replaces the rest.
    const Case cases[] = {
        {"Total <&_Denumire> (<field name=\"COD\"/>)", "Total Client A (C1)"},
        {"Grup <&_#>", "Grup 7"},                  // a footer of level 1 counts its rows in NRG_1
        {"<&_Gol>|<&_Nimic>|", "...||"},          // an empty text shows dots, an unknown name nothing
        {"fara marcaje", "fara marcaje"},
        {"A <&_Denumire", "A <field ... > neterminat"},
        {"B <field name=\"COD\">", "B <field ... > neterminat"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(g.ReplaceMacros(k.text, 0), k.want) << k.text;
}

TEST(ListGrid, FilterRowBecomesFilterText)
{
    TQlvLGrid g(nullptr);
    for (auto [field, tip] : {std::pair{"DEN", 0}, {"VAL", 1}, {"DATA", 2}})
    {
        g.FVisibleCols.push_back(std::make_unique<TQlvListColumn>());
        g.FVisibleCols.back()->SetFieldName(field);
        g.FVisibleCols.back()->SetTipCol(tip);
    }
    // The columns must be in place before this call, and the filter cells below follow their
    // order.
    g.InitColumns3(true);
    EXPECT_TRUE(g.ComposeFilter().isEmpty()) << "no filter row, no filter";
    g.HasFilterRow = true;
    g.FilterCells = {"client", "", "@>01.01.2026"};
    // A filled cell becomes a number, the field name and the value, closed by a carriage return.
    // The empty VAL cell leaves no piece, and the text value is put in capitals. In this data the
    // number equals both the column's position and its TipCol.
    EXPECT_EQ(g.ComposeFilter(), "0^DEN=CLIENT\r2^DATA=@>01.01.2026\r");
}

TEST(ListGridCells, ZebraRowsAndRecordColours)
{
    TQlvLGrid g(nullptr);
    TQlvListColumn c;
    c.SetColor(RGB(200, 200, 200));
    // Darkening takes a tenth off each colour part and drops the fraction: 200 becomes 180, and
    // 255 becomes 229 from 229.5. The record's colour is a decimal number with red in the lowest
    // byte, so "255" is pure red.
    struct Case { bool zebra; int r; const char *record; bool group; TColor want; };
    const Case cases[] = {
        {false, 1, "", false, RGB(100, 150, 250)},                     // zebra off: the default
        {true, 0, "", false, RGB(100, 150, 250)},                      // even rows stay
        {true, 1, "", false, RGB(180, 180, 180)},                      // data row: the column's zebra colour
        {true, 1, "", true, RGB(90, 135, 225)},                        // group row: the default darkened
        {true, 1, "255", false, RGB(229, 0, 0)},                       // the record's colour, darkened
        {true, 0, "255", false, RGB(255, 0, 0)},
        {true, 1, "9999999999999999999", true, RGB(90, 135, 225)},     // the "no colour" mark
    };
    for (const Case &k : cases)
    {
        g.Zebra = k.zebra;
        // Reset for each case, so that no case sees a zebra colour computed by an earlier one.
        c.FZebraColor = 0;
        EXPECT_EQ(g.GetProperColor(k.r, RGB(100, 150, 250), k.record, k.group, &c), k.want) << k.r << k.record;
    }
    // The last case is a group row, which must leave the column's field untouched.
    EXPECT_EQ(c.FZebraColor, 0) << "only data rows compute the zebra colour";
    g.Zebra = true;
    g.GetProperColor(1, 0, "", false, &c);
    EXPECT_EQ(c.FZebraColor, RGB(180, 180, 180));
}

TEST(ListGridCells, ValuesTooWideBecomeARedQuestionMark)
{
    TQlvListColumn num;
    num.FNumericField = true;
    num.sZero = "0,00";
    TQlvListColumn text;
    // The three numbers are the widths of the text, of the question mark and of the cell. A number
    // cut short could be misread as a smaller one, so it is replaced whole; plain text of width
    // 200 stays as it is in a cell of 60. A mark of 6 is refused in a cell of 9, so some margin is
    // counted.
    struct Case { const TQlvListColumn *col; const char *in; bool zeroDate; int w, q, rect; const char *out; bool red; };
    const Case cases[] = {
        {&num, "12,50", false, 30, 6, 60, "12,50", false},
        {&num, "1.234.567,00", false, 70, 6, 60, "?", true},
        {&num, "1.234.567,00", false, 70, 6, 9, "", false},  // not even the mark fits
        {&num, "0,00", false, 20, 6, 60, "", false},         // a zero under hidden zeros
        {&text, "un text foarte lung", false, 200, 6, 60, "un text foarte lung", false},
        {&text, "30.12.1899", true, 40, 6, 60, "", false},
    };
    for (const Case &k : cases)
    {
        const auto v = TQlvLGrid::CellValue(*k.col, k.in, k.zeroDate, k.w, k.q, k.rect);
        EXPECT_EQ(v.Text, k.out) << k.in;
        EXPECT_EQ(v.Red, k.red) << k.in;
    }
    num.FAfisareZerouri = true;
    EXPECT_EQ(TQlvLGrid::CellValue(num, "0,00", false, 20, 6, 60).Text, "0,00") << "zeros shown";
    // The number shown is the level plus one, so -1, the grand total, reads 0. The last argument
    // adds three trailing spaces.
    EXPECT_EQ(TQlvLGrid::GroupBandText(-1, "Total general", true), String::fromUtf8("0 \u00B1 Total general   "));
    EXPECT_EQ(TQlvLGrid::GroupBandText(1, "Client", false), String::fromUtf8("2 \u00B1 Client"));
}

TEST(ListWindow, StoredCopyKeepsConfigurationDisabledAndRestartKeepsThePlace)
{
    TQlvLista l;
    l.IsLoadedFromDisk = true;
    TListaForm f(nullptr);
    f.Lista = &l;
    f.QlvTitleFormShow();
    // Enabling is tried before and after disabling, because a general enable must not bring back
    // the configuration commands of a list loaded from disk. Minimizing and the inspector do
    // follow the value.
    for (bool value : {true, false, true})
    {
        f.EnableBotoane(value);
        for (const TListaCommand *c : {&f.BStruct, &f.BRefacere, &f.BFiltru, &f.BSuplim, &f.BSQL, &f.BCalc, &f.BEtaj,
                                       &f.BColorate})
            EXPECT_FALSE(c->Enabled) << c->Caption.toStdString();
        EXPECT_FALSE(f.GFilter.Enabled);
        EXPECT_FALSE(f.PUpDown.Enabled);
        EXPECT_FALSE(f.LLastVisible.Enabled);
        EXPECT_EQ(f.BMin.Visible, value);
        EXPECT_EQ(f.BInspector.Enabled, value);
    }

    int closed = 0;
    TComponent action(nullptr);
    l.FID = 12;
    l.FVer = 3;
    f.OnCloseList = [&] { ++closed; };
    f.Bounds = {70, 80, 400, 300};
    l.FSPInProgress = true;
    f.Restartlista1Click();
    EXPECT_EQ(closed, 0) << "nothing while the server run goes on";
    l.FSPInProgress = false;
    f.Restartlista1Click();
    EXPECT_EQ(closed, 1);
    // Showing the window earlier cleared the globals, so a zero here proves that this restart
    // stored no place, although it did close the list.
    EXPECT_EQ(ListReloadTop, 0) << "a list without an action is not restarted";
    l.MyAction = &action;
    f.Restartlista1Click();
    EXPECT_EQ(ListReloadAction, int32_t(PackListTag(12, 3)));
    EXPECT_EQ(ListReloadTop, 80);
    EXPECT_EQ(ListReloadLeft, 70);
    l.MyAction = nullptr;
    ListReloadAction = ListReloadTop = ListReloadLeft = 0;
}
