/*
 * Lays out and draws the elements of a label in the designer at the size the printer gives them.
 * TEZPL2 measures an element from the font table, draws it into a work image shared by the
 * elements, then hands the element a copy of the bitmap and new bounds. Text too wide for the
 * label is cut, and the pieces cut off can be turned into elements of their own below it. A
 * rotation first lays the element out unrotated and then turns the work image, so nothing else may
 * be drawn there between the two steps.
 */
#include "printing/EticheteEPL_ZPL.h"

#include "printing/CZPL2.h"

#include "framework/controls/QlvPanels.h"

#include "platform/os/AsBarcode.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/ExtCtrls.h"

#include "platform/vcl/Graphics.h"
#include "platform/vcl/Types.h"

#include <cmath>

TElementEtichetaZPL::TElementEtichetaZPL(TComponent *AOwner) : TGrComp(AOwner)
{
    FScaraElement = 1.0;
    FHeightFActor = 1;
    FBarTyp = bcCodeEAN8;
    FFactor = 1;
    FAngle = trZero;
    // the picture is the element's whole face: no caption drawn over it, no resizing to the text
    SetWordWrap(true);
    FaraAfisareText = true;
    FForceStretch = false;
    // The element owns the hint panel, so both are freed together; the parent is the surrounding
    // window, which lets the panel show outside the element's own face.
    FHint = new TQlvPaintedPanel(this);
    if (auto *w = dynamic_cast<TWinControl *>(AOwner))
        FHint->SetParent(w);
    FHint->SetVisible(false);
    FHint->SetBounds(0, 0, 50, 20);
    FHint->SetColor(TColor(12118761));
}

TElementEtichetaZPL::~TElementEtichetaZPL()
{
    // Runs while the element's own fields still exist, so the handler can compare the pointer and
    // drop it; it must not keep it.
    if (OnDestroyed)
        OnDestroyed(this);
}

void TElementEtichetaZPL::SetTipElement(TTipElement Value)
{
    FTipElement = Value;
    Invalidate();
}

void TElementEtichetaZPL::SetElementAlign(TElAlign Value)
{
    if (Value == FElAlign)
        return;
    FElAlign = Value;
    AliniazaEticheta();
}

// Moves the element sideways only. In a parent 400 wide, an element 100 wide goes to 0, 150 or
// 300; without a parent it stays where it is.
void TElementEtichetaZPL::AliniazaEticheta()
{
    TWinControl *p = Parent();
    if (!p)
        return;
    switch (FElAlign)
    {
    case elAlLeft: SetLeft(0); break;
    case elAlCenter: SetLeft((p->Width() - Width()) / 2); break;
    case elAlRight: SetLeft(p->Width() - Width()); break;
    }
}

void TElementEtichetaZPL::SetScaraElement(double Value)
{
    SetVisible(false);
    try
    {
        // The ratio is taken against the scale already applied, so calls do not pile up: from 1 to
        // 1.25 a Left of 80 becomes 100, and back to 1 the ratio 0.8 gives 80 again.
        const double r = Value / FScaraElement;
        SetBounds(int(std::lround(Left() * r)), int(std::lround(Top() * r)), int(std::lround(Width() * r)),
                  int(std::lround(Height() * r)));
    }
    catch (...)
    {
        // The new scale is recorded and the element shown even after a failure, so it does not
        // stay hidden.
        FScaraElement = Value;
        Scara = Value;
        SetVisible(true);
        throw;
    }
    FScaraElement = Value;
    Scara = Value;
    SetVisible(true);
}

// Spreads the characters over the width of R, so the drawing fills the printer's width whatever
// the screen font measures. Five characters of 10 in a width of 100 get (100 - 50) / 4 = 12
// between them. The spacing turns negative when the text is too wide, which pushes the characters
// together.
void TextinRect(const String &Text, const TRect &R, TCanvas *Canvas)
{
    const int n = int(Text.size());
    if (n == 0)
        return;
    int sum = 0;
    for (QChar c : Text)
        sum += Canvas->TextWidth(String(c));
    // A single character divides by 1 instead of 0.
    const int spacing = (R.Width() - sum) / (n > 1 ? n - 1 : 1);
    int x = R.Left;
    for (QChar c : Text)
    {
        Canvas->TextOut(x, R.Top, String(c));
        x += Canvas->TextWidth(String(c)) + spacing;
    }
}

// ---------------------------------------------------------------------------------------------------------
// The layout of an element as the printer prints it (members of the designer)

