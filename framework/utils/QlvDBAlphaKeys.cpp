#include "framework/utils/QlvDBAlphaKeys.h"
#include "framework/data/QlvDataEnv.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvCtrl32Tools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DateCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

TFrmDBAlphaKeys* FrmDBAlphaKeys = nullptr;
TFrmDBAlphaKeys* FrmDBNumPad = nullptr;
TFrmDBAlphaKeys* FrmDBDatePad = nullptr;

namespace
{
bool EditingState(TDataSet* d)
{
    return d && (d->State() == dsEdit || d->State() == dsInsert || d->State() == dsSetKey);
}

bool IsNumberType(TFieldType t)
{
    switch (t) {
    case ftSmallint: case ftInteger: case ftWord: case ftLargeint: case ftLongWord: case ftShortint: case ftByte:
    case ftAutoInc: case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd: case ftExtended: case ftSingle:
        return true;
    default:
        return false;
    }
}

bool IsDateType(TFieldType t) { return t == ftDate || t == ftDateTime || t == ftTimeStamp; }

// A grid, its in-place editor and a data-aware edit are typed through a temporary data-aware copy.
bool TypesThroughCopy(TWinControl* c)
{
    return c && (dynamic_cast<TQlvDBActiveEdit*>(c) || dynamic_cast<TCustomDBGrid*>(c) ||
                 (dynamic_cast<TInplaceEdit*>(c) && dynamic_cast<TCustomDBGrid*>(c->Owner())));
}

TFrmDBAlphaKeys* Pad(TFrmDBAlphaKeys*& slot, const char* saveName, int tag)
{
    if (!slot) {
        slot = NewForm<TFrmDBAlphaKeys>(Application);
        slot->SaveName = saveName;
        slot->SetName(tag == 1 ? "FrmDBNumPad" : tag == 2 ? "FrmDBDatePad" : "FrmDBAlphaKeys");
    }
    slot->SetTag(tag);
    return slot;
}
} // namespace

void TFrmDBAlphaKeys::Highlight(bool Filter)
{
    if (!FilterControl)
        return;
    if (AlignControl)
        AlignControl->SetColor(Filter ? OldAlignColor : AlphaKeysHighlight);
    FilterControl->SetColor(Filter ? AlphaKeysHighlight : OldFilterColor);
}

void TFrmDBAlphaKeys::Do_BFiltruClick(TObject*)
{
    if (!FilterControl)
        return;
    Highlight(true);
    OutPutControl = FilterControl;
    if (FilterControl->CanFocus())
        FilterControl->SetFocus();
}

void TFrmDBAlphaKeys::Do_BGrilaClick(TObject*)
{
    Highlight(false);
    OutPutControl = AlignControl;
    if (AlignControl && AlignControl->CanFocus())
        AlignControl->SetFocus();
}

void TFrmDBAlphaKeys::SeteazaOutPutControlPrim()
{
    OutPutControl = AlignControl;
    Highlight(false);
}

void TFrmDBAlphaKeys::Do_SortColClick(TObject*)
{
    if (!FilterControl)
        return;
    Apasa(VK_UP);
    if (OutPutControl && OutPutControl->CanFocus())
        OutPutControl->SetFocus();
}

