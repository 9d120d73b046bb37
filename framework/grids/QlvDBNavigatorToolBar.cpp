#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/customizers/QlvCustomizers.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/data/QlvErrors.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/text/MlText.h"
#include "framework/text/TexteCtrl32.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/data/QlvDataEnv.h"

#include <typeindex>

namespace
{
constexpr TColor TouchColor = TColor(0x00EFEFEF); // RGB #EFEFEF

String CtrlText(const char *Fallback, TmlText *TMLCtrl32::*Entry)
{
    const String s = QlvCtrlText(Fallback, Entry);
    return s.isEmpty() ? String(Fallback) : s;
}

String NotAvailableText()
{
    return CtrlText("Inregistrarea curenta nu este disponibila pentru editare",
                    &TMLCtrl32::mlInregistrareaCurentaNuEsteDisponibilaPentruEditare);
}

// A field's integer value; a field that is missing or cannot be read counts as 0.
int64_t FieldInt(TDataSet *d, const char *Name)
{
    try
    {
        if (TField *f = d ? d->FindField(Name) : nullptr)
            return f->IsNull() ? 0 : f->AsLargeInt();
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("FieldInt");
    }
    return 0;
}

// A cancelled or blocked record is never edited: every refresh of the Edit button asks, so that a refresh
// that comes later (the editing one right after activation, a move to another record) does not undo it.
bool Locked(TDataSet *d) { return FieldInt(d, "Anulat") != 0 || FieldInt(d, "Blocat") != 0; }

int64_t FirstFieldCode(TDataSet *d)
{
    if (!d || !d->Active() || d->FieldCount() == 0)
        return 0;
    TField *f = d->Fields(0);
    return f->IsNull() ? 0 : f->AsLargeInt();
}

TQlvDBEditForm *MultiForm(TQlvDBNavigatorToolbar *t)
{
    auto *f = dynamic_cast<TQlvDBEditForm *>(t->GetForm());
    return f && !f->IsModal() && f->MultiFormItem && f->MultiFormItem->Owner ? f : nullptr;
}

TQlvDBSearchBaseForm *MultiSearchForm(TQlvDBEditForm *f)
{
    return dynamic_cast<TQlvDBSearchBaseForm *>(f->MultiFormItem->Owner->SearchForm);
}

TQlvGlassButton *NavButton(TQlvDBNavigatorToolbar *t, TQlvButtonKind Kind, const char *Name, const String &Caption,
                           const String &Hint, int L, int T, int W, int H)
{
    auto *b = new TQlvGlassButton(t);
    b->SetName(Name);
    b->SetParent(t);
    b->SetKind(Kind);
    b->SetModalResult(mrNone);
    b->MRAssigned = true;
    if (!Caption.isEmpty())
    {
        b->SetCaption(Caption);
        b->CpAssigned = true;
    }
    if (!Hint.isEmpty())
    {
        b->SetHint(Hint);
        b->SetShowHint(true);
    }
    b->SetBounds(L, T, W, H);
    b->FreeNotification(t);
    return b;
}

} // namespace

TQlvDBNavigatorToolbar *FirstDefNavigator(TComponent *f)
{
    for (int i = 0; i < f->ComponentCount(); ++i)
        if (auto *t = dynamic_cast<TQlvDBDefNavigatorToolbar *>(f->Components(i)))
            return t;
    return nullptr;
}

// ---------------------------------------------------------------- data link

void TQlvDBParentDataLink::ActiveChanged()
{
    TDataLink::ActiveChanged();
    if (OnActiveChanged)
        OnActiveChanged(this);
}

void TQlvDBParentDataLink::DataSetChanged()
{
    TDataLink::DataSetChanged();
    if (OnDataSetChanged)
        OnDataSetChanged(this);
}

void TQlvDBParentDataLink::EditingChanged()
{
    TDataLink::EditingChanged();
    if (OnEditingChanged)
        OnEditingChanged(this);
}

// ---------------------------------------------------------------- base toolbar