namespace
{
// One row per font, found at font number minus 1: height and characters per inch for EPL2, then
// height, width and gap in dots for ZPL II. The sixth row has no EPL2 values, so EPL2 code has to
// stop at font 5 or it would divide by zero.
struct MetricaFont
{
    int EplH;
    double EplCpi;
    int ZplH, ZplW, ZplGap;
};
const MetricaFont Metrici[] = {
    {12, 20.3, 9, 5, 1}, {16, 16.9, 11, 7, 2}, {20, 14.5, 18, 10, 2},
    {24, 12.7, 28, 15, 5}, {48, 5.6, 26, 13, 3}, {0, 0, 60, 40, 8}};

// A factor of 0 or less counts as 1, so an element cannot shrink to nothing.
int Factor(int f) { return f < 1 ? 1 : f; }

// ZPL II character width and gap; fonts outside 2 to 6 take font 1's
void ZplCelula(int TipFont, int &W, int &Gap)
{
    if (TipFont < 2 || TipFont > 6)
        W = 5, Gap = 1;
    else
        W = Metrici[TipFont - 1].ZplW, Gap = Metrici[TipFont - 1].ZplGap;
}

// EPL2 characters per inch; a font outside 1 to 5 is measured as font 1
double EplCpi(int TipFont) { return TipFont >= 1 && TipFont <= 5 ? Metrici[TipFont - 1].EplCpi : Metrici[0].EplCpi; }

// A rotation lays the element out again: its text must not be cut then
bool InRotire = false;
// Puts back the earlier value instead of false, so guards can be nested and an exception leaves
// the flag right.
struct RotireGuard
{
    bool Old = InRotire;
    RotireGuard() { InRotire = true; }
    ~RotireGuard() { InRotire = Old; }
};

void SizeImg(TImage *Img, int W, int H)
{
    // At least one pixel each way, since FontHeight returns 0 for a font the printer type does not
    // have.
    W = std::max(W, 1);
    H = std::max(H, 1);
    Img->SetBounds(Img->Left(), Img->Top(), W, H);
    Img->Picture()->Bitmap()->SetSize(W, H);
}

void SetPicture(TElementEtichetaZPL *e, TImage *Img)
{
    // The element gets a bitmap of its own, because the work image is drawn over for the next
    // element.
    e->FBMP = std::make_unique<TBitmap>(*Img->Picture()->Bitmap());
    e->Invalidate();
}

void PrepareFont(TCanvas *c, int Points)
{
    c->Font()->SetName("Courier New");
    c->Font()->SetStyle({fsBold});
    c->Font()->SetSize(std::max(Points, 1));
    c->Font()->SetColor(clBlack);
    // A clear brush keeps the background of one character from wiping out part of its neighbour
    // when TextinRect sets them close.
    c->Brush()->SetStyle(bsClear);
}
} // namespace

// Height in dots: font 3 with factor 2 gives 36 for ZPL II and 40 for EPL2. A font outside the
// printer's range gives 0.
int TEZPL2::FontHeight(TTipImprimanta Tip, int TipFont, int Factor_)
{
    if (TipFont < 1 || TipFont > (Tip == tiZPL2 ? 6 : 5))
        return 0;
    const MetricaFont &m = Metrici[TipFont - 1];
    return (Tip == tiZPL2 ? m.ZplH : m.EplH) * Factor(Factor_);
}

int TEZPL2::FontHeight(int TipFont, int Factor_) const { return FontHeight(FTipImprimanta, TipFont, Factor_); }

// Advance from one character to the next by the ZPL II metrics: font 3 with factor 2 takes (10 +
// 2) * 2 = 24 dots. SetElementProps uses it for ZPL II only and measures EPL2 by characters per
// inch.
int TEZPL2::DotsPerChar(const TElementEtichetaZPL *aElem) const
{
    int w, gap;
    ZplCelula(aElem->FTipFont, w, gap);
    return (w + gap) * Factor(aElem->FFactor);
}

int TEZPL2::GapsPerChar(const TElementEtichetaZPL *aElem) const
{
    int w, gap;
    ZplCelula(aElem->FTipFont, w, gap);
    return gap * Factor(aElem->FFactor);
}

// Ten characters in EPL2 font 3 take 8 * 10 * 25.4 / 14.5, rounded to 140 dots, and the factor
// plays no part because EPLStream prints with horizontal multiplier 1. Five characters in ZPL II
// font 3 take 10 * 5 + 2 * 4 = 58, with gaps only between characters.
int TEZPL2::LengthOfText(TTipImprimanta Tip, const String &Text, int TipFont, int Factor_)
{
    const int n = int(Text.size());
    if (Tip != tiZPL2)
        return int(std::nearbyint(8.0 * n * 25.4 / EplCpi(TipFont)));
    int w, gap;
    if (TipFont == 1)
        w = 5, gap = 1;
    else
        ZplCelula(TipFont, w, gap);
    const int f = Factor(Factor_);
    return w * f * n + gap * f * std::max(n - 1, 0);
}

