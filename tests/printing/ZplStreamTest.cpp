// The ZPL II and EPL2 streams of a label, byte for byte against hand-written files.
#include "printing/CZPL2.h"

#include "../framework/controls/FormsTestEnv.h"

#include "platform/rtl/Files.h"
#include "platform/vcl/ExtCtrls.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// Turns small tables of label elements into printer text through TEZPL2 and compares the result
// with stored files or searches it for fragments. Make places real elements on a panel, ZPLStream
// or EPLStream renders them, and Expected supplies the bytes to match. The left margin, right
// margin and label distance live in globals that ZPLStream sets from its settings, so a test that
// measures widths without a stream has to set them first. The remaining tests cover images, row
// widths and the escaping of quotes and backslashes.
FORMS_TEST_ENVIRONMENT;

namespace {

// Rows of the tables below fill this by position, so the field order is part of every row: a field
// inserted in the middle would shift the values behind it. Trailing fields may be left out and
// keep their defaults, as in a text row that stops after Factor and stays at trZero.
struct El
{
    TTipElement Tip = teText;
    int Left = 0, Top = 0, Width = 40;
    String Text;
    int Font = 1, Factor = 1;
    TRotAngle Angle = trZero;
    platform::BarcodeType Bar = bcCodeEAN8;
    int BarWidth = 2, BarHeight = 50;
};

// One stream to render: Zpl picks the printer language, File names the fixture under zpl/ that
// holds the expected text.
struct Case
{
    const char* File;
    bool Zpl;
    TFormatEticheta Format;
    TSetariListareEticheta Setari;
    int Copies;
    std::vector<El> Elements;
};

String Expected(const char* name)
{
    // Latin-1 maps one byte to one character, so no byte is lost or merged by decoding and line
    // ends count in the comparison.
    return String::fromLatin1(ReadFileBytes(String(TESTS_FIXTURES) + "/zpl/" + name));
}

class Streams : public ::testing::Test
{
protected:
    std::unique_ptr<TPanel> surface{new TPanel(nullptr)};

