#include "framework/controls/QlvTitle.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvColors.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/translation/QlvTranslate.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <cmath>

const TColor DefFormColor[4][4] = {
    {0, 0, 0, 0},
    {0, 0x80BEE8, 0xA8B39F, 0x686FF0},
    {0, 0x808080, 0x8A9597, 0x95A4A8},
    {0, 0xA98B58, 0xB1AC81, 0xBCC491},
};
TColor FormColor[4][4] = {
    {0, 0, 0, 0},
    {0, 0x80BEE8, 0xA8B39F, 0x686FF0},
    {0, 0x808080, 0x8A9597, 0x95A4A8},
    {0, 0xA98B58, 0xB1AC81, 0xBCC491},
};

// The translation editor of a control (installed by the text layer).

namespace {
int Ppi(int n) { return (n >= 1 && n <= 50 && PPI_Int[n] > 0) ? PPI_Int[n] : n; }
}

TQlvTitleBar::TQlvTitleBar(TComponent* AOwner) : TGraphicControl(AOwner)
{
    auto* f = dynamic_cast<TCustomForm*>(AOwner);
    Scara = (f ? f->PixelsPerInch() : 96) / 96.0;
    Font()->SetName("Tahoma");
    Font()->SetStyle(TFontStyles{fsBold});
    Font()->SetSize(8);
    Font()->SetColor(clBlack);
    FTitleColor = clWhite;
    SetColor(clActiveCaption);
    SetBounds(0, 0, 200, int(std::lround(Scara * 25)));
    FStartColor = MColors[idxOther].Value;
    FEndColor = MColors[idxActiveTitleBar].Value;
    FTitleBitmap = new TBitmap();
    FTitleBitmapGray = new TBitmap();
    SetAlign(alTop);
    TControlStyle cs = ControlStyle();
    cs.Include(csOpaque);
    SetControlStyle(cs);
    FontName = Font()->Name();
    FontSize = Font()->Size();
    FontStyle = Font()->Style();
    SetLabelBounds();
}

TQlvTitleBar::~TQlvTitleBar()
{
    delete FTitleBitmap;
    delete FTitleBitmapGray;
}

void TQlvTitleBar::SetCaption(const String& Value)
{
    if (Value == Caption())
        return;
    TControl::SetCaption(Value);
    Invalidate();
}

void TQlvTitleBar::SetGrayed(bool Value)
{
    if (!AllowGrayed)
        Value = false;
    if (Value == FGrayed)
        return;
    FGrayed = Value;
    Invalidate();
}

void TQlvTitleBar::SetTitleColor(TColor Value) { FTitleColor = Value; Invalidate(); }
void TQlvTitleBar::SetStartColor(TColor Value) { FStartColor = Value; Invalidate(); }
void TQlvTitleBar::SetEndColor(TColor Value) { FEndColor = Value; Invalidate(); }

void TQlvTitleBar::SetIconStyle(TQlvIconStyle Value)
{
    if (Value == IconStyle)
        return;
    IconStyle = Value;
    if (Value == isDetail || Value == isMain)
        DrawTitleBitmap();
    SetLabelBounds();
    Invalidate();
}

void TQlvTitleBar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    SetLabelBounds();
}

void TQlvTitleBar::SetLabelBounds()
{
    FLastStyle = IconStyle;
    switch (IconStyle) {
    case isNone: IconSpace = Ppi(EditForm ? 50 : 20); break;
    case isDetail: {
        TBitmap* b = GetImageSource()->DlgGetImage(4);
        IconSpace = (b ? b->Width() : 0) + Ppi(25);
        break;
    }
    case isMain: {
        TBitmap* b = GetImageSource()->FacesGetImage(faceSiglaQuelvar);
        IconSpace = (b ? b->Width() : 0) + Ppi(25);
        break;
    }
    default: IconSpace = Ppi(10); break;
    }
    FWidth = Width() - IconSpace - Ppi(15);
}

