/*
 * Offers a colour choice through a combo box and a 4 x 4 grid inside one modal form. The combo box
 * keeps its own colour list in step with its item texts, so an item index is also a colour index;
 * the grid works out its cells from the control's size. Either way of choosing ends in a handler
 * that stores the colour and its table name in ColorValue and ColorName and then sets mrOk, which
 * ends the modal loop. The caller therefore reads both fields after the form has closed.
 */
#include "framework/controls/QlvGetColor.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvTitle.h"

#include "platform/vcl/ExtCtrls.h"

TFrmGetColor* FrmGetColor = nullptr;

namespace {
const TColor GridColors[16] = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray,
                               clSilver, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite};
const TColor ExtendedColors[4] = {clMoneyGreen, clSkyBlue, clCream, clMedGray};
} // namespace


// ---- colour box ----
TQlvColorBox::TQlvColorBox(TComponent* AOwner) : TComboBox(AOwner)
{
    // A pick-only list: typed text would have no entry in FColors.
    SetStyle(csDropDownList);
    auto add = [this](TColor c) {
        FColors.push_back(c);
        String name = ColorToString(c);
        // System colours keep their own names without the prefix, so "clRed" is listed as "Red".
        if (StartsStr("cl", name))
            name = Copy(name, 3);
        Items()->Add(name);
    };
    for (TColor c : GridColors)
        add(c);
    for (TColor c : ExtendedColors)
        add(c);
    // Windows numbers its system colours up to 30 but leaves 25 unassigned, so that index is
    // skipped.
    for (int i = 0; i <= 30; ++i)
        if (i != 25)
            add(SysColor(i));
    add(clDefault);
    // Pushed by hand because the text is not a colour name; without this entry FColors would be
    // one shorter than Items and the last index would have no colour.
    FColors.push_back(clBlack);
    Items()->Add("Custom...");
}

TColor TQlvColorBox::Selected() const
{
    const int i = ItemIndex();
    return (i >= 0 && i < int(FColors.size())) ? FColors[std::size_t(i)] : clBlack;
}

void TQlvColorBox::SetSelected(TColor c)
{
    // The first match wins when two entries hold the same value, and an unlisted colour leaves the
    // current item as it was.
    for (std::size_t i = 0; i < FColors.size(); ++i)
        if (FColors[i] == c) {
            SetItemIndex(int(i));
            return;
        }
}

// ---- colour grid ----
TQlvColorGrid::TQlvColorGrid(TComponent* AOwner) : TCustomControl(AOwner) { SetBounds(0, 0, 176, 168); }

TColor TQlvColorGrid::CellColor(int Index) { return (Index >= 0 && Index < 16) ? GridColors[Index] : clBlack; }

int TQlvColorGrid::CellAt(int X, int Y) const
{
    if (X < 0 || Y < 0 || X >= Width() || Y >= Height())
        return -1;
    // At 176 x 168 the point (100, 50) gives column 400 / 176 = 2 and row 200 / 168 = 1, so cell 1
    // * 4 + 2 = 6. The bounds test above keeps both results within 0 to 3.
    const int col = X * 4 / std::max(1, Width()), row = Y * 4 / std::max(1, Height());
    return row * 4 + col;
}

void TQlvColorGrid::Paint()
{
    TCanvas* c = Canvas();
    const int cw = Width() / 4, ch = Height() / 4;
    for (int i = 0; i < 16; ++i) {
        const TRect r = Rect((i % 4) * cw, (i / 4) * ch, (i % 4 + 1) * cw, (i / 4 + 1) * ch);
        c->Brush()->SetColor(GridColors[i]);
        c->FillRect(r);
        c->Brush()->SetColor(clBtnShadow);
        c->FrameRect(r);
    }
}

void TQlvColorGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    const int cell = CellAt(X, Y);
    if (cell >= 0 && Button == mbLeft) {
        // Must be stored before the click is handled, since ColorGridClick gets its colour through
        // FSelected. Other buttons and points outside the grid keep the earlier cell.
        FSelected = cell;
        Invalidate();
    }
}

// ---- the dialog ----
TFrmGetColor::TFrmGetColor(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    SetName("FrmGetColor");
    SetCaption("       Alege culoarea");
    SetBorderStyle(bsDialog);
    SetBorderIcons({biSystemMenu});
    SetClientSize(195, 258);
    SetColor(clGray);
    Font()->SetStyle({fsBold});
    Font()->SetName("Tahoma");
    Font()->SetHeight(-11);
    SetKeyPreview(true);
    SetPopupMode(pmAuto);
    SetPosition(poMainFormCenter);
    SetDoubleBuffered(true);

    // The form is the owner of the controls created here and frees them; SetParent decides
    // separately where they are shown, so ColorBox sits inside Panel1 but still belongs to the
    // form.
    TitleBar1 = new TQlvTitleBar(this);
    TitleBar1->SetName("TitleBar1");
    TitleBar1->SetParent(this);
    TitleBar1->SetAlign(alTop);
    TitleBar1->SetHeight(25);
    TitleBar1->SetGrayed(false);
    TitleBar1->SetCaption(Caption());
    TitleBar1->SetStartColor(clGray);
    TitleBar1->SetEndColor(clGray);

    BClose = new TQlvTouchButton(this);
    BClose->SetName("BClose");
    BClose->SetParent(this);
    BClose->SetBounds(171, 1, 24, 21);
    BClose->SetAnchors({akTop, akRight});
    BClose->SetCancel(true);
    BClose->SetModalResult(mrCancel);
    BClose->SetCaption("Esc");
    BClose->SetCaptionV(false);
    BClose->SetKind(mkExit);
    BClose->SetHint("Iesire#<Esc>");
    BClose->SetShowHint(true);
    BClose->SetTabStop(false);

    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetBounds(7, 31, 182, 40);
    Panel1->SetColor(clWhite);
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetCaption(String());

    ColorBox = new TQlvColorBox(this);
    ColorBox->SetName("ColorBox");
    ColorBox->SetParent(Panel1);
    ColorBox->SetBounds(23, 8, 134, 26);
    ColorBox->SetColor(clSilver);
    ColorBox->OnChange = [this](TObject* s) { ColorBoxChange(s); };

    ColorGrid = new TQlvColorGrid(this);
    ColorGrid->SetName("ColorGrid");
    ColorGrid->SetParent(this);
    ColorGrid->SetBounds(8, 76, 176, 168);
    ColorGrid->OnClick = [this](TObject* s) { ColorGridClick(s); };
}

void TFrmGetColor::ColorBoxChange(TObject* Sender)
{
    // Without this test, putting a start colour into the box could count as a choice and close the
    // form with mrOk at once.
    if (FPresetting)
        return;
    ColorValue = ColorBox->Selected();
    ColorName = ColorByValue(ColorValue);
    SetModalResult(mrOk);
}

void TFrmGetColor::ColorGridClick(TObject* Sender)
{
    ColorValue = ColorGrid->ForegroundColor();
    ColorName = ColorByValue(ColorValue);
    SetModalResult(mrOk);
}