TQlvDBNavigatorToolbar::TQlvDBNavigatorToolbar(TComponent *AOwner)
    : TQlvBtnToolbar(AOwner), FDataLink(std::make_unique<TQlvDBParentDataLink>()),
      FNavigateOptions{noEdit, noNavigate, noInsert}
{
    FDataLink->OnActiveChanged = [this](TQlvDBParentDataLink *) { ActiveChanged(); };
    FDataLink->OnDataSetChanged = [this](TQlvDBParentDataLink *) { DataSetChanged(); };
    FDataLink->OnEditingChanged = [this](TQlvDBParentDataLink *) { EditingChanged(); };
    if (!Designing())
        AddRegisteredCustomizers(*this, typeid(TQlvDBNavigatorToolbar));
}

// A constructor sees its own class only: each toolbar class takes the customizers registered for it at the
// end of its own constructor, in place of those of the class below.
void TQlvDBNavigatorToolbar::AttachCustomizers(std::type_index Class)
{
    if (Designing())
        return;
    RemoveAll(true);
    AddRegisteredCustomizers(*this, Class);
}

TQlvDBNavigatorToolbar::~TQlvDBNavigatorToolbar()
{
    if (!Designing())
        RemoveAll(true);
    FDataLink->OnActiveChanged = nullptr;
    FDataLink->OnDataSetChanged = nullptr;
    FDataLink->OnEditingChanged = nullptr;
    FDataLink->SetDataSource(nullptr);
}

bool TQlvDBNavigatorToolbar::Designing() const { return ComponentState().Contains(csDesigning); }

TDataSource *TQlvDBNavigatorToolbar::DataSource() const { return FDataLink ? FDataLink->DataSource() : nullptr; }

void TQlvDBNavigatorToolbar::SetDataSource(TDataSource *Value)
{
    if (FDataLink)
        FDataLink->SetDataSource(Value);
}

void TQlvDBNavigatorToolbar::SetNavigateOptions(TQlvDBNavigateOptions Value)
{
    FNavigateOptions = Value;
    DoNavigateOptionsChanged();
}

void TQlvDBNavigatorToolbar::SetEnabled(bool v)
{
    FEnabled = v;
    TQlvBtnToolbar::SetEnabled(v);
}

TQlvDBMasterTable *TQlvDBNavigatorToolbar::GetTable() const
{
    TDataSet *d = FDataLink ? FDataLink->DataSet() : nullptr;
    if (!d)
        return nullptr;
    auto *t = dynamic_cast<TQlvDBMasterTable *>(d);
    if (!t)
        throw EInvalidCast("Invalid class typecast");
    return t;
}

TCustomForm *TQlvDBNavigatorToolbar::GetForm() const
{
    TCustomForm *form = nullptr;
    for (TWinControl *p = Parent(); p; p = p->Parent())
        if (auto *f = dynamic_cast<TCustomForm *>(p))
            form = f;
    return form;
}

bool TQlvDBNavigatorToolbar::GetInInsert() const
{
    TQlvDBMasterTable *t = GetTable();
    return t && t->NetState() == dsNetInsert;
}

TDataSet *TQlvDBNavigatorToolbar::GetView() const
{
    TQlvDBMasterTable *t = GetTable();
    return t ? t->CurrentViewDataset() : nullptr;
}

TQlvDBEditMode TQlvDBNavigatorToolbar::Get_ViewEditMode() const
{
    TDataSet *v = GetView();
    TQlvDBDataViewProps *p = v ? GetDataViewProps(v) : nullptr;
    return p ? p->EditMode() : TQlvDBEditMode{};
}

void TQlvDBNavigatorToolbar::ForceCancel()
{
    if (TQlvDBMasterTable *t = GetTable())
        t->NetCancel();
}

void TQlvDBNavigatorToolbar::BlockViewControls()
{
    if (TQlvDBEditForm *f = MultiForm(this))
        if (TQlvDBSearchBaseForm *s = MultiSearchForm(f))
            s->BlockControls();
}

