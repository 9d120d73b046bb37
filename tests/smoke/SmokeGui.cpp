// An offscreen window can be drawn and grabbed to a PNG with Romanian text in it.
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

TEST(OffscreenWindow, GrabsToAPngWithDrawnText)
{
    QWidget w;
    w.resize(240, 60);
    auto *layout = new QVBoxLayout(&w);
    layout->addWidget(new QLabel(QString::fromUtf8("Sincronizează prețurile: 12,50 lei")));
    w.show();
    const QImage img = w.grab().toImage();
    ASSERT_EQ(img.size(), QSize(240, 60));
    // the label's glyphs make pixels darker than the window's background
    const QRgb background = img.pixel(1, 1);
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) + 60 < qGray(background))
                ++dark;
    EXPECT_GT(dark, 50);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    EXPECT_TRUE(img.save(&png, "PNG"));
    EXPECT_TRUE(png.data().startsWith("\x89PNG"));
}
