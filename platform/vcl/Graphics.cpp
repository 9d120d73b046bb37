/*
 * Imitates the VCL drawing classes on top of Qt: colours and their names, fonts, pens and brushes,
 * a canvas, bitmaps and a picture holder. A canvas draws either through a painter lent to it
 * between BeginPaint and EndPaint, or on a bound QImage for which it opens its own painter.
 * Drawing calls are bracketed by BeginDraw and EndDraw, which nest, apply the coordinate mapping
 * once and close the canvas's own painter at the end, so that the image's pixels can then be read
 * directly. Text measuring and shaping go through one process-wide cache guarded by a mutex.
 */
#include "platform/vcl/Graphics.h"

#include "platform/vcl/backend/Backend.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QStaticText>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

// The overlap is computed in full before dst is assigned, so dst may be the same object as a or b.
// When there is no overlap dst becomes a default TRect, so callers don't see the inverted edges
// that max and min would leave.
bool IntersectRect(TRect& dst, const TRect& a, const TRect& b)
{
    dst = TRect(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom));
    if (dst.IsEmpty()) {
        dst = TRect();
        return false;
    }
    return true;
}

// Computes number * numerator / denominator, rounded to nearest with halves going away from zero.
// The product is taken in 64 bits, where two ints cannot overflow. MulDiv(-11, 72, 96) has the
// product -792; (792 + 48) / 96 is 8, and the sign is put back to give -8. A zero denominator
// gives -1, which a caller can't tell from a real result of -1.
int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const long long p = (long long)number * numerator;
    const long long half = std::llabs(denominator) / 2;
    long long r = (p >= 0) == (denominator > 0) ? (std::llabs(p) + half) / std::llabs(denominator)
                                                : -((std::llabs(p) + half) / std::llabs(denominator));
    return int(r);
}

// ---------------------------------------------------------------------------------------------------------
// Colours

namespace {
// The classic desktop scheme, fixed so that colour arithmetic gives the same values everywhere.
const TColor kSysColors[31] = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000,
    0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xFF9933, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000,
    0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xE1FFFF, 0xB5B5B5, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0};

struct ColorName { const char* name; TColor color; };
// Searched from the top in both directions. Where two names stand for the same value, ColorToIdent
// returns the one listed first, so the order decides which name is written out.
const ColorName kColorNames[] = {
    {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive}, {"clNavy", clNavy},
    {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray}, {"clSilver", clSilver}, {"clRed", clRed},
    {"clLime", clLime}, {"clYellow", clYellow}, {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua},
    {"clWhite", clWhite}, {"clMoneyGreen", clMoneyGreen}, {"clSkyBlue", clSkyBlue}, {"clCream", clCream},
    {"clMedGray", clMedGray}, {"clLtGray", clLtGray}, {"clDkGray", clDkGray},
    {"clScrollBar", clScrollBar}, {"clBackground", clBackground}, {"clActiveCaption", clActiveCaption},
    {"clInactiveCaption", clInactiveCaption}, {"clMenu", clMenu}, {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame}, {"clMenuText", clMenuText}, {"clWindowText", clWindowText},
    {"clCaptionText", clCaptionText}, {"clActiveBorder", clActiveBorder}, {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace}, {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace}, {"clBtnShadow", clBtnShadow}, {"clGrayText", clGrayText}, {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText}, {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow}, {"cl3DLight", cl3DLight}, {"clInfoText", clInfoText}, {"clInfoBk", clInfoBk},
    {"clHotLight", clHotLight}, {"clGradientActiveCaption", clGradientActiveCaption},
    {"clGradientInactiveCaption", clGradientInactiveCaption}, {"clMenuHighlight", clMenuHighlight},
    {"clMenuBar", clMenuBar}, {"clNone", clNone}, {"clDefault", clDefault}};
}

// An index outside 0 to 30 gives 0, which is black.
TColor GetSysColor(int index)
{
    return index >= 0 && index < 31 ? kSysColors[index] : 0;
}

// Turns a symbolic colour into plain red, green and blue. A top byte of FF marks a system colour
// whose low byte is the index into the table: 0xFF000005 gives entry 5, 0xFFFFFF. Other values
// lose their top byte, after clNone and clDefault have been given fixed colours.
TColor ColorToRGB(TColor c)
{
    if ((std::uint32_t(c) & 0xFF000000u) == 0xFF000000u)
        return GetSysColor(int(c & 0xFF));
    if (c == clNone)
        return clWhite;
    if (c == clDefault)
        return clBlack;
    return c & 0x00FFFFFF;
}

bool IdentToColor(const String& ident, TColor& color)
{
    for (const auto& n : kColorNames)
        if (ident.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
            color = n.color;
            return true;
        }
    return false;
}

// Compares the raw value, not the resolved colour: a system colour is found under its own name,
// even when it currently looks the same as a plain one.
bool ColorToIdent(TColor color, String& ident)
{
    for (const auto& n : kColorNames)
        if (n.color == color) {
            ident = QLatin1String(n.name);
            return true;
        }
    return false;
}

// A colour without a name is written as a dollar sign and eight upper-case hex digits, so 0x123456
// becomes $00123456. StringToColor reads both forms back.
String ColorToString(TColor c)
{
    String s;
    if (ColorToIdent(c, s))
        return s;
    return QStringLiteral("$%1").arg(std::uint32_t(c), 8, 16, QLatin1Char('0')).toUpper();
}

// Tries the names first, then a number: hex after "$" or "0x", otherwise decimal. Throws
// EConvertError when neither fits.
TColor StringToColor(const String& s)
{
    TColor c;
    if (IdentToColor(s, c))
        return c;
    bool ok = false;
    const String t = s.trimmed();
    // Parsed in 64 bits because system colours have the top bit set: $FF000005 is too large for a
    // signed 32-bit integer. The cast below then keeps the low 32 bits.
    qlonglong v = t.startsWith(u'$') ? t.mid(1).toLongLong(&ok, 16)
                : t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? t.mid(2).toLongLong(&ok, 16)
                                                                       : t.toLongLong(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
    return TColor(std::uint32_t(v));
}

namespace platform {
// Symbolic colours are resolved here, so the way back through FromQColor yields the plain RGB
// value and not the system colour it came from. Alpha is not carried in either direction.
QColor ToQColor(TColor c)
{
    const TColor rgb = ColorToRGB(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}
TColor FromQColor(const QColor& q)
{
    return RGB(q.red(), q.green(), q.blue());
}
}

// ---------------------------------------------------------------------------------------------------------
// Fonts, pens, brushes

void TGraphicsObject::Changed()
{
    if (OnChange)
        OnChange(this);
}

// A negative height is the size of the characters in pixels; at 96 pixels per inch, -11 reads as 8
// points.
TFont::TFont() : name_(QStringLiteral("Tahoma")), height_(-11), color_(clWindowText) {}

void TFont::Assign(const TPersistent* src)
{
    if (auto f = dynamic_cast<const TFont*>(src)) {
        // between devices of different resolution the size in points is what carries over
        const int h = f->ppi_ == ppi_ ? f->height_ : -MulDiv(f->Size(), ppi_, 72);
        // Leaving early when nothing would change spares the OnChange handlers a needless repaint
        // or layout.
        if (*f == *this && h == height_)
            return;
        name_ = f->name_;
        height_ = h;
        style_ = f->style_;
        color_ = f->color_;
        charset_ = f->charset_;
        pitch_ = f->pitch_;
        Changed();
        return;
    }
    TPersistent::Assign(src);
}

// The resolution is left out of the comparison, which is why Assign also checks the converted
// height before it treats two fonts as equal.
bool TFont::operator==(const TFont& o) const
{
    return name_ == o.name_ && height_ == o.height_ && style_ == o.style_ && color_ == o.color_ &&
           charset_ == o.charset_ && pitch_ == o.pitch_;
}

void TFont::SetName(const String& v) { if (v != name_) { name_ = v; Changed(); } }
void TFont::SetHeight(int v) { if (v != height_) { height_ = v; Changed(); } }
// Points from pixels, with the sign turned: height -11 at 96 pixels per inch gives 8. A positive
// height comes out as a negative size.
int TFont::Size() const { return -MulDiv(height_, 72, ppi_); }
// Stores the size as a negative height, using the resolution in force at this moment: 8 points at
// 96 pixels per inch become -11.
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, ppi_, 72)); }
// Neither rescales height_ nor calls Changed, so the same height reads as another Size()
// afterwards. Set the resolution before the size if the size in points is what matters. Zero and
// negative values fall back to 96.
void TFont::SetPixelsPerInch(int v) { ppi_ = v > 0 ? v : 96; }
void TFont::SetStyle(TFontStyles v) { if (!(v == style_)) { style_ = v; Changed(); } }
void TFont::SetColor(TColor v) { if (v != color_) { color_ = v; Changed(); } }
void TFont::SetCharset(int v) { if (v != charset_) { charset_ = v; Changed(); } }
void TFont::SetPitch(TFontPitch v) { if (v != pitch_) { pitch_ = v; Changed(); } }

