// The stand-in artwork, painted with Qt's plain (non-antialiased) rules.

#include "platform/vcl/Artwork.h"

#include "platform/vcl/backend/Backend.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace platform {
namespace {
// Transparency works by exact colour match, so a glyph pixel that should be visible must never
// take this colour. The keyed painters below keep their shapes off the cell's corner, so that
// pixel (0, 0) still holds the key.
const QColor KeyColor(255, 0, 255); // transparent key of the bitmap glyphs (their pixel (0, 0))

// The colour stays in the model it was given in. For HSV, fromHsv expects a hue of 0 to 359 and a
// saturation and value of 0 to 255.
QColor Q(TArtColor c) { return c.Hsv ? QColor::fromHsv(c.C1, c.C2, c.C3) : QColor(c.C1, c.C2, c.C3); }

// This returns a reference, so the painters assign to it to replace the bitmap's whole image, size
// and pixel format included.
QImage& Pixels(TBitmap& b) { return GraphicsAccess::Image(b); }

// One symbol in the square cell (x, y, s).
void DrawSymbol(QPainter& p, TArtShape sh, int x, int y, int s, const QColor& c)
{
    // The margin and pen width scale with the cell but never fall below one pixel. For s = 32, m
    // is 5, r covers 5 to 26 on both axes, the pen is 4 wide and h is 11. QRect::right() and
    // bottom() name the last pixel inside, hence 26 and not 27.
    const int m = std::max(1, s / 6);
    const QRect r(x + m, y + m, s - 2 * m, s - 2 * m);
    QPen pen(c.darker(150));
    pen.setWidth(std::max(1, s / 8));
    // Pen and brush are set on every call, so the symbol does not depend on what the caller left
    // in the painter. They are not restored afterwards, so a caller that draws on must set its
    // own.
    p.setPen(pen);
    p.setBrush(c);
    const int cx = x + s / 2, cy = y + s / 2, h = s / 2 - m;
    auto tri = [&](QPoint a, QPoint b, QPoint d) { const QPoint pts[3] = {a, b, d}; p.drawPolygon(pts, 3); };
    switch (sh) {
    case TArtShape::Check:
        // The tick is an open line; with the brush left on, a later switch to a closed shape would
        // fill it. In a 32-pixel cell at the origin it runs from (5, 16) down to (13, 21) and up
        // to (26, 10).
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygon({QPoint(r.left(), cy), QPoint(cx - h / 3, r.bottom() - m), QPoint(r.right(), r.top() + m)}));
        break;
    case TArtShape::Cross:
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
        break;
    case TArtShape::Left: tri(QPoint(r.left(), cy), QPoint(r.right(), r.top()), QPoint(r.right(), r.bottom())); break;
    case TArtShape::Right: tri(QPoint(r.right(), cy), QPoint(r.left(), r.top()), QPoint(r.left(), r.bottom())); break;
    case TArtShape::Up: tri(QPoint(cx, r.top()), QPoint(r.left(), r.bottom()), QPoint(r.right(), r.bottom())); break;
    case TArtShape::Down: tri(QPoint(cx, r.bottom()), QPoint(r.left(), r.top()), QPoint(r.right(), r.top())); break;
    case TArtShape::First:
        // The tip moves in by m to leave room for the bar, which fills the m columns at the left
        // edge.
        tri(QPoint(r.left() + m, cy), QPoint(r.right(), r.top()), QPoint(r.right(), r.bottom()));
        p.fillRect(QRect(r.left(), r.top(), m, r.height()), c.darker(150));
        break;
    case TArtShape::Last:
        tri(QPoint(r.right() - m, cy), QPoint(r.left(), r.top()), QPoint(r.left(), r.bottom()));
        // The + 1 makes the bar end exactly on r.right(). In a 32-pixel cell the bar covers
        // columns 22 to 26 and the triangle's tip stops at 21.
        p.fillRect(QRect(r.right() - m + 1, r.top(), m, r.height()), c.darker(150));
        break;
    case TArtShape::Plus:
        // The bars are plain fills in the symbol's colour, so unlike the triangles and the disc
        // they have no darker outline.
        p.fillRect(QRect(r.left(), cy - m, r.width(), 2 * m), c);
        p.fillRect(QRect(cx - m, r.top(), 2 * m, r.height()), c);
        break;
    case TArtShape::Minus: p.fillRect(QRect(r.left(), cy - m, r.width(), 2 * m), c); break;
    case TArtShape::Disc: p.drawEllipse(r); break;
    // An outline drawn with a pen reaches one pixel past the rectangle's right and bottom, so the
    // rectangle is shrunk by one first.
    case TArtShape::Square: p.drawRect(r.adjusted(0, 0, -1, -1)); break;
    // The diamond is a left and a right triangle that share the vertical centre line. Each is
    // outlined, so that line shows in the pen's darker colour.
    case TArtShape::Diamond: tri(QPoint(cx, r.top()), QPoint(r.left(), cy), QPoint(cx, r.bottom())); tri(QPoint(cx, r.top()), QPoint(r.right(), cy), QPoint(cx, r.bottom())); break;
    }
}

