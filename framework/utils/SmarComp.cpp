#include "framework/utils/SmarComp.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvCtrl32Tools.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace SmarComp
{
bool Err = false;
}

TFrmSmartComp::TFrmSmartComp(TComponent* AOwner) : TForm(AOwner)
{
    SetName("FrmSmartComp");
    SetVisible(false);
    FCompPanel = new TQlvNetscapeToolbar(this);
    FCompPanel->SetName("CompPanel");
    FCompPanel->SetParent(this);
    FCompPanel->SetColor(TColor(0x505050));
    int x = 30;
    auto touch = [&](const char* name, const char* caption, int w) {
        auto* b = new TQlvTouchButton(this);
        b->SetName(name);
        b->SetParent(FCompPanel);
        b->SetCaption(caption);
        b->SetBounds(x, 4, w, 30);
        b->SkipAutoDisableParent();
        x += w + 2;
        return b;
    };
    BClear = touch("BClear", "Clr", 36);
    SComp = new TEdit(this);
    SComp->SetName("SComp");
    SComp->SetParent(FCompPanel);
    SComp->SetBorderStyle(bsNone);
    SComp->SetColor(TColor(0x505050));
    SComp->Font()->SetColor(clWhite);
    SComp->SetText(SmarComp::Placeholder);
    SComp->SetBounds(x, 8, 260, 22);
    x += 262;
    BBack = touch("BBack", "Bk", 36);
    BEgal = touch("BEgal", "", 36);
    BEgal->SetCaptionV(false);
    SmartResult = new TPanel(this);
    SmartResult->SetName("SmartResult");
    SmartResult->SetParent(FCompPanel);
    SmartResult->SetBounds(x, 4, 140, 30);
    SmartResult->SetColor(SmarComp::ResultColor);
    SmartResult->SetAlignment(taRightJustify);
    SmartResult->SetCaption("0");
    x += 142;
    auto op = [&](const char* name, const char* caption) {
        auto* b = new TQlvNiceSpeedButton(this);
        b->SetName(name);
        b->SetParent(FCompPanel);
        b->SetCaption(caption);
        b->SetGroupIndex(1);
        b->SetBounds(x, 4, 30, 30);
        x += 32;
        return b;
    };
    BPlus = op("BPlus", "+");
    BMinus = op("BMinus", "-");
    BOri = op("BOri", "*");
    BPe = op("BPe", "/");
    BPlus->SetDown(true);

    SComp->OnChange = [this](TObject*) { Evaluate(); };
    SComp->OnEnter = [this](TObject*) { ClearPlaceholder(); };
    SComp->OnKeyPress = [this](TObject*, char16_t& k) {
        if (k == 13) {
            k = 0;
            BEgal->PerformClick();
            SComp->SetSelStart(255);
        } else if (k == u',' || k == u'.')
            k = FormatSettings().DecimalSeparator.unicode();
    };
    BClear->OnClick = [this](TObject*) { SComp->SetText(String()); };
    BBack->OnClick = [this](TObject*) {
        String t = SComp->Text();
        t.chop(1);
        SComp->SetText(t);
        CaretToEnd();
    };
    BEgal->OnClick = [this](TObject*) { TakeResult(); };
    SmartResult->OnDblClick = [this](TObject*) { TakeResult(); };
    BPlus->OnDblClick = [this](TObject*) { Append("+"); };
    BMinus->OnDblClick = [this](TObject*) { Append("-"); };
    BOri->OnDblClick = [this](TObject*) { Append("*"); };
    BPe->OnDblClick = [this](TObject*) { Append("/"); };
}

TWinControl* TFrmSmartComp::CompPanel() { return FCompPanel; }
bool TFrmSmartComp::CompPanelHidden() const { return FCompPanel->Hidden(); }
void TFrmSmartComp::SetCompPanelHidden(bool Value) { FCompPanel->SetHidden(Value); }

void TFrmSmartComp::Evaluate()
{
    SmarComp::Err = false;
    bool areOperand = false;
    const double v = SCExpresie(SComp->Text(), SmarComp::Err, areOperand);
    if (!SmarComp::Err)
        SmartResult->SetCaption(SCGetStr(v));
    SmartResult->SetColor(SmarComp::Err ? clRed : SmarComp::ResultColor);
}

void TFrmSmartComp::ClearPlaceholder()
{
    if (SComp->Text() != SmarComp::Placeholder)
        return;
    SComp->SetText(String());
    SComp->Font()->SetStyle({fsBold});
    SComp->Font()->SetColor(clBlack);
}

void TFrmSmartComp::CaretToEnd() { SComp->SetSelStart(SComp->Text().size()); }

void TFrmSmartComp::Append(const String& Op)
{
    ClearPlaceholder();
    SComp->SetText(SComp->Text() + Op);
    CaretToEnd();
}

void TFrmSmartComp::TakeResult()
{
    const QChar th = FormatSettings().ThousandSeparator;
    const String v = SmartResult->Caption();
    SComp->SetText(th.isNull() || th == FormatSettings().DecimalSeparator ? v : ClearString(th, v));
    CaretToEnd();
}

void TFrmSmartComp::SCAdd(double Tzi)
{
    ClearPlaceholder();
    const char* op = BPe->Down() ? "/" : BOri->Down() ? "*" : BMinus->Down() ? "-" : "+";
    String amount = FloatToStr(Tzi);
    if (Tzi < 0)
        amount = "(" + amount + ")";
    const String t = SComp->Text();
    const QChar last = t.isEmpty() ? QChar() : t.back();
    if (!t.isEmpty() && (last.isDigit() || last == u')'))
        SComp->SetText(t + op + amount);
    else
        SComp->SetText(t + amount);
    CaretToEnd();
}
