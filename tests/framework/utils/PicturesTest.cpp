// Pictures known only by their first bytes, the contrast colour of a background, and the viewer's print
// rectangle.
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/PozaFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/vcl/Graphics.h"
#include "platform/vcl/Pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

FORMS_TEST_ENVIRONMENT;

namespace {

// Gives the bytes a real encoder writes, for the kinds where a made-up header would prove less.
QByteArray Encoded(const char* format, int w = 8, int h = 6)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray data;
    QBuffer b(&data);
    b.open(QIODevice::WriteOnly);
    img.save(&b, format);
    return data;
}

// Fills the rest with 0x55 so that no stray zero or letter can complete a signature by chance. The
// list must not be longer than size, as the bytes are written by index without a check.
QByteArray Header(std::initializer_list<unsigned char> first, int size = 64)
{
    QByteArray d(size, '\x55');
    int i = 0;
    for (unsigned char c : first)
        d[i++] = char(c);
    return d;
}

TEST(FindGraphicClass, SignaturesInTheirOrder)
{
    // An enhanced metafile needs two marks: the number 1 in its first four bytes and " EMF" from
    // byte 40 on. The case with only the first mark must be refused.
    QByteArray emf = Header({1, 0, 0, 0});
    emf[40] = ' ', emf[41] = 'E', emf[42] = 'M', emf[43] = 'F';
    // One bitmap serves three cases; cut to 43 and to 44 bytes it fixes the shortest length that
    // is accepted.
    const QByteArray bmp = Encoded("BMP");
    struct Case { const char* name; QByteArray data; TGraphicClass kind; };
    const Case cases[] = {
        {"a real bitmap", bmp, TGraphicClass::Bitmap},
        {"a 43-byte bitmap header is too short", bmp.left(43), TGraphicClass::None},
        {"44 bytes of it are enough", bmp.left(44), TGraphicClass::Bitmap},
        {"JPEG", Encoded("JPG"), TGraphicClass::JPEG},
        {"PNG", Encoded("PNG"), TGraphicClass::PNG},
        {"GIF", Header({'G', 'I', 'F', '8', '9', 'a'}), TGraphicClass::GIF},
        {"TIFF little-endian", Header({'I', 'I', 0x2A, 0x00}), TGraphicClass::TIFF},
        {"TIFF big-endian", Header({'M', 'M', 0x00, 0x2A}), TGraphicClass::TIFF},
        // "II" decides alone: the icon test after it would match the second word 1
        {"II without the TIFF marker", Header({'I', 'I', 0x01, 0x00}), TGraphicClass::None},
        {"MM without the TIFF marker", Header({'M', 'M', 0x2A, 0x00}), TGraphicClass::None},
        {"placeable metafile", Header({0xD7, 0xCD, 0xC6, 0x9A}), TGraphicClass::Metafile},
        {"enhanced metafile", emf, TGraphicClass::Metafile},
        {"long 1 without EMF", Header({1, 0, 0, 0}), TGraphicClass::None},
        {"icon", Header({0, 0, 1, 0}), TGraphicClass::Icon},
        {"text", QByteArray(64, 'x'), TGraphicClass::None},
    };
    for (const Case& c : cases) {
        // Starts as a real kind, so that finding None after a failed search shows the routine did
        // set it.
        TGraphicClass k = TGraphicClass::Icon;
        EXPECT_EQ(FindGraphicClass(c.data.constData(), c.data.size(), k), c.kind != TGraphicClass::None) << c.name;
        EXPECT_EQ(k, c.kind) << c.name;
    }
}

struct FileTest : ::testing::Test
{
    // The file object closes on return, so the data is on disk before the caller passes the path
    // on.
    String Write(const char* name, const QByteArray& data)
    {
        const String p = dir.filePath(name);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return p;
    }
    QTemporaryDir dir;
};

