// The canvas pixel rules: exclusive rectangles, lines without their end point,
// "&" prefixes in DrawText.
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/backend/Backend.h"

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
// Makes a bitmap whose pixels are known before a test draws on it. Right and Bottom are exclusive,
// so the rectangle (0, 0, w, h) covers the whole bitmap up to column w - 1 and row h - 1. The
// brush is left white and solid, which the text test further down relies on.
TBitmap White(int w, int h)
{
    TBitmap b(w, h);
    b.Canvas()->Brush()->SetColor(clWhite);
    b.Canvas()->FillRect(TRect(0, 0, w, h));
    return b;
}
// Reads a pixel back as a TColor, which keeps red in its low byte: clRed is 0x0000FF.
TColor At(TBitmap& b, int x, int y) { return b.Canvas()->Pixels(x, y); }
}

// Reads both inner corners and the first pixel past each edge, so a fill one pixel too large fails
// as surely as one too small. For (2, 2, 5, 6) the red area is columns 2 to 4 and rows 2 to 5.
TEST(Canvas, FillRectLeavesRightAndBottomEdgeOut)
{
    TBitmap b = White(10, 10);
    b.Canvas()->Brush()->SetColor(clRed);
    b.Canvas()->FillRect(TRect(2, 2, 5, 6));
    EXPECT_EQ(At(b, 2, 2), clRed);
    EXPECT_EQ(At(b, 4, 5), clRed);
    EXPECT_EQ(At(b, 5, 2), clWhite); // Right is outside
    EXPECT_EQ(At(b, 2, 6), clWhite); // Bottom is outside
    EXPECT_EQ(At(b, 1, 1), clWhite);
}

TEST(Canvas, LineToStopsBeforeItsEndPoint)
{
    // endX, endY repeat the LineTo target, which must stay white; lastX, lastY is the pixel one
    // step before it in the direction of travel. From (8, 5) to (0, 5) the last black pixel is
    // therefore (1, 5), not (7, 5).
    struct Case { int x0, y0, x1, y1; int endX, endY; int lastX, lastY; };
    const Case cases[] = {
        {0, 5, 8, 5, 8, 5, 7, 5},   // horizontal
        {8, 5, 0, 5, 0, 5, 1, 5},   // right to left
        {3, 0, 3, 7, 3, 7, 3, 6},   // vertical
        {0, 0, 6, 6, 6, 6, 5, 5},   // diagonal
    };
    for (const Case& c : cases) {
        // A new bitmap for each case, so black left by an earlier line can't satisfy a later
        // check.
        TBitmap b = White(10, 10);
        b.Canvas()->Pen()->SetColor(clBlack);
        b.Canvas()->MoveTo(c.x0, c.y0);
        b.Canvas()->LineTo(c.x1, c.y1);
        EXPECT_EQ(At(b, c.x0, c.y0), clBlack) << c.x0 << "," << c.y0;
        EXPECT_EQ(At(b, c.lastX, c.lastY), clBlack) << "last pixel before " << c.endX;
        EXPECT_EQ(At(b, c.endX, c.endY), clWhite) << "end point " << c.endX << "," << c.endY;
        // The pen position is the end point itself although that pixel is not painted. The next
        // LineTo starts there and paints it, so joined lines have no gap.
        EXPECT_EQ(b.Canvas()->PenPos(), TPoint(c.x1, c.y1));
    }
}

TEST(Canvas, RectangleFramesInsideItsBoundsWithThePen)
{
    TBitmap b = White(12, 12);
    TCanvas* c = b.Canvas();
    c->Pen()->SetColor(clBlue);
    c->Brush()->SetColor(clYellow);
    // The frame lies in columns and rows 1 and 8, and the brush fills what is between them, 2 to
    // 7.
    c->Rectangle(1, 1, 9, 9);
    EXPECT_EQ(At(b, 1, 1), clBlue);
    EXPECT_EQ(At(b, 8, 8), clBlue);  // the last pixel inside
    EXPECT_EQ(At(b, 9, 9), clWhite); // Right/Bottom outside
    EXPECT_EQ(At(b, 4, 4), clYellow);
    c->Brush()->SetColor(clRed);
    // FrameRect takes its colour from the brush: the pen is still blue here, yet the edge must
    // come out red.
    c->FrameRect(TRect(0, 0, 12, 12));
    EXPECT_EQ(At(b, 11, 11), clRed);
    EXPECT_EQ(At(b, 0, 6), clRed);
}