void TQlvDBNavigatorToolbar::UpdateViewIF_MultiDocument(bool isNewRecord)
{
    if (ShutDown_InProgress)
        return;
    TQlvDBEditForm *f = MultiForm(this);
    if (!f)
        return;
    TQlvDBSearchBaseForm *s = MultiSearchForm(f);
    TDataSet *main = f->MainDataSet();
    if (!s || !main)
        return;
    const int64_t code = FirstFieldCode(main);
    if (TDataSet *v = s->_View())
        if (TQlvDBDataViewProps *p = GetDataViewProps(v))
            p->RefreshCrtRecord(code, isNewRecord);
    s->EnableButtons();
}

void TQlvDBNavigatorToolbar::CloseForm()
{
    if (WasCloseForm)
        return;
    WasCloseForm = true;
    TCustomForm *f = GetForm();
    if (!f)
        return;
    if (TQlvDBMasterTable *t = GetTable())
        t->CloseDetails();
    View();
    f->Close();
}

void TQlvDBNavigatorToolbar::Edit()
{
    TCustomForm *f = GetForm();
    auto *qf = dynamic_cast<const TQlvForm *>(f);
    const bool s = qf && qf->SkipNavigate;
    const TQlvDBEditMode m = Get_ViewEditMode();
    SetButtonVisible(mkSave, true);
    eMesagerie = f && f->ClassName().toUpper().startsWith("TFRMMESAJE");
    SetButtonVisible(mkPlus, !s);
    SetButtonEnabled(mkPlus, m.Contains(eoAdd) && FNavigateOptions.Contains(noInsert));
    SetButtonVisible(mkPrev, !s);
    SetButtonVisible(mkNext, !s);
    SetButtonVisible(mkClose, false);
    SetButtonVisible(mkCancel, true);
    SetButtonVisible(mkEdit, false);
}

void TQlvDBNavigatorToolbar::View()
{
    auto *f = dynamic_cast<const TQlvForm *>(GetForm());
    const bool s = f && f->SkipNavigate;
    const TQlvDBEditMode m = Get_ViewEditMode();
    SetButtonVisible(mkPlus, !s);
    SetButtonEnabled(mkPlus, m.Contains(eoAdd) && FNavigateOptions.Contains(noInsert));
    SetButtonVisible(mkPrev, !s);
    SetButtonVisible(mkNext, !s);
    SetButtonVisible(mkClose, true);
    SetButtonVisible(mkSave, false);
    SetButtonVisible(mkEdit, FNavigateOptions.Contains(noEdit));
    SetButtonVisible(mkCancel, false);
}

void TQlvDBNavigatorToolbar::ShutDownState()
{
    SetEnabled(true);
    SetButtonEnabled(mkClose, true);
    SetButtonEnabled(mkEdit, false);
    SetButtonEnabled(mkSave, eMesagerie);
}

void TQlvDBNavigatorToolbar::ActiveChanged()
{
    const bool active = FDataLink->Active();
    SetEnabled(active);
    if (active)
    {
        SetButtonIsCancel(mkCancel, true);
        DoNavigateOptionsChanged();
        EditingChanged();
    }
    if (!Designing())
        Customize();
    SetBorderStyle(bsNone);
    if (ShutDown_InProgress)
    {
        ShutDownState();
        BlockViewControls();
    }
}

