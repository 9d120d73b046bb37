#include "framework/utils/InputText.h"

#include "framework/controls/QlvButtons.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

TEInputText* EInputText = nullptr;

TEInputText::TEInputText(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    SetName("EInputText");
    SetTag(990);
    SetBorderWidth(5);
    SetColor(TColor(8353134));
    SetClientSize(528, 163);
    Constraints()->SetMinHeight(163);
    Constraints()->SetMaxHeight(244);
    Constraints()->SetMinWidth(528);
    SetPosition(poMainFormCenter);

    Panel29 = new TPanel(this);
    Panel29->SetName("Panel29");
    Panel29->SetParent(this);
    Panel29->SetAlign(alClient);
    Panel29->SetColor(TColor(7432290));
    Panel29->SetCaption(String());
    PLabel = new TPanel(this);
    PLabel->SetName("PLabel");
    PLabel->SetParent(Panel29);
    PLabel->SetAlign(alTop);
    PLabel->SetHeight(40);
    PLabel->SetBevelOuter(bvNone);
    PPlatiti = new TPanel(this);
    PPlatiti->SetName("PPlatiti");
    PPlatiti->SetParent(Panel29);
    PPlatiti->SetAlign(alTop);
    PPlatiti->SetTop(41);
    PPlatiti->SetHeight(40);
    PPlatiti->SetColor(TColor(8156528));
    PPlatiti->SetCaption(String());
    AE = new TEdit(this);
    AE->SetName("AE");
    AE->SetParent(PPlatiti);
    AE->SetBounds(8, 6, 500, 28);
    AE->SetColor(TColor(11512487));
    AE->SetText("Introdu");
    AE->OnKeyPress = [this](TObject* s, char16_t& k) { AEKeyPress(s, k); };
    auto* row = new TPanel(this);
    row->SetName("PButoane");
    row->SetParent(Panel29);
    row->SetAlign(alBottom);
    row->SetHeight(40);
    row->SetCaption(String());
    BOk = new TQlvGlassButton(this);
    BOk->SetName("BOk");
    BOk->SetParent(row);
    BOk->Kind = mkOK;
    BOk->SetCaption("OK");
    BOk->SetModalResult(mrOk);
    BOk->SetBounds(300, 4, 100, 32);
    QlvGlassButton1 = new TQlvGlassButton(this);
    QlvGlassButton1->SetName("QlvGlassButton1");
    QlvGlassButton1->SetParent(row);
    QlvGlassButton1->Kind = mkCancel;
    QlvGlassButton1->SetCaption("Renunt");
    QlvGlassButton1->SetModalResult(mrCancel);
    QlvGlassButton1->SetCancel(true);
    QlvGlassButton1->SetBounds(410, 4, 100, 32);
    SetActiveControl(AE);
    OnShow = [this](TObject* s) { FormShow(s); };
}

void TEInputText::FormShow(TObject*)
{
    AE->SetColor(Storno ? TColor(8421631) : TColor(8311704));
    AE->SetText(DataText);
    AE->SetPasswordChar(Parola ? u'*' : u'\0');
    if (AE->CanFocus())
        AE->SetFocus();
}

void TEInputText::AEKeyPress(TObject*, char16_t& Key)
{
    if (Key == 13) {
        Key = 0;
        SetModalResult(mrOk);
        return;
    }
    if (!Numeric)
        return;
    const char16_t dec = FormatSettings().DecimalSeparator.unicode();
    if (Key == u'.')
        Key = dec;
    if (Key == u'-' && Storno)
        return;
    if (Key == 8 || (Key >= u'0' && Key <= u'9') || Key == dec)
        return;
    Key = 0;
}

void TEInputText::DoClose(TCloseAction& Action)
{
    DataText = AE->Text();
    TQlvTitleForm::DoClose(Action);
}

TPoint InputTextPlace(const TRect& c, int FormWidth, int FormHeight, int ScreenWidth, int ScreenHeight)
{
    int top = c.Bottom + 5;
    if (top + FormHeight > ScreenHeight) {
        top = c.Top - FormHeight;
        if (top < 0)
            top = c.Bottom;
    }
    int left = c.Left + (c.Width() - FormWidth) / 2;
    if (left > ScreenWidth - FormWidth)
        left = ScreenWidth - FormWidth;
    if (left < 0)
        left = 0;
    return TPoint{left, top};
}

int InputAsText(const String& Titlu, TWinControl* AlignControl, String& aDataText, bool aParola, bool aNum, bool aStorno)
{
    auto* f = NewForm<TEInputText>(Application);
    EInputText = f;
    f->Storno = aStorno;
    f->Numeric = aNum;
    f->Parola = aParola;
    f->PLabel->SetCaption(Titlu);
    f->DataText = aDataText;
    const int sw = Screen ? Screen->Width() : 1280, sh = Screen ? Screen->Height() : 1024;
    if (AlignControl) {
        const TPoint tl = AlignControl->ClientToScreen(TPoint{0, 0});
        const TRect r = Rect(tl.X, tl.Y, tl.X + AlignControl->Width(), tl.Y + AlignControl->Height());
        const TPoint p = InputTextPlace(r, f->Width(), f->Height(), sw, sh);
        f->SetPosition(poDesigned);
        f->SetBounds(p.X, p.Y, f->Width(), f->Height());
    } else {
        f->SetPosition(poDesigned);
        f->SetBounds((sw - f->Width()) / 2, (sh - f->Height()) / 2, f->Width(), f->Height());
    }
    int result = mrCancel;
    try {
        result = f->ShowModal();
    } catch (...) {
        EInputText = nullptr;
        delete f;
        throw;
    }
    f->DataText = f->AE->Text();
    if (result == mrOk)
        aDataText = f->DataText;
    EInputText = nullptr;
    delete f;
    return result;
}
