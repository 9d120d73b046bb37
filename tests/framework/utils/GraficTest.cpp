// The chart window's settings and look without data: defaults at creation, the legend and 3D options, the
// default background and the series colour buttons.
#include "framework/controls/QlvImageSource.h"
#include "framework/controls/SelColor.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/grafic.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/Chart.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace
{
using platform::testing::Harness;

class EmptyList : public TGrafLista
{
public:
    String Caption() const override { return "Lista"; }
    TQlvSQLConnection* FConnection() const override { return nullptr; }
    String Internal_FTmpTable() const override { return "t"; }
    String GetFiltrareBuffer() const override { return String(); }
    std::vector<String> ExpresiiCol() const override { return {}; }
    std::vector<TGrafGroup>& Groups() override { return groups; }
    std::vector<TGrafColumn>& Columns() override { return columns; }
    std::vector<TGrafColumn>& FNeafisateCols() override { return columns; }
    std::vector<TGrafGroup> groups;
    std::vector<TGrafColumn> columns;
};

struct GraficLook : ::testing::Test
{
    void SetUp() override
    {
        savedOpt = KOptiuni;
        KOptiuni = &opt;
        savedDesign = DesignObj[mListe];
        DesignObj[mListe] = nullptr;
        g.reset(NewForm<Tgraf>(nullptr, &lista));
    }
    void TearDown() override
    {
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
    EXPECT_EQ(g->Ratia, 0.77);
    EXPECT_EQ(g->Caption(), "Grafic");
}

TEST_F(GraficLook, ThemeReplacesStartAndEndAtCreation)
{
    TDesignObj theme;
    theme.StartBkColor = 0x102030;
    theme.EndBkColor = 0x405060;
    DesignObj[mListe] = &theme;
    std::unique_ptr<Tgraf> t(NewForm<Tgraf>(nullptr, &lista));
    EXPECT_EQ(t->ChartColorStart, 0x102030u);
    EXPECT_EQ(t->ChartColorEnd, 0x405060u);
    t->ChartColorStart = 1;
    t->BResetAllClick();
    EXPECT_EQ(t->ChartColorStart, 0x102030u) << "\"Fundal implicit\" takes the theme's colours";
    EXPECT_EQ(t->ChartColorMid, 0xD8D8D8u);
    DesignObj[mListe] = nullptr;
}

TEST_F(GraficLook, FundalImplicitWithoutThemeGivesTheDefaultGradient)
{
    g->Gradient = false;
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
    const auto before = g->MyPalette;
    h.ExpectModal([](TCustomForm& f) {
        dynamic_cast<TESelColor&>(f).Culoare = TColor(0x00AA11);
        f.SetModalResult(mrOk);
    });
    g->MButtonClick(5);
    for (int i = 0; i < 12; ++i) {
        const uint32_t want = i == 4 ? 0x00AA11u : before[std::size_t(i)];
        EXPECT_EQ(g->MyPalette[std::size_t(i)], want) << i;
        EXPECT_EQ(uint32_t(opt.GrafColor[i + 1]), want) << i;
    }
    EXPECT_EQ(uint32_t(g->Chart1->Palette()[4]), 0x00AA11u);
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
    EXPECT_FALSE(other->LoadTheme(dir.path() + "/lipsa.tee")) << "a missing theme changes nothing";
    EXPECT_TRUE(other->Chart1->Legend()->Frame);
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
        graphDuringSave = OpenWithGraphVisible;
    }
};

TEST(GraficCommands, PrintAndExportOnlyThroughAMainWindowAndRightsGuardTheFilter)
{
    Harness h;
    InstallChartWindowsHooks();
    HostedList l;
    std::unique_ptr<Tgraf> g(NewForm<Tgraf>(nullptr, &l));
    EXPECT_FALSE(g->BPrintClick()) << "not in a main window";
    EXPECT_FALSE(g->BExportListaClick());

    std::unique_ptr<TQlvMainWnd> w(NewForm<TQlvMainWnd>(nullptr));
    l.frame = w.get();
    h.ExpectModal([&](TCustomForm& f) {
        auto& p = dynamic_cast<TFrmChartPrintPreview&>(f);
        ASSERT_EQ(p.GetPrev()->Panels().size(), 1u);
        EXPECT_EQ(p.GetPrev()->Panels()[0], g->Chart1);
        f.Close();
    });
    EXPECT_TRUE(g->BPrintClick());
    for (int i = 0; i < 2; ++i) {
        h.ExpectModal([&](TCustomForm& f) {
            EXPECT_EQ(&f, w->GetExpGraf()) << "the export window is reused";
            EXPECT_EQ(dynamic_cast<TFrmChartExport&>(f).ExportPanel, g->Chart1);
            f.Close();
        });
        EXPECT_TRUE(g->BExportListaClick());
    }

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
    for (const Case c : {Case {1, true, false}, Case {2, false, false}, Case {3, false, true}, Case {0, false, true}}) {
        g->cbLegenda->SetItemIndex(c.item);
        g->cbLegendaChange();
        const int l = g->Grupuri->Left(), t = g->Grupuri->Top();
        EXPECT_EQ(l == 2, c.left) << c.item << " left " << l;
        EXPECT_EQ(t == 2, c.top) << c.item << " top " << t;
        EXPECT_EQ(c.left ? l : l + g->Grupuri->Width(), c.left ? 2 : g->PChart1->Width() - 2) << c.item;
    }
}
}