void TQlvTitleBar::DrawTitleBitmap()
{
    const TRect cr = ClientRect();
    const int w = cr.Width(), h = cr.Height();
    const TColor fill = FStartColor == 0xFFFFFF ? 0xEDEDED : 0x1E1E1E;
    for (TBitmap* b : {FTitleBitmap, FTitleBitmapGray}) {
        b->SetSize(w, h);
        b->Canvas()->Brush()->SetStyle(bsSolid);
        b->Canvas()->Brush()->SetColor(fill);
        b->Canvas()->FillRect(Rect(0, 0, w, h));
    }
    if (IconStyle == isMain) {
        TBitmap* logo = GetImageSource()->FacesGetImage(FStartColor == 0xFFFFFF ? faceSiglaQuelvarL : faceSiglaQuelvar);
        if (logo && !logo->Empty())
            FTitleBitmap->Canvas()->Draw(Ppi(5), (Height() - logo->Height()) / 2, logo);
    }
}

void TQlvTitleBar::Gradient(bool Vertical)
{
    TCanvas* c = Canvas();
    const TRect r = ClientRect();
    const TColor a = ColorToRGB(FStartColor), b = ColorToRGB(FEndColor);
    const int from = Vertical ? r.Top : r.Left, to = Vertical ? r.Bottom : r.Right;
    const int span = to - from;
    double cr = GetRValue(a), cg = GetGValue(a), cb = GetBValue(a);
    const double dr = span ? (GetRValue(b) - cr) / span : 0, dg = span ? (GetGValue(b) - cg) / span : 0,
                 db = span ? (GetBValue(b) - cb) / span : 0;
    c->Brush()->SetStyle(bsSolid);
    auto band = [&](int s, int e, TColor col) {
        c->Brush()->SetColor(col);
        c->FillRect(Vertical ? Rect(r.Left, s, r.Right, e) : Rect(s, r.Top, e, r.Bottom));
    };
    int bandStart = from;
    TColor bandColor = a, current = a;
    for (int j = from + 1; j <= to; ++j) {
        if (current != bandColor) {
            band(bandStart, j, bandColor);
            bandStart = j;
            bandColor = current;
        }
        cr += dr;
        cg += dg;
        cb += db;
        current = RGB(int(cr), int(cg), int(cb));
    }
    band(bandStart, to, bandColor);
    const bool line = Vertical ? (Tag() & 2) != 0 : Align() == alTop;
    if (line) {
        c->Brush()->SetColor(clWhite);
        c->FillRect(Rect(r.Left, r.Bottom - 2, r.Right, r.Bottom));
    }
}

