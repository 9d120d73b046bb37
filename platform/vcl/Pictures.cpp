/*
 * Loads JPEG, GIF and TIFF data into bitmaps, recognises metafiles only to refuse them, and takes
 * pictures of controls and the screen. Each LoadFromFile reads the bytes and hands them to
 * LoadFromData; for the bitmap kinds the shared Decode helper turns them into a QImage or raises
 * EInvalidGraphic. Only after that succeeds is the bitmap's image replaced, with its canvas
 * detached meanwhile, and OnChange called. The JPEG class also keeps its encoded bytes, so that
 * scale and grayscale can be applied again from the source.
 */
#include "platform/vcl/Pictures.h"

#include "platform/vcl/Controls.h"
#include "platform/vcl/backend/Backend.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QScreen>

namespace {

// An empty file is no error here; Decode or the metafile check rejects the empty data later.
QByteArray ReadAll(const String& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EInvalidGraphic(QStringLiteral("Cannot open the picture \"%1\": %2").arg(fileName, f.errorString()));
    return f.readAll();
}

// Decodes data of the given format, at size when it is valid; a damaged picture raises
QImage Decode(const QByteArray& data, const char* format, const char* what, QSize size = QSize(), int* frames = nullptr)
{
    if (data.isEmpty())
        throw EInvalidGraphic(QStringLiteral("The %1 picture is empty").arg(QLatin1String(what)));
    QBuffer buf;
    buf.setData(data);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf, format);
    // Only the named format is tried. With detection left on, PNG bytes given to the JPEG class
    // would load without complaint.
    reader.setDecideFormatFromContent(false);
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead())
        throw EInvalidGraphic(QStringLiteral("The data is not a %1 picture").arg(QLatin1String(what)));
    // Qt reports 0 images for a format that cannot count them, but a readable picture has at least
    // one.
    if (frames)
        *frames = std::max(1, reader.imageCount());
    if (size.isValid())
        reader.setScaledSize(size);
    QImage img;
    if (!reader.read(&img) || img.isNull())
        throw EInvalidGraphic(QStringLiteral("The %1 picture is damaged: %2").arg(QLatin1String(what), reader.errorString()));
    return img;
}

// A negative quality leaves the encoder's own default; 0 is passed on as a real setting.
void Save(const QImage& img, const String& fileName, const char* format, int quality = -1)
{
    QImageWriter w(fileName, format);
    if (quality >= 0)
        w.setQuality(quality);
    if (!w.write(img))
        throw EInvalidGraphic(QStringLiteral("Cannot save the picture \"%1\": %2").arg(fileName, w.errorString()));
}

}

// ---- JPEG

TJPEGImage::TJPEGImage() : data_(std::make_unique<QByteArray>()) {}
// Copies the encoded bytes themselves, so a clone can change its scale without touching the
// source. Both constructors create data_, which is why it can be dereferenced here.
TJPEGImage::TJPEGImage(const TJPEGImage& o)
    : TBitmap(o), data_(std::make_unique<QByteArray>(*o.data_)), scale_(o.scale_), fullWidth_(o.fullWidth_),
      fullHeight_(o.fullHeight_), pixelFormat_(o.pixelFormat_), performance_(o.performance_), grayscale_(o.grayscale_),
      progressive_(o.progressive_), quality_(o.quality_)
{
}

void TJPEGImage::LoadFromFile(const String& fileName) { LoadFromData(ReadAll(fileName)); }

void TJPEGImage::LoadFromData(const QByteArray& data)
{
    // decode first: a damaged picture leaves the old one as it was
    const QImage full = ::Decode(data, "jpeg", "JPEG");
    *data_ = data;
    // Sizes come from the unscaled decoding, since Decode works out every reduced size from them.
    fullWidth_ = full.width();
    fullHeight_ = full.height();
    Decode();
}

// Rebuilds the shown image from data_, so turning grayscale off brings the colours back. With
// nothing loaded it returns without calling OnChange, and the new setting waits for the next load.
void TJPEGImage::Decode()
{
    if (data_->isEmpty())
        return;
    // The enum value is the power of two: jsQuarter is 2 and divides by 4. Sizes round up, so 1001
    // pixels become (1001 + 3) / 4 = 251, and no side drops to 0.
    const int div = 1 << int(scale_);
    const QSize size(std::max(1, (fullWidth_ + div - 1) / div), std::max(1, (fullHeight_ + div - 1) / div));
    QImage img = ::Decode(*data_, "jpeg", "JPEG", scale_ == jsFullSize ? QSize() : size);
    if (grayscale_)
        img = img.convertToFormat(QImage::Format_Grayscale8);
    // The canvas lets go of the image before it is replaced and is bound to the new one
    // afterwards; it must not stay attached while the pixels are exchanged.
    if (canvas_)
        canvas_->BindImage(nullptr);
    *image_ = img.convertToFormat(QImage::Format_RGB32);
    if (canvas_)
        canvas_->BindImage(image_.get());
    if (OnChange)
        OnChange(this);
}

void TJPEGImage::SetScale(TJPEGScale v)
{
    if (v == scale_)
        return;
    scale_ = v;
    Decode();
}

void TJPEGImage::SetGrayscale(bool v)
{
    if (v == grayscale_)
        return;
    grayscale_ = v;
    Decode();
}

// Encodes Image() anew with quality_ instead of writing the bytes kept in data_.
void TJPEGImage::SaveToFile(const String& fileName) const { Save(Image(), fileName, "jpeg", quality_); }