void TQlvDBNavigatorToolbar::DoNavigateOptionsChanged()
{
    const TQlvDBNavigateOptions &o = FNavigateOptions;
    SetButtonEnabled(mkAdd, o.Contains(noInsert));
    SetButtonEnabled(mkPlus, o.Contains(noInsert));
    SetButtonEnabled(mkEdit, o.Contains(noEdit));
    SetButtonEnabled(mkPrev, o.Contains(noNavigate));
    SetButtonEnabled(mkNext, o.Contains(noNavigate));
    TQlvDBMasterTable *t = GetTable();
    if (!t)
        return;
    const bool bof = t->IsBOF(), eof = t->IsEOF(), e = Enabled();
    const TQlvDBEditMode m = Get_ViewEditMode();
    SetButtonEnabled(mkAdd, e && m.Contains(eoAdd) && o.Contains(noInsert));
    SetButtonEnabled(mkPlus, e && m.Contains(eoAdd) && o.Contains(noInsert));
    SetButtonEnabled(mkEdit, e && m.Contains(eoEdit) && o.Contains(noEdit));
    SetButtonEnabled(mkPrev, e && m.Contains(eoView) && o.Contains(noNavigate) && !bof);
    SetButtonEnabled(mkNext, e && m.Contains(eoView) && o.Contains(noNavigate) && !eof);
    SetButtonEnabled(mkFirst, !bof);
    SetButtonEnabled(mkLast, !eof);
    if (Locked(t))
        SetButtonEnabled(mkEdit, false);
}

void TQlvDBNavigatorToolbar::DataSetChanged()
{
    if (!FDataLink->Active() || !Enabled())
        return;
    TQlvDBMasterTable *t = GetTable();
    const bool bof = t && t->IsBOF(), eof = t && t->IsEOF();
    const TQlvDBEditMode m = Get_ViewEditMode();
    const TQlvDBNavigateOptions &o = FNavigateOptions;
    SetButtonEnabled(mkEdit, DataSource() && m.Contains(eoEdit) && o.Contains(noEdit) && !Locked(t));
    SetButtonEnabled(mkFirst, !bof);
    SetButtonEnabled(mkLast, !eof);
    SetButtonEnabled(mkPrev, !bof && m.Contains(eoView) && o.Contains(noNavigate));
    SetButtonEnabled(mkNext, !eof && m.Contains(eoView) && o.Contains(noNavigate));
    SetButtonEnabled(mkDelete, m.Contains(eoDelete) && !(bof && eof));
    if (!Designing())
        Customize();
    if (ShutDown_InProgress)
        ShutDownState();
}

void TQlvDBNavigatorToolbar::EditingChanged()
{
    if (!FDataLink->Active() || !Enabled())
        return;
    TQlvDBMasterTable *t = GetTable();
    const bool editing = t && (t->State() == dsEdit || t->State() == dsInsert);
    const TQlvDBEditMode m = Get_ViewEditMode();
    SetButtonEnabled(mkSave, editing);
    SetButtonEnabled(mkCancel, editing);
    SetButtonEnabled(mkEdit, !editing && m.Contains(eoEdit) && FNavigateOptions.Contains(noEdit) && !Locked(t));
    if (editing)
        Edit();
    else
        View();
    if (ShutDown_InProgress)
        ShutDownState();
}

void TQlvDBNavigatorToolbar::Customize()
{
    const TQlvCustomizers list = FCustomizers;
    for (TQlvCustomizer *c : list)
        if (c)
            c->Customize(this);
}

TQlvCustomizer *TQlvDBNavigatorToolbar::GetCustomizer(int Index) const
{
    return Index >= 0 && Index < int(FCustomizers.size()) ? FCustomizers[size_t(Index)] : nullptr;
}

void TQlvDBNavigatorToolbar::AddCustomizer(TQlvCustomizer *Customizer)
{
    if (!Customizer)
        return;
    for (TQlvCustomizer *c : FCustomizers)
        if (c == Customizer)
            return;
    FCustomizers.push_back(Customizer);
}

void TQlvDBNavigatorToolbar::RemoveCustomizer(TQlvCustomizer *Customizer)
{
    for (size_t i = 0; i < FCustomizers.size(); ++i)
        if (FCustomizers[i] == Customizer)
        {
            std::swap(FCustomizers[i], FCustomizers.back());
            FCustomizers.pop_back();
            return;
        }
}

void TQlvDBNavigatorToolbar::RemoveAll(bool FreeOnRemove)
{
    if (FreeOnRemove)
        for (TQlvCustomizer *c : FCustomizers)
            delete c;
    FCustomizers.clear();
}