// Unlike TFont::Assign, this calls Changed even when both pens were already equal.
void TPen::Assign(const TPersistent* src)
{
    if (auto p = dynamic_cast<const TPen*>(src)) {
        color_ = p->color_;
        width_ = p->width_;
        style_ = p->style_;
        mode_ = p->mode_;
        Changed();
        return;
    }
    TPersistent::Assign(src);
}
void TPen::SetColor(TColor v) { if (v != color_) { color_ = v; Changed(); } }
void TPen::SetWidth(int v) { if (v != width_) { width_ = v; Changed(); } }
void TPen::SetStyle(TPenStyle v) { if (v != style_) { style_ = v; Changed(); } }
void TPen::SetMode(TPenMode v) { if (v != mode_) { mode_ = v; Changed(); } }

TBrush::TBrush() = default;
TBrush::~TBrush() = default;
// Copies the pointer to the pattern bitmap, not its pixels, so both brushes then refer to one
// TBitmap, which has to outlive its use by either of them.
void TBrush::Assign(const TPersistent* src)
{
    if (auto b = dynamic_cast<const TBrush*>(src)) {
        color_ = b->color_;
        style_ = b->style_;
        bitmap_ = b->bitmap_;
        Changed();
        return;
    }
    TPersistent::Assign(src);
}
// Giving a clear brush a colour makes it solid. Code that wants a clear brush must therefore set
// the style after the colour, or the background gets painted again.
void TBrush::SetColor(TColor v)
{
    color_ = v;
    if (style_ == bsClear)
        style_ = bsSolid;
    Changed();
}
void TBrush::SetStyle(TBrushStyle v) { style_ = v; Changed(); }
void TBrush::SetBitmap(TBitmap* v) { bitmap_ = v; Changed(); }

// ---------------------------------------------------------------------------------------------------------
// Canvas

TCanvas::TCanvas() = default;
// A painter must be ended before the image it works on goes away.
TCanvas::~TCanvas()
{
    if (ownPainter_ && ownPainter_->isActive())
        ownPainter_->end();
}

// The painter is borrowed: it takes precedence over a bound image, and the canvas does not end it.
// The caller must keep it active until EndPaint.
void TCanvas::BeginPaint(QPainter* p, const TRect& clip)
{
    painter_ = p;
    clip_ = clip;
}

void TCanvas::EndPaint()
{
    painter_ = nullptr;
}

// Ends the canvas's own painter before switching, since a QPainter must not stay active on an
// image that is about to be replaced or read. TBitmap relies on this: it binds null before it
// exchanges its pixels and binds the image again afterwards. The canvas does not own the image.
void TCanvas::BindImage(QImage* image)
{
    if (ownPainter_ && ownPainter_->isActive())
        ownPainter_->end();
    ownPainter_.reset();
    image_ = image;
}

bool TCanvas::HandleAllocated() const { return painter_ != nullptr || image_ != nullptr; }

// Returns true when a painter is ready for drawing.
bool TCanvas::BeginDraw()
{
    // A lent painter comes first; otherwise one is opened on the bound image. With neither, or
    // with a null image, the result is false and the depth stays as it was, so EndDraw must be
    // called only after a true result.
    QPainter* p = painter_;
    if (!p && image_ && !image_->isNull()) {
        if (!ownPainter_)
            ownPainter_ = std::make_unique<QPainter>();
        if (!ownPainter_->isActive())
            ownPainter_->begin(image_);
        p = ownPainter_.get();
    }
    if (!p)
        return false;
    // The scale goes on at the outermost level alone. If a nested call scaled again, a mapping of
    // 0.5 would shrink its drawing to a quarter. The depth is counted whether or not a mapping is
    // set.
    if (drawDepth_++ == 0 && mapped_) {
        p->save();
        p->scale(mapX_, mapY_);
        mapApplied_ = true;
    }
    return true;
}

// Inner levels just count down. At the outermost one the scale is taken off first, while the
// painter is still active, and then the canvas's own painter is ended so the image can be read. A
// lent painter stays open.
void TCanvas::EndDraw()
{
    if (--drawDepth_ != 0)
        return;
    QPainter* p = painter_ ? painter_ : ownPainter_.get();
    if (mapApplied_ && p && p->isActive())
        p->restore();
    mapApplied_ = false;
    if (!painter_ && ownPainter_ && ownPainter_->isActive())
        ownPainter_->end();
}

// Sets the scale from logical to device units: a window of 200 by 100 on a viewport of 100 by 50
// gives 0.5 both ways. A zero window size would divide by zero and is ignored, leaving the former
// mapping. The new scale takes effect at the next outermost BeginDraw.
void TCanvas::SetMapping(TSize window, TSize viewport)
{
    if (window.cx == 0 || window.cy == 0)
        return;
    mapX_ = double(viewport.cx) / window.cx;
    mapY_ = double(viewport.cy) / window.cy;
    mapped_ = true;
}

void TCanvas::ResetMapping()
{
    mapped_ = false;
    mapX_ = mapY_ = 1;
}

// The added 0.5 makes the truncating cast round: with a scale of 0.5, a coordinate of 3 becomes
// 1.5 + 0.5, so 2.
TRect TCanvas::LogicalToDevice(const TRect& r) const
{
    if (!mapped_)
        return r;
    return TRect{int(r.Left * mapX_ + 0.5), int(r.Top * mapY_ + 0.5), int(r.Right * mapX_ + 0.5), int(r.Bottom * mapY_ + 0.5)};
}


// Opens a drawing scope in a void method: it returns at once when there is nothing to draw on, and
// otherwise names the active painter P. The local guard's destructor closes the scope on every way
// out, including early returns after the macro. Since it declares names in the enclosing block,
// use it once per block, and do checks that need no painter before it.
#define CANVAS_DRAW                                                                                              \
    if (!BeginDraw())                                                                                            \
        return;                                                                                                  \
    QPainter& P = painter_ ? *painter_ : *ownPainter_;                                                           \
    struct EndGuard { TCanvas* c; ~EndGuard() { c->EndPaintScope(); } };                                        \
    EndGuard endGuard_{this};                                                                                    \
    (void)P;

