// The chart window's settings and look without data: defaults at creation, the legend and 3D options, the
// default background and the series colour buttons.
#include "framework/controls/QlvImageSource.h"
#include "framework/controls/SelColor.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/grafic.h"

#include "framework/controls/QlvButtons.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/Chart.h"
#include "platform/vcl/ChartEditor.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace
{
using platform::testing::Harness;

// The smallest list a chart window can be built over: no connection, groups or columns. The tests
// on it stay with settings and looks and never open a level.
class EmptyList : public TGrafLista
{
public:
    // The window passes its background on to the list through SetColor(), and the background tests
    // read it back from here.
    uint32_t color = 0xF0F0F0;
    uint32_t Color() const override { return color; }
    void SetColor(uint32_t c) override { color = c; }
    String Caption() const override { return "Lista"; }
    TQlvSQLConnection* FConnection() const override { return nullptr; }
    String Internal_FTmpTable() const override { return "t"; }
    String GetFiltrareBuffer() const override { return String(); }
    std::vector<String> ExpresiiCol() const override { return {}; }
    std::vector<TGrafGroup>& Groups() override { return groups; }
    std::vector<TGrafColumn>& Columns() override { return columns; }
    // The same vector serves for shown and hidden columns, which makes no difference while it is
    // empty. A test that needs both kinds must give each its own.
    std::vector<TGrafColumn>& FNeafisateCols() override { return columns; }
    std::vector<TGrafGroup> groups;
    std::vector<TGrafColumn> columns;
};

// Swaps two globals for the time of a test: the display options and the theme of the lists. The
// window reads both while it is created, so they have to be in place before NewForm().
struct GraficLook : ::testing::Test
{
    void SetUp() override
    {
        savedOpt = KOptiuni;
        KOptiuni = &opt;
        savedDesign = DesignObj[mListe];
        // Without a theme the window takes its built-in gradient, which is what the default
        // colours in these tests stand on.
        DesignObj[mListe] = nullptr;
        g.reset(NewForm<Tgraf>(nullptr, &lista));
    }
    void TearDown() override
    {
        // The window is destroyed while the options it was made with are still installed. The
        // globals are then put back, because opt dies with the fixture and KOptiuni must not go on
        // pointing at it.
        g.reset();
        KOptiuni = savedOpt;
        DesignObj[mListe] = savedDesign;
    }
    TOptObj opt;
    TOptObj* savedOpt = nullptr;
    TDesignObj* savedDesign = nullptr;
    EmptyList lista;
    std::unique_ptr<Tgraf> g;
};

TEST_F(GraficLook, DefaultsAtCreation)
{
    // Kind 0 is vertical bars; the other kinds go from 1 to 5 in
    // KindButtonsAndMenuItemsSetTheKindAndShowEveryOptionGroup.
    EXPECT_EQ(g->fTipGraf, 0);
    EXPECT_FALSE(g->is3d);
    EXPECT_TRUE(g->GraficNormal);
    EXPECT_TRUE(g->RoundPie);
    EXPECT_EQ(g->BarWidth, 40);
    EXPECT_EQ(g->AliniamentLeg, int(laRight));
    EXPECT_EQ(g->TipMultiBar, int(mbSide));
    EXPECT_EQ(g->TipBar, int(bsRoundRectangle));
    EXPECT_EQ(g->ChartColor, 0x979797u);
    EXPECT_EQ(g->Chart3DPercent, 35);
    EXPECT_EQ(g->OrthoAngle, 45);
    EXPECT_EQ(g->Tilt, 25);
    EXPECT_TRUE(g->IsSmooth);
    EXPECT_EQ(g->BevelPercent, 15);
    EXPECT_TRUE(g->CheckBoxes);
    EXPECT_EQ(g->Raza, 10);
    EXPECT_TRUE(g->Gradient);
    EXPECT_EQ(g->ChartColorStart, 0x676767u);
    EXPECT_EQ(g->ChartColorMid, 0xD8D8D8u);
    EXPECT_EQ(g->ChartColorEnd, 0x63592Eu);
    // Height to width of the map's plot; the same 0.77 is measured on the drawn map in
    // GraficDbTest.cpp.
    EXPECT_EQ(g->Ratia, 0.77);
    EXPECT_EQ(g->Caption(), "Grafic");
}

TEST_F(GraficLook, ThemeReplacesStartAndEndAtCreation)
{
    TDesignObj theme;
    theme.StartBkColor = 0x102030;
    theme.EndBkColor = 0x405060;
    // Has to come before the new window, which takes the theme's colours as it is created. The
    // fixture's own window g was made without a theme and is not affected.
    DesignObj[mListe] = &theme;
    std::unique_ptr<Tgraf> t(NewForm<Tgraf>(nullptr, &lista));
    EXPECT_EQ(t->ChartColorStart, 0x102030u);
    EXPECT_EQ(t->ChartColorEnd, 0x405060u);
    // A value that is neither the default nor the theme's, so the check after the reset proves
    // that the colour was really taken from the theme again.
    t->ChartColorStart = 1;
    t->BResetAllClick();
    EXPECT_EQ(t->ChartColorStart, 0x102030u) << "\"Fundal implicit\" takes the theme's colours";
    EXPECT_EQ(t->ChartColorMid, 0xD8D8D8u);
    // theme is a local object, so the global must let go of it before the test ends.
    DesignObj[mListe] = nullptr;
}

TEST_F(GraficLook, FundalImplicitWithoutThemeGivesTheDefaultGradient)
{
    g->Gradient = false;
    // Everything the reset should restore is spoiled first; fields left at their defaults would
    // pass without any reset.
    g->ChartColorStart = g->ChartColorMid = g->ChartColorEnd = 0x111111;
    g->BResetAllClick();
    EXPECT_TRUE(g->Gradient);
    EXPECT_EQ(g->ChartColorStart, 0x676767u);
    EXPECT_EQ(g->ChartColorMid, 0xD8D8D8u);
    EXPECT_EQ(g->ChartColorEnd, 0x63592Eu);
    EXPECT_TRUE(g->Chart1->Gradient()->Visible);
    EXPECT_EQ(uint32_t(g->Chart1->Gradient()->EndColor), 0x63592Eu);
}

TEST_F(GraficLook, LegendTopOrBottomDropsTheCheckBoxesAndNoneKeepsTheAlignment)
{
    g->InitControls();
    struct Case { int item; bool visible; int align; bool boxes; };
    // The order of the cases matters. The left legend follows the top one to show that the boxes
    // come back, and "none" follows the bottom one, so laBottom in the last case is the alignment
    // kept from the step before.
    for (const Case c : {Case {3, true, laTop, false}, Case {1, true, laLeft, true}, Case {4, true, laBottom, false},
                         Case {0, false, laBottom, false}}) {
        g->cbLegenda->SetItemIndex(c.item);
        g->cbLegendaChange();
        EXPECT_EQ(g->Chart1->Legend()->Visible, c.visible) << c.item;
        EXPECT_EQ(g->Chart1->Legend()->Alignment, c.align) << c.item;
        EXPECT_EQ(g->ChkBoxes->Checked(), c.boxes) << c.item;
        EXPECT_EQ(g->Chart1->Legend()->CheckBoxes, c.boxes) << c.item;
    }
}

TEST_F(GraficLook, ThreeDOffFlattensThePieBevelAndHidesTheGroup)
{
    g->fTipGraf = 4;
    g->Ck3D->SetChecked(true);
    // The handler takes the state from the check box and does not flip it, so calling it again
    // after SetChecked() changes nothing more.
    g->Ck3DClick();
    EXPECT_TRUE(g->is3d);
    EXPECT_TRUE(g->P3D->Visible());
    EXPECT_FALSE(g->Chart1->View3D()) << "pies are never drawn in the orthogonal 3D view";
    g->Ck3D->SetChecked(false);
    g->Ck3DClick();
    EXPECT_EQ(g->BevelPercent, 0);
    EXPECT_FALSE(g->P3D->Visible());
}

TEST_F(GraficLook, ColourButtonFiveChangesOnlyItsSeriesColour)
{
    Harness h;
    // A copy taken before the change, against which the other eleven colours are compared.
    const auto before = g->MyPalette;
    // The answer is queued before the click, because the chooser is modal and MButtonClick() does
    // not return until it is closed.
    h.ExpectModal([](TCustomForm& f) {
        dynamic_cast<TESelColor&>(f).Culoare = TColor(0x00AA11);
        f.SetModalResult(mrOk);
    });
    // Buttons count from 1 and palettes from 0: button 5 changes MyPalette[4] and MButton[4],
    // while in the options, which also count from 1, it is GrafColor[5].
    g->MButtonClick(5);
    for (int i = 0; i < 12; ++i) {
        const uint32_t want = i == 4 ? 0x00AA11u : before[std::size_t(i)];
        EXPECT_EQ(g->MyPalette[std::size_t(i)], want) << i;
        EXPECT_EQ(uint32_t(opt.GrafColor[i + 1]), want) << i;
    }
    EXPECT_EQ(uint32_t(g->Chart1->Palette()[4]), 0x00AA11u);
    EXPECT_EQ(uint32_t(g->MButton[4]->Color()), 0x00AA11u);
    // a chart window made afterwards has the colour too
    std::unique_ptr<Tgraf> later(NewForm<Tgraf>(nullptr, &lista));
    EXPECT_EQ(later->MyPalette[4], 0x00AA11u);
}

TEST_F(GraficLook, ThemeChosenWithAnotherExtensionLoadsTheTeeFile)
{
    QTemporaryDir dir;
    g->Chart1->Gradient()->Visible = true;
    g->Chart1->Gradient()->StartColor = TColor(0x0000FF);
    g->Chart1->Legend()->Frame = false;
    g->SaveTheme(dir.path() + "/albastru.tee");
    std::unique_ptr<Tgraf> other(NewForm<Tgraf>(nullptr, &lista));
    // Nothing is loaded and the result is false. The frame check on the next line shows that the
    // chart kept its own settings.
    EXPECT_FALSE(other->LoadTheme(dir.path() + "/lipsa.tee")) << "a missing theme changes nothing";
    EXPECT_TRUE(other->Chart1->Legend()->Frame);
    // No file with the extension .txt was written. The load succeeds because the extension is
    // replaced by .tee before the file is opened.
    ASSERT_TRUE(other->LoadTheme(dir.path() + "/albastru.txt"));
    EXPECT_FALSE(other->Chart1->Legend()->Frame);
    EXPECT_EQ(other->ChartColorStart, 0x0000FFu) << "the fields follow the loaded chart";
    EXPECT_EQ(uint32_t(other->Chart1->Gradient()->StartColor), 0x0000FFu);
}
}

