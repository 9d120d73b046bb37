#include "framework/utils/QlvDataPanel.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvPanels.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

TQlvDataPanelFrm* QlvDataPanelFrm = nullptr;

namespace
{
constexpr UINT WM_QLV_BACKGROUNDPRESS = 5121;

bool EditingState(TDataSet* d)
{
    return d && (d->State() == dsEdit || d->State() == dsInsert || d->State() == dsSetKey);
}
} // namespace

TQlvDataPanelFrm::TQlvDataPanelFrm(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    SetName("QlvDataPanelFrm");
    SetCaption("Introdu:");
    SetClientSize(420, 230);
    SetKeyPreview(true);
    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(alTop);
    Panel1->SetHeight(36);
    Panel1->SetCaption(String());
    BClose = new TQlvGlassButton(this);
    BClose->SetName("BClose");
    BClose->SetParent(Panel1);
    BClose->SetAlign(alRight);
    BClose->SetWidth(80);
    BClose->SetCaption("Exit");
    BClose->SetModalResult(mrCancel);
    BOk = new TQlvGlassButton(this);
    BOk->SetName("BOk");
    BOk->SetParent(Panel1);
    BOk->SetAlign(alRight);
    BOk->SetWidth(80);
    BOk->SetCaption("OK");
    BOk->OnClick = [this](TObject*) {
        AcceptValue();
        SetModalResult(mrOk);
    };
    SpeedB = new TQlvNiceSpeedButton(this);
    SpeedB->SetName("SpeedB");
    SpeedB->SetParent(Panel1);
    SpeedB->SetAlign(alRight);
    SpeedB->SetWidth(70);
    SpeedB->SetCaption("&Info");
    SpeedB->SetHint("Informatii#<Alt i>");
    SpeedB->OnClick = [this](TObject*) { ShowInfo(); };
    QlvMovePanel1 = new TQlvMovePanel(this);
    QlvMovePanel1->SetName("QlvMovePanel1");
    QlvMovePanel1->SetParent(this);
    QlvMovePanel1->SetAlign(alTop);
    QlvMovePanel1->SetHeight(44);
    QlvMovePanel1->SetCaption(String());
    QlvMovePanel2 = new TQlvMovePanel(this);
    QlvMovePanel2->SetName("QlvMovePanel2");
    QlvMovePanel2->SetParent(QlvMovePanel1);
    QlvMovePanel2->SetAlign(alClient);
    QlvMovePanel2->SetCaption(String());
    QlvMovePanel2->OnDblClick = [this](TObject*) {
        if (AcceptValue())
            SetModalResult(mrOk);
    };
    DataTextLabel = new TLabel(this);
    DataTextLabel->SetName("DataTextLabel");
    DataTextLabel->SetParent(QlvMovePanel2);
    DataTextLabel->SetAlignment(taRightJustify);
    DataTextLabel->SetAutoSize(false);
    DataTextLabel->SetBounds(4, 12, 110, 20);
    DataTextLabel->SetCaption("Cantitate");
    MainFieldEdit = new TQlvDBActiveEdit(this);
    MainFieldEdit->SetName("MainFieldEdit");
    MainFieldEdit->SetParent(QlvMovePanel2);
    MainFieldEdit->SetBounds(120, 8, 120, 26);
    MainFieldEdit->OnKeyPress = [this](TObject*, char16_t& k) {
        if ((k == u'-' && FFaraMinus) || (k == FormatSettings().DecimalSeparator.unicode() && FFaraZecimale))
            k = 0;
    };
    FDesignedEditWidth = MainFieldEdit->Width();
    OtherTextLabel = new TPanel(this);
    OtherTextLabel->SetName("OtherTextLabel");
    OtherTextLabel->SetParent(QlvMovePanel2);
    OtherTextLabel->SetBounds(246, 8, 120, 26);
    OtherTextLabel->SetHint("Valori predefinite ");
    OtherTextLabel->SetCaption(String());
    OtherTextLabel->OnClick = [this](TObject*) {
        if (!FOnDblClickOtherText)
            return;
        OtherTextLabel->SetBevelOuter(bvLowered);
        try {
            FOnDblClickOtherText(OtherTextLabel);
        } catch (...) {
            OtherTextLabel->SetBevelOuter(bvRaised);
            throw;
        }
        OtherTextLabel->SetBevelOuter(bvRaised);
    };
    BValPredef = new TQlvNiceSpeedButton(this);
    BValPredef->SetName("BValPredef");
    BValPredef->SetParent(QlvMovePanel2);
    BValPredef->SetBounds(372, 8, 26, 26);
    BValPredef->SetCaption("v");
    BValPredef->SetVisible(false);
    BValPredef->OnClick = [this](TObject*) { PickPredef(); };
    MText = new TRichEdit(this);
    MText->SetName("MText");
    MText->SetParent(this);
    MText->SetAlign(alClient);
    MText->SetReadOnly(true);
    MText->Lines()->SetText(" ..apasa Info sau F3 pentru detalii");
}