TEST_F(FileTest, LoadPictureFromFileMissingEmptyUnknownAndReal)
{
    std::unique_ptr<TGraphic> g = std::make_unique<TBitmap>(3, 3);
    // Used only to compare addresses, so it does not matter that the picture is destroyed further
    // down.
    TGraphic* kept = g.get();
    EXPECT_FALSE(LoadPictureFromFile(dir.filePath("lipsa.bmp"), g));
    EXPECT_EQ(g.get(), kept) << "a missing file keeps the caller's picture";

    EXPECT_FALSE(LoadPictureFromFile(Write("gol.bmp", QByteArray()), g));
    EXPECT_EQ(g, nullptr) << "an empty file clears it";

    // Caught by hand rather than with EXPECT_THROW, because the text of the message is checked as
    // well.
    try {
        LoadPictureFromFile(Write("text.bmp", QByteArray(100, 'x')), g);
        ADD_FAILURE() << "unknown content must raise";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), "Format grafic invalid");
    }

    // the kind comes from the content, not from the name
    ASSERT_TRUE(LoadPictureFromFile(Write("poza.bmp", Encoded("JPG", 40, 30)), g));
    // Named .bmp but holding JPEG data, the file has to come back as a JPEG of the encoded width.
    ASSERT_NE(dynamic_cast<TJPEGImage*>(g.get()), nullptr);
    EXPECT_EQ(g->Width(), 40);
    ASSERT_TRUE(LoadPictureFromFile(Write("x.dat", Encoded("PNG")), g));
    EXPECT_EQ(g->ClassName(), "TPngImage");

    // a metafile is recognised, then refused by its loader with a message
    QByteArray wmf = Header({0xD7, 0xCD, 0xC6, 0x9A});
    EXPECT_THROW(LoadPictureFromFile(Write("a.wmf", wmf), g), EInvalidGraphic);
    // g held the PNG from the step before. A load that raises still clears it, so a caller cannot
    // count on the old picture after an exception.
    EXPECT_EQ(g, nullptr);
}

TEST(Colours, HueSaturationLightnessAndContrast)
{
    // Colours have blue in the high byte and red in the low one. Hue is a fraction of the full
    // circle, so blue at 240 degrees is 2/3. For magenta the red branch gives (0 - 1) / 6 = -1/6,
    // and adding 1 makes it 5/6.
    struct Case { uint32_t color; double h, s, l; uint32_t contrast; };
    const Case cases[] = {
        {0x0000FF, 0, 1, 0.5, 0xFFFFFF},        // red
        {0xFF0000, 2.0 / 3, 1, 0.5, 0xFFFFFF},  // blue
        {0x00FF00, 1.0 / 3, 1, 0.5, 0xFFFFFF},  // green
        {0x808080, 0, 0, 128.0 / 255, 0},       // just above half: black text
        {0x7F7F7F, 0, 0, 127.0 / 255, 0xFFFFFF},
        {0xFFFFFF, 0, 0, 1, 0},
        {0x000000, 0, 0, 0, 0xFFFFFF},
        {0xFF00FF, 5.0 / 6, 1, 0.5, 0xFFFFFF},  // magenta: the hue wraps below 0
        {uint32_t(-0x00FFFFFF), 0, 0, 1, 0},    // a negative value by its magnitude
    };
    for (const Case& c : cases) {
        // Left unset on purpose: all three must be written even for greys, where hue has no
        // meaning and is given as 0.
        double h, s, l;
        RGBtoHSL(c.color, h, s, l);
        EXPECT_NEAR(h, c.h, 1e-9) << std::hex << c.color;
        EXPECT_NEAR(s, c.s, 1e-9) << std::hex << c.color;
        EXPECT_NEAR(l, c.l, 1e-9) << std::hex << c.color;
        // Black is chosen only above a lightness of one half: 128 / 255 is about 0.502 and gives
        // black, 127 / 255 is about 0.498 and gives white. The pure colours lie exactly on 0.5 and
        // get white.
        EXPECT_EQ(GetContrastColor(c.color), c.contrast) << std::hex << c.color;
    }
}

TEST(PozaPrintRect, EnlargedThenHeldInsideThePage)
{
    // The proportions are kept and the result starts at (0, 0). For 50 x 100 on a 1000 x 3000
    // page, filling the height means a factor of 30 and a width of 1500, which is too wide; the
    // width then allows only 20, giving 1000 x 2000. A picture without width gives an empty
    // rectangle.
    struct Case { int w, h, pw, ph; TRect r; };
    const Case cases[] = {
        {100, 50, 1000, 2000, Rect(0, 0, 1000, 500)},   // small, wide: to the page's width
        {50, 100, 1000, 1000, Rect(0, 0, 500, 1000)},   // small, tall: to the page's height
        {50, 100, 1000, 3000, Rect(0, 0, 1000, 2000)},  // tall but the width then overflows: held by width
        {4000, 1000, 1000, 1000, Rect(0, 0, 1000, 250)}, // too wide
        {1000, 4000, 1000, 1000, Rect(0, 0, 250, 1000)}, // too tall
        {0, 10, 100, 100, Rect(0, 0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PozaPrintRect(c.w, c.h, c.pw, c.ph), c.r) << c.w << "x" << c.h;
}

}