#include "framework/utils/ChartExport.h"
#include "framework/utils/ChartPrintPrev.h"
#include "framework/utils/QlvWindows.h"

namespace
{
// Adds what the commands need from the list window: a main window, the modify right, and counters
// for the calls that arrive.
class HostedList : public EmptyList
{
public:
    TQlvMainWnd* frame = nullptr;
    bool modific = true;
    int filtered = 0, saved = 0;
    bool graphDuringSave = false;
    TQlvMainWnd* FMDIFrame() const override { return frame; }
    bool lstModific() const override { return modific; }
    void BFiltruButtonClick() override { ++filtered; }
    void SaveConfiguration() override
    {
        ++saved;
        // Noted at the moment of the save, since the window clears OpenWithGraphVisible right
        // afterwards and a later look would always find it false.
        graphDuringSave = OpenWithGraphVisible;
    }
};

TEST(GraficCommands, PrintAndExportOnlyThroughAMainWindowAndRightsGuardTheFilter)
{
    Harness h;
    InstallChartWindowsHooks();
    HostedList l;
    std::unique_ptr<Tgraf> g(NewForm<Tgraf>(nullptr, &l));
    // The list has no main window yet, so both commands refuse and return false without opening
    // anything.
    EXPECT_FALSE(g->BPrintClick()) << "not in a main window";
    EXPECT_FALSE(g->BExportListaClick());

    std::unique_ptr<TQlvMainWnd> w(NewForm<TQlvMainWnd>(nullptr));
    l.frame = w.get();
    h.ExpectModal([&](TCustomForm& f) {
        auto& p = dynamic_cast<TFrmChartPrintPreview&>(f);
        ASSERT_EQ(p.GetPrev()->Panels().size(), 1u);
        // The preview works on the chart of the window itself and not on a copy, hence the
        // comparison of pointers.
        EXPECT_EQ(p.GetPrev()->Panels()[0], g->Chart1);
        f.Close();
    });
    EXPECT_TRUE(g->BPrintClick());
    // Two rounds are needed to see the reuse: each time the window that opens must be the one the
    // main window holds.
    for (int i = 0; i < 2; ++i) {
        h.ExpectModal([&](TCustomForm& f) {
            EXPECT_EQ(&f, w->GetExpGraf()) << "the export window is reused";
            EXPECT_EQ(dynamic_cast<TFrmChartExport&>(f).ExportPanel, g->Chart1);
            f.Close();
        });
        EXPECT_TRUE(g->BExportListaClick());
    }

    // Printing and exporting were tested with the right given; it is taken away here and given
    // back to show that the filter depends on it alone.
    l.modific = false;
    g->BFiltruClick();
    EXPECT_EQ(l.filtered, 0) << "without the modify right: the access-denied message only";
    l.modific = true;
    g->BFiltruClick();
    EXPECT_EQ(l.filtered, 1);

    g->BSaveClick();
    EXPECT_EQ(l.saved, 1);
    EXPECT_TRUE(l.graphDuringSave);
    EXPECT_FALSE(l.OpenWithGraphVisible) << "cleared after the save";
}
}

