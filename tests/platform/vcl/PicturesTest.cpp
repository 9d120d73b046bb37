// Picture kinds (JPEG at its scales, GIF, TIFF, metafiles), damaged pictures, pictures of windows, and the
// inverting pen.
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Pictures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
// Loads pictures from bytes and files, draws on bitmaps and reads single pixels back to see what
// was decoded or painted. Source images are drawn by Quarters, turned into file bytes in memory by
// Encode and handed to the picture classes, while the GIF comes from a fixture file. PixelOf reads
// the results, and Near compares them where lossy compression shifts the colours.
QByteArray Encode(const QImage& img, const char* format)
{
    QByteArray data;
    QBuffer buf(&data);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return data;
}

// Only the top left quarter is red and the rest white, so a flipped or wrongly scaled picture
// shows in two samples.
QImage Quarters(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w / 2; ++x)
            img.setPixel(x, y, qRgb(255, 0, 0));
    return img;
}

// Compares the three colour bytes one by one, so a large error in one channel is not hidden by the
// others.
bool Near(TColor a, TColor b, int tol = 40)
{
    for (int s = 0; s < 24; s += 8)
        if (std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > tol)
            return false;
    return true;
}

TColor PixelOf(TBitmap& b, int x, int y) { return b.Canvas()->Pixels(x, y); }
}

TEST(Pictures, JpegDecodesAtEachScaleAndKeepsItsFullSize)
{
    TJPEGImage j;
    j.LoadFromData(Encode(Quarters(400, 300), "jpeg"));
    struct Case { TJPEGScale scale; int w, h; };
    // 300 / 8 is 37.5 and the height is rounded up to 38. Full size comes last, which leaves j at
    // 400 for the check after the copy.
    const Case cases[] = {{jsHalf, 200, 150}, {jsQuarter, 100, 75}, {jsEighth, 50, 38}, {jsFullSize, 400, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.scale));
        j.SetScale(c.scale);
        EXPECT_EQ(j.Width(), c.w);
        EXPECT_EQ(j.Height(), c.h);
        EXPECT_EQ(j.FullWidth(), 400);
        // An eighth of the width and height lies well inside the red quarter at every scale, away
        // from the blurred colour edge.
        EXPECT_TRUE(Near(PixelOf(j, c.w / 8, c.h / 8), clRed));
        EXPECT_TRUE(Near(PixelOf(j, c.w - 2, c.h - 2), clWhite));
    }
    // a copy decodes again from its own data
    auto copy = j.Clone();
    auto* jc = dynamic_cast<TJPEGImage*>(copy.get());
    ASSERT_NE(jc, nullptr);
    jc->SetScale(jsQuarter);
    EXPECT_EQ(jc->Width(), 100);
    // Scaling the copy to 100 has not touched the original.
    EXPECT_EQ(j.Width(), 400);
}

TEST(Pictures, GifShowsItsFirstFrameAndTiffRoundTrips)
{
    TGIFImage g;
    g.LoadFromFile(QStringLiteral(TARVOLIN_FIXTURES "/halves.gif"));
    EXPECT_EQ(g.Width(), 4);
    EXPECT_EQ(g.Height(), 2);
    EXPECT_EQ(g.FrameCount(), 1);
    EXPECT_EQ(PixelOf(g, 0, 1), clRed);
    EXPECT_EQ(PixelOf(g, 3, 0), clBlue);

    // Removes the directory and the saved file when the test ends.
    QTemporaryDir dir;
    const String name = dir.filePath(QStringLiteral("q.tif"));
    TTiffImage t;
    t.LoadFromData(Encode(Quarters(8, 6), "tiff"));
    t.SaveToFile(name);
    TTiffImage back;
    back.LoadFromFile(name);
    EXPECT_EQ(back.Width(), 8);
    EXPECT_EQ(PixelOf(back, 0, 0), clRed);
    EXPECT_EQ(PixelOf(back, 7, 5), clWhite);
}

