#pragma once
// Bar codes drawn into bitmaps: QR codes, and the linear kinds the label elements offer. Pictures are black
// modules on white, without text.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <memory>

class TBitmap;

namespace platform {

class EBarcodeError : public Exception { public: using Exception::Exception; };

// In the order of the label elements' barcode types (their stored numbers)
enum class BarcodeType
{
    Code25Interleaved, Code25Industrial, Code25Matrix, Code39, Code39Extended, Code128A, Code128B, Code128C,
    Code93, Code93Extended, CodeMSI, CodePostNet, CodeCodabar, CodeEAN8, CodeEAN13, CodeUPC_A, CodeUPC_E0,
    CodeUPC_E1, CodeUPC_Supp2, CodeUPC_Supp5, CodeEAN128A, CodeEAN128B, CodeEAN128C, QRCode
};

// A QR code (error correction M, smallest version that holds the text) as large as fits in width x height,
// centred, with a quiet zone where there is room. EBarcodeError when the text does not fit a QR code.
std::unique_ptr<TBitmap> QrCodeBitmap(const String& text, int width, int height);

// A linear code of type with moduleWidth pixels per narrow module and bars barHeight pixels high; the
// picture is exactly as wide as the code. EBarcodeError naming the type and the text when the text cannot
// be coded (a letter in an EAN, a wrong length ...). QRCode gives a square of side barHeight.
std::unique_ptr<TBitmap> BarcodeBitmap(BarcodeType type, const String& text, int moduleWidth, int barHeight);

}