void TQlvTitleBar::Paint()
{
    if (FLastStyle != IconStyle)
        SetLabelBounds();
    TCanvas* c = Canvas();
    const TRect cr = ClientRect();
    switch (IconStyle) {
    case isHoriz: Gradient(false); break;
    case isVert: Gradient(true); break;
    case isDetail: {
        TBitmap* pic = GetImageSource()->DlgGetImage(4);
        if (pic && !pic->Empty()) {
            const TColor key = pic->Canvas()->Pixels(0, 0);
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(key);
            c->FillRect(cr);
            c->BrushCopy(Rect(5, 3, 5 + pic->Width(), 3 + pic->Height()), pic, Rect(0, 0, pic->Width(), pic->Height()), key);
        }
        break;
    }
    case isMain:
        if (Align() == alTop) {
            if (FTitleBitmap->Width() != cr.Width() || FTitleBitmap->Height() != cr.Height())
                DrawTitleBitmap();
            c->Draw(1, 0, FGrayed ? FTitleBitmapGray : FTitleBitmap);
        }
        break;
    default: break;
    }
    c->SetFont(*Font());
    c->Font()->SetName(FontName);
    c->Font()->SetSize(FontSize);
    c->Font()->SetStyle(FontStyle);
    c->Brush()->SetStyle(bsClear);
    const int top = int(std::lround(Scara * (IconStyle == isMain ? 20 : 5)));
    TRect r = Bounds(IconSpace, top, FWidth, int(std::lround(Scara * 20)));
    TColor col;
    if (Special) {
        r.Left += 2; r.Right += 2; r.Top += 2; r.Bottom += 2;
        col = FGrayed ? GrayedFontColor : FontColor;
    } else if (Tag() == 999) {
        r.Left += 2; r.Right += 2; r.Top += 2; r.Bottom += 2;
        col = FGrayed ? MColors[idxPaper].Value : FTitleColor;
    } else if (Tag() % 2 != 0) {
        col = FGrayed ? ProperContrastColor(FEndColor, 20, 2) : clBlack;
    } else {
        col = FGrayed ? ProperContrastColor(FEndColor, 20, 2) : FTitleColor;
        if (IconStyle == isMain)
            col = 0xEFA33A;
    }
    c->Font()->SetColor(col);
    // forms palette
    if (IconStyle == isNone) {
        const int w = Ppi(8);
        const TColor oldBrush = c->Brush()->Color();
        if (Qlv_TradControls) {
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(0x8080FF);
            c->Pen()->SetColor(0xAEAEAE);
            c->Rectangle(0, 0, 3 * w + 2, 3 * w + 2);
        } else if (EditForm) {
            c->Pen()->SetColor(0xAEAEAE);
            c->Rectangle(0, 0, 3 * w + 2, 3 * w + 2);
            c->Brush()->SetStyle(bsSolid);
            for (int i = 1; i <= 3; ++i)
                for (int j = 1; j <= 3; ++j) {
                    c->Brush()->SetColor(FormColor[i][j]);
                    c->FillRect(Rect((i - 1) * w + 1, (j - 1) * w + 1, i * w + 1, j * w + 1));
                }
        }
        c->Brush()->SetColor(oldBrush);
    }
    c->Brush()->SetStyle(bsClear);
    if (IconStyle == isNone) {
        TWinControl* p = Parent();
        if (p && (dynamic_cast<TCustomForm*>(p) || dynamic_cast<TCustomPanel*>(p))) {
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(p->Color());
        }
    }
    c->DrawText(Caption(), r, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

bool TQlvTitleBar::Swatch(int X, int Y, int& i, int& j) const
{
    if (IconStyle != isNone || !EditForm)
        return false;
    const int w = Ppi(8);
    if (X < 0 || Y < 0 || X >= 3 * w + 2 || Y >= 3 * w + 2)
        return false;
    for (i = 1; i <= 3; ++i)
        for (j = 1; j <= 3; ++j)
            // strictly inside: the shared edges are the grid lines between swatches
            if (X > (i - 1) * w + 1 && X < i * w + 1 && Y > (j - 1) * w + 1 && Y < j * w + 1)
                return true;
    return false;
}

TColor TQlvTitleBar::PickColor(int X, int Y) const
{
    int i, j;
    if (!Swatch(X, Y, i, j))
        return 0;
    return FormColor[i][j] > 0 ? FormColor[i][j] : 0;
}

void TQlvTitleBar::SaveColor(int X, int Y, TColor C)
{
    int i, j;
    if (!Swatch(X, Y, i, j))
        return;
    FormColor[i][j] = C;
    // the same file the palette is read from: names differ by case only on a case-blind file system
    WriteDefaultValue("Quelvar_FORMS_PALETTE", QString("%1.%2").arg(i).arg(j), String::number(C), "Design.ini");
}

void TQlvTitleBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Qlv_TradControls && Button == mbRight) {
        QlvExecTraducere(this);
        return;
    }
    TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TQlvTitleBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (EditForm) {
        const TColor a = PickColor(X, Y);
        TColor taken = 0;
        if (Button == mbRight) {
            const TColor chosen = QlvChooseColor(a, "");
            if (chosen != a) {
                SaveColor(X, Y, chosen);
                taken = chosen;
            }
        } else if (Button == mbLeft)
            taken = a;
        if (taken > 0 && taken != EditForm->Color()) {
            EditForm->SetColor(taken);
            if (EditForm->OnPaint)
                EditForm->OnPaint(this);
            EditForm->SetWidth(EditForm->Width() + 1);
        }
    }
    TGraphicControl::MouseUp(Button, Shift, X, Y);
}