// qGray weights the channels 11, 16 and 5 out of 32, so pure red becomes 255 * 11 / 32 = 87 and
// green comes out lighter than blue.
QColor Grey(const QColor& c) { const int g = qGray(c.rgb()); return QColor(g, g, g); }

// Three cells: normal, disabled, hot (the glyph strips of buttons).
std::unique_ptr<TGraphic> GlyphStrip(TArtShape sh, const QColor& c, int cell, bool alpha)
{
    // Both branches must yield a pointer to TBitmap, hence the explicit wrapping of the PNG
    // object.
    auto b = alpha ? std::unique_ptr<TBitmap>(new TPngImage()) : std::make_unique<TBitmap>();
    QImage img(cell * 3, cell, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the ground is filled before anything is drawn on it.
    img.fill(alpha ? QColor(0, 0, 0, 0) : KeyColor);
    {
        // The inner scope ends the painter before the image is handed to the bitmap.
        QPainter p(&img);
        DrawSymbol(p, sh, 0, 0, cell, c);
        DrawSymbol(p, sh, cell, 0, cell, Grey(c));
        // lighter(130) multiplies the HSV value by 1.3. When that passes the maximum, Qt takes the
        // excess off the saturation, so bright colours turn paler. Black has a value of zero and
        // stays black.
        DrawSymbol(p, sh, 2 * cell, 0, cell, c.lighter(130));
    }
    Pixels(*b) = img;
    return b;
}

// The check box's cells: checked, unchecked, grayed; a framed box, the tick only where it is checked.
std::unique_ptr<TGraphic> CheckStrip(int cell)
{
    auto b = std::make_unique<TBitmap>();
    QImage img(cell * 3, cell, QImage::Format_RGB32);
    img.fill(KeyColor);
    QPainter p(&img);
    const QColor ground[3] = {Qt::white, Qt::white, QColor(0xD4, 0xD0, 0xC8)};
    for (int i = 0; i < 3; ++i)
    {
        // The box keeps two pixels of key colour on each side of its cell. With cell = 13 the
        // boxes are 9 x 9 and start at x = 2, 15 and 28.
        const QRect box(i * cell + 2, 2, cell - 4, cell - 4);
        p.fillRect(box, ground[i]);
        // DrawSymbol leaves its own pen behind, so the frame's pen is set again for each cell. The
        // empty brush keeps the ground just filled from being painted over.
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box.adjusted(0, 0, -1, -1));
        if (i != 1)
            DrawSymbol(p, TArtShape::Check, i * cell + 2, 2, cell - 4, i == 0 ? QColor(0, 0, 0) : QColor(0x80, 0x80, 0x80));
    }
    // The painter has to finish with img before the image is assigned to the bitmap. The other
    // functions that use a painter keep the same order.
    p.end();
    Pixels(*b) = img;
    return b;
}

// The radio button's cells: unchecked, checked; a ring, the dot only where it is checked.
std::unique_ptr<TGraphic> RadioStrip(int cell)
{
    // The cell order is the reverse of the check box's: here the unchecked picture comes first.
    auto b = std::make_unique<TBitmap>();
    QImage img(cell * 2, cell, QImage::Format_RGB32);
    img.fill(KeyColor);
    QPainter p(&img);
    // With antialiasing on, the ring's edge would blend with the key colour, and the mixed pixels
    // would no longer match the key and would show as a fringe.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < 2; ++i)
    {
        // The one-pixel pen adds a pixel to the ellipse, so cell - 5 gives a ring of cell - 4
        // pixels with a margin of two on each side.
        const QRect ring(i * cell + 2, 2, cell - 5, cell - 5);
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.setBrush(Qt::white);
        p.drawEllipse(ring);
        if (i == 1)
        {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0));
            // The dot is cell - 13 pixels wide, for example 7 in a cell of 20, so the cell must be
            // larger than 13 to hold one.
            p.drawEllipse(ring.adjusted(4, 4, -4, -4));
        }
    }
    p.end();
    Pixels(*b) = img;
    return b;
}

std::unique_ptr<TGraphic> Plain(int w, int h, const QColor& fill)
{
    auto b = std::make_unique<TBitmap>();
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    Pixels(*b) = img;
    return b;
}