void TQlvDBNavigatorToolbar::RecordClick(TQlvButtonKind Kind, bool Always)
{
    if ((FaraAddWiz && !Always) || !Qlv_WizzStarted || !Qlv_Memo)
        return;
    if (DBEditFormName(this).isEmpty())
        return;
    Qlv_Memo->Lines()->Add(GetNumeTestare(this) + Name() + "', '" + QlvBtnInfo(Kind).Name + "', '');");
}

void TQlvDBNavigatorToolbar::RunClick(TQlvButtonKind Kind, bool Shutdowns)
{
    const bool down = Shutdowns && ShutDown_InProgress;
    switch (Kind)
    {
    case mkPrev:
        if (!down)
            DoOperation(nopPrev);
        break;
    case mkNext:
        if (!down)
            DoOperation(nopNext);
        break;
    case mkDelete:
        DoOperation(nopDelete);
        break;
    case mkCancel:
        DoOperation(nopCancel);
        break;
    case mkClose:
    {
        TCustomForm *f = GetForm();
        // a modal form closes by the button's modal result
        if (f && !f->FormState().Contains(fsModal))
            CloseForm();
        break;
    }
    case mkEdit:
        if (!down)
            DoOperation(nopEdit);
        else
        {
            SetButtonEnabled(mkEdit, false);
            BlockViewControls();
        }
        break;
    case mkSave:
        if (!down)
            DoOperation(nopPost);
        else
        {
            SetButtonEnabled(mkSave, eMesagerie);
            if (eMesagerie)
                DoOperation(nopPost);
        }
        break;
    case mkPlus:
        if (!down)
            DoOperation(nopAppend);
        break;
    default:
        break;
    }
}

void TQlvDBNavigatorToolbar::ClickMe(TObject *Sender)
{
    const auto kind = TQlvButtonKind(reinterpret_cast<intptr_t>(Sender));
    ClickLast(
        [&]
        {
            if (FDataLink->Active())
            {
                RecordClick(kind, false);
                RunClick(kind, true);
            }
            else if (kind == mkClose)
                CloseForm();
        });
}

void TQlvDBNavigatorToolbar::ClickLast(const std::function<void()> &Body)
{
    try
    {
        Body();
    }
    catch (...)
    {
        // the click's own event still runs; the operation's error is what the caller gets
        try
        {
            if (OnClick)
                OnClick(this);
        }
        catch (...)
        {
            // the operation's error is what the caller gets
        }
        throw;
    }
    if (OnClick)
        OnClick(this);
}

void TQlvDBNavigatorToolbar::DoOperation(TQlvDBNavigatorOperation op)
{
    if (ShutDown_InProgress)
        BlockViewControls();
    CancelAborted = false;
    WasCloseForm = false;
    THourGlass cursor;
    MsgHolderStart = Now();
    if (auto *f = dynamic_cast<TQlvForm *>(GetForm()))
    {
        try
        {
            f->ClearGridsSelections();
            if (auto *tf = dynamic_cast<TQlvTitleForm *>(f))
                tf->SetCommonInfo();
        }
        catch (...)
        {
            qlvdata::TraceIgnoredError("navigator ");
        }
    }
    if (BeforeOperation)
        BeforeOperation(this, op);
    const bool inInsert = GetInInsert();
    TQlvDBMasterTable *t = GetTable();
    TQlvDBNavigatorOperation reported = op;
    switch (op)
    {
    case nopCancel:
        if (!t)
            break;
        if (Qlv_Testare)
            t->SkipCancelMess = true;
        if (!TryNetCancel(t))
            CancelAborted = true;
        else if (inInsert)
            CloseForm();
        if (inInsert)
            reported = nopCancelAppend;
        break;
    case nopDelete:
        if (!t)
            break;
        if (t->NetState() == dsNetInsert)
            DoOperation(nopCancel);
        else
        {
            t->NetDelete();
            CloseForm();
        }
        break;
    case nopAppend:
        if (t && TryNetPost(t))
            t->NetAppend();
        break;
    case nopEdit:
    {
        if (!t)
            break;
        const int64_t before = FirstFieldCode(t);
        t->NetRefresh();
        if (FirstFieldCode(t) != before)
        {
            MultiLangMsgDlg(NotAvailableText(), String(), mtWarning, taCenter, TMsgDlgButtons{mbOK}, mbOK, 0);
            CloseForm();
            return;
        }
        t->NetEdit();
        break;
    }
    case nopPost:
        if (!t)
            break;
        t->NetPost();
        if (t->CurrCodeIsLost)
        {
            MultiLangMsgDlg(NotAvailableText(), String(), mtWarning, taCenter, TMsgDlgButtons{mbOK}, mbOK, 0);
            CloseForm();
            return;
        }
        UpdateViewIF_MultiDocument(inInsert);
        break;
    case nopNext:
    case nopPrev:
        if (t && TryNetPost(t))
            op == nopNext ? t->NetNext() : t->NetPrev();
        break;
    case nopCancelAppend:
        break;
    }
    if (GetForm())
    {
        if (Qlv_Testare)
            MultiLangMsgDlg(CtrlText("Gata!", &TMLCtrl32::mlGata), String(), mtInformation, taCenter,
                            TMsgDlgButtons{mbOK}, mbOK, 0);
        if (AfterOperation)
            AfterOperation(this, reported);
    }
}

