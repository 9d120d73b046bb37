// The test driver itself: finding by a path of names, double clicks, pictures of single controls, and the
// report of a picture that differs from the stored one.
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QFile>
#include <unistd.h>
#include <QImage>
#include <gtest/gtest.h>

#include <memory>

using platform::testing::Harness;

namespace {
std::unique_ptr<TForm> SmallForm()
{
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    f->SetName("F");
    f->SetClientSize(120, 60);
    auto* p = new TPanel(f.get());
    p->SetName("PGrid");
    p->SetParent(f.get());
    p->SetAlign(alClient);
    p->SetBevelOuter(bvNone);
    p->SetColor(clYellow);
    auto* inner = new TPanel(p); // owned by the panel, not by the form
    inner->SetName("Grid");
    inner->SetParent(p);
    inner->SetBounds(10, 10, 30, 20);
    inner->SetColor(clBlue);
    inner->SetBevelOuter(bvNone);
    f->Show();
    return f;
}
}

TEST(Harness, FindsByAPathOfNamesThroughOwnersAndParents)
{
    Harness h;
    auto f = SmallForm();
    auto* grid = h.Find<TPanel>(f.get(), "PGrid.Grid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Name(), "Grid");
    EXPECT_EQ(h.Find<TPanel>(f.get(), "pgrid.GRID"), grid); // names compare without case
    EXPECT_EQ(h.Find<TPanel>(f.get(), "Grid"), grid);       // a child control found from the form
    EXPECT_EQ(h.Find<TPanel>(f.get(), "PGrid.Nothing"), nullptr);
    EXPECT_EQ(h.Find<TLabel>(f.get(), "PGrid"), nullptr);   // wrong class
    EXPECT_EQ(h.FindByClass<TPanel>(f.get()), h.Find<TPanel>(f.get(), "PGrid"));
}

TEST(Harness, DoubleClickAndPicturesOfOneControl)
{
    Harness h;
    auto f = SmallForm();
    auto* grid = h.Find<TPanel>(f.get(), "PGrid.Grid");
    int clicks = 0, doubles = 0;
    grid->OnClick = [&](TObject*) { ++clicks; };
    grid->OnDblClick = [&](TObject*) { ++doubles; };
    h.DblClick(grid);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(clicks, 1); // the first press and release click, the second press is the double click
    const QImage img = h.Grab(grid);
    EXPECT_EQ(img.size(), QSize(30, 20));
    EXPECT_EQ(h.Pixel(img, 0, 0), clBlue);
    const QImage whole = h.Grab(f.get());
    EXPECT_EQ(h.Pixel(whole, 5, 5), clYellow);
    EXPECT_EQ(h.Pixel(whole, 10, 10), clBlue);
    EXPECT_EQ(h.Pixel(whole, 40, 10), clYellow);
    EXPECT_EQ(h.Pixel(whole, 500, 500), clNone);
}

TEST(Harness, AStoredPictureThatDiffersIsReportedWithThePixel)
{
    Harness h;
    auto f = SmallForm();
    const QImage img = h.Grab(f.get());
    const QString file = QDir::tempPath() + QStringLiteral("/harness-golden-%1.png").arg(::getpid());
    ASSERT_TRUE(h.SavePng(img, file));
    String why;
    EXPECT_TRUE(h.MatchGolden(img, file, &why)) << why.toStdString();
    h.Find<TPanel>(f.get(), "PGrid.Grid")->SetColor(clRed);
    EXPECT_FALSE(h.MatchGolden(h.Grab(f.get()), file, &why));
    EXPECT_EQ(why, "first difference at 10,10: ff0000, stored 0000ff");
    EXPECT_FALSE(h.MatchGolden(img, file + ".missing", &why));
    QFile::remove(file);
}
