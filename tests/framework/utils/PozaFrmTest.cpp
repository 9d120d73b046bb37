// The picture viewer: the JPEG scale that fits the screen, wide pictures in a scroll box, colours picked with
// Ctrl + click, and a missing file.
#include "framework/utils/PozaFrm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Pictures.h"
#include "platform/vcl/StdCtrls.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QImage>
#include <QTemporaryDir>

FORMS_TEST_ENVIRONMENT;

// Lets a failed comparison print the text itself. It stands outside the unnamed namespace because
// the test library finds it through the namespace of QString.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
using platform::testing::Harness;

struct PozaTest : ::testing::Test
{
    void SetUp() override { MsgDlgUnattended = false; }
    // The format is passed on its own and not taken from the name. The file goes into the
    // temporary folder, which disappears with the fixture.
    String Picture(const char* name, int w, int h, const char* format, QColor c = Qt::red)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(c);
        const String p = dir.filePath(name);
        EXPECT_TRUE(img.save(p, format));
        return p;
    }
    QTemporaryDir dir;
    Harness h;
};

TEST_F(PozaTest, ABigJpegOpensAtTheLargestScaleThatFitsAndCtrlWheelSteps)
{
    // The widths expected below hold only for this screen, so the test stops at once on another
    // one.
    ASSERT_EQ(Screen->Width(), 1280);
    // 1/2: 2000 + 2 x 5 + 20 is wider than the screen; 1/4: 1030 fits
    const String file = Picture("mare.jpg", 4000, 3000, "JPG");
    struct Step { int delta; int scale; int pictureWidth; };
    std::vector<Step> seen;
    int first = -1, firstWidth = 0, windowWidth = 0;
    String header;
    h.ExpectModal([&](TCustomForm& f) {
        auto& p = dynamic_cast<TFrmPoza&>(f);
        // The scale counts halvings: 0 is full size and 3 is one eighth, so the picture is 4000,
        // 2000, 1000 or 500 wide.
        first = currentJpgScale;
        firstWidth = p.Poza->Width();
        windowWidth = p.Width();
        header = p.PDoc->Caption();
        // From scale 2, one step down reaches the lower limit and two more push against it. Of the
        // four steps up, three reach full size and the last has to change nothing.
        for (int delta : {-120, -120, -120, 120, 120, 120, 120}) {
            EXPECT_TRUE(p.ScrollAreaWheel({ssCtrl}, delta));
            seen.push_back({delta, currentJpgScale, p.Poza->Width()});
        }
        // False means the wheel was not used here, which leaves it to the scroll box.
        EXPECT_FALSE(p.ScrollAreaWheel({}, -120)) << "without Ctrl the wheel scrolls";
        p.SetModalResult(mrOk);
    });
    ShowPoza(file, "JPG", "Poza", nullptr);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(firstWidth, 1000);
    // The window adds 5 on each side and 20 more to the picture: 1000 + 10 + 20 = 1030, inside the
    // 1280 of the screen.
    EXPECT_EQ(windowWidth, 1000 + 2 * 5 + 20);
    EXPECT_EQ(header, "CTRL+Scroll mouse pentru redimensionare");
    const int scales[] = {3, 3, 3, 2, 1, 0, 0}; // held at 1/8 and at full size
    const int widths[] = {500, 500, 500, 1000, 2000, 4000, 4000};
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].scale, scales[i]) << "step " << i;
        EXPECT_EQ(seen[i].pictureWidth, widths[i]) << "step " << i;
    }
}