QFont TCanvas::MakeQtFont() const
{
    return platform::MakeQFont(font_);
}

namespace {
// Texts measured and shaped once per font: a grid paints the same cells' texts again and again, and shaping them
// anew was most of a paint. Kept until the fonts installed change; emptied when it grows big.
struct FontTexts
{
    QHash<QString, TSize> extents;
    QHash<QString, QStaticText> shaped; // the GUI thread's only: a shaped text is not shared between threads
    QHash<QString, QString> elided;     // width + text
    // -1 means not measured yet.
    int ascent = -1;
    qsizetype Size() const { return extents.size() + shaped.size() + elided.size(); }
};

// Everything in here is guarded by the mutex. size counts the inserted extents, shaped texts and
// elided texts over all fonts; ascents are not counted. Two threads that miss the same text at
// once both add to it, so it can run ahead of the real number.
struct TextCache
{
    std::mutex mutex;
    QHash<QFont, FontTexts> fonts;
    qsizetype size = 0;
    bool watching = false;

    static constexpr qsizetype Most = 40000;

    // the caller holds the mutex
    FontTexts& Of(const QFont& f)
    {
        // The font database can be watched only once a GUI application exists, so this is tried on
        // each call until it succeeds. Without the clearing, extents measured with a font that has
        // since been replaced would stay in use.
        if (!watching && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            watching = true;
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [this] {
                std::lock_guard<std::mutex> lock(mutex);
                fonts.clear();
                size = 0;
            });
        }
        // The whole cache is dropped rather than single entries, which saves keeping track of
        // their age. References obtained earlier become invalid here.
        if (size >= Most) {
            fonts.clear();
            size = 0;
        }
        // Creates an empty entry for a new font. The reference is good only while the mutex stays
        // held, because another thread's call may clear the table.
        return fonts[f];
    }
};

TextCache& Texts()
{
    static TextCache c;
    return c;
}

// Width is the advance of the text, height is the font's line height, so an empty text still has a
// height. The lock is released while measuring to keep other threads from waiting. Two threads may
// then measure the same text, which costs time but gives the same result.
TSize CachedExtent(const QFont& f, const QString& text)
{
    auto& c = Texts();
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        const FontTexts& t = c.Of(f);
        const auto it = t.extents.constFind(text);
        if (it != t.extents.constEnd())
            return *it;
    }
    const QFontMetrics fm(f);
    const TSize size{fm.horizontalAdvance(text), fm.height()};
    std::lock_guard<std::mutex> lock(c.mutex);
    // Looked up anew instead of reusing t: the table may have been cleared between the two locks.
    c.Of(f).extents.insert(text, size);
    ++c.size;
    return size;
}

int CachedAscent(const QFont& f)
{
    auto& c = Texts();
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        const int a = c.Of(f).ascent;
        if (a >= 0)
            return a;
    }
    const int ascent = QFontMetrics(f).ascent();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.Of(f).ascent = ascent;
    return ascent;
}

// The text cut to `width` with an ellipsis at its end, as the font's metrics cut it
QString CachedElided(const QFont& f, const QString& text, int width)
{
    auto& c = Texts();
    // The separator keeps width and text apart: without it, width 1 with text "23" and width 12
    // with text "3" would share one key.
    const QString key = QString::number(width) + QChar(0x1f) + text;
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        const FontTexts& t = c.Of(f);
        const auto it = t.elided.constFind(key);
        if (it != t.elided.constEnd())
            return *it;
    }
    const QString cut = QFontMetrics(f).elidedText(text, Qt::ElideRight, width);
    std::lock_guard<std::mutex> lock(c.mutex);
    c.Of(f).elided.insert(key, cut);
    ++c.size;
    return cut;
}

// One line of text with its top left at (x, y), as drawText at its baseline draws it. The shaped form only where
// it gives the same pixels: the GUI thread, no control characters, no underline, strike-out or overline, a screen or
// an image at the screen's resolution, untransformed.
void DrawLine(QPainter& p, const QFont& f, int x, int y, const QString& text)
{
    const QPaintDevice* dev = p.device();
    // control characters (a tab, a line break) are laid out otherwise by the shaped form, and its decorations are
    // drawn to other lengths and places than the painter's
    const bool plain = !f.underline() && !f.strikeOut() && !f.overline() &&
                       std::none_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() < 0x20; });
    const bool sameThread = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    const bool screenLike = dev && (dev->devType() == QInternal::Widget || dev->devType() == QInternal::Image ||
                                    dev->devType() == QInternal::Pixmap) &&
                            dev->devicePixelRatio() == 1 && p.worldTransform().isIdentity();
    if (!plain || !sameThread || !screenLike || text.isEmpty()) {
        // drawText places the baseline at y while drawStaticText takes the top left corner, hence
        // the ascent is added here but not below.
        p.drawText(x, y + CachedAscent(f), text);
        return;
    }
    auto& c = Texts();
    QStaticText st;
    bool found = false;
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        const FontTexts& t = c.Of(f);
        const auto it = t.shaped.constFind(text);
        if (it != t.shaped.constEnd()) {
            // Copied under the lock and drawn outside it, so the lock is not held during painting.
            st = *it;
            found = true;
        }
    }
    if (!found) {
        st.setText(text);
        st.setTextFormat(Qt::PlainText);
        // Prepared before it goes into the cache, so later hits find the layout already done. The
        // identity transform matches the condition checked above.
        st.prepare(QTransform(), f);
        std::lock_guard<std::mutex> lock(c.mutex);
        c.Of(f).shaped.insert(text, st);
        ++c.size;
    }
    p.drawStaticText(x, y, st);
}
} // namespace


namespace {
// Shapes are drawn without smoothing so that edges fall on whole pixels; whether text is smoothed
// is decided by the platform setting.
void SetupPainter(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, platform::TextAntialiasing());
}

// Width 0 counts as 1. Pens up to that width are cosmetic, so they stay one pixel wide under a
// scaling mapping, while wider pens scale with it. Styles without a case of their own are drawn
// solid.
QPen MakeQPen(const TPen& pen)
{
    if (pen.Style() == psClear)
        return QPen(Qt::NoPen);
    QPen q(platform::ToQColor(pen.Color()));
    q.setWidth(std::max(1, pen.Width()));
    q.setCosmetic(pen.Width() <= 1);
    switch (pen.Style()) {
    case psDash: q.setStyle(Qt::DashLine); break;
    case psDot: q.setStyle(Qt::DotLine); break;
    case psDashDot: q.setStyle(Qt::DashDotLine); break;
    case psDashDotDot: q.setStyle(Qt::DashDotDotLine); break;
    default: q.setStyle(Qt::SolidLine); break;
    }
    q.setCapStyle(Qt::FlatCap);
    q.setJoinStyle(Qt::MiterJoin);
    return q;
}

// Clear wins over everything, then a non-empty bitmap, which is tiled and makes colour and pattern
// irrelevant, then the pattern in the brush colour. An empty bitmap counts as none.
QBrush MakeQBrush(const TBrush& b)
{
    if (b.Style() == bsClear)
        return QBrush(Qt::NoBrush);
    if (b.Bitmap() && !b.Bitmap()->Empty())
        return QBrush(platform::GraphicsAccess::Image(*b.Bitmap()));
    QColor c = platform::ToQColor(b.Color());
    switch (b.Style()) {
    case bsHorizontal: return QBrush(c, Qt::HorPattern);
    case bsVertical: return QBrush(c, Qt::VerPattern);
    case bsFDiagonal: return QBrush(c, Qt::BDiagPattern);
    case bsBDiagonal: return QBrush(c, Qt::FDiagPattern);
    case bsCross: return QBrush(c, Qt::CrossPattern);
    case bsDiagCross: return QBrush(c, Qt::DiagCrossPattern);
    default: return QBrush(c);
    }
}

