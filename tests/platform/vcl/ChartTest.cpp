// The chart: every kind as a stored picture, clicks on what is drawn, the legend's check boxes, maps coloured
// by value, zoom, and export to PNG, SVG and PDF.
#include "platform/testing/Harness.h"
#include "platform/vcl/backend/Backend.h"
#include "platform/vcl/Chart.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
// The folder with the stored pictures, a string literal set by the build through a macro.
const String Fixtures = QStringLiteral(TARVOLIN_FIXTURES);

// Gives each test its own harness and a shown form with an empty, titled chart. The form is the
// owner passed to the chart and to the series, hence the raw pointers. The harness is declared
// before the form because members are destroyed in reverse order: the form goes while the harness
// is still there.
struct ChartFixture : ::testing::Test
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f{NewForm<TForm>(nullptr)};
    TChart* c = nullptr;
    void SetUp() override
    {
        f->SetBounds(0, 0, 320, 220);
        c = new TChart(f.get());
        c->SetParent(f.get());
        c->SetBounds(0, 0, 240, 160);
        c->Title()->Add(QStringLiteral("Vanzari"));
        f->Show();
    }
    // Adds a finished series to the chart and returns it for further settings. The four labels
    // repeat, so a fifth value would be "IF" again.
    TChartSeries* Series(TChartKind kind, const String& title, std::initializer_list<double> values, TColor color)
    {
        auto* s = new TChartSeries(f.get(), kind);
        s->SetTitle(title);
        s->SetSeriesColor(color);
        const char* labels[] = {"IF", "CJ", "TM", "BV"};
        int i = 0;
        for (double v : values)
            s->Add(v, QString::fromLatin1(labels[i++ % 4]));
        c->AddSeries(s);
        return s;
    }
    // The first point of the picture (left to right, top to bottom) in a colour, within [x0, x1)
    static TPoint Find(const QImage& img, TColor color, int x0 = 0, int x1 = 100000)
    {
        // Goes column by column, so the result is the topmost match in the leftmost column that
        // has one, or (-1, -1) if there is none. TColor has red in its low byte and QColor takes
        // red first, so the bytes are taken apart; alpha is masked off on both sides.
        for (int x = x0; x < std::min(x1, img.width()); ++x)
            for (int y = 0; y < img.height(); ++y)
                if ((img.pixel(x, y) & 0xFFFFFF) == (QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF).rgb() & 0xFFFFFF))
                    return TPoint(x, y);
        return TPoint(-1, -1);
    }
};
}

