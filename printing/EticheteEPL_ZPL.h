#pragma once
// Kinds, alignments and rotations of the elements of a label for a label printer, and the printer's language;
// the element of the label printer designer, laid out at the size the printer gives it (one designer pixel is
// one printer dot, 8 per millimetre).

#include "printing/QlvGraphicComp.h"

#include "platform/os/Barcode.h"
#include "platform/rtl/Strings.h"

#include <functional>

class TQlvPaintedPanel;
class TCanvas;
struct TRect;

enum TTipElement { teNone, teArticol, teGestiune, teText, teBarCode, teTextOverFlow, teImage };
enum TElAlign { elAlLeft, elAlCenter, elAlRight };
// 270 degrees comes before 180 in the stored numbers
enum TRotAngle { trZero, trPiPeDoi, trTreiPiPeDoi, trPi };
enum TTipImprimanta { tiUnknown, tiEPL2, tiZPL2 };

// The barcode types the label printer designer offers, under the names its code uses
inline constexpr platform::BarcodeType bcCodeEAN8 = platform::BarcodeType::CodeEAN8;
inline constexpr platform::BarcodeType bcCodeEAN13 = platform::BarcodeType::CodeEAN13;
inline constexpr platform::BarcodeType bcCodeEAN128A = platform::BarcodeType::CodeEAN128A;
inline constexpr platform::BarcodeType bcCode39 = platform::BarcodeType::Code39;

class TElementEtichetaZPL : public TGrComp
{
public:
    explicit TElementEtichetaZPL(TComponent *AOwner);
    ~TElementEtichetaZPL() override;

    TTipElement TipElement() const { return FTipElement; }
    void SetTipElement(TTipElement Value);
    double ScaraElement() const { return FScaraElement; }
    void SetScaraElement(double Value);
    TElAlign elAlign() const { return FElAlign; }
    void SetElementAlign(TElAlign Value);
    // Left 0, centred (whole division) or flush right on the parent
    void AliniazaEticheta();

    TTipElement FTipElement = teNone;
    double FScaraElement = 1.0;
    int FHeightFActor = 1;
    TElAlign FElAlign = elAlLeft;
    int FBarWidth = 2;
    platform::BarcodeType FBarTyp = bcCodeEAN8;
    int FTipFont = 1;
    int FBarHeight = 50;
    String FFieldName;
    int FFactor = 1;
    TQlvPaintedPanel *FHint = nullptr;
    TRotAngle FAngle = trZero;
    // The "Unghi" of the layout row the element is made from: a text that is to be rotated is never split
    // into continuation lines
    TRotAngle FUnghiSablon = trZero;
    // The text printed, the barcode data or the image file's name (also TGrComp::Text)
    String Text() const { return TGrComp::Text(); }
    void SetText(const String &Value) { TGrComp::SetText(Value); }

    // Called when the element is destroyed (the designer forgets its current element)
    std::function<void(TElementEtichetaZPL *)> OnDestroyed;
};

// Draws Text inside R with its characters spread evenly over R's width
void TextinRect(const String &Text, const TRect &R, TCanvas *Canvas);