TEST_F(PozaTest, AWideBitmapOpensAtFullSizeWithScrollBarsAndIgnoresTheWheel)
{
    const String file = Picture("lata.bmp", 1600, 100, "BMP");
    h.ExpectModal([&](TCustomForm& f) {
        auto& p = dynamic_cast<TFrmPoza&>(f);
        EXPECT_EQ(p.Poza->Width(), 1600);
        // The picture is wider than the screen, so the window stops at the screen's width and the
        // rest is reached by scrolling.
        EXPECT_EQ(p.Width(), Screen->Width());
        EXPECT_GT(p.ScrollArea->ContentSize().cx, p.ScrollArea->ClientWidth()) << "the scroll box scrolls";
        EXPECT_EQ(p.PDoc->Caption(), "Click Ctrl & Mouse to color...");
        // Only the JPEG takes part in scaling; for a bitmap even Ctrl with the wheel is passed
        // over.
        EXPECT_FALSE(p.ScrollAreaWheel({ssCtrl}, -120));
        EXPECT_EQ(p.Poza->Width(), 1600);
        p.SetModalResult(mrOk);
    });
    ShowPoza(file, "BMP", "Poza", nullptr);
}

TEST_F(PozaTest, CtrlClickOnRedAddsItsCodeAndClosingOffersTheList)
{
    const String file = Picture("rosu.png", 60, 40, "PNG");
    // Makes the clipboard differ from the list, which is what brings up the question on closing.
    Clipboard()->SetAsText("altceva");
    String list, windowColor;
    h.ExpectModal([&](TCustomForm& f) {
        auto& p = dynamic_cast<TFrmPoza&>(f);
        h.MouseUp(p.Poza, mbLeft, 10, 10); // without Ctrl: nothing
        h.MouseUp(p.Poza, mbLeft, 10, 10, {ssCtrl});
        list = p.MsgMemo->Lines()->Text();
        windowColor = ColorCode(p.Color());
        // Queued from inside the viewer's own handler, because the question opens during Close,
        // while the viewer is still running.
        h.ExpectModal([&](TCustomForm& q) {
            auto& m = dynamic_cast<TMessageForm&>(q);
            EXPECT_EQ(m.MsgLAbel->Caption(), "Copy colors to clipboard?");
            h.Click(m.BtnDa);
        });
        p.Close();
    });
    ShowPoza(file, "PNG", "Poza", nullptr);
    // Codes are written blue, green, red, so pure red is $0000FF. The list ends with a line break,
    // hence the trimming.
    EXPECT_EQ(list.trimmed(), "$0000FF");
    EXPECT_EQ(windowColor, "$0000FF");
    EXPECT_EQ(Clipboard()->AsText().trimmed(), "$0000FF");

    // the clipboard already holds the list: closing asks nothing (a question would fail the test)
    h.ExpectModal([&](TCustomForm& f) {
        auto& p = dynamic_cast<TFrmPoza&>(f);
        h.MouseUp(p.Poza, mbLeft, 1, 1, {ssCtrl});
        // The double click copies the list to the clipboard, so nothing is left to ask about.
        h.DblClick(p.MsgMemo);
        p.Close();
    });
    ShowPoza(file, "PNG", "Poza", nullptr);
}