TEST_F(ChartFixture, EveryKindDrawsAsItsStoredPicture)
{
    // The name picks the stored picture, "bar" being compared with chart_bar.png; build fills a
    // chart that the loop below has just reset.
    struct Kind { const char* name; std::function<void()> build; };
    const Kind kinds[] = {
        {"bar", [&] { Series(ckBar, "Cant", {5, 8, 3}, clNavy); Series(ckBar, "Val", {2, 4, 6}, clTeal); }},
        {"bar3d", [&] { Series(ckBar, "Cant", {5, 8, 3}, clNavy); c->SetView3D(true); }},
        {"barstyles", [&] {
             const TBarStyle styles[] = {bsPyramid, bsCilinder, bsArrow, bsRoundRectangle};
             const TColor colors[] = {clNavy, clTeal, clMaroon, clOlive};
             for (int k = 0; k < 4; ++k) {
                 // Each shape gets a rising first value and one negative value, so the picture
                 // also covers bars that hang below zero.
                 auto* s = Series(ckBar, QStringLiteral("S%1").arg(k), {5.0 + k, -2.0, 3.0}, colors[k]);
                 s->SetBarStyle(styles[k]);
                 s->Marks()->Visible = k == 0;
                 s->Marks()->OnBar = true;
             }
             c->Legend()->Visible = false;
         }},
        {"line", [&] { Series(ckLine, "Cant", {5, 8, 3}, clNavy); Series(ckLine, "Val", {2, 4, 6}, clRed); }},
        {"area", [&] { Series(ckArea, "Cant", {5, 8, 3}, clNavy)->SetTransparency(50); }},
        {"hbar", [&] { Series(ckHorizBar, "Cant", {5, 8, 3}, clNavy); c->SetMultiBar(mbStacked); Series(ckHorizBar, "Val", {2, 4, 6}, clTeal); }},
        {"pie", [&] {
             auto* s = Series(ckPie, "Cant", {5, 8, 3}, clDefault);
             s->Marks()->Visible = true;
             s->Marks()->Style = smsPercent;
         }},
        {"point", [&] { Series(ckPoint, "Cant", {5, 8, 3}, clRed)->Marks()->Visible = true; }},
        {"bubble", [&] {
             // Built by hand, because a bubble takes x, y and a radius where Series() adds single
             // values.
             auto* s = new TChartSeries(f.get(), ckBubble);
             s->SetTitle(QStringLiteral("Bule"));
             s->AddBubble(1, 4, 1, QString(), clLime);
             s->AddBubble(3, 7, 2, QString(), clFuchsia);
             c->AddSeries(s);
         }},
        {"map", [&] {
             auto* s = new TChartSeries(f.get(), ckMap);
             s->SetTitle(QStringLiteral("Judete"));
             s->SetStartColor(clNavy);
             s->SetEndColor(clWhite);
             s->AddPolygon({TPoint(0, 0), TPoint(40, 0), TPoint(40, 30), TPoint(0, 30)}, QStringLiteral("AB"), 10, false);
             s->AddPolygon({TPoint(40, 0), TPoint(80, 0), TPoint(60, 30)}, QStringLiteral("CJ"), 30, false);
             // Added without a value, unlike the two above; the map test below shows that such a
             // polygon lets the background through.
             s->AddPolygon({TPoint(0, 30), TPoint(60, 30), TPoint(30, 60)}, QStringLiteral("SB"));
             c->AddSeries(s);
             c->SetLeftAxisInverted(true);
             c->Legend()->Alignment = laBottom;
         }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        // One chart serves all the kinds, so each setting a build changes is put back first: hbar
        // stacks, bar3d turns on the 3D view, barstyles hides the legend, map inverts the axis and
        // moves the legend. A new kind that changes another setting needs its reset here, or the
        // pictures after it will differ.
        c->RemoveAllSeries();
        c->SetMultiBar(mbSide);
        c->SetView3D(false);
        c->SetLeftAxisInverted(false);
        c->Legend()->Alignment = laRight;
        c->Legend()->Visible = true;
        k.build();
        String why;
        const QImage img = h.Grab(c);
        EXPECT_TRUE(h.MatchGolden(img, Fixtures + QStringLiteral("/chart_%1.png").arg(QLatin1String(k.name)), &why))
            << why.toStdString();
        // the picture, the screen and the bitmap are one drawing
        EXPECT_EQ(platform::GraphicsAccess::Image(*c->ToBitmap()).convertToFormat(QImage::Format_RGB32), img);
    }
}

TEST_F(ChartFixture, ClicksReachThePointUnderTheMouseThenTheMouseEvent)
{
    // Without a legend, the teal searched for below can only come from a bar.
    c->Legend()->Visible = false;
    Series(ckBar, "Cant", {5, 8, 3}, clNavy);
    TChartSeries* val = Series(ckBar, "Val", {2, 4, 6}, clTeal);
    std::vector<String> log;
    // Logs title, point index and button. The expected log below shows the left button as 0 and
    // the right one as 1.
    c->OnClickSeries = [&](TChart*, TChartSeries* s, int i, TMouseButton b, TShiftState, int, int) {
        log.push_back(QStringLiteral("series %1 %2 %3").arg(s->Title()).arg(i).arg(int(b)));
    };
    c->OnClickBackground = [&](TChart*, TMouseButton, TShiftState, int, int) { log.push_back(QStringLiteral("background")); };
    c->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back(QStringLiteral("down")); };
    const QImage img = h.Grab(c);
    // Three categories share the width of the plot, so a search starting at two thirds of it skips
    // the teal bars of the first two.
    const TRect plot = c->PlotRect();
    // the teal bar of the third category
    const TPoint p = Find(img, clTeal, plot.Left + plot.Width() * 2 / 3);
    ASSERT_GE(p.X, 0);
    int index = -1;
    // Two pixels below the bar's top, clear of its edge; index receives the number of the point
    // within the series.
    EXPECT_EQ(c->SeriesAt(p.X, p.Y + 2, index), val);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(val->Clicked(p.X, p.Y + 2), 2);
    h.Click(c, p.X, p.Y + 2);
    h.RightClick(c, p.X, p.Y + 2);
    // The last category's bars reach 3 and 6 while the axis must hold 8, so the top right corner
    // of the plot is background.
    h.Click(c, plot.Right - 2, plot.Top + 2);
    // For each press the chart's own click event comes first and OnMouseDown second, whichever
    // button is used and whether or not a point is hit.
    const std::vector<String> want = {"series Val 2 0", "down", "series Val 2 1", "down", "background", "down"};
    EXPECT_EQ(log, want);
}