// ---------------------------------------------------------------- default toolbar

TQlvDBDefNavigatorToolbar::TQlvDBDefNavigatorToolbar(TComponent *AOwner) : TQlvDBNavigatorToolbar(AOwner)
{
    SetName("Toolbar");
    SetColor(TColor(MColors[idxCl3].Value));
    SetBorderStyle(bsNone);
    SetBorderWidth(0);
    SetBevelOuter(bvLowered);
    TFontStyles fs = Font()->Style();
    fs.Include(fsBold);
    Font()->SetStyle(fs);
    SetCaption(String());
    const int ownerWidth = dynamic_cast<TControl *>(AOwner) ? static_cast<TControl *>(AOwner)->Width() : 0;
    SetBounds(ownerWidth - 152 - 10, 25, 152, 66);

    FBtnSave = NavButton(this, mkSave, "BSave", CtrlText("Salve&z", &TMLCtrl32::mlSalvez), String(), 4, 4, 116, 28);
    FBtnSave->SendToBack();
    FBtnEdit = NavButton(this, mkEdit, "BEdit", CtrlText("&Modific", &TMLCtrl32::mlModific), String(), 4, 35, 116, 28);
    FBtnIesire = NavButton(this, mkClose, "BClose", CtrlText("I&esire", &TMLCtrl32::mlIesire), String(), 4, 4, 116, 28);
    FBtnIesire->SetModalResult(mrCancel);
    FBtnIesire->SetCancel(true);
    FBtnRenunt = NavButton(this, mkCancel, "BCancel", CtrlText("&Renunt", &TMLCtrl32::mlRenunt), String(), 4, 35, 116, 28);
    FBtnRenunt->SetCancel(true);
    FBtnRenunt->SendToBack();
    FBtnPrev = NavButton(this, mkPrev, "BPrev", "&p", CtrlText("Precedenta#<Alt P>", &TMLCtrl32::mlPrecedentaaltP),
                         123, 4, 21, 19);
    FBtnAdd = NavButton(this, mkPlus, "BAdd", "&a", CtrlText("Adauga#<Alt A>", &TMLCtrl32::mlAdaugaaltA), 123, 24, 21, 19);
    FBtnNext = NavButton(this, mkNext, "BNext", "&u", CtrlText("Urmatoarea#<Alt U>", &TMLCtrl32::mlUrmatoareaaltU),
                         123, 44, 21, 19);
    for (TQlvGlassButton *b : {FBtnSave, FBtnEdit, FBtnIesire, FBtnRenunt, FBtnPrev, FBtnAdd, FBtnNext})
    {
        b->Font()->SetStyle(fs);
        b->FaraAddWiz = true;
    }
    for (TQlvGlassButton *b : {FBtnSave, FBtnEdit, FBtnIesire, FBtnRenunt})
        b->IsNavBtn = true;
    for (TQlvGlassButton *b : {FBtnPrev, FBtnAdd, FBtnNext})
        b->SetCaptionV(false);
    AttachCustomizers(typeid(TQlvDBDefNavigatorToolbar));
}