TQlvDataPanelFrm::~TQlvDataPanelFrm()
{
    if (QlvDataPanelFrm == this)
        QlvDataPanelFrm = nullptr;
}

TQlvDataPanelFrm* TQlvDataPanelFrm::GetForm()
{
    if (!QlvDataPanelFrm) {
        // freed with the application, at shut-down
        QlvDataPanelFrm = NewForm<TQlvDataPanelFrm>(Application);
        QlvDataPanelFrm->SetGlobalLastReset(true);
        QlvDataPanelFrm->FLastCoordsIndex = -1;
    }
    return QlvDataPanelFrm;
}

void TQlvDataPanelFrm::SetGlobalLastReset(bool v)
{
    FGlobalLastReset = v;
    if (v)
        FGlobalLastX = FGlobalLastY = 0;
}

TQlvPanelCoord* TQlvDataPanelFrm::LastCoordObj(const String& Name) const
{
    for (const auto& c : FLastCoords)
        if (c->Form.compare(Name, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

int TQlvDataPanelFrm::LastX(const String& Name) const
{
    const TQlvPanelCoord* c = LastCoordObj(Name);
    return c ? c->X : -1;
}

int TQlvDataPanelFrm::LastY(const String& Name) const
{
    const TQlvPanelCoord* c = LastCoordObj(Name);
    return c ? c->Y : -1;
}

void TQlvDataPanelFrm::SetLastX(const String& Name, int v)
{
    if (TQlvPanelCoord* c = LastCoordObj(Name))
        c->X = v;
}

void TQlvDataPanelFrm::SetLastY(const String& Name, int v)
{
    if (TQlvPanelCoord* c = LastCoordObj(Name))
        c->Y = v;
}

void TQlvDataPanelFrm::ClearInfo()
{
    MText->Lines()->Clear();
    MText->Lines()->Add(" ");
    MText->Lines()->Add(String(23, u' ') + "...apasa Info sau F3 pentru detalii");
}

void TQlvDataPanelFrm::ShowInfo()
{
    if (!FOnInfoText)
        return;
    MText->Lines()->Clear();
    FOnInfoText(MText);
    if (MainFieldEdit->CanFocus())
        MainFieldEdit->SetFocus();
}

void TQlvDataPanelFrm::Notification(TComponent* AComponent, TOperation Operation)
{
    TQlvTitleForm::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FParentForm)
        FParentForm = nullptr;
    if (Operation == opRemove && AComponent == FShownParent)
        FShownParent = nullptr;
}

void TQlvDataPanelFrm::Detach()
{
    int x = Left(), y = Top();
    if (FParentForm) {
        x -= FParentForm->Left();
        y -= FParentForm->Top();
    }
    if (FLastCoordsIndex >= 0 && FLastCoordsIndex < int(FLastCoords.size())) {
        FLastCoords[std::size_t(FLastCoordsIndex)]->X = x;
        FLastCoords[std::size_t(FLastCoordsIndex)]->Y = y;
    } else {
        FGlobalLastX = x;
        FGlobalLastY = y;
    }
    MainFieldEdit->AddWiz(true);
    if (FParentForm && FParentForm != FShownParent)
        FParentForm->RemoveFreeNotification(this);
    FParentForm = nullptr;
    MainFieldEdit->SetDataSource(nullptr);
    MainFieldEdit->SetDataField(String());
    DataTextLabel->SetCaption(String());
    FLastCoordsIndex = -1;
}

bool TQlvDataPanelFrm::AcceptValue()
{
    if (FFaraMinus && MainFieldEdit->Text().contains(u'-')) {
        String t = MainFieldEdit->Text();
        t.remove(u'-');
        MainFieldEdit->SetText(t);
    }
    TField* f = MainFieldEdit->Field();
    if (!f)
        return false;
    if (MainFieldEdit->DataSource() && MainFieldEdit->GetDataLink()) {
        if (TDataSet* d = f->DataSet(); d && !EditingState(d))
            d->Edit();
        f->SetText(MainFieldEdit->Text());
    }
    if (f->AsString().isEmpty())
        return false;
    Detach();
    return true;
}

void TQlvDataPanelFrm::PickPredef()
{
    if (!FValoriPredef || FValoriPredef->Count() == 0)
        return;
    String value;
    if (FValoriPredef->Count() == 1)
        value = FValoriPredef->Strings(0);
    else {
        TQlvListDlg dlg(nullptr);
        dlg.SetCaption("Selecteaza valoare predefinita");
        dlg.SetSorted(true);
        for (int i = 0; i < FValoriPredef->Count(); ++i) {
            auto* it = new TQlvListDlgItem;
            it->Display = FValoriPredef->Strings(i);
            dlg.Add(it);
        }
        const int i = dlg.Execute(BValPredef, 0, 0);
        if (i < 0)
            return;
        value = dlg.GetItem(i)->Display;
    }
    if (TField* f = MainFieldEdit->Field()) {
        if (TDataSet* d = f->DataSet(); d && !EditingState(d))
            d->Edit();
        f->SetText(value);
    }
}

void TQlvDataPanelFrm::DoShow()
{
    TQlvTitleForm::DoShow();
    if (MainFieldEdit->Visible())
        MainFieldEdit->SetReadOnly(FNeeditabil);
    TField* f = MainFieldEdit->Field();
    MainFieldEdit->DefaultMonthYear =
        f && (f->DataType() == ftDate || f->DataType() == ftDateTime || f->DataType() == ftTimeStamp);
    if ((Qlv_AutoData || Qlv_AutoInfo) && SpeedB->Visible())
        ShowInfo();
    if (FParentForm)
        if (auto* q = dynamic_cast<TQlvForm*>(FParentForm))
            q->SetBackgroundMoveEnabled(true);
    if (MainFieldEdit->CanFocus())
        MainFieldEdit->SetFocus();
    MainFieldEdit->SelectAll();
}

void TQlvDataPanelFrm::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    if (Key == VK_ESCAPE) {
        Key = 0;
        Detach();
        SetModalResult(mrCancel);
        return;
    }
    if (Key == VK_RETURN) {
        Key = 0;
        if (AcceptValue())
            SetModalResult(mrOk);
        return;
    }
    if (Key == VK_F3) {
        Key = 0;
        ShowInfo();
        return;
    }
    TQlvTitleForm::KeyDown(Key, Shift);
}

void TQlvDataPanelFrm::KeyPress(char16_t& Key)
{
    if (Key == 13 || Key == 27) {
        Key = 0;
        return;
    }
    TQlvTitleForm::KeyPress(Key);
}

void TQlvDataPanelFrm::WndProc(TMessage& Message)
{
    if (Message.Msg == WM_QLV_BACKGROUNDPRESS) {
        FBackFormStartDrag = true;
        FOrig = TPoint{int(int16_t(Message.LParam & 0xFFFF)), int(int16_t((Message.LParam >> 16) & 0xFFFF))};
        SetCaptureControl(this);
        return;
    }
    TQlvTitleForm::WndProc(Message);
}

void TQlvDataPanelFrm::MouseMove(TShiftState Shift, int X, int Y)
{
    if (FBackFormStartDrag) {
        const TPoint p = ClientToScreen(TPoint{X, Y});
        const int dx = p.X - FOrig.X, dy = p.Y - FOrig.Y;
        if (FParentForm)
            FParentForm->SetBounds(FParentForm->Left() + dx, FParentForm->Top() + dy, FParentForm->Width(),
                                   FParentForm->Height());
        SetBounds(Left() + dx, Top() + dy, Width(), Height());
        FOrig = p;
        return;
    }
    TQlvTitleForm::MouseMove(Shift, X, Y);
}

void TQlvDataPanelFrm::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (FBackFormStartDrag) {
        FBackFormStartDrag = false;
        SetCaptureControl(nullptr);
        return;
    }
    TQlvTitleForm::MouseUp(Button, Shift, X, Y);
}