// Modes without a raster operation here fall back to normal painting. Callers have to set
// SourceOver again after drawing, because a lent painter keeps its state beyond the call.
QPainter::CompositionMode ModeOf(TPenMode m)
{
    switch (m) {
    case pmNot: return QPainter::RasterOp_NotDestination;
    case pmXor: return QPainter::RasterOp_SourceXorDestination;
    case pmMask: return QPainter::RasterOp_SourceAndDestination;
    case pmMerge: return QPainter::RasterOp_SourceOrDestination;
    case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// Bresenham from a to b without b: lines never draw their end point
void PlotLine(QPainter& p, int x0, int y0, int x1, int y1, const QColor& color)
{
    if (x0 == x1 && y0 == y1)
        return;
    if (y0 == y1) {
        const int l = std::min(x0, x1 + (x1 < x0 ? 1 : 0)), r = std::max(x0 + 1, x1);
        // Going left the start pixel belongs to the line and the end does not: from 5 to 2 the
        // rectangle starts at 3 and is 3 wide, covering 3, 4 and 5.
        p.fillRect(QRect(x1 < x0 ? x1 + 1 : x0, y0, std::abs(x1 - x0), 1), color);
        (void)l; (void)r;
        return;
    }
    if (x0 == x1) {
        // The same rule for vertical lines: going up, the rectangle starts one below the end
        // point.
        p.fillRect(QRect(x0, y1 < y0 ? y1 + 1 : y0, 1, std::abs(y1 - y0)), color);
        return;
    }
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    QPolygon pts;
    // The end test comes before the next point is added, which keeps the end point out. From (0,0)
    // to (2,1), err starts at 1; (0,0) is added and both coordinates step, then (1,1) is added and
    // x steps to 2, which ends the loop.
    while (!(x0 == x1 && y0 == y1)) {
        pts << QPoint(x0, y0);
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
    // Saved because the painter may be a lent one whose pen is still needed.
    p.save();
    p.setPen(QPen(color, 1));
    p.drawPoints(pts);
    p.restore();
}
}

void TCanvas::EndPaintScope() { EndDraw(); }

void TCanvas::MoveTo(int x, int y)
{
    penPos_ = {x, y};
}

// Thin solid lines go through PlotLine and so leave out their end point; wide and dashed ones use
// Qt's own line. The pen position moves on even with a clear pen, but stays put when the canvas
// has nothing to draw on.
void TCanvas::LineTo(int x, int y)
{
    CANVAS_DRAW
    SetupPainter(P);
    if (pen_.Style() != psClear) {
        P.setCompositionMode(ModeOf(pen_.Mode()));
        if (pen_.Width() <= 1 && pen_.Style() == psSolid)
            PlotLine(P, penPos_.X, penPos_.Y, x, y, platform::ToQColor(pen_.Color()));
        else {
            P.setPen(MakeQPen(pen_));
            P.drawLine(penPos_.X, penPos_.Y, x, y);
        }
        // Put back because with a lent painter the mode would carry over into whatever is drawn
        // next.
        P.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    penPos_ = {x, y};
}

// Uses the brush alone, no pen. Right and Bottom are exclusive, as with the other rectangles here.
void TCanvas::FillRect(const TRect& r)
{
    CANVAS_DRAW
    if (r.IsEmpty() || brush_.Style() == bsClear)
        return;
    P.fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), MakeQBrush(brush_));
}

// A frame one pixel wide, drawn with the brush inside r; the pen and its width play no part.
void TCanvas::FrameRect(const TRect& r)
{
    CANVAS_DRAW
    if (r.IsEmpty())
        return;
    const QBrush b = MakeQBrush(brush_);
    P.fillRect(QRect(r.Left, r.Top, r.Width(), 1), b);
    P.fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), b);
    P.fillRect(QRect(r.Left, r.Top, 1, r.Height()), b);
    P.fillRect(QRect(r.Right - 1, r.Top, 1, r.Height()), b);
}