void TQlvDBDefNavigatorToolbar::Resize()
{
    TQlvDBNavigatorToolbar::Resize();
    ArrangeButtons(this);
}

void TQlvDBDefNavigatorToolbar::ArrangeButtons(TObject *)
{
    if (!FBtnSave)
        return;
    int h = 28;
    if (TQlvImageSource *is = GetImageSource())
        if (TBitmap *b = is->FacesGetImage(faceButton); b && b->Height() > 0)
            h = b->Height();
    const int t = (Height() - 2 * h - 3) / 2;
    FBtnIesire->SetBounds(FBtnIesire->Left(), t, 90, h);
    FBtnEdit->SetBounds(FBtnEdit->Left(), t + h + 3, 90, h);
    FBtnSave->SetBounds(FBtnSave->Left(), t, 90, h);
    FBtnRenunt->SetBounds(FBtnRenunt->Left(), FBtnEdit->Top(), 90, h);
    for (TQlvGlassButton *b : {FBtnSave, FBtnEdit, FBtnIesire, FBtnRenunt})
    {
        b->SetCentered(true);
        b->SkipAutoDisableParent();
    }
    const int left = FBtnSave->Left() + 95;
    FBtnAdd->SetBounds(left, (Height() - 19) / 2, FBtnAdd->Width(), 19);
    FBtnPrev->SetBounds(left, FBtnIesire->Top(), FBtnPrev->Width(), 19);
    FBtnNext->SetBounds(left, FBtnRenunt->Top() + h - 19, FBtnNext->Width(), 19);
    for (TQlvGlassButton *b : {FBtnPrev, FBtnAdd, FBtnNext})
        b->SetCentered(true);
}

void TQlvDBDefNavigatorToolbar::Loaded()
{
    TQlvDBNavigatorToolbar::Loaded();
    ArrangeButtons(this);
    SetParentColor(true);
    if (auto *p = dynamic_cast<TPanel *>(Parent()))
        p->SetParentColor(true);
}

void TQlvDBDefNavigatorToolbar::ClickMe(TObject *Sender)
{
    if (TQlvButtonKind(reinterpret_cast<intptr_t>(Sender)) == mkSave)
    {
        if (Qlv_ForceKeepAlive)
            Qlv_ForceKeepAlive();
        // the control being edited hands its value to the field before the save
        try
        {
            if (FBtnSave->CanFocus())
                FBtnSave->SetFocus();
        }
        catch (...)
        {
            // a hidden button cannot take the focus; the save goes on
        }
    }
    TQlvDBNavigatorToolbar::ClickMe(Sender);
}

void TQlvDBDefNavigatorToolbar::Customize() { TQlvDBNavigatorToolbar::Customize(); }

// ---------------------------------------------------------------- touch toolbar