int TEZPL2::LengthOfText(const String &Text, int TipFont, int Factor_) const
{
    return LengthOfText(FTipImprimanta, Text, TipFont, Factor_);
}

void TEZPL2::ClearImg(TImage *Img)
{
    TCanvas *c = Img->Canvas();
    // Rectangle draws its outline with the pen, so the pen has to be white too or a frame would
    // stay in the picture.
    c->Pen()->SetColor(clWhite);
    c->Pen()->SetStyle(psSolid);
    c->Brush()->SetColor(clWhite);
    c->Brush()->SetStyle(bsSolid);
    c->Rectangle(0, 0, Img->Picture()->Width(), Img->Picture()->Height());
}

// Sets text, picture and bounds of an element from its type, font and factor. TextOverFlow comes
// back null unless the text was cut; otherwise it holds the pieces that no longer fit, and the
// caller has to place them, as the element keeps only the first part.
void TEZPL2::SetElementProps(TElementEtichetaZPL *aElem, std::unique_ptr<TStringList> &TextOverFlow)
{
    TextOverFlow.reset();
    // Ten spaces give an empty element a width, so it can still be seen and picked.
    if (aElem->Text().isEmpty())
        aElem->SetText(String(10, u' '));
    // At 120 pixels per inch a point covers 1.25 times the pixels it does at 96, so the point size
    // is divided by that.
    const double k = FPixelsPerInch == 120 ? 1.25 : 1.0;
    const int f = Factor(aElem->FFactor);

    if (aElem->TipElement() == teBarCode)
    {
        String text = aElem->Text();
        // The preview takes the code with its check digit, 8 or 13 characters, while the streams
        // send 7 or 12.
        if (aElem->FBarTyp == bcCodeEAN8)
            text = LeftStr(text, 8);
        else if (aElem->FBarTyp == bcCodeEAN13)
            text = LeftStr(text, 13);
        int bw = 0, bh = 0;
        try
        {
            Barcode1->SetTyp(aElem->FBarTyp);
            Barcode1->SetText(text);
            Barcode1->SetHeight(aElem->FBarHeight);
            Barcode1->SetModul(aElem->FBarWidth);
            bw = Barcode1->Width();
            bh = Barcode1->Height();
            if (bw <= 0)
                return;
            // BarImg grows to the largest code drawn so far and does not shrink, so the copy below
            // takes just the part this code fills.
            SizeImg(BarImg, std::max(BarImg->Width(), bw + 12), std::max(BarImg->Height(), bh + 25));
            ClearImg(BarImg);
            Barcode1->DrawBarcode(BarImg->Canvas());
        }
        catch (const Exception &)
        {
            // a text the code cannot carry: the element keeps its previous drawing
            return;
        }
        aElem->SetBounds(aElem->Left(), aElem->Top(), int(std::lround(ConstantaLuMurphi * bw)), bh + 15);
        // The unrotated bar code stays in BarImg2, where the rotation methods pick it up.
        SizeImg(BarImg2, aElem->Width(), aElem->Height());
        ClearImg(BarImg2);
        BarImg2->Canvas()->CopyRect(TRect(0, 0, aElem->Width(), aElem->Height()), BarImg->Canvas(),
                                    TRect(0, 0, bw + 12, bh + 25));
        SetPicture(aElem, BarImg2);
        return;
    }

    if (aElem->TipElement() == teImage)
    {
        // An image element shows a fixed caption sized like a text; its graphic file is not read
        // here.
        const String preview = "<Zebra Graphic>";
        const int w = LengthOfText(preview, aElem->FTipFont, aElem->FFactor);
        const int h = FontHeight(aElem->FTipFont, aElem->FFactor);
        SizeImg(ManImg, w, h);
        ClearImg(ManImg);
        PrepareFont(ManImg->Canvas(), int(std::lround(15 * f / k)));
        TextinRect(preview, TRect(0, 0, w, h), ManImg->Canvas());
        aElem->SetBounds(aElem->Left(), aElem->Top(), w, h);
        SetPicture(aElem, ManImg);
        return;
    }

    static const int EplPt[] = {6, 10, 15, 18, 32, 32};
    static const int ZplPt[] = {6, 10, 15, 18, 18, 18};
    // A font number outside 1 to 6 is drawn with the point size of font 1.
    const int fi = aElem->FTipFont >= 1 && aElem->FTipFont <= 6 ? aElem->FTipFont - 1 : 0;
    const int points = FTipImprimanta == tiZPL2 ? int(std::lround(ZplPt[fi] * f / k)) : EplPt[fi] * f;

    // a double quote stays as written: each stream quotes it by its printer language's rule
    String text = aElem->Text();
    // Pieces of type teTextOverFlow are left out, so they are not cut a second time, and InRotire
    // keeps a text whole while it is being turned.
    if (aElem->TipElement() == teText && aElem->FUnghiSablon == trZero && aElem->FAngle == trZero && !InRotire)
    {
        const TFormatEticheta fmt = FCurrentFormat >= 0 && FCurrentFormat < int(FormatEtichete.size())
                                        ? FormatEtichete[size_t(FCurrentFormat)]
                                        : TFormatEticheta{58, 38};
        const double latime = MM * fmt.Latime;
        // a rotated text is never cut, so only the width across the label counts here
        double v;
        // The count of characters that fit, less one as reserve. With latime 400, Left 40 and font
        // 3, ZPL II gives (400 - 40 - 2) / 12 - 1 = 28.8, so 28; EPL2 gives 14.5 * 360 / 8 / 25.4
        // - 1 = 24.7, so 24.
        if (FTipImprimanta != tiZPL2)
            v = EplCpi(aElem->FTipFont) * (latime - aElem->Left()) / 8 / 25.4 - 1;
        else
            v = (latime - aElem->Left() - GapsPerChar(aElem)) / DotsPerChar(aElem) - 1;
        // A negative result means there is no room right of Left; the whole length is then taken
        // and nothing is cut.
        const int vis = v < 0 ? int(text.size()) : int(v);
        // fewer than one visible character would cut the text into nothing but pieces of nothing
        if (vis >= 1 && int(text.size()) > vis)
        {
            TextOverFlow = std::make_unique<TStringList>();
            // Copy counts from 1. A text of 70 characters with 28 visible leaves pieces starting
            // at 29 and 57, the last one 14 long.
            for (int p = vis + 1; p <= Length(text); p += vis)
                TextOverFlow->Add(Copy(text, p, vis));
            text = LeftStr(text, vis);
        }
    }
    aElem->SetText(text);
    const int w = LengthOfText(text, aElem->FTipFont, aElem->FFactor);
    const int h = FontHeight(aElem->FTipFont, aElem->FFactor);
    SizeImg(ManImg, w, h);
    ClearImg(ManImg);
    PrepareFont(ManImg->Canvas(), points);
    TextinRect(text, TRect(0, 0, w, h), ManImg->Canvas());
    aElem->SetBounds(aElem->Left(), aElem->Top(), w, h);
    SetPicture(aElem, ManImg);
}