// The right and bottom edges are exclusive and the frame lies inside the rectangle. For (0, 0, 10,
// 10) with a pen of width 1, the frame takes rows and columns 0 and 9 and the brush fills the 8 by
// 8 pixels between them.
void TCanvas::Rectangle(int l, int t, int r, int b)
{
    CANVAS_DRAW
    if (r <= l || b <= t)
        return;
    SetupPainter(P);
    // A clear pen counts as width 0, so the brush then fills the full rectangle.
    const int pw = pen_.Style() == psClear ? 0 : std::max(1, pen_.Width());
    if (brush_.Style() != bsClear)
        P.fillRect(QRect(l + pw, t + pw, r - l - 2 * pw, b - t - 2 * pw), MakeQBrush(brush_));
    if (pw) {
        const QColor c = platform::ToQColor(pen_.Color());
        // the pen mode applies to the frame; its sides do not overlap, so an inverting mode inverts once
        P.setCompositionMode(ModeOf(pen_.Mode()));
        if (pen_.Style() == psSolid || pen_.Style() == psInsideFrame) {
            P.fillRect(QRect(l, t, r - l, pw), c);
            // In a rectangle no higher than the pen, the bottom side would land on the top one,
            // and an inverting mode would cancel the frame. The check on the width below does the
            // same for the right side.
            if (b - t > pw)
                P.fillRect(QRect(l, b - pw, r - l, pw), c);
            if (b - t > 2 * pw) {
                P.fillRect(QRect(l, t + pw, pw, b - t - 2 * pw), c);
                if (r - l > pw)
                    P.fillRect(QRect(r - pw, t + pw, pw, b - t - 2 * pw), c);
            }
        } else {
            P.setPen(MakeQPen(pen_));
            P.setBrush(Qt::NoBrush);
            // One less in each direction because Qt draws the outline of a rectangle one pixel
            // past its width and height.
            P.drawRect(QRect(l, t, r - l - 1, b - t - 1));
        }
        P.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

void TCanvas::RoundRect(int l, int t, int r, int b, int w, int h)
{
    CANVAS_DRAW
    SetupPainter(P);
    P.setPen(MakeQPen(pen_));
    P.setBrush(MakeQBrush(brush_));
    // w and h are the full size of the corner ellipse, whereas Qt wants radii, hence the halves.
    // The rectangle is one smaller each way so the outline ends on r - 1 and b - 1.
    P.drawRoundedRect(QRect(l, t, r - l - 1, b - t - 1), w / 2.0, h / 2.0);
}

void TCanvas::Ellipse(int l, int t, int r, int b)
{
    CANVAS_DRAW
    SetupPainter(P);
    P.setPen(MakeQPen(pen_));
    P.setBrush(MakeQBrush(brush_));
    P.drawEllipse(QRect(l, t, r - l - 1, b - t - 1));
}

// Qt joins the last point to the first, so the caller need not repeat it. Areas that overlap are
// filled by the painter's even-odd default.
void TCanvas::Polygon(const std::vector<TPoint>& points)
{
    CANVAS_DRAW
    SetupPainter(P);
    QPolygon poly;
    for (const auto& p : points)
        poly << QPoint(p.X, p.Y);
    P.setPen(MakeQPen(pen_));
    P.setBrush(MakeQBrush(brush_));
    P.drawPolygon(poly);
}

// Built from LineTo calls. With a thin solid pen each segment starts on the pixel the previous one
// left out, so an inverting pen touches the joints once, and the very last point stays undrawn.
// The pen position ends there.
void TCanvas::Polyline(const std::vector<TPoint>& points)
{
    if (points.empty())
        return;
    MoveTo(points[0].X, points[0].Y);
    for (std::size_t i = 1; i < points.size(); ++i)
        LineTo(points[i].X, points[i].Y);
}

// Works directly on the image's pixels, so a mapping does not apply and a canvas without a bound
// image does nothing. With fsSurface it replaces the connected pixels that have the given colour;
// otherwise it spreads until it meets that colour as a border.
void TCanvas::FloodFill(int x, int y, TColor color, TFillStyle style)
{
    // Fills on the pixels of an image canvas (4-connected)
    if (!image_ || image_->isNull() || x < 0 || y < 0 || x >= image_->width() || y >= image_->height())
        return;
    // The painter must be closed before the pixels are read and written directly.
    if (ownPainter_ && ownPainter_->isActive())
        ownPainter_->end();
    QImage& img = *image_;
    const QRgb fill = platform::ToQColor(brush_.Color()).rgb();
    const QRgb ref = platform::ToQColor(color).rgb() & 0xFFFFFF;
    const QRgb start = img.pixel(x, y) & 0xFFFFFF;
    auto inside = [&](int px, int py) {
        const QRgb v = img.pixel(px, py) & 0xFFFFFF;
        return style == fsSurface ? v == ref : v != ref;
    };
    // Stops when the start is outside the area, or already has the fill colour.
    if (!inside(x, y) || (start == (fill & 0xFFFFFF)))
        return;
    // An explicit stack instead of recursion, so a large area cannot exhaust the call stack.
    // Neighbours are pushed unchecked; range and colour are tested when they are popped.
    std::vector<QPoint> stack{QPoint(x, y)};
    while (!stack.empty()) {
        QPoint p = stack.back();
        stack.pop_back();
        if (p.x() < 0 || p.y() < 0 || p.x() >= img.width() || p.y() >= img.height() || !inside(p.x(), p.y()))
            continue;
        // Needed for filling up to a border: a pixel just filled still differs from the border
        // colour and so counts as inside. Without this test the same pixels would be pushed again
        // without end.
        if ((img.pixel(p) & 0xFFFFFF) == (fill & 0xFFFFFF))
            continue;
        img.setPixel(p, fill | 0xFF000000u);
        stack.push_back({p.x() + 1, p.y()});
        stack.push_back({p.x() - 1, p.y()});
        stack.push_back({p.x(), p.y() + 1});
        stack.push_back({p.x(), p.y() - 1});
    }
}


// A brush that is not clear paints the background behind the text first, as wide as its advance
// and as high as the line. The pen position then moves to the end of the text, so a following text
// can continue from it.
void TCanvas::TextOut(int x, int y, const String& text)
{
    CANVAS_DRAW
    SetupPainter(P);
    const QFont f = MakeQtFont();
    P.setFont(f);
    const TSize size = CachedExtent(f, text);
    if (brush_.Style() != bsClear)
        P.fillRect(QRect(x, y, size.cx, size.cy), MakeQBrush(brush_));
    P.setPen(platform::ToQColor(font_.Color()));
    DrawLine(P, f, x, y, text);
    penPos_ = {x + size.cx, y};
    // Called while the drawing scope is still open, so a handler that draws on this canvas nests
    // inside it and gets the same painter.
    if (OnTextOut)
        OnTextOut(text, x, y);
}

// Fills the whole of r, not just the part behind the text, and clips the text to it. The text
// position x, y is independent of r, and the pen position stays as it was.
void TCanvas::TextRect(const TRect& r, int x, int y, const String& text)
{
    CANVAS_DRAW
    SetupPainter(P);
    // The save and restore pair is what removes the clip again; on a lent painter it would
    // otherwise limit later drawing.
    P.save();
    const QRect qr(r.Left, r.Top, r.Width(), r.Height());
    P.setClipRect(qr, Qt::IntersectClip);
    if (brush_.Style() != bsClear)
        P.fillRect(qr, MakeQBrush(brush_));
    const QFont f = MakeQtFont();
    P.setFont(f);
    P.setPen(platform::ToQColor(font_.Color()));
    DrawLine(P, f, x, y, text);
    P.restore();
    if (OnTextOut)
        OnTextOut(text, x, y);
}

int TCanvas::TextWidth(const String& text) { return TextExtent(text).cx; }
int TCanvas::TextHeight(const String& text) { return TextExtent(text).cy; }

// Needs no painter, so texts can be measured before anything is bound to the canvas.
TSize TCanvas::TextExtent(const String& text) { return CachedExtent(MakeQtFont(), text); }

void TCanvas::GetTextMetrics(TTextMetric& tm)
{
    QFontMetrics fm(MakeQtFont());
    tm.tmHeight = fm.height();
    tm.tmAscent = fm.ascent();
    tm.tmDescent = fm.descent();
    // What the line height has beyond the character height asked for; the font's height may be
    // negative, hence the absolute value.
    tm.tmInternalLeading = std::max(0, fm.height() - std::abs(font_.Height()));
    tm.tmExternalLeading = std::max(0, fm.leading());
    tm.tmAveCharWidth = fm.averageCharWidth();
    tm.tmMaxCharWidth = fm.maxWidth();
    tm.tmOverhang = 0;
}

// ---- DrawText

namespace {
struct TextLine
{
    String text;       // without prefixes
    int accel = -1;    // index of the underlined character in text
};

// Removes the "&" prefixes of one line; "&&" gives "&"
TextLine StripPrefix(const String& s, bool noPrefix)
{
    TextLine l;
    if (noPrefix) {
        l.text = s;
        return l;
    }
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == u'&' && i + 1 < s.size()) {
            ++i;
            if (s[i] != u'&' && l.accel < 0)
                l.accel = int(l.text.size());
            l.text += s[i];
        } else if (s[i] == u'&') {
            // a trailing "&" is dropped
        } else
            l.text += s[i];
    }
    return l;
}

// Takes CR, LF and CR LF each as one break and returns at least one line, even for an empty text.
// "a\r\nb\n" gives "a", "b" and an empty last line.
QStringList SplitLines(const String& text)
{
    QStringList out;
    String cur;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out << cur;
            cur.clear();
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            out << cur;
            cur.clear();
        } else
            cur += c;
    }
    out << cur;
    return out;
}

// Greedy breaking at blanks; a word wider than the line is cut where it no longer fits
QStringList WrapLine(const String& line, int width, const QFontMetrics& fm)
{
    QStringList out;
    // A line that fits is returned untouched, with its blanks as they are. When a line is broken,
    // runs of blanks between words shrink to one and leading blanks go. A width of zero or less
    // turns wrapping off.
    if (width <= 0 || fm.horizontalAdvance(line) <= width) {
        out << line;
        return out;
    }
    String cur;
    int i = 0;
    while (i < line.size()) {
        int j = i;
        while (j < line.size() && line[j] != u' ')
            ++j;
        String word = line.mid(i, j - i);
        String candidate = cur.isEmpty() ? word : cur + u' ' + word;
        if (fm.horizontalAdvance(candidate) <= width || cur.isEmpty()) {
            if (cur.isEmpty() && fm.horizontalAdvance(word) > width) {
                // cut the long word
                String piece;
                for (QChar ch : word) {
                    // A piece takes at least one character even if that alone is too wide, so no
                    // empty lines come out.
                    if (!piece.isEmpty() && fm.horizontalAdvance(piece + ch) > width) {
                        out << piece;
                        piece.clear();
                    }
                    piece += ch;
                }
                // The rest of the cut word starts the next line, and following words may join it
                // there.
                cur = piece;
            } else
                cur = candidate;
        } else {
            out << cur;
            cur = word;
        }
        i = j;
        while (i < line.size() && line[i] == u' ')
            ++i;
    }
    out << cur;
    return out;
}
}