TEST_F(ChartFixture, PieSlicesAndLegendCheckBoxes)
{
    auto* pie = Series(ckPie, "Cant", {1, 1, 2}, clDefault);
    // The search below ends where the legend begins, so the same colour in the legend can't be
    // taken for the slice.
    const QImage img = h.Grab(c);
    // the third slice (half the pie) takes the third palette colour
    const TPoint p = Find(img, c->Palette()[2], c->PlotRect().Left, c->LegendRect().Left);
    ASSERT_GE(p.X, 0);
    EXPECT_EQ(pie->Clicked(p.X + 1, p.Y + 1), 2);
    // a single pie lists its points in the legend
    EXPECT_EQ(c->LegendItemAt(c->LegendRect().Left + 8, c->LegendRect().Top + 8), 0);

    c->RemoveAllSeries();
    c->Legend()->CheckBoxes = true;
    TChartSeries* a = Series(ckLine, "A", {1, 2}, clRed);
    TChartSeries* b = Series(ckLine, "B", {2, 1}, clBlue);
    int legendClicks = 0;
    c->OnClickLegend = [&](TChart*, TMouseButton, TShiftState, int, int) { ++legendClicks; };
    // The check box of the second series, B; the click goes three pixels inside its corner.
    TRect box = c->LegendCheckRect(1);
    h.Click(c, box.Left + 3, box.Top + 3);
    EXPECT_TRUE(a->Active());
    EXPECT_FALSE(b->Active());
    // Clicking a check box switches the series and still raises OnClickLegend, once.
    EXPECT_EQ(legendClicks, 1);
    // Only the part left of the legend is searched, as B may still be shown in blue there.
    EXPECT_EQ(Find(h.Grab(c), clBlue, 0, c->LegendRect().Left).X, -1);   // switched off: not drawn
    // radio buttons: one series on at a time
    c->Legend()->RadioButtons = true;
    // A is on and B is off at this point, so one click must change both series.
    box = c->LegendCheckRect(1);
    h.Click(c, box.Left + 3, box.Top + 3);
    EXPECT_FALSE(a->Active());
    EXPECT_TRUE(b->Active());
    // moving a series moves its legend item
    c->MoveSeries(1, 0);
    EXPECT_EQ(c->Series(0), b);
    EXPECT_THROW(c->MoveSeries(5, 0), EListError);
}

TEST_F(ChartFixture, MapPolygonsTakeTheRangeColourOfTheirValue)
{
    auto* m = new TChartSeries(f.get(), ckMap);
    m->SetStartColor(clNavy);
    m->SetEndColor(clWhite);
    m->AddPolygon({TPoint(0, 0), TPoint(10, 0), TPoint(10, 10), TPoint(0, 10)}, QStringLiteral("IF"), 5, false);
    m->AddPolygon({TPoint(10, 0), TPoint(20, 0), TPoint(20, 10), TPoint(10, 10)}, QStringLiteral("CJ"), 25, false);
    // This polygon gets no value and must not stretch the colour scale: counted as 0, it would
    // move the lower end below 5, and 5 would no longer be pure navy.
    m->AddPolygon({TPoint(0, 10), TPoint(20, 10), TPoint(20, 20), TPoint(0, 20)}, QStringLiteral("TM"));
    c->AddSeries(m);
    c->Legend()->Visible = false;
    c->SetLeftAxisInverted(true);
    // The scale runs from the smallest value to the largest, 5 to 25, so its ends are exactly the
    // start and end colours.
    EXPECT_EQ(m->RangeColor(5), clNavy);
    EXPECT_EQ(m->RangeColor(25), clWhite);
    const QImage img = h.Grab(c);
    const TRect plot = c->PlotRect();
    const TPoint navy = Find(img, clNavy);
    ASSERT_GE(navy.X, 0);
    EXPECT_EQ(m->Clicked(navy.X + 2, navy.Y + 2), 0);
    // y grows downwards: the transparent county lies below the others and shows the background
    const int w = std::min(plot.Width(), plot.Height());
    // The map is 20 units high and "TM" fills units 10 to 20, so three quarters of the way down,
    // about unit 15, is the middle of it.
    const TPoint low(navy.X + 4, navy.Y + w * 3 / 4);
    // A polygon without a fill can still be clicked.
    EXPECT_EQ(m->Clicked(low.X, low.Y), 2);
    EXPECT_EQ(h.Pixel(img, low.X, low.Y), clWhite);
}