TEST(Canvas, DrawTextPrefixesAndMeasuring)
{
    EXPECT_EQ(StripHotkey("&Da"), "Da");
    EXPECT_EQ(StripHotkey("Salvez && ies"), "Salvez & ies");
    EXPECT_EQ(GetHotkey("O&K"), u'K');
    // A doubled "&" stands for the character itself, so this text has no accelerator and the
    // result is 0.
    EXPECT_EQ(GetHotkey("A && B"), 0);
    // The key is compared without regard to case: 'r' matches the R after the "&".
    EXPECT_TRUE(IsAccel(u'r', "&Renunt"));

    TBitmap b = White(200, 60);
    TCanvas* c = b.Canvas();
    // With DT_CALCRECT the rectangle is both input and output: its width is the room offered, and
    // the call changes it to the size of the text. Each measurement therefore needs a rectangle of
    // its own.
    TRect one(0, 0, 200, 0);
    c->DrawText("Renunt", one, DT_CALCRECT | DT_SINGLELINE);
    TRect pref(0, 0, 200, 0);
    c->DrawText("&Renunt", pref, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(one, pref); // the prefix takes no room
    EXPECT_GT(one.Width(), 0);
    TRect noPrefix(0, 0, 200, 0);
    // With DT_NOPREFIX the "&" is an ordinary character and adds its own width.
    c->DrawText("&Renunt", noPrefix, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_GT(noPrefix.Width(), one.Width());

    // word breaking: two lines in a narrow rectangle, one line in a wide one
    TRect narrow(0, 0, one.Width() + 4, 0);
    // The rectangle is four pixels wider than one "Renunt", too narrow for both words, so the
    // break falls at the blank. The return value is the height of the text, here two lines.
    const int h2 = c->DrawText("Renunt Renunt", narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(h2, 2 * c->TextHeight("Wg"));
    TRect wide(0, 0, 400, 0);
    EXPECT_EQ(c->DrawText("Renunt Renunt", wide, DT_CALCRECT | DT_WORDBREAK), c->TextHeight("Wg"));
    // explicit line breaks count without DT_SINGLELINE only
    TRect lines(0, 0, 400, 0);
    // "\r\n" counts as one break and a lone "\n" as another, which makes three lines and not four.
    EXPECT_EQ(c->DrawText("a\r\nb\nc", lines, DT_CALCRECT), 3 * c->TextHeight("Wg"));
    TRect single(0, 0, 400, 0);
    EXPECT_EQ(c->DrawText("a\r\nb", single, DT_CALCRECT | DT_SINGLELINE), c->TextHeight("Wg"));
}

// Texts are kept measured and shaped between paints: each font's own, the same pixels as the painter draws
TEST(Canvas, TextsDrawnAndMeasuredAsThePainterDoesWhateverWasDrawnBefore)
{
    struct Font { int size; TFontStyles style; };
    // The same sizes come back with other styles, and the plain 8 point font stands both first and
    // last. A width or shape kept for one font and wrongly used for another would show up as a
    // difference.
    const Font fonts[] = {{8, {}},          {8, {fsBold}},      {14, {}}, {14, {fsUnderline}},
                          {8, {fsUnderline}}, {8, {fsStrikeOut}}, {10, {fsUnderline}}, {10, {fsStrikeOut}},
                          {10, {fsUnderline, fsStrikeOut}}, {8, {}}};
    for (bool antialiased : {false, true}) {
        // The setting applies outside this bitmap too, so the old value is kept and put back at
        // the end of each round; otherwise later tests would draw their text differently.
        const bool was = platform::TextAntialiasing();
        platform::SetTextAntialiasing(antialiased);
        // a caption with blanks at its ends: a decoration runs under them as the painter draws it
        for (const char* text : {"Stoc 1.234,56 lei", "\xc5\xa2" "ar\xc4\x83 \xc8\x99i \xc3\x8e", "a\tb", "x",
                                 " Afisare stoc  "}) {
            for (const Font& font : fonts) {
                SCOPED_TRACE((String(text) + " " + String::number(font.size) +
                              (font.style.Contains(fsUnderline) ? " underlined" : "") +
                              (font.style.Contains(fsStrikeOut) ? " struck out" : "") +
                              (antialiased ? " antialiased" : ""))
                                 .toStdString());
                TBitmap b = White(160, 30);
                TCanvas* c = b.Canvas();
                c->Font()->SetSize(font.size);
                c->Font()->SetStyle(font.style);
                c->Font()->SetColor(clBlack);
                // The same conversion the platform offers for its own fonts, so the expected
                // picture and the metrics are based on the canvas's font.
                const QFont qf = platform::MakeQFont(*c->Font());
                // Copied before the canvas draws, so both pictures start from the same white
                // pixels and painting on one leaves the other alone.
                QImage expected = platform::GraphicsAccess::Image(b).copy();
                {
                    // The painter has a block of its own so that it has finished with the image
                    // before the comparison below.
                    QPainter p(&expected);
                    p.setRenderHint(QPainter::Antialiasing, false);
                    p.setRenderHint(QPainter::TextAntialiasing, antialiased);
                    // QRect takes a width and a height where TRect takes edges: 1 + 150 and 1 + 28
                    // give the 151 and 29 passed to TextRect below.
                    p.setClipRect(QRect(1, 1, 150, 28));
                    p.setFont(qf);
                    p.setPen(Qt::black);
                    // QPainter places text by its baseline and TextRect by its top, hence the
                    // ascent added to 2.
                    p.drawText(3, 2 + QFontMetrics(qf).ascent(), String(text));
                }
                // The second pass repeats a text that has just been drawn in this font. It must
                // give the same pixels again, so the white brush has to clear the first text;
                // antialiased edges drawn over themselves would turn darker.
                for (int pass = 0; pass < 2; ++pass) {
                    c->TextRect(TRect(1, 1, 151, 29), 3, 2, text);
                    EXPECT_TRUE(platform::GraphicsAccess::Image(b) == expected) << "pass " << pass;
                    EXPECT_EQ(c->TextWidth(text), QFontMetrics(qf).horizontalAdvance(String(text)));
                    EXPECT_EQ(c->TextHeight(text), QFontMetrics(qf).height());
                }
                // a cell's text right aligned and cut with an ellipsis to each width in turn
                for (int width : {150, 60, 25, 60}) {
                    // The widths run 150, 60, 25 and 60 again, so a text cut for one width must
                    // not turn up at another.
                    TBitmap d = White(160, 30);
                    TCanvas* dc = d.Canvas();
                    dc->Font()->Assign(c->Font());
                    dc->Brush()->SetStyle(bsClear);
                    QImage cut = platform::GraphicsAccess::Image(d).copy();
                    {
                        const QFontMetrics fm(qf);
                        // The alignment below uses the width of the shortened text with its
                        // ellipsis, not that of the full text.
                        const String shown = fm.elidedText(String(text), Qt::ElideRight, width);
                        QPainter p(&cut);
                        p.setRenderHint(QPainter::Antialiasing, false);
                        p.setRenderHint(QPainter::TextAntialiasing, antialiased);
                        p.setClipRect(QRect(2, 1, width, 28));
                        p.setFont(qf);
                        p.setPen(Qt::black);
                        // Works back from the exclusive right edge, 2 + width. A shown text 40
                        // pixels wide in a width of 60 would start at 2 + 60 - 40 = 22.
                        p.drawText(2 + width - fm.horizontalAdvance(shown), 1 + fm.ascent(), shown);
                    }
                    TRect r(2, 1, 2 + width, 29);
                    dc->DrawText(text, r, DT_SINGLELINE | DT_RIGHT | DT_END_ELLIPSIS | DT_NOPREFIX);
                    EXPECT_TRUE(platform::GraphicsAccess::Image(d) == cut) << "width " << width;
                }
            }
        }
        platform::SetTextAntialiasing(was);
    }
}

TEST(Canvas, AcceleratorIsUnderlinedUnlessHidden)
{
    // Draws the text on a new bitmap and returns the lowest row holding a purely black pixel, or 0
    // if there is none. Rows are scanned downwards, so the last match wins; shaded edge pixels
    // don't count.
    auto darkRows = [](const String& text, unsigned flags) {
        TBitmap b(60, 20);
        b.Canvas()->Brush()->SetColor(clWhite);
        b.Canvas()->FillRect(TRect(0, 0, 60, 20));
        b.Canvas()->Brush()->SetStyle(bsClear);
        b.Canvas()->Font()->SetColor(clBlack);
        TRect r(0, 0, 60, 20);
        b.Canvas()->DrawText(text, r, flags);
        int bottom = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x)
                if (b.Canvas()->Pixels(x, y) == clBlack)
                    bottom = y;
        return bottom;
    };
    const int plain = darkRows("_xo", DT_SINGLELINE);
    (void)plain;
    const int under = darkRows("&xo", DT_SINGLELINE);
    const int hidden = darkRows("&xo", DT_SINGLELINE | DT_HIDEPREFIX);
    // Both calls show "xo", whose letters don't reach below the baseline, so only the underline
    // can make the first result the lower row.
    EXPECT_GT(under, hidden);
}

TEST(Colors, SystemColoursResolveAndNamesRoundTrip)
{
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xF0F0F0);
    EXPECT_EQ(ColorToRGB(clRed), 0x0000FF);
    // The mask has already removed the top byte, and a plain colour passes through ColorToRGB
    // unchanged.
    EXPECT_EQ(ColorToRGB(0x12345678 & 0x00FFFFFF), 0x345678);
    String name;
    ASSERT_TRUE(ColorToIdent(clBtnFace, name));
    EXPECT_EQ(name, "clBtnFace");
    TColor c = 0;
    // Names are matched without regard to case, and the result is the symbolic clWindow, not the
    // RGB value it resolves to.
    ASSERT_TRUE(IdentToColor("CLWINDOW", c));
    EXPECT_EQ(c, clWindow);
    // "$" marks a hexadecimal number and bare digits are decimal; text that is neither a number
    // nor a known name throws.
    EXPECT_EQ(StringToColor("$00909090"), 0x909090);
    EXPECT_EQ(StringToColor("4273970"), 4273970);
    EXPECT_THROW(StringToColor("blue-ish"), EConvertError);
    // A colour without a name is written as "$" and eight hexadecimal digits, a form StringToColor
    // reads back.
    EXPECT_EQ(ColorToString(0x00123456), "$00123456");
}

TEST(Bitmap, TransparentDrawLeavesTheKeyColourOutAndPngKeepsAlpha)
{
    TBitmap icon(4, 4);
    icon.Canvas()->Brush()->SetColor(clFuchsia);
    icon.Canvas()->FillRect(TRect(0, 0, 4, 4));
    // Away from the bottom-left corner, because the pixel there decides the transparent colour.
    icon.Canvas()->SetPixel(1, 1, clBlue);
    icon.SetTransparent(true);
    EXPECT_EQ(icon.TransparentColor(), clFuchsia); // the bottom-left pixel
    TBitmap dst = White(6, 6);
    // Drawn at (1, 1), the icon's blue pixel (1, 1) lands on (2, 2), and its fuchsia pixel (0, 0)
    // on (1, 1), where the white must survive.
    dst.Canvas()->Draw(1, 1, &icon);
    EXPECT_EQ(At(dst, 2, 2), clBlue);
    EXPECT_EQ(At(dst, 1, 1), clWhite);

    const QString file = QDir::tempPath() + "/tarvolin-alpha.png";
    QImage img(2, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgba(255, 0, 0, 255));
    // Transparent black: if the alpha were lost on the way, this pixel would come out black
    // instead of leaving the white below it.
    img.setPixel(1, 0, qRgba(0, 0, 0, 0));
    ASSERT_TRUE(img.save(file));
    TPicture pic;
    pic.LoadFromFile(file);
    ASSERT_NE(dynamic_cast<TPngImage*>(pic.Graphic()), nullptr);
    TBitmap onto = White(2, 1);
    onto.Canvas()->Draw(0, 0, pic.Graphic());
    EXPECT_EQ(At(onto, 0, 0), clRed);
    EXPECT_EQ(At(onto, 1, 0), clWhite);
    EXPECT_THROW(pic.LoadFromFile(QDir::tempPath() + "/does-not-exist.png"), EInvalidGraphic);
    EXPECT_NE(pic.Graphic(), nullptr); // a failed load keeps the old picture
}

TEST(ImageList, MaskedImagesAndDisabledDrawing)
{
    TImageList list(nullptr);
    // The list's image size decides how a strip is cut: 4 by 2 pixels give two images of 2 by 2.
    list.SetWidth(2);
    list.SetHeight(2);
    TBitmap strip(4, 2);
    strip.Canvas()->Brush()->SetColor(clWhite);
    strip.Canvas()->FillRect(TRect(0, 0, 4, 2));
    strip.Canvas()->SetPixel(0, 0, clBlack);
    // Column 3 of the strip is column 1 of the second image.
    strip.Canvas()->SetPixel(3, 1, clRed);
    // Returns the index of the first image added, even when the strip holds several.
    EXPECT_EQ(list.AddMasked(&strip, clWhite), 0);
    ASSERT_EQ(list.Count(), 2);
    TBitmap dst(4, 2);
    dst.Canvas()->Brush()->SetColor(clLime);
    dst.Canvas()->FillRect(TRect(0, 0, 4, 2));
    list.Draw(dst.Canvas(), 0, 0, 0);
    // Drawn at x = 2, so the red pixel (1, 1) of image 1 lands on (3, 1).
    list.Draw(dst.Canvas(), 2, 0, 1);
    EXPECT_EQ(At(dst, 0, 0), clBlack);
    EXPECT_EQ(At(dst, 1, 0), clLime); // masked out
    EXPECT_EQ(At(dst, 3, 1), clRed);
    // Goes over the red pixel of the enabled drawing, so the disabled one must really paint there
    // to change it.
    list.Draw(dst.Canvas(), 2, 0, 1, false);
    EXPECT_NE(At(dst, 3, 1), clRed); // greyed
    EXPECT_THROW(list.Delete(5), EListError);
}
