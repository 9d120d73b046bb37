// The print preview and export windows of charts, held once per main window: the preview shows only the
// chart of the current use, the export window is reused and writes the three formats.
#include "framework/utils/ChartExport.h"
#include "framework/utils/ChartPrintPrev.h"
#include "framework/utils/QlvWindows.h"

#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Chart.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace
{
using platform::testing::Harness;

// Exercises the two chart windows that a main window hands out through GetPrevGraf and GetExpGraf.
// SetUp installs the hooks before it makes the main window, then builds a chart with one series of
// two bars on it. The preview test pushes the chart into the panel list and lets a modal handler
// look at the list before closing; the export test hands the same chart over through ExportPanel
// and reads the saved files back.
struct ChartWindows : ::testing::Test
{
    void SetUp() override
    {
        InstallChartWindowsHooks();
        w.reset(NewForm<TQlvMainWnd>(nullptr));
        chart = new TChart(w.get());
        chart->SetParent(w.get());
        chart->SetBounds(0, 0, 400, 300);
        auto* s = new TChartSeries(chart, ckBar);
        s->Add(3, "A");
        s->Add(5, "B");
        chart->AddSeries(s);
    }
    std::unique_ptr<TQlvMainWnd> w;
    TChart* chart = nullptr;
};

TEST_F(ChartWindows, PreviewTwiceHoldsOneChart)
{
    Harness h;
    auto* p = dynamic_cast<TFrmChartPrintPreview*>(w->GetPrevGraf());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(w->GetPrevGraf(), p) << "one preview window per main window";
    for (int i = 0; i < 2; ++i) {
        // The chart is pushed before each of the two shows, so a list that kept the first round's
        // entry would hold 2 in the second and fail the size check.
        p->GetPrev()->Panels().push_back(chart);
        h.ExpectModal([&](TCustomForm& f) {
            EXPECT_EQ(p->GetPrev()->Panels().size(), 1u);
            f.Close();
        });
        p->ShowModal();
        EXPECT_TRUE(p->GetPrev()->Panels().empty()) << "closing empties the list of charts";
    }
}

TEST_F(ChartWindows, PreviewKeepsThePrinterChoiceAtAThird)
{
    auto* p = dynamic_cast<TFrmChartPrintPreview*>(w->GetPrevGraf());
    ASSERT_NE(p, nullptr);
    p->Show();
    // The second, narrower width proves that the third is worked out again on a resize and not
    // just once when the window is shown.
    for (int width : {985, 700}) {
        p->SetClientWidth(width);
        EXPECT_EQ(p->CBPrinters->Width(), p->PTitlu->Width() / 3) << width;
    }
    p->Close();
}

TEST_F(ChartWindows, ExportReusesItsWindowAndWritesThreeFormats)
{
    auto* e = dynamic_cast<TFrmChartExport*>(w->GetExpGraf());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(w->GetExpGraf(), e);
    EXPECT_FALSE(e->SaveTo("/nonexistent/x.png")) << "no chart set yet";
    e->ExportPanel = chart;
    QTemporaryDir dir;
    struct Case { const char* file; QByteArray magic; };
    // Each signature is looked for anywhere in the first 16 bytes, so a few bytes ahead of it
    // would still pass.
    for (const Case& c : {Case {"g.png", "\x89PNG"}, Case {"g.svg", "<?xml"}, Case {"g.pdf", "%PDF"}}) {
        const String f = dir.path() + "/" + c.file;
        ASSERT_TRUE(e->SaveTo(f)) << c.file;
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.file;
        EXPECT_TRUE(file.read(16).contains(c.magic)) << c.file;
    }
}
}
