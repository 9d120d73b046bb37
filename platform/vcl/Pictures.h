#pragma once
// Picture kinds beyond bitmaps and PNG: JPEG (decoded at full size or 1/2, 1/4, 1/8), GIF (its first frame),
// TIFF, and metafiles, which are recognised but cannot be drawn here (loading one raises EInvalidGraphic
// with a message that says so). Damaged data raises EInvalidGraphic; nothing half-loaded is kept.
//
// Pictures of windows: a form (or any windowed control) as the layer draws it, and the whole screen where the
// display allows it (X11); elsewhere the screen capture is refused with EScreenCapture.

#include "platform/vcl/Graphics.h"

#include <QByteArray>

#include <memory>

class TWinControl;

enum TJPEGScale { jsFullSize, jsHalf, jsQuarter, jsEighth };
enum TJPEGPixelFormat { jf24Bit, jf8Bit };
enum TJPEGPerformance { jpBestQuality, jpBestSpeed };

// Keeps the encoded data, so that a new scale decodes it again at that size
class TJPEGImage : public TBitmap
{
public:
    TJPEGImage();
    TJPEGImage(const TJPEGImage& o);
    TJPEGScale Scale() const { return scale_; }
    void SetScale(TJPEGScale v);
    // The picture's own size, whatever the scale
    int FullWidth() const { return fullWidth_; }
    int FullHeight() const { return fullHeight_; }
    TJPEGPixelFormat PixelFormat() const { return pixelFormat_; }
    void SetPixelFormat(TJPEGPixelFormat v) { pixelFormat_ = v; }
    TJPEGPerformance Performance() const { return performance_; }
    void SetPerformance(TJPEGPerformance v) { performance_ = v; }
    bool Grayscale() const { return grayscale_; }
    void SetGrayscale(bool v);
    bool ProgressiveDisplay() const { return progressive_; }
    void SetProgressiveDisplay(bool v) { progressive_ = v; }
    int CompressionQuality() const { return quality_; }
    void SetCompressionQuality(int v) { quality_ = v; }
    void LoadFromFile(const String& fileName) override;
    void LoadFromData(const QByteArray& data) override;
    void SaveToFile(const String& fileName) const override;
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TJPEGImage>(*this); }
    String ClassName() const override { return QStringLiteral("TJPEGImage"); }
private:
    void Decode();
    std::unique_ptr<QByteArray> data_;
    TJPEGScale scale_ = jsFullSize;
    int fullWidth_ = 0, fullHeight_ = 0;
    TJPEGPixelFormat pixelFormat_ = jf24Bit;
    TJPEGPerformance performance_ = jpBestQuality;
    bool grayscale_ = false;
    bool progressive_ = false;
    int quality_ = 90;
};

class TGIFImage : public TBitmap
{
public:
    using TBitmap::TBitmap;
    void LoadFromFile(const String& fileName) override;
    void LoadFromData(const QByteArray& data) override;
    void SaveToFile(const String& fileName) const override;
    // Frames in the file (the first is shown)
    int FrameCount() const { return frames_; }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TGIFImage>(*this); }
    String ClassName() const override { return QStringLiteral("TGIFImage"); }
private:
    int frames_ = 0;
};

class TTiffImage : public TBitmap
{
public:
    using TBitmap::TBitmap;
    void LoadFromFile(const String& fileName) override;
    void LoadFromData(const QByteArray& data) override;
    void SaveToFile(const String& fileName) const override;
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TTiffImage>(*this); }
    String ClassName() const override { return QStringLiteral("TTiffImage"); }
};

// Placeable Windows metafiles and enhanced metafiles. No library here draws them: Load checks the header and
// then refuses the picture with a message naming the kind.
class TMetafile : public TGraphic
{
public:
    bool Enhanced() const { return enhanced_; }
    int Width() const override { return 0; }
    int Height() const override { return 0; }
    void LoadFromFile(const String& fileName) override;
    void LoadFromData(const QByteArray& data) override;
    void SaveToFile(const String& fileName) const override;
    void Draw(QPainter&, const TRect&, std::uint8_t = 255) const override {}
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TMetafile>(*this); }
    String ClassName() const override { return QStringLiteral("TMetafile"); }
    // A metafile header: 1 placeable, 2 enhanced, 0 none
    static int Kind(const QByteArray& data);
private:
    bool enhanced_ = false;
};

// The bitmap as the bytes of a Windows bitmap file (what a picture blob holds)
QByteArray BitmapFileData(const TBitmap& b);

class EScreenCapture : public Exception { public: using Exception::Exception; };

// The control with its children as the layer draws it now
std::unique_ptr<TBitmap> ControlImage(TWinControl* c);
// The whole desktop (X11 only); EScreenCapture elsewhere
std::unique_ptr<TBitmap> CaptureScreen();
bool CanCaptureScreen();