TEST_F(ChartFixture, GradientRunsFromTheTopThroughTheMiddleToTheBottom)
{
    // Title, legend and axes are removed so that the pixels read below show nothing but the
    // gradient.
    c->Title()->Clear();
    c->Legend()->Visible = false;
    c->SetAxisVisible(false);
    c->Gradient()->Visible = true;
    c->Gradient()->StartColor = 0x676767;
    c->Gradient()->MidColor = 0xD8D8D8;
    c->Gradient()->EndColor = 0x63592E;
    const QImage img = h.Grab(c);
    EXPECT_EQ(h.Pixel(img, 2, 0), TColor(0x676767));
    EXPECT_EQ(h.Pixel(img, 2, img.height() - 1), TColor(0x63592E));
    // An even height has no row exactly in the middle: of 160 rows, row 79 is read where the
    // middle is 79.5. Hence the tolerance of 3 on the red byte.
    const TColor mid = h.Pixel(img, 2, (img.height() - 1) / 2);
    EXPECT_NEAR(int(mid & 0xFF), 0xD8, 3);
    // without a middle colour the middle is halfway between the ends
    c->Gradient()->MidColor = clNone;
    const TColor half = h.Pixel(h.Grab(c), 2, (img.height() - 1) / 2);
    // The low byte is red: 0x67 is 103 and 0x2E is 46, so about 74 is expected.
    EXPECT_NEAR(int(half & 0xFF), (0x67 + 0x2E) / 2, 3);
}

TEST_F(ChartFixture, WheelZoomsTheValueAxisAndUndoZoomGoesBack)
{
    Series(ckBar, "Cant", {5, 8, 3}, clNavy);
    QImage before = h.Grab(c);
    // The high word of WPARAM carries the wheel distance, 120 being one notch; LPARAM carries the
    // position. One notch forward zooms by 1.25.
    c->Perform(WM_MOUSEWHEEL, WPARAM(std::uint32_t(120) << 16), MakeLParam(50, 50));
    EXPECT_DOUBLE_EQ(c->Zoom(), 1.25);
    EXPECT_NE(h.Grab(c), before);
    c->UndoZoom();
    // Compares whole pictures, so undoing must restore the exact axis range and not just the zoom
    // factor.
    EXPECT_EQ(h.Grab(c), before);
}

TEST_F(ChartFixture, ExportsToPngSvgAndPdfAndReportsAPathItCannotWrite)
{
    Series(ckBar, "Cant", {5, 8, 3}, clNavy);
    QTemporaryDir dir;
    const String png = dir.filePath(QStringLiteral("c.png")), svg = dir.filePath(QStringLiteral("c.svg")),
                 pdf = dir.filePath(QStringLiteral("c.pdf"));
    // The picture is drawn at the size asked for, not at the control's 240 by 160.
    c->SaveToPng(png, 480, 320);
    QImage back(png);
    EXPECT_EQ(back.size(), QSize(480, 320));
    c->SaveToSvg(svg);
    QFile s(svg);
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    const QByteArray text = s.readAll();
    EXPECT_TRUE(text.contains("<svg"));
    // The title must be in the file as readable text, not just as drawn outlines.
    EXPECT_TRUE(text.contains("Vanzari"));
    c->Print(pdf);
    QFile p(pdf);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    EXPECT_TRUE(p.read(5) == "%PDF-");
    // The folder doesn't exist, so the write fails; the caller must learn of it through an
    // exception.
    EXPECT_THROW(c->SaveToPng(QStringLiteral("/nonexistent/dir/c.png")), EInvalidGraphic);
    EXPECT_THROW(c->SaveToPdf(QStringLiteral("/nonexistent/dir/c.pdf")), EInvalidGraphic);
}