std::unique_ptr<TGraphic> Gradient(int w, int h, const QColor& a, const QColor& c, bool vertical)
{
    auto b = std::make_unique<TBitmap>();
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Dividing by the extent less one makes the first pixel exactly a and the last exactly
            // c. With w = 5 and red going from 0 to 200, column 1 has t = 0.25 and red 50. An
            // extent of one pixel uses t = 0, which avoids a division by zero. The blend runs in
            // RGB even for colours given as HSV.
            const double t = vertical ? (h > 1 ? double(y) / (h - 1) : 0) : (w > 1 ? double(x) / (w - 1) : 0);
            img.setPixel(x, y, qRgb(int(a.red() + (c.red() - a.red()) * t), int(a.green() + (c.green() - a.green()) * t),
                                    int(a.blue() + (c.blue() - a.blue()) * t)));
        }
    Pixels(*b) = img;
    return b;
}

// The tab decoration laid over the tab faces: transparent but for a separator along its bottom edge.
std::unique_ptr<TGraphic> TabDecoration(int w, int h)
{
    auto b = std::make_unique<TBitmap>();
    // This picture uses real alpha instead of the key colour, so the format must have an alpha
    // channel.
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    // The separator is the last two rows, 18 and 19 for h = 20. The max keeps the start at row 0
    // when the picture is a single row high. qRgb sets full alpha, so the line is opaque.
    for (int y = std::max(0, h - 2); y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(0x80, 0x80, 0x80));
    Pixels(*b) = img;
    return b;
}

// Badge pictures of the touch buttons: a disc per cell (the second cell greyed), on the key colour.
std::unique_ptr<TGraphic> Badge(int cells, int w, int h, const QColor& c)
{
    auto b = std::make_unique<TBitmap>();
    QImage img(w * cells, h, QImage::Format_RGB32);
    img.fill(KeyColor);
    QPainter p(&img);
    for (int i = 0; i < cells; ++i) {
        const QColor k = i == 0 ? c : Grey(c);
        p.setPen(k.darker(140));
        p.setBrush(k);
        // With the outline's extra pixel the disc keeps a margin of two all round: for w = 20 it
        // covers columns 2 to 17 of its cell.
        p.drawEllipse(QRect(i * w + 2, 2, w - 5, h - 5));
    }
    p.end();
    Pixels(*b) = img;
    return b;
}

// Button faces in thirds (normal, hot, pressed): rounded tiles with black outside corners (the nine-slice key).
std::unique_ptr<TGraphic> FaceThirds(int n, int cell)
{
    auto b = std::make_unique<TBitmap>();
    QImage img(cell * 3, cell, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    // The hue steps by 37 degrees per face and wraps, so face 10 gets 370 % 360 = 10. Every fourth
    // face, from 0 on, has no saturation and is grey. n must not be negative, because the
    // remainder would keep the sign and give no valid hue.
    const QColor base = QColor::fromHsv((n * 37) % 360, n % 4 == 0 ? 0 : 60, 200);
    // The base value of 200 becomes 240 for hot and 160 for pressed.
    const QColor looks[3] = {base, base.lighter(120), base.darker(125)};
    for (int i = 0; i < 3; ++i) {
        p.setPen(looks[i].darker(160));
        p.setBrush(looks[i]);
        // The outline adds one pixel, so a tile of cell - 1 fills its cell exactly and does not
        // run into the next one.
        p.drawRoundedRect(QRect(i * cell, 0, cell - 1, cell - 1), cell / 4.0, cell / 4.0);
    }
    p.end();
    Pixels(*b) = img;
    return b;
}

// The nice button face: nine slices (left cap, middle, right cap for normal, hot and down).
std::unique_ptr<TGraphic> NineSliceFace(int slice, int h)
{
    auto b = std::make_unique<TBitmap>();
    QImage img(slice * 9, h, QImage::Format_RGB32);
    img.fill(KeyColor);
    QPainter p(&img);
    const QColor looks[3] = {QColor(214, 214, 214), QColor(236, 226, 200), QColor(170, 170, 170)};
    for (int look = 0; look < 3; ++look) {
        // Each look takes three slices. With slice = 6 the hot look starts at x0 = 18, with its
        // left cap at 18 to 23, middle at 24 to 29 and right cap at 30 to 35.
        const int x0 = look * 3 * slice;
        p.setPen(looks[look].darker(150));
        p.setBrush(looks[look]);
        // This tile spans the left cap and the middle. Only its left corners are wanted, so the
        // fills that follow square off its right half.
        p.drawRoundedRect(QRect(x0, 0, 2 * slice - 1, h - 1), slice / 2.0, slice / 2.0);
        p.fillRect(QRect(x0 + slice, 1, slice, h - 2), looks[look]);
        p.fillRect(QRect(x0 + slice, 0, slice, 1), looks[look].darker(150));
        p.fillRect(QRect(x0 + slice, h - 1, slice, 1), looks[look].darker(150));
        // The second tile spans the middle and the right cap, and its rounded left corners land in
        // the middle slice. The fills after it must come last, so that the middle ends as a flat
        // face with straight top and bottom edges that can be stretched.
        p.drawRoundedRect(QRect(x0 + slice, 0, 2 * slice - 1, h - 1), slice / 2.0, slice / 2.0);
        p.fillRect(QRect(x0 + slice, 1, slice, h - 2), looks[look]);
        p.fillRect(QRect(x0 + slice, 0, slice, 1), looks[look].darker(150));
        p.fillRect(QRect(x0 + slice, h - 1, slice, 1), looks[look].darker(150));
    }
    p.end();
    Pixels(*b) = img;
    return b;
}

// Eight icon strips of 51 icons of 32 x 32, one colour variant each.
std::unique_ptr<TGraphic> IconStrip(const QColor& c)
{
    auto b = std::make_unique<TBitmap>();
    QImage img(51 * 32, 32, QImage::Format_RGB32);
    img.fill(KeyColor);
    QPainter p(&img);
    static const TArtShape shapes[] = {TArtShape::Disc, TArtShape::Square, TArtShape::Diamond, TArtShape::Check, TArtShape::Cross,
                                   TArtShape::Plus, TArtShape::Minus, TArtShape::Left, TArtShape::Right, TArtShape::Up, TArtShape::Down};
    for (int i = 0; i < 51; ++i)
        DrawSymbol(p, shapes[i % 11], i * 32, 0, 32, c);
    p.end();
    Pixels(*b) = img;
    return b;
}

std::unique_ptr<TGraphic> Logo(int w, int h, bool light)
{
    auto b = std::make_unique<TBitmap>();
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(light ? QColor(0xED, 0xED, 0xED) : QColor(0x1E, 0x1E, 0x1E));
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE0, 0x8A, 0x1E));
    // The disc fills the square of side h at the left, and the bars share what is left of the
    // width.
    p.drawEllipse(QRect(1, 1, h - 3, h - 3));
    p.setBrush(light ? QColor(0x40, 0x40, 0x40) : QColor(0xD0, 0xD0, 0xD0));
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRect(h + 2 + i * (w - h - 4) / 4, h / 3, (w - h - 4) / 4 - 3, h / 3));
    p.end();
    Pixels(*b) = img;
    return b;
}

