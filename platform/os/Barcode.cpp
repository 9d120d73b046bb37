/*
 * Encodes text and paints the result into a white bitmap, with libqrencode for QR codes and zint
 * for the linear kinds. BarcodeBitmap takes either: it hands a QR code on to QrCodeBitmap, and for
 * the rest looks up zint's symbology, checks the lengths zint would read differently, encodes, and
 * paints the module matrix scaled to pixels. Failures leave as EBarcodeError, and a local guard
 * frees the encoder's structure on each way out.
 */
#include "platform/os/Barcode.h"
#include "platform/vcl/backend/Backend.h"

#include "platform/vcl/Graphics.h"

#include <QImage>
#include <QPainter>

#include <qrencode.h>
#include <zint.h>

#include <algorithm>
#include <cerrno>

namespace platform {

namespace {

// What zint needs to encode a type; name serves only the error messages and is read as Latin-1.
struct ZintKind { int symbology; int inputMode; const char* name; };

// Several types share one symbology, so the lookup alone does not tell them apart: BarcodeBitmap
// adds the length rules for EAN-8 and the two supplements.
ZintKind KindOf(BarcodeType t)
{
    switch (t) {
    case BarcodeType::Code25Interleaved: return {BARCODE_C25INTER, DATA_MODE, "2 of 5 interleaved"};
    case BarcodeType::Code25Industrial: return {BARCODE_C25IND, DATA_MODE, "2 of 5 industrial"};
    case BarcodeType::Code25Matrix: return {BARCODE_C25STANDARD, DATA_MODE, "2 of 5 matrix"};
    case BarcodeType::Code39: return {BARCODE_CODE39, DATA_MODE, "Code 39"};
    case BarcodeType::Code39Extended: return {BARCODE_EXCODE39, DATA_MODE, "Code 39 extended"};
    // Code 128 picks its subsets itself; the picture reads back the same text
    case BarcodeType::Code128A: return {BARCODE_CODE128, DATA_MODE, "Code 128 A"};
    case BarcodeType::Code128B: return {BARCODE_CODE128B, DATA_MODE, "Code 128 B"};
    case BarcodeType::Code128C: return {BARCODE_CODE128, DATA_MODE, "Code 128 C"};
    case BarcodeType::Code93: return {BARCODE_CODE93, DATA_MODE, "Code 93"};
    case BarcodeType::Code93Extended: return {BARCODE_CODE93, DATA_MODE, "Code 93 extended"};
    case BarcodeType::CodeMSI: return {BARCODE_MSI_PLESSEY, DATA_MODE, "MSI"};
    case BarcodeType::CodePostNet: return {BARCODE_POSTNET, DATA_MODE, "PostNet"};
    case BarcodeType::CodeCodabar: return {BARCODE_CODABAR, DATA_MODE, "Codabar"};
    case BarcodeType::CodeEAN8: return {BARCODE_EANX, DATA_MODE, "EAN-8"};
    case BarcodeType::CodeEAN13: return {BARCODE_EANX, DATA_MODE, "EAN-13"};
    case BarcodeType::CodeUPC_A: return {BARCODE_UPCA, DATA_MODE, "UPC-A"};
    case BarcodeType::CodeUPC_E0: return {BARCODE_UPCE, DATA_MODE, "UPC-E0"};
    case BarcodeType::CodeUPC_E1: return {BARCODE_UPCE, DATA_MODE, "UPC-E1"};
    // zint chooses the EAN form by the number of digits, and 2 or 5 digits give a supplement
    // standing alone. That is why the length must be exact before encoding.
    case BarcodeType::CodeUPC_Supp2: return {BARCODE_EANX, DATA_MODE, "UPC 2-digit supplement"};
    case BarcodeType::CodeUPC_Supp5: return {BARCODE_EANX, DATA_MODE, "UPC 5-digit supplement"};
    // GS1-128: application identifiers in parentheses, "(01)05901234123457"
    case BarcodeType::CodeEAN128A:
    case BarcodeType::CodeEAN128B:
    case BarcodeType::CodeEAN128C: return {BARCODE_GS1_128, GS1_MODE | GS1PARENS_MODE, "EAN-128"};
    // QRCode and a number outside the enum both reach the last return; BarcodeBitmap has already
    // sent QRCode elsewhere before it asks.
    case BarcodeType::QRCode: break;
    }
    return {BARCODE_QRCODE, UNICODE_MODE, "QR code"};
}

// bit x of row y of zint's module matrix
bool ModuleSet(const zint_symbol* s, int y, int x) { return (s->encoded_data[y][x >> 3] >> (x & 7)) & 1; }

// The drawing code paints only the black modules, so everything else, quiet zone included, depends
// on this fill.
std::unique_ptr<TBitmap> WhiteBitmap(int w, int h)
{
    auto bmp = std::make_unique<TBitmap>(w, h);
    platform::GraphicsAccess::Image(*bmp).fill(Qt::white);
    return bmp;
}

}

std::unique_ptr<TBitmap> QrCodeBitmap(const String& text, int width, int height)
{
    if (width <= 0 || height <= 0)
        throw EBarcodeError(QStringLiteral("Invalid QR code picture size %1 x %2").arg(width).arg(height));
    const QByteArray data = text.toUtf8();
    if (data.isEmpty())
        throw EBarcodeError(QStringLiteral("A QR code needs a text"));
    // Version 0 lets the library pick the smallest size that fits. The bytes go in as 8-bit data
    // with their length, so UTF-8 passes unchanged.
    QRcode* qr = QRcode_encodeData(int(data.size()), reinterpret_cast<const unsigned char*>(data.constData()), 0, QR_ECLEVEL_M);
    if (!qr)
        throw EBarcodeError(QStringLiteral("The text (%1 bytes) does not fit in a QR code").arg(data.size()));
    struct Free { QRcode* q; ~Free() { QRcode_free(q); } } freeIt{qr};
    const int n = qr->width;
    // four modules of quiet zone on each side when the picture has room for them
    const int side = std::min(width, height);
    int quiet = 4;
    // Whole pixels per module keep the edges sharp. A code of 21 modules in 100 x 120 gives 100 /
    // 29 = 3 pixels each. In 25 x 25 the first division gives 0, so the quiet zone is given up and
    // 25 / 21 = 1.
    int module = side / (n + 2 * quiet);
    if (module < 1) {
        quiet = 0;
        module = side / n;
    }
    if (module < 1)
        throw EBarcodeError(QStringLiteral("A QR code of %1 modules does not fit in %2 x %3 pixels").arg(n).arg(width).arg(height));
    auto bmp = WhiteBitmap(width, height);
    QPainter p(&platform::GraphicsAccess::Image(*bmp));
    // Centres the code; what the whole-pixel rounding left over becomes margin. With 21 modules of
    // 3 pixels in 100 x 120, the 63 pixel square starts at x 18 and y 28.
    const int x0 = (width - n * module) / 2, y0 = (height - n * module) / 2;
    // The library stores one byte per module, row by row. Only the lowest bit says black or white;
    // the others describe the module's role and must be masked off.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (qr->data[y * n + x] & 1)
                p.fillRect(x0 + x * module, y0 + y * module, module, module, Qt::black);
    return bmp;
}

std::unique_ptr<TBitmap> BarcodeBitmap(BarcodeType type, const String& text, int moduleWidth, int barHeight)
{
    if (moduleWidth < 1 || barHeight < 1)
        throw EBarcodeError(QStringLiteral("Invalid bar code size: module %1, height %2").arg(moduleWidth).arg(barHeight));
    // A QR code has no narrow module to scale, so moduleWidth has no effect on it beyond the check
    // above.
    if (type == BarcodeType::QRCode)
        return QrCodeBitmap(text, barHeight, barHeight);
    const ZintKind kind = KindOf(type);
    const QByteArray data = text.toUtf8();
    if (data.isEmpty())
        throw EBarcodeError(QStringLiteral("A %1 bar code needs a text").arg(QString::fromLatin1(kind.name)));
    zint_symbol* s = ZBarcode_Create();
    if (!s)
        throw EBarcodeError(QStringLiteral("Out of memory for a bar code"));
    struct Free { zint_symbol* s; ~Free() { ZBarcode_Delete(s); } } freeIt{s};
    s->symbology = kind.symbology;
    s->input_mode = kind.inputMode;
    if (type == BarcodeType::CodeEAN8) {
        if (data.size() > 8)
            throw EBarcodeError(QStringLiteral("\"%1\" is too long for EAN-8").arg(text));
        // 8 digits carry their check digit; 7 get it added. Fewer would pad into an EAN-13.
        if (data.size() < 7)
            throw EBarcodeError(QStringLiteral("\"%1\" is too short for EAN-8").arg(text));
        // This symbology takes the last digit as the check digit and verifies it, so a wrong one
        // is refused instead of being drawn.
        if (data.size() == 8)
            s->symbology = BARCODE_EANX_CHK;
    }
    if ((type == BarcodeType::CodeUPC_Supp2 && data.size() != 2) || (type == BarcodeType::CodeUPC_Supp5 && data.size() != 5))
        throw EBarcodeError(QStringLiteral("\"%1\" is not a %2 (wrong length)").arg(text, QString::fromLatin1(kind.name)));
    const int rc = ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
    // Codes below ZINT_ERROR are warnings: the symbol exists and is drawn.
    if (rc >= ZINT_ERROR)
        throw EBarcodeError(QStringLiteral("\"%1\" cannot be coded as %2: %3").arg(text, QString::fromLatin1(kind.name), QString::fromLatin1(s->errtxt)));
    if (s->rows < 1 || s->width < 1)
        throw EBarcodeError(QStringLiteral("\"%1\" gave an empty %2 bar code").arg(text, QString::fromLatin1(kind.name)));
    // linear codes have one row of modules (PostNet's bars of two heights are rows too)
    const int rows = s->rows;
    const int width = s->width * moduleWidth;
    auto bmp = WhiteBitmap(width, barHeight);
    QPainter p(&platform::GraphicsAccess::Image(*bmp));
    for (int r = 0; r < rows; ++r) {
        // Multiplying before dividing makes each row end where the next begins, so no white line
        // shows between them. With 3 rows in 50 pixels the bands are 0 to 16, 16 to 33 and 33 to
        // 50; a single row takes the full height.
        const int top = barHeight * r / rows, bottom = barHeight * (r + 1) / rows;
        for (int x = 0; x < s->width; ++x)
            if (ModuleSet(s, r, x))
                p.fillRect(x * moduleWidth, top, moduleWidth, bottom - top, Qt::black);
    }
    return bmp;
}

}
