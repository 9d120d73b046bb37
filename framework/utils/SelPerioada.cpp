#include "framework/utils/SelPerioada.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvPanels.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
String MlText(const char* Module, const char* Name, const char* Fallback)
{
    TTextModule* m = FindTextModule(Module);
    const String t = m ? m->TextOf(Name) : String();
    return t.isEmpty() ? String(Fallback) : t;
}

void Error(const String& Msg)
{
    MultiLangMsgDlg(Msg, String(), mtError, taCenter, TMsgDlgButtons{mbOK}, mbOK, 0);
}

TMaskEdit* DateEdit(TSelPerioadaFrm* f, TWinControl* parent, const char* name, int left)
{
    auto* e = new TMaskEdit(f);
    e->SetName(name);
    e->SetParent(parent);
    // the mask's "/" stands for the process's date separator
    const String sep(FormatSettings().DateSeparator);
    e->SetEditMask("99" + sep + "99" + sep + "9999;1;_");
    e->SetMaxLength(10);
    e->SetBounds(left, 20, 110, 28);
    e->OnExit = [f](TObject* s) { f->DateExit(s); };
    return e;
}
} // namespace

TSelPerioadaFrm::TSelPerioadaFrm(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    SetName("SelPerioadaFrm");
    SetCaption("Interval listare");
    SetBorderStyle(bsDialog);
    SetColor(clGray);
    SetClientSize(351, 155);
    SetPosition(poMainFormCenter);
    PDate = new TQlvPaintedPanel(this);
    PDate->SetName("PDate");
    PDate->SetParent(this);
    PDate->SetBounds(8, 8, 335, 70);
    PDate->SetCaption(String());
    BMaketa = new TQlvNiceSpeedButton(this);
    BMaketa->SetName("BMaketa");
    BMaketa->SetParent(PDate);
    BMaketa->SetBounds(6, 18, 32, 32);
    dInceput = DateEdit(this, PDate, "dInceput", 60);
    LSep = new TLabel(this);
    LSep->SetName("LSep");
    LSep->SetParent(PDate);
    LSep->SetCaption(":");
    LSep->SetBounds(178, 24, 8, 20);
    dSfarsit = DateEdit(this, PDate, "dSfarsit", 196);
    btOK = new TQlvGlassButton(this);
    btOK->SetName("btOK");
    btOK->SetParent(this);
    btOK->Kind = mkOK;
    btOK->SetCaption("O&k");
    btOK->SetModalResult(mrNone); // closes only after the dates are checked
    btOK->SetBounds(120, 100, 105, 40);
    btOK->OnClick = [this](TObject* s) { btOKClick(s); };
    btCancel = new TQlvGlassButton(this);
    btCancel->SetName("btCancel");
    btCancel->SetParent(this);
    btCancel->Kind = mkCancel;
    btCancel->SetCaption("&Renunt");
    btCancel->SetModalResult(mrCancel);
    btCancel->SetCancel(true);
    btCancel->SetBounds(235, 100, 105, 40);
}

void TSelPerioadaFrm::DoShow()
{
    ok = false;
    dInceput->SetText(startDate);
    dSfarsit->SetText(finishDate);
    SetCaption(import ? MlText("Ml", "mlImport", "Import") : MlText("Ml", "mlExport", "Export"));
    TQlvTitleForm::DoShow();
}

void TSelPerioadaFrm::DateExit(TObject* Sender)
{
    auto* e = dynamic_cast<TMaskEdit*>(Sender);
    if (!e || FChecking || ModalResult() == mrCancel)
        return;
    TDateTime d;
    if (TryStrToDate(e->Text(), d))
        return;
    FChecking = true;
    Error(MlText("Ml", "mlDataInvalida", "Data invalida ..."));
    if (e->CanFocus())
        e->SetFocus();
    e->SelectAll();
    FChecking = false;
}

void TSelPerioadaFrm::btOKClick(TObject*)
{
    TDateTime start, finish;
    const bool goodStart = TryStrToDate(dInceput->Text(), start);
    const bool goodFinish = TryStrToDate(dSfarsit->Text(), finish);
    if (!goodStart || !goodFinish)
    {
        TMaskEdit* bad = goodStart ? dSfarsit : dInceput;
        Error(MlText("Ml", "mlDataInvalida", "Data invalida ..."));
        if (bad->CanFocus())
            bad->SetFocus();
        bad->SelectAll();
        return;
    }
    if (double(start) > double(finish))
    {
        Error(MlText("Ml", "mlPerioadaInvalida", "Perioada invalida ..."));
        if (dInceput->CanFocus())
            dInceput->SetFocus();
        return;
    }
    startDate = dInceput->Text();
    finishDate = dSfarsit->Text();
    ok = true;
    SetModalResult(mrOk);
}