int TFrmDBAlphaKeys::ExecuteDB(bool Parola, int aCazCuloare, TWinControl* aAlignControl, TWinControl* aFilterControl,
                               TDataSource* aDataSource, const String& aDataField, String& Text, TQlvForm* aForm,
                               bool aTime, const String& aCaption)
{
    TDataSet* d = aDataSource ? aDataSource->DataSet() : nullptr;
    if (aDataSource && !EditingState(d))
        return mrNone;
    const bool wasTouch = TouchScreenMode;
    TField* f = d ? d->FindField(aDataField) : nullptr;
    TQlvDBActiveEdit* temp = nullptr;
    if (aDataSource && TypesThroughCopy(aAlignControl)) {
        temp = new TQlvDBActiveEdit(nullptr);
        temp->SetVisible(false);
        if (Application && Application->MainForm())
            temp->SetParent(Application->MainForm());
        temp->SetBounds(0, 0, 200, 24);
        temp->SetColor(AlphaKeysHighlight);
        temp->Font()->SetColor(clBlack);
        temp->isAlphaEditor = true;
        temp->isAlphaKeyEditor = true;
        if (auto* e = dynamic_cast<TQlvDBActiveEdit*>(aAlignControl))
            temp->MonthYearReadOnly = e->MonthYearReadOnly;
        if (Parola)
            temp->SetPasswordChar(u'*');
        temp->SetDataSource(aDataSource);
        temp->SetDataField(aDataField);
    }
    TFrmDBAlphaKeys* pad = nullptr;
    if (aDataSource && f && IsNumberType(f->DataType()))
        pad = Pad(FrmDBNumPad, "FrmNumPad", 1);
    else if (aDataSource && f && IsDateType(f->DataType()))
        pad = Pad(FrmDBDatePad, "FrmDateKeys", 2);
    else
        pad = Pad(FrmDBAlphaKeys, "FrmAlphaKeys", 0);
    if (temp)
        temp->OnKeyPress = [pad](TObject*, char16_t& k) {
            if (k == 13) {
                k = 0;
                (pad->Tag() == 1 ? pad->NEnter : pad->Tag() == 2 ? pad->BOk : pad->BEnter)->PerformClick();
            }
        };
    TWinControl* target = temp ? temp : aAlignControl;
    if (pad->Tag() == 2) {
        TDateTime lo = 0, hi = IncDay(Now(), 1000);
        if (temp && temp->MonthYearReadOnly) {
            lo = EncodeDate(QLVDB_DEFAULT_YEAR, QLVDB_DEFAULT_MONTH, 1);
            hi = EncodeDate(QLVDB_DEFAULT_YEAR, QLVDB_DEFAULT_MONTH,
                            LastDayOfMonth(uint16_t(QLVDB_DEFAULT_MONTH), uint16_t(QLVDB_DEFAULT_YEAR)));
        }
        pad->DatePad->SetMinDate(0);
        pad->DatePad->SetMaxDate(0);
        pad->XD->SetMinDate(0);
        pad->XD->SetMaxDate(0);
        pad->DatePad->SetMaxDate(hi);
        pad->DatePad->SetMinDate(lo);
        pad->XD->SetMaxDate(hi);
        pad->XD->SetMinDate(lo);
        pad->TimeVisible = aTime;
        try {
            pad->DatePad->SetDate(DateOf(pad->XD->DateTime()));
        } catch (...) {
            qlvdata::TraceIgnoredError("DBAlphaKeys DatePad ");
        }
    }
    String caption = aCaption;
    if (caption.isEmpty() && target && !temp)
        caption = target->Hint();
    if (caption.isEmpty())
        caption = aDataField;
    pad->SetCaption(caption);
    pad->DBStyle = true;
    pad->Clona = temp != nullptr;
    pad->SearchStyle = aFilterControl != nullptr;
    pad->CanAdd = pad->SearchStyle && Text.contains(u'A');
    pad->CanDetails = pad->SearchStyle && Text.contains(u'D');
    pad->AlignControl = target;
    pad->FilterControl = aFilterControl;
    pad->OutPutControl = target;
    pad->DataSource = aDataSource;
    pad->DataField = aDataField;
    pad->CazCuloare = aCazCuloare;
    pad->ClientForm = aForm;
    pad->Centrat = temp != nullptr;
    pad->SkipDesign = true;
    if (pad->SearchStyle) {
        pad->OldAlignColor = aAlignControl ? aAlignControl->Color() : TColor(0);
        pad->OldFilterColor = aFilterControl->Color();
        if (aCazCuloare == 0 && aAlignControl)
            aAlignControl->SetColor(AlphaKeysHighlight);
        else if (aCazCuloare == 1)
            aFilterControl->SetColor(AlphaKeysHighlight);
    }
    int r = mrCancel;
    auto cleanUp = [&] {
        if (pad->SearchStyle) {
            if (aAlignControl)
                aAlignControl->SetColor(pad->OldAlignColor);
            aFilterControl->SetColor(pad->OldFilterColor);
        }
        pad->AlignControl = pad->FilterControl = pad->OutPutControl = nullptr;
        pad->DataSource = nullptr;
        if (aAlignControl)
            if (auto* owner = dynamic_cast<TQlvForm*>(aAlignControl->Owner()))
                owner->SetBackgroundMoveEnabled(false);
        delete temp;
        TouchScreenMode = wasTouch;
    };
    try {
        r = pad->ShowModal();
    } catch (...) {
        cleanUp();
        throw;
    }
    if (r == mrOk && temp)
        Text = temp->Text();
    cleanUp();
    return r;
}

void PushAlphaDate(TQlvDBGrid* G, const String& Capt, int LucruAn, int LucruLuna, const String& oData)
{
    TField* f = G ? G->SelectedField() : nullptr;
    if (!f)
        return;
    TDateTime v;
    if (f->IsNull()) {
        const TDateTime now = Now();
        v = now;
        if (!oData.isEmpty())
            v = StrToDate(oData);
        else if (YearOf(now) * 12 + MonthOf(now) != LucruAn * 12 + LucruLuna)
            v = double(EncodeDate(LucruAn, LucruLuna, 1)) + (double(now) - std::floor(double(now)));
        if (TDataSet* d = f->DataSet(); d && !EditingState(d))
            d->Edit();
        f->SetAsDateTime(v);
    } else
        v = f->AsDateTime();
    String text = FormatDateTime("dd.mm.yyyy hh:nn", v);
    TFrmDBAlphaKeys::ExecuteDB(false, -1, nullptr, nullptr, G->DataSource(), f->FieldName(), text, nullptr, true,
                               Capt);
}

void InstallAlphaKeysHooks()
{
    QlvAlphaKeysExecute = [](const String& Title, bool Password, bool Numeric, TControl* Control, String& Text) {
        auto* w = dynamic_cast<TWinControl*>(Control);
        const int r = TFrmAlphaKeys::Execute(Title, Password, Numeric, w, nullptr, Text, nullptr, String());
        // the keys went to the control itself: its text is the answer
        if (r == mrOk) {
            if (auto* e = dynamic_cast<TCustomEdit*>(w))
                Text = e->Text();
            else if (auto* c = dynamic_cast<TCustomComboBox*>(w))
                Text = c->Text();
        }
        return r;
    };
    QlvExecuteDBAlphaKeys = [](bool Password, bool WithTime, TWinControl* Control, TDataSource* DataSource,
                               const String& DataField, String& Text) {
        return TFrmDBAlphaKeys::ExecuteDB(Password, 0, Control, nullptr, DataSource, DataField, Text, nullptr,
                                          WithTime, String());
    };
}
