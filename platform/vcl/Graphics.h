#pragma once
// Colours, fonts, pens, brushes and the canvas, with these pixel rules:
// rectangles exclude their right and bottom edge, LineTo stops one pixel before its end point,
// DrawText understands the "&" accelerator prefix ("&&" draws one "&").

#include "platform/rtl/Classes.h"
#include "platform/rtl/Sets.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QImage;
class QPainter;

namespace platform {
class GraphicsAccess;
}
class QFont;

// 0x00BBGGRR; values with the high byte 0xFF are system colours resolved by ColorToRGB.
using TColor = std::int32_t;

inline constexpr TColor SysColor(int index) { return TColor(0xFF000000u | std::uint32_t(index)); }
inline constexpr TColor clScrollBar = SysColor(0), clBackground = SysColor(1), clActiveCaption = SysColor(2),
    clInactiveCaption = SysColor(3), clMenu = SysColor(4), clWindow = SysColor(5), clWindowFrame = SysColor(6),
    clMenuText = SysColor(7), clWindowText = SysColor(8), clCaptionText = SysColor(9), clActiveBorder = SysColor(10),
    clInactiveBorder = SysColor(11), clAppWorkSpace = SysColor(12), clHighlight = SysColor(13),
    clHighlightText = SysColor(14), clBtnFace = SysColor(15), clBtnShadow = SysColor(16), clGrayText = SysColor(17),
    clBtnText = SysColor(18), clInactiveCaptionText = SysColor(19), clBtnHighlight = SysColor(20),
    cl3DDkShadow = SysColor(21), cl3DLight = SysColor(22), clInfoText = SysColor(23), clInfoBk = SysColor(24),
    clHotLight = SysColor(26), clGradientActiveCaption = SysColor(27), clGradientInactiveCaption = SysColor(28),
    clMenuHighlight = SysColor(29), clMenuBar = SysColor(30);
inline constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
    clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080, clSilver = 0xC0C0C0,
    clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF, clBlue = 0xFF0000, clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00, clWhite = 0xFFFFFF, clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF,
    clMedGray = 0xA4A0A0, clLtGray = 0xC0C0C0, clDkGray = 0x808080;
inline constexpr TColor clNone = 0x1FFFFFFF, clDefault = 0x20000000;

// RGB value of any colour; system colours come from one fixed table (the classic desktop scheme).
TColor ColorToRGB(TColor c);
TColor GetSysColor(int index);
inline constexpr TColor RGB(int r, int g, int b) { return TColor((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16)); }
inline constexpr int GetRValue(TColor c) { return c & 0xFF; }
inline constexpr int GetGValue(TColor c) { return (c >> 8) & 0xFF; }
inline constexpr int GetBValue(TColor c) { return (c >> 16) & 0xFF; }
// The colour identifiers of form resources ("clBtnFace" ...); false when the name is unknown.
bool IdentToColor(const String& ident, TColor& color);
bool ColorToIdent(TColor color, String& ident);
String ColorToString(TColor c); // identifier when there is one, else "$00BBGGRR"
TColor StringToColor(const String& s);

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode { pmCopy, pmNot, pmXor, pmMask, pmMerge, pmNotXor };
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
enum TFillStyle { fsSurface, fsBorder };

class TBitmap;

// Base of fonts, pens and brushes: an OnChange callback fired on every change.
class TGraphicsObject : public TPersistent
{
public:
    TNotifyEvent OnChange;
protected:
    void Changed();
};

class TFont : public TGraphicsObject
{
public:
    TFont();
    using TPersistent::Assign;
    void Assign(const TPersistent* src) override;
    void Assign(const TFont& src) { Assign(static_cast<const TPersistent*>(&src)); }
    const String& Name() const { return name_; }
    void SetName(const String& v);
    // Height in pixels; negative = character height (the usual form), positive = cell height
    int Height() const { return height_; }
    void SetHeight(int v);
    // Size in points at the font's device resolution: Size = -Height * 72 / PixelsPerInch
    int Size() const;
    void SetSize(int points);
    // 96 for the screen; a printer canvas's font has the printer's. Setting it keeps Height.
    int PixelsPerInch() const { return ppi_; }
    void SetPixelsPerInch(int v);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles v);
    TColor Color() const { return color_; }
    void SetColor(TColor v);
    int Charset() const { return charset_; }
    void SetCharset(int v);
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch v);
    bool operator==(const TFont& o) const;
private:
    String name_;
    int height_;
    TFontStyles style_;
    TColor color_;
    int charset_ = 1;
    TFontPitch pitch_ = fpDefault;
    int ppi_ = 96;
};