// Works in four steps: split the text into lines, measure them, align them, then draw each. The
// result is the height of all lines in pixels, also when nothing can be drawn.
int TCanvas::DrawText(const String& text, TRect& r, unsigned flags)
{
    const QFont f = MakeQtFont();
    QFontMetrics fm(f);
    const bool noPrefix = flags & DT_NOPREFIX;
    String src = text;
    // Each tab becomes eight blanks regardless of its column, so this does not align columns as
    // tab stops would.
    if (flags & DT_EXPANDTABS)
        src.replace(u'\t', QStringLiteral("        "));
    // lines: the text's own line breaks, then word wrapping on the stripped text
    std::vector<TextLine> lines;
    // In single-line mode line breaks turn into blanks, and word wrapping is ignored further down.
    QStringList raw = (flags & DT_SINGLELINE) ? QStringList{String(src).replace(u'\r', u' ').replace(u'\n', u' ')}
                                              : SplitLines(src);
    for (const String& rl : raw) {
        TextLine tl = StripPrefix(rl, noPrefix);
        if ((flags & DT_WORDBREAK) && !(flags & DT_SINGLELINE)) {
            QStringList parts = WrapLine(tl.text, r.Width(), fm);
            // Carries the accelerator over to the wrapped piece that contains it. The search goes
            // on after the previous piece, so a repeated word is matched to its own place: in "one
            // &one", accel is 4, the second piece is found at 4, and its accel becomes 0.
            int offset = 0;
            for (const String& p : parts) {
                TextLine piece;
                piece.text = p;
                const int start = int(tl.text.indexOf(p, offset));
                if (tl.accel >= 0 && start >= 0 && tl.accel >= start && tl.accel < start + p.size())
                    piece.accel = tl.accel - start;
                offset = start >= 0 ? start + int(p.size()) : offset;
                lines.push_back(piece);
            }
        } else
            lines.push_back(tl);
    }
    const int lineH = fm.height();
    int maxW = 0;
    for (auto& l : lines)
        maxW = std::max(maxW, CachedExtent(f, l.text).cx);
    const int totalH = lineH * int(lines.size());
    // Measuring leaves before a painter is asked for, so it works on an unbound canvas. The width
    // that came in with r was used for wrapping and is replaced here by the widest line.
    if (flags & DT_CALCRECT) {
        r.Right = r.Left + maxW;
        r.Bottom = r.Top + totalH;
        return totalH;
    }
    // The drawing macro can't be used because this method returns a value. EndDraw is therefore
    // called by hand below, and an early return added between the two would leave the drawing
    // scope open.
    if (!BeginDraw())
        return totalH;
    QPainter& P = painter_ ? *painter_ : *ownPainter_;
    SetupPainter(P);
    P.save();
    if (!(flags & DT_NOCLIP))
        P.setClipRect(QRect(r.Left, r.Top, r.Width(), r.Height()), Qt::IntersectClip);
    P.setFont(f);
    P.setPen(platform::ToQColor(font_.Color()));
    int y = r.Top;
    if (flags & DT_SINGLELINE) {
        if (flags & DT_VCENTER)
            y = r.Top + (r.Height() - lineH) / 2;
        else if (flags & DT_BOTTOM)
            y = r.Bottom - lineH;
    }
    for (auto& l : lines) {
        String shown = l.text;
        int w = CachedExtent(f, shown).cx;
        if ((flags & DT_END_ELLIPSIS) && w > r.Width()) {
            // Measured again after cutting, since centring and right alignment below depend on the
            // width actually shown.
            shown = CachedElided(f, shown, r.Width());
            w = CachedExtent(f, shown).cx;
        }
        int x = r.Left;
        if (flags & DT_CENTER)
            x = r.Left + (r.Width() - w) / 2;
        else if (flags & DT_RIGHT)
            x = r.Right - w;
        // The background is painted behind each line's text alone, not over the whole of r.
        if (brush_.Style() != bsClear)
            P.fillRect(QRect(x, y, w, lineH), MakeQBrush(brush_));
        if (!(flags & DT_PREFIXONLY))
            DrawLine(P, f, x, y, shown);
        // The cut text may be shorter than the accelerator's index, in which case no underline is
        // drawn.
        if (l.accel >= 0 && l.accel < shown.size() && !(flags & DT_HIDEPREFIX)) {
            // The underline is a filled strip rather than a font attribute: its start is the
            // advance of the text before the character, and it sits just below the baseline.
            const int ax = x + fm.horizontalAdvance(shown.left(l.accel));
            const int aw = fm.horizontalAdvance(shown.mid(l.accel, 1));
            P.fillRect(QRect(ax, y + fm.ascent() + 1, aw, 1), platform::ToQColor(font_.Color()));
        }
        y += lineH;
    }
    P.restore();
    EndDraw();
    return totalH;
}

int DrawText(TCanvas* c, const String& text, TRect& r, unsigned flags) { return c->DrawText(text, r, flags); }

String StripHotkey(const String& caption) { return StripPrefix(caption, false).text; }

// The accelerator in upper case, or 0 when the caption has none: "&File" gives F.
char16_t GetHotkey(const String& caption)
{
    TextLine l = StripPrefix(caption, false);
    return l.accel >= 0 ? char16_t(l.text[l.accel].toUpper().unicode()) : 0;
}

bool IsAccel(char16_t key, const String& caption)
{
    const char16_t h = GetHotkey(caption);
    // Both sides are in upper case, so the case of the key does not matter. The test against 0
    // keeps key 0 from matching a caption without an accelerator.
    return h != 0 && QChar(key).toUpper().unicode() == h;
}

void TCanvas::Draw(int x, int y, TGraphic* g) { Draw(x, y, g, 255); }

// Drawn at the graphic's own size with its top left at (x, y). How it is painted is left to the
// graphic's own Draw, which gets the open painter. A null or empty graphic is skipped before a
// drawing scope is opened.
void TCanvas::Draw(int x, int y, TGraphic* g, std::uint8_t opacity)
{
    if (!g || g->Empty())
        return;
    CANVAS_DRAW
    g->Draw(P, Bounds(x, y, g->Width(), g->Height()), opacity);
}

void TCanvas::StretchDraw(const TRect& r, TGraphic* g)
{
    if (!g || g->Empty())
        return;
    CANVAS_DRAW
    g->Draw(P, r, 255);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* src, const TRect& source)
{
    if (!src || !src->image_)
        return;
    // The part is copied before the drawing scope opens, so src may be this same canvas and the
    // two rectangles may overlap. Only a canvas with a bound image can be a source. The copy is
    // stretched if dest has another size.
    QImage part = src->image_->copy(QRect(source.Left, source.Top, source.Width(), source.Height()));
    CANVAS_DRAW
    P.drawImage(QRect(dest.Left, dest.Top, dest.Width(), dest.Height()), part);
}