    // Returns the elements in the order of the rows, which the tests rely on when they address
    // els[0].
    std::vector<TElementEtichetaZPL*> Make(const std::vector<El>& els)
    {
        std::vector<TElementEtichetaZPL*> out;
        for (const El& d : els) {
            auto* e = new TElementEtichetaZPL(surface.get());
            e->SetParent(surface.get());
            e->SetTipElement(d.Tip);
            e->SetBounds(d.Left, d.Top, d.Width, 20);
            e->SetText(d.Text);
            e->FTipFont = d.Font;
            e->FFactor = d.Factor;
            e->FAngle = d.Angle;
            e->FBarTyp = d.Bar;
            e->FBarWidth = d.BarWidth;
            e->FBarHeight = d.BarHeight;
            out.push_back(e);
        }
        return out;
    }
    void SetUp() override { surface->SetBounds(0, 0, 800, 600); }
};

// The margins and the distance are told apart by the margin test below: 4, 5 and 6 passed here
// come back as left margin, right margin and label distance.
TSetariListareEticheta Setari(int randuri, int ms, int md, int dist, int directie = 0, int gap = 0)
{
    TSetariListareEticheta s;
    s.Randuri = randuri;
    s.MS = ms;
    s.MD = md;
    s.Dist = dist;
    s.Directie = directie;
    s.TipGap = gap;
    return s;
}

TEST_F(Streams, MatchTheHandWrittenFiles)
{
    const TFormatEticheta f58{58, 38}, f50{50, 40};
    // The rows pair ordinary labels with edge cases: elements listed out of vertical order or
    // sharing a Top, a font number of 9, a factor of 0, four copies of a label without elements,
    // and the rotations.
    const Case cases[] = {
        {"zpl-text.txt", true, f50, Setari(1, 1, 1, 3), 1, {{teText, 80, 40, 40, "ABC", 1, 1}}},
        {"zpl-three-per-row.txt", true, f50, Setari(3, 1, 1, 3, 1), 2, {{teText, 0, 8, 40, "Pret 12,50", 3, 2}}},
        {"zpl-barcodes.txt", true, f58, Setari(1, 1, 1, 3), 1,
         {{teBarCode, 20, 10, 90, "5901234123457", 1, 1, trTreiPiPeDoi, bcCodeEAN13, 2, 50},
          {teBarCode, 100, 80, 70, "96385074", 1, 1, trPi, bcCodeEAN8, 3, 40},
          {teBarCode, 0, 150, 70, "AB-12", 1, 1, trZero, bcCodeEAN128A, 2, 30},
          {teBarCode, 0, 200, 70, "COD 39", 1, 1, trPiPeDoi, bcCode39, 1, 30}}},
        {"zpl-equal-y.txt", true, f58, Setari(1, 1, 1, 3), 1,
         {{teText, 200, 20, 40, "left", 1}, {teText, 300, 20, 40, "right", 6}, {teText, 0, 5, 40, "top", 2},
          {teArticol, 10, 20, 40, "other font", 9}}},
        {"zpl-empty.txt", true, f58, Setari(1, 1, 1, 3), 4, {}},
        // the printer's command and escape characters inside data travel as hex codes
        {"zpl-escapes.txt", true, f58, Setari(1, 1, 1, 3), 1,
         {{teText, 0, 0, 40, "A^B~C_D", 1}, {teBarCode, 0, 30, 40, "^XA_Z", 1, 1, trZero, bcCodeEAN128A, 2, 20}}},
        {"epl-header.txt", false, f58, Setari(1, 1, 1, 3, 0, 0), 1,
         {{teText, 10, 20, 40, "Lapte 1L", 3, 1}, {teText, 10, 60, 40, "f0", 1, 0}}},
        {"epl-two-per-row.txt", false, f50, Setari(2, 2, 1, 3, 1, 1), 10, {{teText, 0, 0, 40, "x3", 1, 3}}},
        // a backslash is doubled, or it would escape the next character (a trailing one the closing quote)
        {"epl-rotations.txt", false, f58, Setari(1, 1, 1, 3), 1,
         {{teText, 100, 10, 60, "180", 2, 1, trPi},
          {teText, 100, 40, 60, "270", 2, 1, trTreiPiPeDoi},
          {teText, 100, 70, 30, "90", 2, 1, trPiPeDoi},
          {teBarCode, 20, 100, 90, "5901234123457", 1, 1, trZero, bcCodeEAN13, 2, 50},
          {teBarCode, 20, 160, 90, "96385074", 1, 1, trZero, bcCodeEAN8, 2, 40},
          {teBarCode, 20, 210, 90, "AB\\1", 1, 1, trZero, bcCodeEAN128A, 1, 30},
          {teBarCode, 20, 250, 90, "C39", 1, 1, trZero, bcCode39, 1, 30}}},
    };
    for (const Case& c : cases) {
        auto els = Make(c.Elements);
        const String got = c.Zpl ? TEZPL2::ZPLStream(els, c.Format, c.Setari, c.Copies)
                                 : TEZPL2::EPLStream(els, c.Format, c.Setari, c.Copies);
        // EXPECT rather than ASSERT, so a mismatch still reaches the deletes and the rows after
        // it; the file name tells which row failed.
        EXPECT_EQ(got.toStdString(), Expected(c.File).toStdString()) << c.File;
        for (auto* e : els)
            delete e;
    }
}

TEST_F(Streams, MarginsComeFromTheSettingsAndEmptyEplWritesNothing)
{
    auto els = Make({{teText, 0, 0, 40, "a", 1}});
    // The returned text is ignored; the call matters for the globals it leaves behind.
    TEZPL2::ZPLStream(els, {50, 40}, Setari(2, 4, 5, 6), 1);
    EXPECT_EQ(MargineStanga, 4);
    EXPECT_EQ(MargineDreapta, 5);
    EXPECT_EQ(DistantaEtichete, 6);
    EXPECT_TRUE(TEZPL2::EPLStream({}, {58, 38}, Setari(1, 1, 1, 3), 1).isEmpty());
}

TEST_F(Streams, ImagesAreWrittenOnceFromTheirFileAsItIs)
{
    QTemporaryDir dir;
    const String file = dir.filePath("logo.hex");
    // Two rows of two bytes in hex, with line breaks that must be gone from the ^GFA data.
    WriteFileBytes(file, "FF00\r\n00FF\r\n");
    auto els = Make({{teImage, 16, 24, 40, file, 3}, {teImage, 0, 60, 40, dir.filePath("lipsa.hex"), 3}});
    // Four bytes in all and two per row, matching the 4,4,2 expected in the command below.
    els[0]->FBarHeight = 4;
    els[0]->FBarWidth = 2;
    const String zpl = TEZPL2::ZPLStream(els, {50, 40}, Setari(3, 1, 1, 3), 1);
    EXPECT_EQ(zpl.count("^GFA"), 1) << "once, whatever the labels per row; a missing file writes nothing";
    // Left 16 becomes 24 because the margin of 1 adds 8 dots; Top 24 stays as it is.
    EXPECT_NE(zpl.indexOf("\r\n^FO24,24^GFA,4,4,2,FF0000FF^FS\r\n"), -1) << zpl.toStdString();
    // EPL2 has no image command: the element is a text line with the file's name
    const String epl = TEZPL2::EPLStream({els[0]}, {50, 40}, Setari(1, 1, 1, 3), 1);
    // Here the x position stays 16: the left margin is not added to it as in the ZPL line.
    EXPECT_NE(epl.indexOf("A16,24,0,3,1,1,N,\"" + file + "\"\r\n"), -1) << epl.toStdString();
    for (auto* e : els)
        delete e;
}

TEST(StreamPieces, WidthsOfARowAndRotationLetters)
{
    // LatimeEticheta takes no settings and reads these globals, which another test may have left
    // at other values.
    MargineStanga = 1;
    MargineDreapta = 1;
    DistantaEtichete = 3;
    EXPECT_DOUBLE_EQ(TEZPL2::LatimeEticheta(tiZPL2, {50, 40}, 1), 400);
    // 1288 is 8 times the 161 expected from EPL2 below, and 400 is 8 times 50: ZPL widths are in
    // dots, and a single label gets no margins added.
    EXPECT_DOUBLE_EQ(TEZPL2::LatimeEticheta(tiZPL2, {50, 40}, 3), 1288);
    EXPECT_DOUBLE_EQ(TEZPL2::LatimeEticheta(tiEPL2, {50, 40}, 3), 161);
    EXPECT_DOUBLE_EQ(TEZPL2::LatimeEticheta(tiEPL2, {58, 38}, 0), 58);
}

}