TEST(Pictures, DamagedOrForeignDataIsRefusedAndTheOldPictureStays)
{
    const QByteArray jpeg = Encode(Quarters(16, 16), "jpeg");
    QFile gifFile(QStringLiteral(TARVOLIN_FIXTURES "/halves.gif"));
    ASSERT_TRUE(gifFile.open(QIODevice::ReadOnly));
    const QByteArray gif = gifFile.readAll();
    struct Case { const char* what; std::function<void(const QByteArray&)> load; QByteArray data; };
    TJPEGImage j;
    // Loaded first so that the failed loads below have a picture to leave in place; the widths 16
    // and 4 are checked after them.
    j.LoadFromData(jpeg);
    TGIFImage g;
    g.LoadFromData(gif);
    TTiffImage t;
    const Case cases[] = {
        {"empty jpeg", [&](const QByteArray& d) { j.LoadFromData(d); }, QByteArray()},
        {"cut jpeg", [&](const QByteArray& d) { j.LoadFromData(d); }, jpeg.left(20)},
        {"gif as jpeg", [&](const QByteArray& d) { j.LoadFromData(d); }, gif},
        {"noise as gif", [&](const QByteArray& d) { g.LoadFromData(d); }, QByteArray(64, 'x')},
        {"jpeg as gif", [&](const QByteArray& d) { g.LoadFromData(d); }, jpeg},
        {"II without marker", [&](const QByteArray& d) { t.LoadFromData(d); }, QByteArray("II\x2B\x00", 4) + QByteArray(60, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(c.load(c.data), EInvalidGraphic);
    }
    EXPECT_EQ(j.Width(), 16);
    EXPECT_EQ(g.Width(), 4);
    EXPECT_THROW(j.LoadFromFile(QStringLiteral("/nonexistent/picture.jpg")), EInvalidGraphic);
}

TEST(Pictures, MetafilesAreRecognisedAndRefusedWithTheirKind)
{
    QByteArray placeable(64, '\0');
    placeable[0] = char(0xD7); placeable[1] = char(0xCD); placeable[2] = char(0xC6); placeable[3] = char(0x9A);
    QByteArray enhanced(64, '\0');
    enhanced[0] = 1;
    enhanced[40] = ' '; enhanced[41] = 'E'; enhanced[42] = 'M'; enhanced[43] = 'F';
    EXPECT_EQ(TMetafile::Kind(placeable), 1);
    EXPECT_EQ(TMetafile::Kind(enhanced), 2);
    // One byte short: the signature fills offsets 40 to 43, and 43 bytes end before its F.
    EXPECT_EQ(TMetafile::Kind(enhanced.left(43)), 0);
    TMetafile m;
    auto message = [&](const QByteArray& d) {
        try {
            m.LoadFromData(d);
        } catch (const EInvalidGraphic& e) {
            return e.Message();
        }
        // Reached when nothing was thrown; the empty string then fails the checks on the message.
        return String();
    };
    EXPECT_TRUE(message(placeable).startsWith(QLatin1String("Windows metafile")));
    EXPECT_TRUE(message(enhanced).startsWith(QLatin1String("Enhanced metafile")));
    // The load was refused, yet the kind found in the data is remembered.
    EXPECT_TRUE(m.Enhanced());
    EXPECT_EQ(message(QByteArray(64, 'z')), QStringLiteral("The data is not a metafile"));
}

TEST(Pictures, FormPictureShowsItsControlsAndScreenCaptureNeedsX11)
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    f->SetBounds(0, 0, 120, 80);
    f->SetColor(clWhite);
    auto* p = new TPanel(f.get());
    p->SetParent(f.get());
    p->SetBounds(10, 10, 30, 20);
    // Without a bevel the panel is plain lime up to its edges.
    p->SetBevelOuter(bvNone);
    p->SetColor(clLime);
    f->Show();
    h.ProcessMessages();
    auto img = ControlImage(f.get());
    EXPECT_EQ(img->Width(), f->Width());
    // The panel covers 10 to 40 across and 10 to 30 down, so 20,15 is inside it and 60,60 shows
    // the form.
    EXPECT_EQ(PixelOf(*img, 20, 15), clLime);
    EXPECT_EQ(PixelOf(*img, 60, 60), clWhite);
    EXPECT_FALSE(CanCaptureScreen());   // the tests run offscreen
    EXPECT_THROW(CaptureScreen(), EScreenCapture);
}

TEST(Pictures, NotXorPenInvertsAFrameOnceAndDrawingItAgainRestoresIt)
{
    TBitmap b(20, 20);
    TCanvas* c = b.Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect(TRect(0, 0, 20, 20));
    c->SetPixel(5, 5, clRed);
    // A clear brush keeps Rectangle from filling, so only the frame is drawn.
    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetColor(clBlack);
    c->Pen()->SetMode(pmNotXor);
    c->Rectangle(5, 5, 15, 15);
    // With a black pen this mode inverts what is there: red 0x0000FF becomes 0xFFFF00. Drawing the
    // corner once for each side would invert it twice and leave it red.
    EXPECT_EQ(c->Pixels(5, 5), TColor(0xFFFF00));   // red inverted, corner once
    // The right and bottom edges are exclusive, so a rectangle to 15 has its last pixels at 14.
    EXPECT_EQ(c->Pixels(14, 14), clBlack);
    EXPECT_EQ(c->Pixels(10, 5), clBlack);
    EXPECT_EQ(c->Pixels(10, 10), clWhite);           // inside untouched
    c->MoveTo(0, 18);
    c->LineTo(10, 18);
    EXPECT_EQ(c->Pixels(3, 18), clBlack);
    // The same frame and line again invert the same pixels a second time, which brings back red
    // and white.
    c->Rectangle(5, 5, 15, 15);
    c->MoveTo(0, 18);
    c->LineTo(10, 18);
    EXPECT_EQ(c->Pixels(5, 5), clRed);
    EXPECT_EQ(c->Pixels(14, 14), clWhite);
    EXPECT_EQ(c->Pixels(3, 18), clWhite);
}