void TCanvas::BrushCopy(const TRect& dest, TBitmap* src, const TRect& source, TColor transparentColor)
{
    if (!src || src->Empty())
        return;
    // In ARGB32 each pixel is one QRgb with its alpha unmultiplied, so the loop can compare the
    // colour bits and set a match to fully transparent. Those places keep what the destination
    // had. The bitmap itself is not altered.
    QImage part = platform::GraphicsAccess::Image(*src).copy(QRect(source.Left, source.Top, source.Width(), source.Height()))
                      .convertToFormat(QImage::Format_ARGB32);
    const QRgb key = (transparentColor == clNone || transparentColor == -1) ? 0 : platform::ToQColor(transparentColor).rgb() & 0xFFFFFF;
    for (int yy = 0; yy < part.height(); ++yy) {
        QRgb* line = reinterpret_cast<QRgb*>(part.scanLine(yy));
        for (int xx = 0; xx < part.width(); ++xx)
            if ((line[xx] & 0xFFFFFF) == key)
                line[xx] = 0;
    }
    CANVAS_DRAW
    P.drawImage(QRect(dest.Left, dest.Top, dest.Width(), dest.Height()), part);
}

// Inverts every second pixel along the edges, so drawing the same rectangle a second time takes it
// away again. The restore at the end matters for a lent painter, which would otherwise go on
// inverting.
void TCanvas::DrawFocusRect(const TRect& r)
{
    CANVAS_DRAW
    P.save();
    P.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    for (int x = r.Left; x < r.Right; x += 2) {
        P.fillRect(QRect(x, r.Top, 1, 1), Qt::white);
        P.fillRect(QRect(x, r.Bottom - 1, 1, 1), Qt::white);
    }
    for (int y = r.Top; y < r.Bottom; y += 2) {
        P.fillRect(QRect(r.Left, y, 1, 1), Qt::white);
        P.fillRect(QRect(r.Right - 1, y, 1, 1), Qt::white);
    }
    P.restore();
}

// Reads the bound image first, else the image behind a lent painter. Positions outside the pixels,
// and devices that are not images, give clNone, so callers must be ready for that value.
TColor TCanvas::Pixels(int x, int y)
{
    if (image_ && !image_->isNull() && x >= 0 && y >= 0 && x < image_->width() && y < image_->height()) {
        if (ownPainter_ && ownPainter_->isActive() && drawDepth_ == 0)
            ownPainter_->end();
        return platform::FromQColor(QColor(image_->pixel(x, y)));
    }
    if (painter_ && painter_->device() && painter_->device()->devType() == QInternal::Image) {
        auto* img = static_cast<QImage*>(painter_->device());
        // The painter may be shifted or scaled, so the logical point is taken through its
        // transform to find the pixel on the device.
        const QPoint p = painter_->transform().map(QPoint(x, y));
        if (img->rect().contains(p))
            return platform::FromQColor(QColor(img->pixel(p)));
    }
    return clNone;
}

// Goes through the mapping like other drawing, so one logical pixel may cover several on the
// device.
void TCanvas::SetPixel(int x, int y, TColor c)
{
    CANVAS_DRAW
    P.fillRect(QRect(x, y, 1, 1), platform::ToQColor(c));
}

// An image canvas reports the whole image; under a lent painter it is the rectangle given to
// BeginPaint, which IntersectClip does not alter.
TRect TCanvas::ClipRect() const
{
    if (image_ && !painter_)
        return TRect(0, 0, image_->width(), image_->height());
    return clip_;
}

// Acts on a lent painter only, and stays until that painter's state is restored or its clip
// replaced. The canvas's own painter is closed after each drawing, so a clip on it would not last.
void TCanvas::IntersectClip(const TRect& r)
{
    if (painter_)
        painter_->setClipRect(QRect(r.Left, r.Top, r.Width(), r.Height()), Qt::IntersectClip);
}

// ---- edges

void Frame3D(TCanvas* c, TRect& r, TColor topColor, TColor bottomColor, int width)
{
    // Each round draws a ring one pixel wide and moves r inwards. Right and Bottom are lowered
    // first so they name the last pixels inside. For (0, 0, 10, 10) the lines run on rows and
    // columns 0 and 9, and r ends as (1, 1, 9, 9). The pen is left with bottomColor.
    for (int i = 0; i < width; ++i) {
        --r.Bottom;
        --r.Right;
        c->Pen()->SetColor(topColor);
        c->MoveTo(r.Left, r.Bottom);
        c->LineTo(r.Left, r.Top);
        c->LineTo(r.Right, r.Top);
        c->Pen()->SetColor(bottomColor);
        c->LineTo(r.Right, r.Bottom);
        // Ends one pixel further left because a thin line leaves out its end point; otherwise the
        // bottom left corner would keep topColor.
        c->LineTo(r.Left - 1, r.Bottom);
        ++r.Left;
        ++r.Top;
    }
}

void DrawEdge(TCanvas* c, TRect& r, unsigned edge, unsigned flags)
{
    TRect rr = r;
    // Draws one ring on the chosen sides and then shrinks rr on just those sides, so the next ring
    // lies directly inside. The left side goes up to Top - 1 because the end point is not drawn.
    auto line = [&](unsigned outer, TColor tl, TColor br) {
        TColor t = tl, b = br;
        c->Pen()->SetColor(t);
        if (flags & BF_LEFT) { c->MoveTo(rr.Left, rr.Bottom - 1); c->LineTo(rr.Left, rr.Top - 1); }
        if (flags & BF_TOP) { c->MoveTo(rr.Left, rr.Top); c->LineTo(rr.Right, rr.Top); }
        c->Pen()->SetColor(b);
        if (flags & BF_RIGHT) { c->MoveTo(rr.Right - 1, rr.Top); c->LineTo(rr.Right - 1, rr.Bottom); }
        if (flags & BF_BOTTOM) { c->MoveTo(rr.Left, rr.Bottom - 1); c->LineTo(rr.Right, rr.Bottom - 1); }
        (void)outer;
        if (flags & BF_LEFT) ++rr.Left;
        if (flags & BF_TOP) ++rr.Top;
        if (flags & BF_RIGHT) --rr.Right;
        if (flags & BF_BOTTOM) --rr.Bottom;
    };
    // The outer ring has to come before the inner one, since it moves rr. Within a ring, raised
    // wins if both bits are set. With both rings on four sides, (0, 0, 20, 20) leaves (2, 2, 18,
    // 18), which is handed back when BF_ADJUST is set.
    if (edge & BDR_RAISEDOUTER) line(1, clBtnHighlight, cl3DDkShadow);
    else if (edge & BDR_SUNKENOUTER) line(1, clBtnShadow, clBtnHighlight);
    if (edge & BDR_RAISEDINNER) line(0, cl3DLight, clBtnShadow);
    else if (edge & BDR_SUNKENINNER) line(0, cl3DDkShadow, cl3DLight);
    if (flags & BF_ADJUST)
        r = rr;
}

// ---------------------------------------------------------------------------------------------------------
// Graphics

TGraphic::~TGraphic() = default;

// image_ is created here and stays set; an empty bitmap holds a null QImage, so the other methods
// use the pointer without a check.
TBitmap::TBitmap() : image_(std::make_unique<QImage>()) {}
TBitmap::TBitmap(int w, int h) : TBitmap() { SetSize(w, h); }
// QImage shares its pixels until one side writes, so copying is cheap. The canvas is not copied:
// the new bitmap makes its own when asked, since a canvas is tied to one image.
TBitmap::TBitmap(const TBitmap& o)
    : TGraphic(), image_(std::make_unique<QImage>(*o.image_)), transparentColor_(o.transparentColor_)
{
    transparent_ = o.transparent_;
}
TBitmap::~TBitmap()
{
    // The canvas goes first because its painter may still refer to image_.
    canvas_.reset();
}