TQlvDBTouchNavigatorToolbar::TQlvDBTouchNavigatorToolbar(TComponent *AOwner) : TQlvDBNavigatorToolbar(AOwner)
{
    SetName("Toolbar");
    SetBorderStyle(bsNone);
    SetBorderWidth(0);
    SetBevelOuter(bvLowered);
    TFontStyles fs = Font()->Style();
    fs.Include(fsBold);
    Font()->SetStyle(fs);
    SetCaption(String());
    const int ownerWidth = dynamic_cast<TControl *>(AOwner) ? static_cast<TControl *>(AOwner)->Width() : 0;
    SetBounds(ownerWidth - 232 - 10, 25, 232, 150);
    SetColor(TouchColor);
    FBtnSave = NavButton(this, mkSave, "BSave", String(), String(), 4, 0, 134, 75);
    FBtnSave->SendToBack();
    FBtnEdit = NavButton(this, mkEdit, "BEdit", String(), String(), 4, 75, 134, 75);
    FBtnIesire = NavButton(this, mkClose, "BClose", String(), String(), 4, 0, 134, 75);
    FBtnIesire->SetModalResult(mrCancel);
    FBtnIesire->SetCancel(true);
    FBtnRenunt = NavButton(this, mkCancel, "BCancel", String(), String(), 4, 75, 134, 75);
    FBtnRenunt->SetCancel(true);
    FBtnRenunt->SendToBack();
    FBtnPrev = NavButton(this, mkPrev, "BPrev", "&p", "Precedenta#<Alt P>", 139, 0, 90, 50);
    FBtnAdd = NavButton(this, mkPlus, "BAdd", "&a", "Adauga#<Alt A>", 139, 50, 90, 50);
    FBtnNext = NavButton(this, mkNext, "BNext", "&u", "Urmatoarea#<Alt U>", 139, 99, 90, 50);
    for (TQlvGlassButton *b : {FBtnSave, FBtnEdit, FBtnIesire, FBtnRenunt, FBtnPrev, FBtnAdd, FBtnNext})
        b->SetColor(TouchColor);
    AttachCustomizers(typeid(TQlvDBTouchNavigatorToolbar));
}

void TQlvDBTouchNavigatorToolbar::ClickMe(TObject *Sender)
{
    const auto kind = TQlvButtonKind(reinterpret_cast<intptr_t>(Sender));
    ClickLast(
        [&]
        {
            TCustomForm *f = GetForm();
            const bool modal = f && f->FormState().Contains(fsModal);
            if (DataSource() && DataSource()->DataSet() && DataSource()->DataSet()->Active())
            {
                RecordClick(kind, true);
                if (kind == mkClose)
                {
                    if (!GetInInsert() && f && !modal)
                        CloseForm();
                }
                else
                    RunClick(kind, false);
            }
            else if (kind == mkClose)
                CloseForm();
        });
}

// ---------------------------------------------------------------- painted panel

TQlvDBPaintedPanel::TQlvDBPaintedPanel(TComponent *AOwner)
    : TQlvPaintedPanel(AOwner), FDataLink(std::make_unique<TQlvDBButtonStateDataLink>(this))
{
}

TQlvDBPaintedPanel::~TQlvDBPaintedPanel()
{
    FDataLink->SetDataSource(nullptr);
    FDataLink.reset();
}

TDataSource *TQlvDBPaintedPanel::DataSource() const { return FDataLink->DataSource(); }
void TQlvDBPaintedPanel::SetDataSource(TDataSource *Value) { FDataLink->SetDataSource(Value); }

// As on the data-aware buttons, the flag turns the panel into one usable only while browsing.
void TQlvDBPaintedPanel::SetInvertDSState(bool Value)
{
    FInvertDSState = Value;
    FDataLink->SetInverted(Value);
}

// ---------------------------------------------------------------- registration

void QlvDBNavigatorToolBarInstall()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QlvRegisterClassTest("TQlvDBNavigatorToolbar",
                         [](const TComponent *c) { return dynamic_cast<const TQlvDBNavigatorToolbar *>(c) != nullptr; });
    QlvRegisterClassTest("TQlvDBDefNavigatorToolbar", [](const TComponent *c)
                         { return dynamic_cast<const TQlvDBDefNavigatorToolbar *>(c) != nullptr; });
    QlvRegisterClassTest("TQlvDBTouchNavigatorToolbar", [](const TComponent *c)
                         { return dynamic_cast<const TQlvDBTouchNavigatorToolbar *>(c) != nullptr; });
    QlvRegisterClassTest("TQlvDBPaintedPanel",
                         [](const TComponent *c) { return dynamic_cast<const TQlvDBPaintedPanel *>(c) != nullptr; });
    QlvDBTablesHooks().ToolbarButton = [](TComponent *C, const String &Name) -> TComponent *
    { return dynamic_cast<TQlvBtnToolbar *>(C) ? C->FindComponent(Name) : nullptr; };
}