// Makes one element per piece, with the font and size fields of the element that was cut. When the
// parent is Eticheta it owns the new elements, so Elemente finds them and they are printed like
// the others.
void TEZPL2::CreazaElemTextOverFlow(int StartTop, const TStringList &TextOverFlow, TElementEtichetaZPL *ElementVevoza)
{
    auto *parent = ElementVevoza->Parent();
    for (int i = 0; i < TextOverFlow.Count(); ++i)
    {
        auto *e = new TElementEtichetaZPL(parent ? static_cast<TComponent *>(parent) : ElementVevoza->Owner());
        e->SetParent(parent);
        // The handlers keep a pointer to this window, which therefore has to outlive the elements,
        // down to the OnDestroyed call in their destructor.
        e->OnFocusReceived = [this](TObject *s) { OnElementFocusat(s); };
        e->OnMouseMove = [this](TObject *s, TShiftState sh, int x, int y) { MyMouseMove(s, sh, x, y); };
        e->OnMouseUp = [this](TObject *s, TMouseButton b, TShiftState sh, int x, int y) { MyMouseUp(s, b, sh, x, y); };
        e->OnDestroyed = [this](TElementEtichetaZPL *d) { ElementDestroyed(d); };
        e->SetTipElement(teTextOverFlow);
        e->FBarTyp = ElementVevoza->FBarTyp;
        e->FTipFont = ElementVevoza->FTipFont;
        e->FBarHeight = ElementVevoza->FBarHeight;
        e->FElAlign = ElementVevoza->FElAlign;
        e->FFactor = ElementVevoza->FFactor;
        e->FAngle = trZero;
        e->SetInvisibleFrame(false);
        // The pieces are stacked with 2 between them: from StartTop 50 at height 18 they stand at
        // 50, 70 and 90.
        e->SetBounds(ElementVevoza->Left(), StartTop + i * (ElementVevoza->Height() + 2), ElementVevoza->Width(),
                     ElementVevoza->Height());
        e->SetText(TextOverFlow.Strings(i));
        std::unique_ptr<TStringList> discarded;
        SetElementProps(e, discarded);
        e->SetVisible(true);
    }
}