int TBitmap::Width() const { return image_->width(); }
int TBitmap::Height() const { return image_->height(); }
void TBitmap::SetWidth(int w) { SetSize(w, Height()); }
void TBitmap::SetHeight(int h) { SetSize(Width(), h); }

// Negative sizes become 0, and an unchanged size returns without calling OnChange. Existing pixels
// keep their place at the top left, and new area is white.
void TBitmap::SetSize(int w, int h)
{
    w = std::max(0, w);
    h = std::max(0, h);
    if (w == Width() && h == Height())
        return;
    // The canvas lets go of the image while it is replaced and is bound again afterwards. The
    // canvas object itself survives, so a pointer obtained from Canvas() stays usable after
    // resizing.
    if (canvas_)
        canvas_->BindImage(nullptr);
    QImage n(w, h, image_->isNull() || !image_->hasAlphaChannel() ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    n.fill(Qt::white);
    if (!image_->isNull()) {
        QPainter p(&n);
        p.drawImage(0, 0, *image_);
    }
    *image_ = n;
    if (canvas_)
        canvas_->BindImage(image_.get());
    if (OnChange)
        OnChange(this);
}

// Created on first use and owned by the bitmap; the pointer must not be kept beyond the bitmap's
// life.
TCanvas* TBitmap::Canvas()
{
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>();
        canvas_->BindImage(image_.get());
    }
    return canvas_.get();
}

QImage& TBitmap::Image()
{
    if (canvas_)
        canvas_->BindImage(image_.get()); // ends an open painter so the pixels are current
    return *image_;
}
const QImage& TBitmap::Image() const
{
    if (canvas_)
        canvas_->BindImage(image_.get());
    return *image_;
}

bool TBitmap::HasAlpha() const { return image_->hasAlphaChannel(); }

TColor TBitmap::TransparentColor() const
{
    // clDefault means no colour was set, and then the bottom left pixel decides: in a bitmap 16
    // high, that is (0, 15). The answer can thus change when the picture is drawn on.
    if (transparentColor_ != clDefault)
        return transparentColor_;
    if (image_->isNull())
        return clNone;
    return platform::FromQColor(QColor(Image().pixel(0, image_->height() - 1)));
}

void TBitmap::SetTransparentColor(TColor c) { transparentColor_ = c; }

void TBitmap::LoadFromFile(const String& fileName)
{
    // Loaded into a local image first, so a failure throws before the bitmap is touched. The
    // pixels are then brought to one of two 32-bit formats, since QPainter cannot draw on indexed
    // images and the canvas must be able to.
    QImage img;
    if (!img.load(fileName))
        throw EInvalidGraphic(QStringLiteral("Cannot load the picture \"%1\"").arg(fileName));
    if (canvas_)
        canvas_->BindImage(nullptr);
    *image_ = img.hasAlphaChannel() ? img.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                    : img.convertToFormat(QImage::Format_RGB32);
    if (canvas_)
        canvas_->BindImage(image_.get());
    if (OnChange)
        OnChange(this);
}

// Follows the same order as LoadFromFile: decode, then replace, then notify. Bad data throws and
// leaves the old picture in place.
void TBitmap::LoadFromData(const QByteArray& data)
{
    QImage img;
    if (!img.loadFromData(data))
        throw EInvalidGraphic(QStringLiteral("Invalid picture data"));
    if (canvas_)
        canvas_->BindImage(nullptr);
    *image_ = img.hasAlphaChannel() ? img.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                    : img.convertToFormat(QImage::Format_RGB32);
    if (canvas_)
        canvas_->BindImage(image_.get());
    if (OnChange)
        OnChange(this);
}

void TBitmap::SaveToFile(const String& fileName) const
{
    // The format depends on the name: .png in either case gives PNG, and other names are written
    // as BMP whatever their extension says.
    const bool png = fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    if (!Image().save(fileName, png ? "PNG" : "BMP"))
        throw EInvalidGraphic(QStringLiteral("Cannot save the picture \"%1\"").arg(fileName));
}

// Takes over pixels and both transparency settings from another bitmap; a graphic that is not a
// TBitmap leaves this one unchanged. OnChange is not called here.
void TBitmap::Assign(const TGraphic& g)
{
    if (auto b = dynamic_cast<const TBitmap*>(&g)) {
        if (canvas_)
            canvas_->BindImage(nullptr);
        *image_ = platform::GraphicsAccess::Image(*b);
        transparent_ = b->transparent_;
        transparentColor_ = b->transparentColor_;
        if (canvas_)
            canvas_->BindImage(image_.get());
    }
}

// Stretches the image to r. The colour key applies only if the image has no alpha channel of its
// own; it is worked out on a converted copy, so the stored pixels stay as they are, at the price
// of a pass over the pixels on each drawing.
void TBitmap::Draw(QPainter& p, const TRect& r, std::uint8_t opacity) const
{
    const QImage& img = Image();
    p.save();
    p.setOpacity(opacity / 255.0);
    const QRect target(r.Left, r.Top, r.Width(), r.Height());
    if (transparent_ && !img.hasAlphaChannel()) {
        QImage masked = img.convertToFormat(QImage::Format_ARGB32);
        const QRgb key = platform::ToQColor(TransparentColor()).rgb() & 0xFFFFFF;
        for (int y = 0; y < masked.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
            for (int x = 0; x < masked.width(); ++x)
                if ((line[x] & 0xFFFFFF) == key)
                    line[x] = 0;
        }
        p.drawImage(target, masked);
    } else
        p.drawImage(target, img);
    p.restore();
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed()
{
    if (OnChange)
        OnChange(this);
}

// Keeps a clone, so the caller still owns g. The previous graphic is destroyed here, and pointers
// obtained from it earlier become invalid.
void TPicture::SetGraphic(const TGraphic* g)
{
    graphic_ = g ? g->Clone() : nullptr;
    Changed();
}

// Does not return null: if the picture holds nothing or another kind of graphic, that is dropped
// and an empty bitmap takes its place. Calling this just to look can therefore lose the content,
// and OnChange is not told.
TBitmap* TPicture::Bitmap()
{
    auto* b = dynamic_cast<TBitmap*>(graphic_.get());
    if (!b) {
        graphic_ = std::make_unique<TBitmap>();
        b = static_cast<TBitmap*>(graphic_.get());
    }
    return b;
}

void TPicture::LoadFromFile(const String& fileName)
{
    std::unique_ptr<TGraphic> g;
    if (fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        g = std::make_unique<TPngImage>();
    else
        g = std::make_unique<TBitmap>();
    // Loaded before graphic_ is replaced, so if this throws the picture keeps what it had and
    // OnChange is not called.
    g->LoadFromFile(fileName);
    graphic_ = std::move(g);
    Changed();
}

// An empty picture writes no file and raises no error.
void TPicture::SaveToFile(const String& fileName) const
{
    if (graphic_)
        graphic_->SaveToFile(fileName);
}

// Accepts another picture, a single graphic or null, which clears; anything else goes to the base
// class. The casts can come before the null check because dynamic_cast of a null pointer gives
// null.
void TPicture::Assign(const TPersistent* src)
{
    if (auto p = dynamic_cast<const TPicture*>(src)) {
        graphic_ = p->graphic_ ? p->graphic_->Clone() : nullptr;
        Changed();
        return;
    }
    if (auto g = dynamic_cast<const TGraphic*>(src)) {
        SetGraphic(g);
        return;
    }
    if (!src) {
        Clear();
        return;
    }
    TPersistent::Assign(src);
}

// Notifies even if the picture was already empty.
void TPicture::Clear()
{
    graphic_.reset();
    Changed();
}