class TPen : public TGraphicsObject
{
public:
    using TPersistent::Assign;
    void Assign(const TPersistent* src) override;
    void Assign(const TPen& src) { Assign(static_cast<const TPersistent*>(&src)); }
    TColor Color() const { return color_; }
    void SetColor(TColor v);
    int Width() const { return width_; }
    void SetWidth(int v);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle v);
    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode v);
private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
    TPenMode mode_ = pmCopy;
};

class TBrush : public TGraphicsObject
{
public:
    TBrush();
    ~TBrush() override;
    using TPersistent::Assign;
    void Assign(const TPersistent* src) override;
    void Assign(const TBrush& src) { Assign(static_cast<const TPersistent*>(&src)); }
    TColor Color() const { return color_; }
    void SetColor(TColor v); // a colour makes a clear brush solid
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle v);
    // An 8x8 pattern; the brush does not own it
    TBitmap* Bitmap() const { return bitmap_; }
    void SetBitmap(TBitmap* v);
private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
    TBitmap* bitmap_ = nullptr;
};

// DrawText flags
inline constexpr unsigned DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8, DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800, DT_END_ELLIPSIS = 0x8000, DT_HIDEPREFIX = 0x100000,
    DT_PREFIXONLY = 0x200000;
// DrawEdge edges and borders
inline constexpr unsigned BDR_RAISEDOUTER = 0x1, BDR_SUNKENOUTER = 0x2, BDR_RAISEDINNER = 0x4,
    BDR_SUNKENINNER = 0x8, EDGE_RAISED = 0x5, EDGE_SUNKEN = 0xA, EDGE_ETCHED = 0x6, EDGE_BUMP = 0x9,
    BF_LEFT = 0x1, BF_TOP = 0x2, BF_RIGHT = 0x4, BF_BOTTOM = 0x8, BF_RECT = 0xF, BF_ADJUST = 0x2000;

struct TTextMetric
{
    int tmHeight = 0, tmAscent = 0, tmDescent = 0, tmInternalLeading = 0, tmExternalLeading = 0,
        tmAveCharWidth = 0, tmMaxCharWidth = 0, tmOverhang = 0;
};

class TGraphic;
namespace platform { class CanvasBinding; }

// Drawing surface of a control (valid while it paints; measuring works at any time) or of a bitmap.
class TCanvas
{
public:
    TCanvas();
    virtual ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TFont* Font() { return &font_; }
    TPen* Pen() { return &pen_; }
    TBrush* Brush() { return &brush_; }
    void SetFont(const TFont& f) { font_.Assign(f); }

    TPoint PenPos() const { return penPos_; }
    void SetPenPos(TPoint p) { penPos_ = p; }
    void MoveTo(int x, int y);
    void LineTo(int x, int y); // the end point is not drawn
    void FillRect(const TRect& r);
    void FrameRect(const TRect& r); // one-pixel frame in the brush colour
    void Rectangle(int l, int t, int r, int b);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void RoundRect(int l, int t, int r, int b, int w, int h);
    void Ellipse(int l, int t, int r, int b);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    void Polygon(const std::vector<TPoint>& points);
    void Polyline(const std::vector<TPoint>& points);
    void FloodFill(int x, int y, TColor color, TFillStyle style);

    // Text cell at (x, y): top-left; an opaque brush fills the text's background
    void TextOut(int x, int y, const String& text);
    void TextRect(const TRect& r, int x, int y, const String& text);
    int TextWidth(const String& text);
    int TextHeight(const String& text);
    TSize TextExtent(const String& text);
    void GetTextMetrics(TTextMetric& tm);
    // Text layout with the DT_ flags; with DT_CALCRECT only r is changed. Returns the text height.
    int DrawText(const String& text, TRect& r, unsigned flags);

    void Draw(int x, int y, TGraphic* g);
    void Draw(int x, int y, TGraphic* g, std::uint8_t opacity);
    void StretchDraw(const TRect& r, TGraphic* g);
    void CopyRect(const TRect& dest, TCanvas* src, const TRect& source);
    // Copies source with every pixel of the colour transparentColor left out (clNone/-1 = black)
    void BrushCopy(const TRect& dest, TBitmap* src, const TRect& source, TColor transparentColor);
    void DrawFocusRect(const TRect& r);

    TColor Pixels(int x, int y);
    void SetPixel(int x, int y, TColor c);
    TRect ClipRect() const;
    // Narrows the clip to r (canvas coordinates) for the rest of this paint; it cannot be widened again
    void IntersectClip(const TRect& r);
    void Lock() {}
    void Unlock() {}
    bool HandleAllocated() const;

    void BeginPaint(QPainter* p, const TRect& clip);
    void EndPaint();
    // Bitmap canvases draw into their image
    void BindImage(QImage* image);
    QFont MakeQtFont() const;

    void EndPaintScope();