// EPL2 ends a field at a bare double quote: a quote in the data is written \" and a backslash \\, so an article
// named Cui 2" prints whole; ZPL II's field data needs nothing for either
TEST_F(Streams, InchMarkAndBackslashStayInsideTheField)
{
    // Without the C++ escapes the texts are Cui 2" and C:\"x".
    auto els = Make({{teText, 10, 20, 40, "Cui 2\"", 3, 1}, {teArticol, 10, 60, 40, "C:\\\"x\"", 3, 1}});
    const String epl = TEZPL2::EPLStream(els, {58, 38}, Setari(1, 1, 1, 3), 1);
    EXPECT_NE(epl.indexOf(",N,\"Cui 2\\\"\"\r\n"), -1) << epl.toStdString();
    // The data C:\"x" goes out as C:\\\"x\", followed by the bare quote that closes the field.
    EXPECT_NE(epl.indexOf(",N,\"C:\\\\\\\"x\\\"\"\r\n"), -1) << epl.toStdString();
    const String zpl = TEZPL2::ZPLStream(els, {58, 38}, Setari(1, 1, 1, 3), 1);
    EXPECT_NE(zpl.indexOf("^FDCui 2\"^FS"), -1) << zpl.toStdString();
    EXPECT_NE(zpl.indexOf("^FDC:\\\"x\"^FS"), -1) << zpl.toStdString();
    for (auto* e : els)
        delete e;
}
