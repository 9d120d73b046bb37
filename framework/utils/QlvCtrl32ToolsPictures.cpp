// Pictures recognised by their first bytes, and the contrast colour of a background.
#include "framework/utils/QlvCtrl32Tools.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
// Both readers take the low byte first whatever the machine's byte order, so bytes 42 4D read as
// 0x4D42. They do no bounds check; the caller guarantees the length.
uint16_t Word(const unsigned char* b, int at) { return uint16_t(b[at] | (b[at + 1] << 8)); }
uint32_t Long(const unsigned char* b, int at)
{
    // Each byte is widened before shifting, because a promoted int shifted by 24 could run into
    // its sign bit.
    return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) | (uint32_t(b[at + 3]) << 24);
}
}

bool FindGraphicClass(const void* Buffer, int64_t BufferSize, TGraphicClass& GraphicClass)
{
    GraphicClass = TGraphicClass::None;
    // One metafile test reads bytes 40 to 43, so anything shorter than 44 bytes is rejected, even
    // if its first bytes would match.
    if (!Buffer || BufferSize < 44)
        return false;
    const auto* b = static_cast<const unsigned char*>(Buffer);
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    const uint16_t w0 = Word(b, 0), w1 = Word(b, 2);
    // The order matters at the end: the icon test looks only at the second word and would claim
    // other data if it came earlier. The two TIFF branches expect the same mark in opposite byte
    // orders, hence 0x002A and 0x2A00.
    if (w0 == 0x4D42)
        GraphicClass = TGraphicClass::Bitmap;
    else if (w0 == 0xD8FF)
        GraphicClass = TGraphicClass::JPEG;
    else if (w0 == 0x4949)
        GraphicClass = w1 == 0x002A ? TGraphicClass::TIFF : TGraphicClass::None;
    else if (w0 == 0x4D4D)
        GraphicClass = w1 == 0x2A00 ? TGraphicClass::TIFF : TGraphicClass::None;
    else if (std::memcmp(b, png, 8) == 0)
        GraphicClass = TGraphicClass::PNG;
    else if (Long(b, 0) == 0x9AC6CDD7)
        GraphicClass = TGraphicClass::Metafile;
    else if (Long(b, 0) == 1 && Long(b, 40) == 0x464D4520)
        GraphicClass = TGraphicClass::Metafile;
    else if (std::memcmp(b, "GIF", 3) == 0)
        GraphicClass = TGraphicClass::GIF;
    else if (w1 == 1)
        GraphicClass = TGraphicClass::Icon;
    return GraphicClass != TGraphicClass::None;
}

std::unique_ptr<TGraphic> CreateGraphicOfClass(TGraphicClass c)
{
    switch (c) {
    case TGraphicClass::Bitmap: return std::make_unique<TBitmap>();
    case TGraphicClass::JPEG: return std::make_unique<TJPEGImage>();
    case TGraphicClass::TIFF: return std::make_unique<TTiffImage>();
    case TGraphicClass::PNG: return std::make_unique<TPngImage>();
    case TGraphicClass::Metafile: return std::make_unique<TMetafile>();
    case TGraphicClass::GIF: return std::make_unique<TGIFImage>();
    case TGraphicClass::Icon: return std::make_unique<TIcon>();
    case TGraphicClass::None: break;
    }
    return nullptr;
}

// Unknown content gives false here, whereas LoadPictureFromFile throws. Graphic is emptied first
// and set only after loading succeeds, so an exception from the loader leaves it empty.
bool LoadPictureFromBytes(const QByteArray& Data, std::unique_ptr<TGraphic>& Graphic)
{
    Graphic.reset();
    TGraphicClass kind;
    if (Data.isEmpty() || !FindGraphicClass(Data.constData(), Data.size(), kind))
        return false;
    auto g = CreateGraphicOfClass(kind);
    g->LoadFromData(Data);
    Graphic = std::move(g);
    return true;
}

bool LoadPictureFromFile(const String& FileName, std::unique_ptr<TGraphic>& Graphic)
{
    // a folder of that name is not missing: it fails below as a file that cannot be read
    if (!FileExists(FileName) && !DirectoryExists(FileName))
        return false;
    Graphic.reset();
    QByteArray data;
    try {
        data = ReadFileBytes(FileName);
    } catch (const EStreamError& e) {
        // Read errors are rethrown as EInvalidGraphic, so an unreadable file and an unknown format
        // reach the caller as the same exception type.
        throw EInvalidGraphic(e.Message());
    }
    if (data.isEmpty())
        return false;
    TGraphicClass kind;
    if (!FindGraphicClass(data.constData(), data.size(), kind))
        throw EInvalidGraphic(QStringLiteral("Format grafic invalid"));
    auto g = CreateGraphicOfClass(kind);
    g->LoadFromData(data);
    Graphic = std::move(g);
    return true;
}

bool LoadPictureFromBlobField(TField* Field, std::unique_ptr<TGraphic>& Graphic)
{
    Graphic.reset();
    if (!Field || Field->IsNull())
        return false;
    return LoadPictureFromBytes(Field->AsBytes(), Graphic);
}

// Red is the lowest byte, and all three results lie between 0 and 1. Pure blue, 0xFF0000, gives L
// 0.5, S 1 and H 4/6.
void RGBtoHSL(uint32_t Color, double& H, double& S, double& L)
{
    // a system colour (negative) is taken by its magnitude
    const int32_t signedColor = int32_t(Color);
    // Negating in 64 bits avoids overflow for the smallest 32-bit value; 0xFF000005 becomes
    // 0x00FFFFFB.
    const uint32_t c = signedColor < 0 ? uint32_t(-int64_t(signedColor)) : Color;
    const double R = (c & 0xFF) / 255.0, G = ((c >> 8) & 0xFF) / 255.0, B = ((c >> 16) & 0xFF) / 255.0;
    const double cmax = std::max({R, G, B}), cmin = std::min({R, G, B});
    L = (cmax + cmin) / 2;
    // Greys leave here, since the spread d would be zero and is a divisor below.
    if (cmax == cmin) {
        H = 0;
        S = 0;
        return;
    }
    const double d = cmax - cmin;
    S = L < 0.5 ? d / (cmax + cmin) : d / (2 - cmax - cmin);
    if (R == cmax)
        H = (G - B) / d;
    else if (G == cmax)
        H = 2 + (B - R) / d;
    else
        H = 4 + (R - G) / d;
    H /= 6;
    // Happens when red is the maximum and blue exceeds green: magenta gives -1/6, which wraps to
    // 5/6.
    if (H < 0)
        H += 1;
}

uint32_t GetContrastColor(uint32_t Color)
{
    double h, s, l;
    RGBtoHSL(Color, h, s, l);
    // White on dark, black on light: 0x7F7F7F gets white and 0x808080, just above one half, gets
    // black.
    return l <= 0.5 ? 0xFFFFFFu : 0u;
}