    // Anisotropic mapping: drawing in logical units of the window extent lands scaled into the viewport
    // extent (device pixels), as previews draw a printer page into a smaller picture. Off by default.
    void SetMapping(TSize window, TSize viewport);
    void ResetMapping();
    TRect LogicalToDevice(const TRect& r) const;

    // Called after TextOut and TextRect with the text and its cell's top-left in logical units (a PDF target
    // makes the web addresses in drawn text clickable through it)
    std::function<void(const String& text, int x, int y)> OnTextOut;

private:
    // The active painter (nullptr while the canvas is not drawing), for the platform's own code.
    friend class platform::GraphicsAccess;
    QPainter* Painter() const { return painter_; }
    bool BeginDraw();
    void EndDraw();

    TFont font_;
    TPen pen_;
    TBrush brush_;
    TPoint penPos_;
    QPainter* painter_ = nullptr;
    QImage* image_ = nullptr;
    std::unique_ptr<QPainter> ownPainter_;
    TRect clip_;
    int drawDepth_ = 0;
    double mapX_ = 1, mapY_ = 1;
    bool mapped_ = false, mapApplied_ = false;
};

// Drawing helpers over a canvas
int DrawText(TCanvas* c, const String& text, TRect& r, unsigned flags);
void DrawEdge(TCanvas* c, TRect& r, unsigned edge, unsigned flags);
void Frame3D(TCanvas* c, TRect& r, TColor topColor, TColor bottomColor, int width);
// The caption without its "&" prefixes ("&&" -> "&"), and the accelerator letter (0 when none)
String StripHotkey(const String& caption);
char16_t GetHotkey(const String& caption);
bool IsAccel(char16_t key, const String& caption);

class TGraphic : public TPersistent
{
public:
    ~TGraphic() override;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() == 0 || Height() == 0; }
    bool Transparent() const { return transparent_; }
    virtual void SetTransparent(bool v) { transparent_ = v; }
    virtual void LoadFromFile(const String& fileName) = 0; // EInvalidGraphic on an unreadable file
    virtual void SaveToFile(const String& fileName) const = 0;
    virtual void LoadFromData(const QByteArray& data) = 0;
    virtual void Draw(QPainter& p, const TRect& r, std::uint8_t opacity = 255) const = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
    virtual String ClassName() const = 0;
    TNotifyEvent OnChange;
protected:
    bool transparent_ = false;
};

// A bitmap; images with alpha keep it. Transparent draws leave out TransparentColor
// (by default the colour of the bottom-left pixel).
class TBitmap : public TGraphic
{
public:
    TBitmap();
    TBitmap(int w, int h);
    TBitmap(const TBitmap& o);
    ~TBitmap() override;
    int Width() const override;
    int Height() const override;
    void SetWidth(int w);
    void SetHeight(int h);
    void SetSize(int w, int h);
    TCanvas* Canvas();
    TColor TransparentColor() const;
    void SetTransparentColor(TColor c);
    void LoadFromFile(const String& fileName) override;
    void SaveToFile(const String& fileName) const override;
    void LoadFromData(const QByteArray& data) override;
    void Draw(QPainter& p, const TRect& r, std::uint8_t opacity = 255) const override;
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TBitmap>(*this); }
    String ClassName() const override { return QStringLiteral("TBitmap"); }
    void Assign(const TGraphic& g);
    bool HasAlpha() const;
protected:
    // The pixels, for the platform's own code (platform::GraphicsAccess).
    friend class platform::GraphicsAccess;
    QImage& Image();
    const QImage& Image() const;

    std::unique_ptr<QImage> image_;
    std::unique_ptr<TCanvas> canvas_;
    TColor transparentColor_ = clDefault;
};

// PNG pictures with alpha
class TPngImage : public TBitmap
{
public:
    using TBitmap::TBitmap;
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TPngImage>(*this); }
    String ClassName() const override { return QStringLiteral("TPngImage"); }
};

// Window and application icons
class TIcon : public TPngImage
{
public:
    using TPngImage::TPngImage;
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TIcon>(*this); }
    String ClassName() const override { return QStringLiteral("TIcon"); }
};

class EInvalidGraphic : public Exception { public: using Exception::Exception; };

class TPicture : public TPersistent
{
public:
    TPicture();
    ~TPicture();
    TGraphic* Graphic() const { return graphic_.get(); }
    void SetGraphic(const TGraphic* g); // copies
    TBitmap* Bitmap();                  // the graphic as a bitmap, created when there is none
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }
    void LoadFromFile(const String& fileName); // by extension: .png -> TPngImage, else TBitmap
    void SaveToFile(const String& fileName) const;
    using TPersistent::Assign;
    void Assign(const TPersistent* src) override;
    void Clear();
    TNotifyEvent OnChange;
private:
    void Changed();
    std::unique_ptr<TGraphic> graphic_;
};