std::unique_ptr<TGraphic> DialogPicture(TArtShape sh, const QColor& c)
{
    auto b = std::make_unique<TBitmap>();
    QImage img(86, 53, QImage::Format_RGB32);
    img.fill(QColor(0xF4, 0xF0, 0xE8));
    QPainter p(&img);
    // A symbol of 38 is centred in 86 x 53: (86 - 38) / 2 = 24 across, and 7.5 down, rounded to 8.
    DrawSymbol(p, sh, 24, 8, 38, c);
    p.end();
    Pixels(*b) = img;
    return b;
}
} // namespace

// The public functions turn TArtColor into QColor and pass sizes on as given, so callers must ask
// for positive ones. The caller owns the picture returned.
std::unique_ptr<TGraphic> ArtGlyphStrip(TArtShape Shape, TArtColor Color, int Cell, bool Alpha)
{
    return GlyphStrip(Shape, Q(Color), Cell, Alpha);
}
std::unique_ptr<TGraphic> ArtCheckStrip(int Cell) { return CheckStrip(Cell); }
std::unique_ptr<TGraphic> ArtRadioStrip(int Cell) { return RadioStrip(Cell); }
std::unique_ptr<TGraphic> ArtPlain(int W, int H, TArtColor Fill) { return Plain(W, H, Q(Fill)); }
std::unique_ptr<TGraphic> ArtGradient(int W, int H, TArtColor From, TArtColor To, bool Vertical)
{
    return Gradient(W, H, Q(From), Q(To), Vertical);
}
std::unique_ptr<TGraphic> ArtTabDecoration(int W, int H) { return TabDecoration(W, H); }
std::unique_ptr<TGraphic> ArtBadge(int Cells, int W, int H, TArtColor Color) { return Badge(Cells, W, H, Q(Color)); }
std::unique_ptr<TGraphic> ArtFaceThirds(int N, int Cell) { return FaceThirds(N, Cell); }
std::unique_ptr<TGraphic> ArtNineSliceFace(int Slice, int H) { return NineSliceFace(Slice, H); }
std::unique_ptr<TGraphic> ArtIconStrip(TArtColor Color) { return IconStrip(Q(Color)); }
std::unique_ptr<TGraphic> ArtLogo(int W, int H, bool Light) { return Logo(W, H, Light); }
std::unique_ptr<TGraphic> ArtDialogPicture(TArtShape Shape, TArtColor Color) { return DialogPicture(Shape, Q(Color)); }

} // namespace platform