// Gives the size before rotation, judged by the element's own angle and not by the one passed in:
// an element turned a quarter and now 18 by 58 gives 58 by 18.
void TEZPL2::GetNewDimAfterRotOriz(const TElementEtichetaZPL *aElem, TRotAngle, int &NewWidth, int &NewHeight) const
{
    if (aElem->FAngle == trZero || aElem->FAngle == trPi)
        NewWidth = aElem->Width(), NewHeight = aElem->Height();
    else
        NewWidth = aElem->Height(), NewHeight = aElem->Width();
}

// Turns the picture pixel by pixel. For a quarter turn the target takes swapped sides: a source 58
// by 18 gives a target 18 by 58, and with trPiPeDoi the pixel at (0, 0) lands at (17, 0), the top
// right corner, which is a clockwise turn.
void TEZPL2::RotesteElement(TImage *SImage, TImage *DImage, TRotAngle Angle, TTipElement)
{
    TBitmap *src = SImage->Picture()->Bitmap();
    const int sw = src->Width(), sh = src->Height();
    if (Angle == trPiPeDoi || Angle == trTreiPiPeDoi)
        SizeImg(DImage, sh, sw);
    else
        SizeImg(DImage, sw, sh);
    TCanvas *sc = src->Canvas();
    TCanvas *dc = DImage->Picture()->Bitmap()->Canvas();
    const int dw = DImage->Picture()->Width(), dh = DImage->Picture()->Height();
    // the last row and column map onto the picture's edge, so nothing falls outside it
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
        {
            const TColor c = sc->Pixels(x, y);
            switch (Angle)
            {
            case trPiPeDoi: dc->SetPixel(dw - 1 - y, x, c); break;
            case trTreiPiPeDoi: dc->SetPixel(y, dh - 1 - x, c); break;
            case trPi: dc->SetPixel(dw - 1 - x, dh - 1 - y, c); break;
            default: dc->SetPixel(x, y, c); break;
            }
        }
}

void TEZPL2::RotesteVertical(TElementEtichetaZPL *aElem, TRotAngle UnghiRotire)
{
    if (UnghiRotire != trPiPeDoi && UnghiRotire != trTreiPiPeDoi)
        return;
    // Has to be in place before the layout below, or a long text would be cut and its pieces
    // thrown away with discarded.
    RotireGuard guard;
    std::unique_ptr<TStringList> discarded;
    SetElementProps(aElem, discarded);
    // laid out afresh, the element has its unrotated size
    const int W = aElem->Width(), H = aElem->Height();
    SizeImg(ManImg2, H, W);
    ClearImg(ManImg2);
    aElem->FAngle = UnghiRotire;
    // The source is the work image SetElementProps has just drawn: BarImg2 for a bar code, ManImg
    // for the other types.
    RotesteElement(aElem->TipElement() == teBarCode ? BarImg2 : ManImg, ManImg2, UnghiRotire, aElem->TipElement());
    // Width and height change places while the top left corner stays.
    aElem->SetBounds(aElem->Left(), aElem->Top(), H, W);
    SetPicture(aElem, ManImg2);
}

// Handles the half turn and the way back to zero. The fresh layout already is the unrotated
// picture, so for zero only the angle remains to be set; a half turn keeps the size and turns the
// picture.
void TEZPL2::RotesteOrizontal(TElementEtichetaZPL *aElem, TRotAngle UnghiRotire)
{
    RotireGuard guard;
    std::unique_ptr<TStringList> discarded;
    SetElementProps(aElem, discarded);
    if (UnghiRotire == trPi)
    {
        const int W = aElem->Width(), H = aElem->Height();
        SizeImg(ManImg2, W, H);
        ClearImg(ManImg2);
        aElem->FAngle = trPi;
        RotesteElement(aElem->TipElement() == teBarCode ? BarImg2 : ManImg, ManImg2, trPi, aElem->TipElement());
        aElem->SetBounds(aElem->Left(), aElem->Top(), W, H);
        SetPicture(aElem, ManImg2);
    }
    else
        aElem->FAngle = trZero;
    aElem->Invalidate();
}