namespace
{
TEST_F(GraficLook, GroupListTakesTheCornerTheLegendLeaves)
{
    Harness h;
    g->SetBounds(0, 0, 800, 500);
    g->Show();
    h.ProcessMessages();
    g->InitControls();
    struct Case { int item; bool left; bool top; };
    // With the legend on the left the group list is at the left edge, otherwise at the right. It
    // is at the top when the legend is at the top or hidden, and lower down when the legend is at
    // a side.
    for (const Case c : {Case {1, true, false}, Case {2, false, false}, Case {3, false, true}, Case {0, false, true}}) {
        g->cbLegenda->SetItemIndex(c.item);
        g->cbLegendaChange();
        const int l = g->Grupuri->Left(), t = g->Grupuri->Top();
        EXPECT_EQ(l == 2, c.left) << c.item << " left " << l;
        EXPECT_EQ(t == 2, c.top) << c.item << " top " << t;
        // The list keeps 2 pixels from the edge it is aligned to. On the right its left position
        // follows from its width: in an area of 700 a list 150 wide starts at 548.
        EXPECT_EQ(c.left ? l : l + g->Grupuri->Width(), c.left ? 2 : g->PChart1->Width() - 2) << c.item;
    }
}
}

namespace
{
// The colour chooser answers with c
void ChooserAnswers(Harness& h, TColor c, TColor* startedFrom = nullptr)
{
    // Both values are captured by copy because the function returns before the chooser opens.
    // startedFrom must point to something that lives until then. Each call answers one chooser.
    h.ExpectModal([c, startedFrom](TCustomForm& f) {
        auto& sel = dynamic_cast<TESelColor&>(f);
        if (startedFrom)
            *startedFrom = sel.Culoare;
        sel.Culoare = c;
        f.SetModalResult(mrOk);
    });
}

TEST_F(GraficLook, KindButtonsAndMenuItemsSetTheKindAndShowEveryOptionGroup)
{
    Harness h;
    struct Case { TQlvGlassButton* button; const char* hint; const char* menu; int kind; };
    const Case cases[] = {{g->BLinii, "Grafic Linii", "Linii", 1}, {g->BArea, "Area Grafic", "Arie", 2},
                          {g->BHBars, "Grafic de bare", "Bare orizontale", 3}, {g->BPie, "Grafic Pie", "Placinta", 4},
                          {g->BPoints, "Grafic puncte", "Puncte", 5}, {g->BBars, "Grafic de bare", "Bare verticale", 0}};
    EXPECT_FALSE(g->PBare->Visible()) << "the option groups are hidden at creation";
    for (const Case& c : cases) {
        // 6 is none of the kinds in the table, so a button or menu item that does nothing is
        // noticed, also for vertical bars, whose kind is 0.
        g->fTipGraf = 6;
        // Hidden again in each round, so that the visible groups are the work of this button and
        // not of the one before.
        g->ShowOptionGroups(false);
        EXPECT_EQ(c.button->Hint(), c.hint);
        c.button->Click();
        EXPECT_EQ(g->fTipGraf, c.kind) << c.hint;
        for (TPanel* p : {g->P3D, g->PBare, g->PLinii, g->PRaza, g->PPie, g->PGeneral})
            EXPECT_TRUE(p->Visible()) << c.hint << " " << p->Name().toStdString();
        EXPECT_FALSE(g->PTilt->Visible()) << "the tilt's group stays hidden";
        g->fTipGraf = 6;
        TMenuItem* m = g->PopupMenu1->Items()->Find(c.menu);
        ASSERT_NE(m, nullptr) << c.menu;
        m->Click();
        EXPECT_EQ(g->fTipGraf, c.kind) << c.menu;
    }
    TMenuItem* m3d = g->PopupMenu1->Items()->Find("Afisare 3D");
    ASSERT_NE(m3d, nullptr);
    m3d->Click();
    EXPECT_TRUE(g->is3d) << "the menu item flips the check box";
    EXPECT_TRUE(m3d->Checked());
    m3d->Click();
    EXPECT_FALSE(g->is3d);
    EXPECT_FALSE(m3d->Checked());
}

TEST_F(GraficLook, InitControlsSetsTheControlsWithoutChangingTheFields)
{
    // The fields get values that differ from the defaults, so a control that InitControls()
    // forgets shows up in the checks below.
    g->is3d = false;
    g->BevelPercent = 20;
    g->TipBar = bsCone;
    g->TipRound = 1;
    g->TipMultiBar = 2;
    g->Transparenta = 30;
    g->RotationAngle = 90;
    g->Vertical = true;
    g->TipEticheta = 4;
    g->AliniamentLeg = laTop;
    g->OnBar = true;
    g->Albe = true;
    // A stored number can lie outside the palettes on offer; InitControls() has to bring it back
    // to 0 instead of selecting a missing item.
    g->PaletaCulori = 99;
    g->InitControls();
    EXPECT_EQ(g->BevelPercent, 20) << "setting the 3D check box must not flatten the pies";
    EXPECT_EQ(g->TrackBevel->Position(), 20);
    // Three places in the shape combo are fixed by this test: 0 is bsRoundRectangle, 3 is
    // bsInvPyramid and 8 is bsCone. Reordering the items means changing the conversion in both
    // directions.
    EXPECT_EQ(g->CbFormaBare->ItemIndex(), 8);
    EXPECT_EQ(g->cbRound->ItemIndex(), 1);
    EXPECT_EQ(g->cbTipMultibar->ItemIndex(), 2);
    EXPECT_EQ(g->Interval->Position(), 30);
    EXPECT_EQ(g->TrackRot->Position(), 90);
    EXPECT_TRUE(g->VertLabels->Checked());
    EXPECT_EQ(g->Chart1->BottomLabelsAngle(), 90);
    EXPECT_EQ(g->cbEti->ItemIndex(), 4);
    EXPECT_EQ(g->cbLegenda->ItemIndex(), 3);
    EXPECT_TRUE(g->MarkEtichetaBare->Checked());
    EXPECT_TRUE(g->MarkAlbe->Checked());
    EXPECT_EQ(g->PaletaCulori, 0) << "a palette beyond the combo's items falls back to the own palette";
    EXPECT_EQ(g->CBPalette->Items()->Strings(0), "MyPalette");
    EXPECT_EQ(g->CBPalette->Items()->Count(), ChartPaletteCount());
    EXPECT_EQ(g->TrackAngle->Position(), 45);
    EXPECT_EQ(g->Chart1->OrthoAngle(), 45);
    EXPECT_FALSE(g->Chart1->Bevels());
    g->TipBar = bsRoundRectangle;
    g->InitControls();
    EXPECT_EQ(g->CbFormaBare->ItemIndex(), 0) << "the round rectangle is the first shape";

    // a change of a control stores its field
    g->CbFormaBare->SetItemIndex(3);
    g->CbFormaBare->OnChange(g->CbFormaBare);
    EXPECT_EQ(g->TipBar, int(bsInvPyramid));
    g->TrackLinePen->SetPosition(4);
    EXPECT_EQ(g->LinePen, 4);
    g->MarkBold->SetChecked(true);
    EXPECT_TRUE(g->Bold);
}

TEST_F(GraficLook, PaletteComboAppliesThePaletteToBothCharts)
{
    g->InitControls();
    // Makes sure that index 2 exists before it is selected; index 0 is the user's own palette.
    ASSERT_GT(ChartPaletteCount(), 2);
    g->CBPalette->SetItemIndex(2);
    g->CBPaletteChange();
    EXPECT_EQ(g->PaletaCulori, 2);
    EXPECT_EQ(g->Chart1->Palette(), ChartPaletteColors(2));
    EXPECT_EQ(g->Chart2->Palette(), ChartPaletteColors(2));
    g->CBPalette->SetItemIndex(0);
    g->CBPaletteChange();
    EXPECT_EQ(g->Chart1->PaletteIndex(), 0);
    // Returning to index 0 has to bring back the window's own colours, which the choice of another
    // palette must not have overwritten.
    EXPECT_EQ(uint32_t(g->Chart1->Palette()[0]), g->MyPalette[0]);
}

TEST_F(GraficLook, BackgroundButtonsPickTheirColourThroughTheChooser)
{
    Harness h;
    g->InitControls();
    // one colour, no gradient, no middle
    ChooserAnswers(h, TColor(0x112233));
    g->BFundal->Click();
    EXPECT_FALSE(g->Gradient);
    EXPECT_EQ(g->ChartColor, 0x112233u);
    EXPECT_EQ(TColor(g->ChartColorMid), clNone);
    EXPECT_FALSE(g->Chart1->Gradient()->Visible);
    EXPECT_EQ(uint32_t(g->BFundal->Color()), 0x112233u);
    EXPECT_EQ(lista.color, 0x112233u) << "the list window takes the background without gradient";

    // the middle colour was none: the chooser starts from the background colour
    TColor from = 0;
    ChooserAnswers(h, TColor(0x445566), &from);
    g->BMid->Click();
    // Picking a plain background has just cleared the middle colour, and clNone is no useful start
    // for a chooser, so ChartColor takes its place.
    EXPECT_EQ(uint32_t(from), 0x112233u);
    // Choosing a middle, top or bottom colour makes sense only with a gradient, so it is switched
    // back on by the choice.
    EXPECT_TRUE(g->Gradient);
    EXPECT_EQ(g->ChartColorMid, 0x445566u);
    EXPECT_EQ(uint32_t(g->Chart1->Gradient()->MidColor), 0x445566u);

    ChooserAnswers(h, TColor(0x000080));
    g->BStart->Click();
    EXPECT_EQ(g->ChartColorStart, 0x000080u);
    EXPECT_EQ(lista.color, 0x000080u) << "with gradient the list window takes the top colour";
    EXPECT_EQ(g->Chart1->TitleColor(), clWhite) << "title in the top colour's contrast";
    EXPECT_EQ(g->Chart1->Legend()->Color, TColor(0x000080));

    ChooserAnswers(h, TColor(0xF0F0F0));
    g->BEnd->Click();
    EXPECT_EQ(g->ChartColorEnd, 0xF0F0F0u);
    EXPECT_EQ(g->Grupuri->Color(), TColor(0xF0F0F0));
    EXPECT_EQ(g->Grupuri->Font()->Color(), clBlack) << "the group list's font is the bottom colour's contrast";
    EXPECT_EQ(g->Chart2->Gradient()->EndColor, TColor(0xF0F0F0)) << "the map copies the gradient";

    g->BResetX->Click();
    EXPECT_TRUE(g->Gradient);
    // This button drops the middle colour and leaves the gradient on, now between the top and
    // bottom colours.
    EXPECT_EQ(TColor(g->ChartColorMid), clNone);

    g->Chart1->Border()->Visible = true;
    g->Chart1->Border()->Color = TColor(0x00FF00);
    // The border was set on the chart directly, so the colours have to be spread again. The list
    // window takes the border's colour if it is visible, else the gradient's top colour, else the
    // plain background.
    g->SetChartColor();
    EXPECT_EQ(lista.color, 0x00FF00u) << "a visible border gives the list window its colour";
    EXPECT_EQ(g->PBtn->Color(), TColor(0x00FF00));
    EXPECT_EQ(g->Split->Color(), g->PBtn->Color());
}

TEST_F(GraficLook, RightReleaseInASideMarginPicksAGradientColourByHeight)
{
    Harness h;
    g->SetBounds(0, 0, 800, 500);
    g->Show();
    h.ProcessMessages();
    g->InitControls();
    const int H = g->Chart1->Height(), W = g->Chart1->Width();
    struct Case { int x, y; uint32_t Tgraf::*field; };
    // The points lie 40 pixels from the left or right edge, with the height measured from the
    // middle. In a chart 400 high, y = 270 on the left picks the middle colour, 280 on the right
    // the bottom one and 120 on the left the top one.
    const Case cases[] = {{40, H / 2 + 70, &Tgraf::ChartColorMid}, {W - 40, H / 2 + 80, &Tgraf::ChartColorEnd},
                          {40, H / 2 - 80, &Tgraf::ChartColorStart}};
    uint32_t colour = 0x010203;
    for (const Case& c : cases) {
        // Each case gets a new colour, 0x010204 first, so a field cannot pass with the answer of
        // an earlier case.
        ChooserAnswers(h, TColor(++colour));
        g->Chart1MouseUp(mbRight, c.x, c.y);
        EXPECT_EQ(g.get()->*c.field, colour) << c.x << "," << c.y;
    }
    // elsewhere the pop-up menu
    bool opened = false;
    h.ExpectPopup([&](TPopupMenu& m) {
        opened = &m == g->PopupMenu1;
        return nullptr;
    });
    g->Chart1MouseUp(mbRight, W / 2, H / 2);
    EXPECT_TRUE(opened);
    // after a right click on a series, which went a level up, the release opens nothing
    g->FromClickSeries = true;
    g->Chart1MouseUp(mbRight, W / 2, H / 2);
    EXPECT_FALSE(g->FromClickSeries);
}

TEST_F(GraficLook, EditorEditsComeBackAsFieldsAndTheOwnPalette)
{
    Harness h;
    g->InitControls();
    // Gives the chart two colours of its own, which the editor then replaces by two others.
    g->Chart1->Palette() = {TColor(0x0000AA), TColor(0x00AA00)};
    h.ExpectModal([](TCustomForm& f) {
        auto& e = dynamic_cast<TChartEditor&>(f);
        e.CkView3D->SetChecked(true);
        e.SpDepth->SetValue(60);
        e.CbLegendAlign->SetItemIndex(int(laLeft));
        e.CkBorder->SetChecked(true);
        e.EBorderColor->SetText("$000000FF");
        e.EPalette->SetText("$00123456, $00654321");
        f.SetModalResult(mrOk);
    });
    g->BEdit->Click();
    EXPECT_TRUE(g->is3d);
    EXPECT_EQ(g->Chart3DPercent, 60);
    EXPECT_EQ(g->AliniamentLeg, int(laLeft));
    EXPECT_EQ(g->cbLegenda->ItemIndex(), 1);
    EXPECT_TRUE(g->Chart1->Border()->Visible);
    EXPECT_EQ(g->MyPalette[0], 0x123456u);
    EXPECT_EQ(g->MyPalette[1], 0x654321u);
    // The edited colours go to the options as well, with the shift by one: MyPalette[0] is kept in
    // GrafColor[1].
    EXPECT_EQ(uint32_t(opt.GrafColor[1]), 0x123456u) << "the display options keep the edited colours";
    EXPECT_EQ(uint32_t(g->MButton[1]->Color()), 0x654321u);
    EXPECT_EQ(uint32_t(g->Chart1->Palette()[0]), 0x123456u);
    EXPECT_EQ(g->CBPalette->ItemIndex(), 0);

    // the definition now holds the edits: another window loads them back
    std::unique_ptr<Tgraf> other(NewForm<Tgraf>(nullptr, &lista));
    // The definition travels as bytes, and TeeCfg is set before the load. Border and depth in the
    // other window can come from these bytes alone, since nothing else was copied.
    other->MS->SetBytes(g->MS->Bytes());
    other->TeeCfg = true;
    ASSERT_TRUE(other->LoadChartDefinition());
    EXPECT_TRUE(other->Chart1->Border()->Visible);
    EXPECT_EQ(other->Chart1->Border()->Color, TColor(0x0000FF));
    EXPECT_EQ(other->Chart1->Chart3DPercent(), 60);

    // Cancel leaves the chart as it was
    h.ExpectModal([](TCustomForm& f) {
        dynamic_cast<TChartEditor&>(f).CkView3D->SetChecked(false);
        f.SetModalResult(mrCancel);
    });
    g->BEditClick();
    EXPECT_TRUE(g->is3d);

    // with one of the layer's palettes shown the chart has no own colours: the own palette stays
    const auto own = g->MyPalette;
    // From here the chart shows palette 2. Taking over its colours on OK would destroy the user's
    // own palette, even though nothing was edited.
    g->CBPalette->SetItemIndex(2);
    g->CBPaletteChange();
    h.ExpectModal([](TCustomForm& f) { f.SetModalResult(mrOk); });
    g->BEditClick();
    EXPECT_EQ(g->MyPalette, own);
}

TEST_F(GraficLook, ThemeButtonsUseTheTeeFileDialogs)
{
    Harness h;
    QTemporaryDir dir;
    g->InitControls();
    g->Chart1->Legend()->Frame = false;
    h.ExpectCommonDialog([&](TCommonDialog& d) {
        auto& s = dynamic_cast<TSaveDialog&>(d);
        EXPECT_EQ(s.Filter(), "Teme grafic (*.tee)|*.tee");
        EXPECT_EQ(s.DefaultExt(), "tee");
        s.SetFileName(dir.path() + "/verde.tee");
        // Returning true stands for the user accepting the dialog with the name just set.
        return true;
    });
    g->BSaveTheme->Click();
    ASSERT_TRUE(QFile::exists(dir.path() + "/verde.tee"));
    std::unique_ptr<Tgraf> other(NewForm<Tgraf>(nullptr, &lista));
    other->InitControls();
    h.ExpectCommonDialog([&](TCommonDialog& d) {
        auto& o = dynamic_cast<TOpenDialog&>(d);
        EXPECT_EQ(o.Filter(), "Teme grafic (*.tee)|*.tee");
        // The dialog may return a name with another extension. No verde.png exists, so the load
        // succeeds only by turning the name into verde.tee.
        o.SetFileName(dir.path() + "/verde.png");
        return true;
    });
    other->BLoadTheme->Click();
    EXPECT_FALSE(other->Chart1->Legend()->Frame) << "loaded from the .tee file of that name";
}
}

TEST_F(GraficLook, ThemeThatCannotBeWrittenIsAnErrorNotASave)
{
    // the error goes up to the application's handler, which shows it; before, the click ended as if saved
    Harness h;
    QTemporaryDir dir;
    g->InitControls();
    h.ExpectCommonDialog([&](TCommonDialog& d) {
        // The folder lipsa does not exist and opening a file does not create folders, so the write
        // is bound to fail.
        dynamic_cast<TSaveDialog&>(d).SetFileName(dir.path() + "/lipsa/verde.tee");
        return true;
    });
    EXPECT_THROW(g->BSaveTheme->Click(), EFileStreamError);
    // The failed save must not leave a file behind that could be taken for a theme.
    EXPECT_FALSE(QFile::exists(dir.path() + "/lipsa/verde.tee"));
}