TEST_F(PozaTest, AClickInTheListTakesThatLinesColourAndCopyLeavesNothingToAsk)
{
    // The left half is red and the right half blue, so clicks at x 5 and x 30 give two different
    // lines.
    QImage img(40, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    for (int y = 0; y < 10; ++y)
        for (int x = 20; x < 40; ++x)
            img.setPixelColor(x, y, Qt::blue);
    const String file = dir.filePath("doua.png");
    ASSERT_TRUE(img.save(file, "PNG"));
    std::vector<String> colors;
    h.ExpectModal([&](TCustomForm& f) {
        auto& p = dynamic_cast<TFrmPoza&>(f);
        h.MouseUp(p.Poza, mbLeft, 5, 5, {ssCtrl});
        h.MouseUp(p.Poza, mbLeft, 30, 5, {ssCtrl});
        EXPECT_EQ(ColorCode(p.Color()), "$FF0000");
        const String text = p.MsgMemo->Text();
        // Positions inside the first line, inside the second and at the very start of the text.
        // The window is blue beforehand, so each of the three has to change its colour.
        for (int at : {2, int(text.indexOf("$FF0000")) + 3, 0}) {
            p.MsgMemo->SetSelStart(at);
            // The handler is called directly so that the caret stays where it was just put.
            p.MsgMemoClick(p.MsgMemo);
            colors.push_back(ColorCode(p.Color()));
        }
        h.DblClick(p.MsgMemo); // the viewer hides BCopy; the clipboard then holds the list: closing asks nothing
        p.Close();
    });
    ShowPoza(file, "PNG", "Poza", nullptr);
    EXPECT_EQ(colors, (std::vector<String>{"$0000FF", "$FF0000", "$0000FF"}));
    // Split at any white space, so the kind of line break in the list does not matter.
    EXPECT_EQ(Clipboard()->AsText().trimmed().split(QRegularExpression("\\s+")), (QStringList{"$0000FF", "$FF0000"}));
}

TEST_F(PozaTest, AMissingFileShowsItsPathWithDoubledBackslashesAndNoViewer)
{
    String text;
    h.ExpectModal([&](TCustomForm& f) {
        auto& m = dynamic_cast<TMessageForm&>(f);
        text = m.MsgLAbel->Caption();
        h.Click(m.BtnOk);
    });
    // The literal stands for a path with single backslashes; the message has to show each of them
    // twice.
    ShowPoza("C:\\Poze\\lipsa.jpg", "JPG", "Poza", nullptr);
    EXPECT_TRUE(text.contains("C:\\\\Poze\\\\lipsa.jpg")) << text.toStdString();
    EXPECT_TRUE(text.startsWith("Nu gasesc fisierul"));
    // Counts the message alone; a viewer opened after it would make two.
    EXPECT_EQ(h.ModalHistory().size(), 1u) << "no viewer after the message";
}

TEST_F(PozaTest, ABlobFieldIsShownAndANullOneFallsBackToTheFile)
{
    QImage img(12, 7, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    // Two rows: the first holds the 12-pixel-wide PNG, the second leaves the field null.
    TMemTable t;
    t.FieldDefs().Add("POZA", ftBlob);
    t.CreateDataSet();
    t.Append();
    t.FieldByName("POZA")->SetAsBytes(png);
    t.Post();
    t.Append();
    t.Post();
    // The file is 33 wide and the blob 12, so the width alone tells which of the two was shown.
    const String file = Picture("fisier.bmp", 33, 22, "BMP");
    std::vector<int> widths;
    auto answer = [&](TCustomForm& f) {
        widths.push_back(dynamic_cast<TFrmPoza&>(f).Poza->Width());
        f.SetModalResult(mrOk);
    };
    // Each handler answers one dialog, so the same one is queued twice for the two calls of
    // ShowPoza.
    h.ExpectModal(answer);
    h.ExpectModal(answer);
    t.First();
    ShowPoza(file, "BMP", "", t.FieldByName("POZA"));
    // Moves to the row with the null field, so the file's 33 is expected next.
    t.Last();
    ShowPoza(file, "BMP", "", t.FieldByName("POZA"));
    EXPECT_EQ(widths, (std::vector<int>{12, 33}));
}

TEST(ResolveFileNameCase, EachPartOfThePathIgnoresCase)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Poze/Articole");
    QFile f(dir.filePath("Poze/Articole/Mar.jpeg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const String real = dir.filePath("Poze/Articole/Mar.jpeg");
    EXPECT_EQ(ResolveFileNameCase(real), real);
    // All three parts differ in case, and the answer is the spelling found on disk rather than the
    // one asked for.
    EXPECT_EQ(ResolveFileNameCase(dir.path() + "/POZE/ARTICOLE/MAR.JPEG"), real);
    // The folders match but the file does not, and one part without a match makes the whole result
    // empty.
    EXPECT_EQ(ResolveFileNameCase(dir.path() + "/POZE/ARTICOLE/PARA.JPEG"), "");
    EXPECT_EQ(ResolveFileNameCase(dir.path() + "/POZE"), "") << "a folder is not a picture";
    EXPECT_EQ(ResolveFileNameCase(""), "");
}

}
