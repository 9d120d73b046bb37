// Codes drawn into bitmaps decode back to the same text with an independent reader (zbarimg).
#include "platform/os/Barcode.h"
#include "platform/vcl/backend/Backend.h"
#include "platform/os/Process.h"
#include "platform/vcl/Graphics.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {
// the picture on a white margin, as it would sit on a label, decoded by zbarimg
String Decode(const TBitmap& bmp, QTemporaryDir& dir, const char* name)
{
    // A QImage made this way starts with undefined pixels, so the fill must come before the
    // drawing. The 40 extra pixels give a 20-pixel margin on the four sides: a 200 by 160 picture
    // sits on a 240 by 200 page.
    QImage page(bmp.Width() + 40, bmp.Height() + 40, QImage::Format_RGB32);
    page.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so the drawing is finished before
    // the page is saved.
    QPainter(&page).drawImage(20, 20, platform::GraphicsAccess::Image(bmp));
    const String file = dir.filePath(String::fromLatin1(name) + ".png");
    page.save(file);
    try {
        // The trim removes the line end that zbarimg prints after the text; blanks at the ends of
        // a code would go too.
        return String::fromUtf8(Process::Run("zbarimg", {"--quiet", "--raw", "-Sean8.enable", "-Supca.enable", file}, 20000)).trimmed();
    } catch (const EProcessError& e) {
        // Returning the failure as text makes the caller's comparison fail with the reason in it,
        // and the remaining cases still run.
        return "<not decoded: " + e.Message() + ">";
    }
}
}

TEST(Barcode, QrCodeDecodesToTheSameText)
{
    QTemporaryDir dir;
    const String text = "RO1234567;Factura A 15;Total 1.250,50 lei; Ţară";
    auto bmp = QrCodeBitmap(text, 200, 160);
    ASSERT_EQ(bmp->Width(), 200);
    ASSERT_EQ(bmp->Height(), 160);
    EXPECT_EQ(Decode(*bmp, dir, "qr"), text);
    // a square picture the size of a label element's bar height
    auto small = BarcodeBitmap(BarcodeType::QRCode, "5941234567890", 2, 90);
    EXPECT_EQ(small->Width(), 90);
    EXPECT_EQ(Decode(*small, dir, "qr-small"), "5941234567890");
}

TEST(Barcode, LinearCodesDecodeToTheSameText)
{
    QTemporaryDir dir;
    struct Case { BarcodeType type; String text; String decoded; };
    // The added digits come from weights of 1 and 3. For 594123456789 the sum is 29 + 3 * 34 =
    // 131, so 9 completes it to 140; for 03600029145 it is 3 * 14 + 16 = 58, so 2 completes it to
    // 60.
    const std::vector<Case> cases{
        {BarcodeType::CodeEAN13, "5941234567899", "5941234567899"},
        {BarcodeType::CodeEAN13, "594123456789", "5941234567899"}, // the check digit is added
        {BarcodeType::CodeEAN8, "96385074", "96385074"},
        {BarcodeType::Code39, "ART-0042", "ART-0042"},
        {BarcodeType::Code128B, "Lot 12/ab", "Lot 12/ab"},
        {BarcodeType::Code128C, "00123456", "00123456"},
        {BarcodeType::Code25Interleaved, "12345670", "12345670"},
        {BarcodeType::CodeUPC_A, "03600029145", "036000291452"},
        {BarcodeType::Code93, "CODE93", "CODE93"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        auto bmp = BarcodeBitmap(c.type, c.text, 2, 60);
        EXPECT_EQ(bmp->Height(), 60);
        EXPECT_EQ(bmp->Width() % 2, 0); // whole modules
        EXPECT_EQ(Decode(*bmp, dir, ("lin" + std::to_string(i++)).c_str()), c.decoded);
    }
    // the module width scales the picture and nothing else
    EXPECT_EQ(BarcodeBitmap(BarcodeType::Code39, "A1", 3, 20)->Width(), BarcodeBitmap(BarcodeType::Code39, "A1", 1, 20)->Width() * 3);
}

TEST(Barcode, TextThatCannotBeCodedIsAClearError)
{
    struct Case { BarcodeType type; String text; const char* expected; };
    const std::vector<Case> cases{
        {BarcodeType::CodeEAN13, "59412345ABC", "EAN-13"},
        {BarcodeType::CodeEAN8, "123456789", "EAN-8"},
        {BarcodeType::CodeUPC_Supp5, "123", "5-digit"},
        {BarcodeType::Code39, "", "Code 39"},
        {BarcodeType::CodeEAN128A, "no application identifier", "EAN-128"},
    };
    for (const Case& c : cases) {
        try {
            BarcodeBitmap(c.type, c.text, 2, 40);
            ADD_FAILURE() << c.text.toStdString() << ": no error";
        } catch (const EBarcodeError& e) {
            EXPECT_TRUE(e.Message().contains(c.expected)) << e.Message().toStdString();
        }
    }
    // A lower-case letter takes a whole byte in a QR code, and the largest code holds 2953 bytes,
    // so 5000 cannot fit.
    EXPECT_THROW(QrCodeBitmap(String(5000, 'x'), 100, 100), EBarcodeError);
    // The smallest QR code is 21 modules wide, so 10 pixels cannot give each module even one.
    EXPECT_THROW(QrCodeBitmap("text", 10, 10), EBarcodeError); // too small for its modules
}
