// The recipe update selection.
#include "production/recipes/listSelProdCompFrm.h"

#include "session/ConstGlobals.h"
#include "tools/Preturi.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Params.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Asks which recipes an update should cover and hands the answer to a stored procedure. The index
// of the radio group, 0 to 3, is the filter kind throughout: it selects the date boxes to enable,
// the start date to send and the value left in TipFiltru. Showing the dialog fills the dates from
// the working month. The public results are set after the procedure has run, so a caller should
// read them only after mrOk.
String DouaCifre(int v)
{
    return v < 10 ? "0" + IntToStr(v) : IntToStr(v);
}
} // namespace

TFrmListSelProdComp::TFrmListSelProdComp(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("FrmListSelProdComp");
    CreateTitleBar();
    SetCaption("Actualizare retete");
    SetBorderStyle(bsDialog);
    SetBounds(200, 150, 420, 260);
    rgRetete = new TRadioGroup(this);
    rgRetete->SetName("rgRetete");
    rgRetete->SetParent(this);
    rgRetete->SetBounds(10, 40, 200, 140);
    rgRetete->SetCaption(String());
    for (const char *i : {"Toate", "create in luna curenta", "create dupa", "create in intervalul"})
        rgRetete->Items()->Add(i);
    rgRetete->SetItemIndex(0);
    // Attached after the first item is selected, so that selection does not run rgReteteClick.
    rgRetete->OnClick = [this](TObject *) { rgReteteClick(); };
    const auto data = [this](const char *Nume, int L, int T)
    {
        auto *e = new TMaskEdit(this);
        e->SetName(Nume);
        e->SetParent(this);
        e->SetBounds(L, T, 90, 22);
        e->SetEditMask("99.99.9999");
        e->OnChange = [e](TObject *) { EditDataAutocomplete(e); };
        return e;
    };
    edData = data("edData", 220, 110);
    edDataStart = data("edDataStart", 220, 144);
    edDataStop = data("edDataStop", 316, 144);
    BOk = new TQlvGlassButton(this);
    BOk->SetName("BOk");
    BOk->SetParent(this);
    BOk->SetCaption("O&K");
    BOk->SetBounds(220, 200, 90, 28);
    BOk->OnClick = [this](TObject *) { BOkClick(); };
    BRenunt = new TQlvGlassButton(this);
    BRenunt->SetName("BRenunt");
    BRenunt->SetParent(this);
    BRenunt->SetCaption("&Renunt");
    BRenunt->SetBounds(316, 200, 90, 28);
    BRenunt->SetModalResult(mrCancel);
}

void TFrmListSelProdComp::DateDinLunaLucru()
{
    const TAnLuna l = fg_AnLuna_Lucru(Qlv32_MainSQLConnection);
    const String luna = "." + DouaCifre(l.Luna) + "." + IntToStr(l.An);
    edDataStart->SetText("01" + luna);
    edData->SetText("01" + luna);
    // DaysInAMonth is asked only for a month from 1 to 12; otherwise the day is 31. For February
    // 2024 the dates become 01.02.2024 and 29.02.2024.
    edDataStop->SetText(IntToStr(l.Luna >= 1 && l.Luna <= 12 ? DaysInAMonth(l.An, l.Luna) : 31) + luna);
}

void TFrmListSelProdComp::DoShow()
{
    TQlvTitleForm::DoShow();
    DateDinLunaLucru();
}

void TFrmListSelProdComp::rgReteteClick()
{
    const int tip = rgRetete->ItemIndex();
    // Going back to the current month overwrites dates typed under another choice; the other kinds
    // keep what the boxes hold.
    if (tip == 1)
        DateDinLunaLucru();
    edData->SetEnabled(tip == 2);
    edDataStart->SetEnabled(tip == 3);
    edDataStop->SetEnabled(tip == 3);
}

void TFrmListSelProdComp::BOkClick()
{
    const int tip = rgRetete->ItemIndex();
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_PRODCOMP.SetParamsT");
    sp.Params()[0].SetAsFMTBCD(TBcd(int64_t(tip)));
    // One parameter carries the start date for each kind: edData for kind 2, edDataStart for the
    // others. The stop date is sent whatever the kind.
    sp.Params()[1].SetAsString(tip == 2 ? edData->Text() : edDataStart->Text());
    sp.Params()[2].SetAsString(edDataStop->Text());
    sp.ExecProc();
    TipFiltru = tip;
    // Taken from the parameters, so the caller finds the start date here whichever box it came
    // from.
    sDataStart = sp.Params()[1].AsString();
    sDataStop = sp.Params()[2].AsString();
    SetModalResult(mrOk);
}