int TQlvDataPanelFrm::Execute(TComponent* ParentFrm, TDataSource* DataSource, const String& DataField,
                              const String& DataText, TOnInfoText ProcInfoText, int X, int Y,
                              const String& ParentName, TNotifyEvent OnDblClickOtherText, bool Hidden,
                              bool FaraZecimale, bool FaraMinus, const String& FormCaption,
                              TStringList* ValoriPredef, bool Needitabil)
{
    TQlvDataPanelFrm* p = GetForm();
    p->FFaraZecimale = FaraZecimale;
    p->FFaraMinus = FaraMinus;
    p->FNeeditabil = Needitabil;
    if (ValoriPredef) {
        if (!p->FValoriPredef)
            p->FValoriPredef = std::make_unique<TStringList>();
        p->FValoriPredef->Assign(ValoriPredef);
        p->BValPredef->SetVisible(true);
    } else
        p->BValPredef->SetVisible(false);
    int x = X, y = Y;
    if (!ParentName.isEmpty()) {
        p->FLastCoordsIndex = -1;
        for (std::size_t i = 0; i < p->FLastCoords.size(); ++i)
            if (p->FLastCoords[i]->Form.compare(ParentName, Qt::CaseInsensitive) == 0) {
                p->FLastCoordsIndex = int(i);
                break;
            }
        if (p->FLastCoordsIndex >= 0) {
            x = p->FLastCoords[std::size_t(p->FLastCoordsIndex)]->X;
            y = p->FLastCoords[std::size_t(p->FLastCoordsIndex)]->Y;
        } else {
            auto c = std::make_unique<TQlvPanelCoord>();
            c->X = X;
            c->Y = Y;
            c->Form = ParentName;
            p->FLastCoords.push_back(std::move(c));
            p->FLastCoordsIndex = int(p->FLastCoords.size()) - 1;
        }
    } else {
        if (p->FGlobalLastReset) {
            p->FGlobalLastReset = false;
            p->FGlobalLastX = X;
            p->FGlobalLastY = Y;
        }
        x = p->FGlobalLastX;
        y = p->FGlobalLastY;
        p->FLastCoordsIndex = -1;
    }
    // a list dialog gives no window of its own to follow: the earlier attachment stays
    if (auto* f = dynamic_cast<TQlvForm*>(ParentFrm)) {
        if (p->FParentForm)
            p->FParentForm->RemoveFreeNotification(p);
        p->FParentForm = f;
        f->FreeNotification(p);
    }
    p->MainFieldEdit->SetDataField(String());
    p->MainFieldEdit->SetPasswordChar(Hidden ? u'*' : u'\0');
    p->MainFieldEdit->SetDataSource(DataSource);
    p->MainFieldEdit->SetDataField(DataField);
    if (p->FParentForm) {
        x += p->FParentForm->Left();
        y += p->FParentForm->Top();
    }
    p->SetPosition(poDesigned);
    p->SetBounds(x, y, p->Width(), p->Height());
    p->DataTextLabel->SetCaption(String());
    p->OtherTextLabel->SetCaption(String());
    const QStringList parts = DataText.split(u'|');
    p->DataTextLabel->SetCaption(parts.value(0));
    p->OtherTextLabel->SetCaption(parts.value(1));
    p->FOnInfoText = std::move(ProcInfoText);
    p->SpeedB->SetVisible(bool(p->FOnInfoText));
    p->FOnDblClickOtherText = OnDblClickOtherText;
    p->OtherTextLabel->SetBevelOuter(OnDblClickOtherText ? bvRaised : bvNone);
    p->SetActiveControl(p->MainFieldEdit);
    p->MainFieldEdit->SelectAll();
    if (DataSource && DataSource->DataSet() && !EditingState(DataSource->DataSet()))
        DataSource->DataSet()->Edit();
    p->SetCaption(FormCaption.isEmpty() ? String("Introdu:") : FormCaption);
    p->BOk->SetVisible(!Qlv_WizzStarted);
    TField* f = p->MainFieldEdit->Field();
    // widened for the time from the designed width, so repeated calls do not keep growing it
    p->MainFieldEdit->SetWidth(p->FDesignedEditWidth + (f && f->DataType() == ftTimeStamp ? 35 : 0));
    if (p->BValPredef->Visible()) {
        TControl* ref = p->OtherTextLabel->Caption().isEmpty() ? static_cast<TControl*>(p->MainFieldEdit)
                                                              : static_cast<TControl*>(p->OtherTextLabel);
        p->BValPredef->SetLeft(ref->Left() + ref->Width() + 5);
    }
    p->FShownParent = p->FParentForm;
    int r = mrCancel;
    try {
        r = p->ShowModal();
    } catch (...) {
        if (auto* q = dynamic_cast<TQlvForm*>(p->FShownParent))
            q->SetBackgroundMoveEnabled(false);
        p->FShownParent = nullptr;
        throw;
    }
    if (auto* q = dynamic_cast<TQlvForm*>(p->FShownParent))
        q->SetBackgroundMoveEnabled(false);
    p->FShownParent = nullptr;
    SkipSelectAll = r == mrCancel;
    return r;
}