// ---- GIF

void TGIFImage::LoadFromFile(const String& fileName) { LoadFromData(ReadAll(fileName)); }

void TGIFImage::LoadFromData(const QByteArray& data)
{
    int frames = 0;
    const QImage img = ::Decode(data, "gif", "GIF", QSize(), &frames);
    if (canvas_)
        canvas_->BindImage(nullptr);
    *image_ = img.hasAlphaChannel() ? img.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                    : img.convertToFormat(QImage::Format_RGB32);
    // Set only once decoding has succeeded, so a refused file leaves the old count with the old
    // picture.
    frames_ = frames;
    if (canvas_)
        canvas_->BindImage(image_.get());
    if (OnChange)
        OnChange(this);
}

void TGIFImage::SaveToFile(const String& fileName) const
{
    // no GIF encoder here: the picture is kept as PNG under the name given
    Save(Image(), fileName, "png");
}

// ---- TIFF

void TTiffImage::LoadFromFile(const String& fileName) { LoadFromData(ReadAll(fileName)); }

void TTiffImage::LoadFromData(const QByteArray& data)
{
    // Checked first, so that a missing plug-in is not reported as bad data.
    if (!QImageReader::supportedImageFormats().contains("tiff"))
        throw EInvalidGraphic(QStringLiteral("TIFF pictures need the image format plug-ins, which are not installed"));
    const QImage img = ::Decode(data, "tiff", "TIFF");
    if (canvas_)
        canvas_->BindImage(nullptr);
    *image_ = img.hasAlphaChannel() ? img.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                    : img.convertToFormat(QImage::Format_RGB32);
    if (canvas_)
        canvas_->BindImage(image_.get());
    if (OnChange)
        OnChange(this);
}

void TTiffImage::SaveToFile(const String& fileName) const { Save(Image(), fileName, "tiff"); }

// ---- metafiles

int TMetafile::Kind(const QByteArray& d)
{
    // Reads four bytes, lowest first: D7 CD C6 9A gives 0x9AC6CDD7. The quint8 casts stop bytes
    // from 0x80 up being sign-extended into the higher ones.
    auto u32 = [&](int at) {
        return quint32(quint8(d[at])) | quint32(quint8(d[at + 1])) << 8 | quint32(quint8(d[at + 2])) << 16 |
               quint32(quint8(d[at + 3])) << 24;
    };
    if (d.size() >= 4 && u32(0) == 0x9AC6CDD7u)
        return 1;
    // 44 bytes are needed because the second test reads offsets 40 to 43.
    if (d.size() >= 44 && u32(0) == 1 && u32(40) == 0x464D4520u)
        return 2;
    return 0;
}

void TMetafile::LoadFromFile(const String& fileName) { LoadFromData(ReadAll(fileName)); }

void TMetafile::LoadFromData(const QByteArray& data)
{
    const int kind = Kind(data);
    if (kind == 0)
        throw EInvalidGraphic(QStringLiteral("The data is not a metafile"));
    // Set before the exception, so a caller that catches it can still ask Enhanced(); unrecognised
    // data leaves the field alone.
    enhanced_ = kind == 2;
    throw EInvalidGraphic(QStringLiteral("%1 pictures cannot be shown on this system")
                              .arg(enhanced_ ? QStringLiteral("Enhanced metafile") : QStringLiteral("Windows metafile")));
}

void TMetafile::SaveToFile(const String& fileName) const
{
    throw EInvalidGraphic(QStringLiteral("Cannot save the metafile \"%1\": metafiles cannot be written here").arg(fileName));
}

// ---- pictures of windows

std::unique_ptr<TBitmap> ControlImage(TWinControl* c)
{
    // A missing control, or one without a host widget, gives an empty bitmap rather than null.
    auto b = std::make_unique<TBitmap>();
    if (!c || !c->Host())
        return b;
    // The widget is rendered anew, so windows lying over it do not show. The bitmap takes its size
    // from the result, which on a scaled display can exceed the control's.
    const QImage img = c->Host()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    b->SetSize(img.width(), img.height());
    platform::GraphicsAccess::Image(*b) = img;
    return b;
}

bool CanCaptureScreen()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && QGuiApplication::primaryScreen();
}

std::unique_ptr<TBitmap> CaptureScreen()
{
    if (!CanCaptureScreen())
        throw EScreenCapture(QStringLiteral("The screen can be captured only on an X11 display (this one is \"%1\")")
                                 .arg(QGuiApplication::platformName()));
    QScreen* s = QGuiApplication::primaryScreen();
    // The virtual geometry spans all joined screens, and its origin need not be 0, 0.
    const QRect all = s->virtualGeometry();
    const QImage img = s->grabWindow(0, all.x(), all.y(), all.width(), all.height()).toImage().convertToFormat(QImage::Format_RGB32);
    // A failed grab arrives as a null image and stays null through the conversion, so testing here
    // is enough.
    if (img.isNull())
        throw EScreenCapture(QStringLiteral("The display refused to give the picture of the screen"));
    auto b = std::make_unique<TBitmap>();
    b->SetSize(img.width(), img.height());
    platform::GraphicsAccess::Image(*b) = img;
    return b;
}

QByteArray BitmapFileData(const TBitmap& b)
{
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    // The conversion drops alpha before writing. The format has to be named because a buffer has
    // no file extension to derive it from.
    platform::GraphicsAccess::Image(b).convertToFormat(QImage::Format_RGB32).save(&buf, "BMP");
    return out;
}
