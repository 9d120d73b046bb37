#include "framework/controls/QlvDBEditForm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/controls/QlvTitle.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvAccel.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvPersistent.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Forms.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Messages.h"

#include <cmath>
#include <memory>

std::function<void(TQlvDBEditForm*)> TQlvDBEditForm::RunDesign;
std::function<void(TQlvDBEditForm*, TStringList*)> TQlvDBEditForm::GridSettingsNames;
std::function<void(const String&, const String&)> TQlvDBEditForm::ShowDesignMessage;
std::function<bool(TQlvDBEditForm*)> TQlvDBEditForm::WriteTestOutline;
std::function<void(TQlvDBEditForm*)> TQlvDBEditForm::ReloadSearchModule;
std::function<int(TQlvDBEditForm*)> TQlvDBEditForm::NavigatorAddEnabled;
std::function<void(TQlvDBEditForm*)> TQlvDBEditForm::NavigatorEnableExit;

namespace
{
// PixelsPerInch * n / 96 rounded to the nearest, halves to even.
int ScaleDpi(int ppi, int n)
{
    return int(std::nearbyint(double(ppi) * n / 96.0));
}
} // namespace

TQlvDBEditForm::TQlvDBEditForm(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    Qlv_DesignStyle = true;
    FMainSource = new TQlvDBLocalNotPersistentDataSource(this);
    FMainSource->SetName("BaseDS");
    FEventProxy = new TNotPersistentEventProxy(this);
    FEventProxy->SetName("TMP_EventProxy");
    FMainSource->FreeNotification(this);
    FEventProxy->FreeNotification(this);
    // Typing into a bound control must not put the table into edit by itself.
    FMainSource->SetAutoEdit(false);
    IsColorForm = true;
    Font()->SetHeight(-11);
    if (!ComponentState().Contains(csDesigning))
        CreateWizardBar();
}

void TQlvDBEditForm::CreateWizardBar()
{
    HideWiz = true;
    RecPanel = new TPanel(this);
    RecPanel->SetParent(this);
    RecPanel->SetVisible(false);
    RecPanel->SetBevelOuter(bvNone);
    RecPanel->SetBevelInner(bvNone);
    RecPanel->SetBorderWidth(3);
    auto make = [this](const char* caption, const char* hint, void (TQlvDBEditForm::*click)(TObject*)) {
        auto* b = new TQlvTouchButton(this);
        b->SetParent(RecPanel);
        b->SetAlign(alRight);
        b->SetWidth(200);
        b->SetColor(TColor(0xFFFFFF));
        b->SetKind(mkCustom);
        b->SetCaptionV(true);
        b->SetTabStop(false);
        b->SetParentShowHint(false);
        b->SetShowHint(true);
        b->SetModalResult(mrNone);
        b->SetVisible(false);
        b->FaraAddWiz = true;
        b->SetCaption(caption);
        b->SetHint(hint);
        b->OnClick = [this, click](TObject* Sender) { (this->*click)(Sender); };
        return b;
    };
    BRecord = make("STOP RecordMode", "STOP WIZZARD RECORD#< F7 >", &TQlvDBEditForm::BRecordClick);
    BWizzard = make("STOP PlayMode", "STOP WIZZARD PLAY#< F8 >", &TQlvDBEditForm::BWizzardClick);
}

TQlvDBEditForm::~TQlvDBEditForm()
{
    if (FAccelObj && Qlv_RecordMODE)
    {
        try
        {
            FAccelObj->Save();
        }
        catch (...)
        {
        }
    }
    delete FAccelObj;
    FAccelObj = nullptr;
    if (auto* sf = dynamic_cast<TQlvDBEditForm*>(SearchForm))
        sf->SearchForm = nullptr;
    delete FMainSource;
    FMainSource = nullptr;
    delete FEventProxy;
    FEventProxy = nullptr;
    Qlv_EditForm = nullptr;
}

void TQlvDBEditForm::Loaded()
{
    TQlvTitleForm::Loaded();
    // Handlers assigned by the concrete form fire from the data source.
    if (OnRecordChanged)
        FMainSource->SetOnRecordChanged(OnRecordChanged);
    if (OnStateChange)
        FMainSource->SetOnStateChange(OnStateChange);
    if (OnDataChange)
        FMainSource->SetOnDataChange(OnDataChange);
    if (OnUpdateData)
        FMainSource->SetOnUpdateData(OnUpdateData);
    if (!ComponentState().Contains(csDesigning) && TitleBar())
        SkipChangeColors = false;
}

void TQlvDBEditForm::Notification(TComponent* AComponent, TOperation Operation)
{
    TQlvTitleForm::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == FMainSource)
        FMainSource = nullptr;
    else if (AComponent == FEventProxy)
        FEventProxy = nullptr;
    else if (AComponent == SearchForm)
        SearchForm = nullptr;
}

TQlvDBDataSource* TQlvDBEditForm::MainSource() const
{
    return FMainSource;
}

TQlvDBEventProxy* TQlvDBEditForm::EventProxy() const
{
    return FEventProxy;
}

void TQlvDBEditForm::SetEventStub(TComponent* Stub)
{
    if (FEventProxy)
        FEventProxy->SetStub(dynamic_cast<TQlvDBEventStub*>(Stub));
}

void TQlvDBEditForm::SetMainDataSet(TDataSet* DataSet)
{
    if (FMainSource)
        FMainSource->SetDataSet(DataSet);
}

TDataSet* TQlvDBEditForm::MainDataSet() const
{
    return FMainSource ? FMainSource->DataSet() : nullptr;
}

TQlvDBNetState TQlvDBEditForm::GetNetState() const
{
    if (auto* t = dynamic_cast<TQlvDBTable*>(MainDataSet()))
        return t->NetState();
    return dsNetInactive;
}

bool TQlvDBEditForm::IsModal() const
{
    return FormState().Contains(fsModal);
}

// A titled form draws its own frame (no window border), so dynamic width is what makes it sizeable.
bool TQlvDBEditForm::IsSizeable() const
{
    return BorderStyle() == bsSizeable || BorderStyle() == bsSizeToolWin || DynamicWidth();
}

bool TQlvDBEditForm::HasBtnAdd()
{
    try
    {
        if (NavigatorAddEnabled)
            return NavigatorAddEnabled(this) != 0;
    }
    catch (...)
    {
    }
    return true;
}

void TQlvDBEditForm::EnableBtnIesire()
{
    if (!ShutDown_InProgress || !NavigatorEnableExit)
        return;
    try
    {
        NavigatorEnableExit(this);
    }
    catch (...)
    {
    }
}

void TQlvDBEditForm::ActivateFirstControl()
{
    if (TWinControl* c = FirstControl(false))
        SetActiveControl(c);
}

void TQlvDBEditForm::PlaceOver(TComponent* AllignForm)
{
    if (auto* f = dynamic_cast<TControl*>(AllignForm))
    {
        SetLeft(f->Left() + (f->Width() - Width()) / 2);
        SetTop(f->Top() + (f->Height() - Height()) / 2);
    }
    else if (Screen)
    {
        SetLeft((Screen->Width() - Width()) / 2);
        SetTop((Screen->Height() - Height()) / 2);
    }
    if (Top() < 0)
        SetTop(0);
    if (Left() < 0)
        SetLeft(0);
}

void TQlvDBEditForm::ShowNonModal()
{
    Show();
    BringToFront();
}

int TQlvDBEditForm::ShowModal()
{
    return TQlvTitleForm::ShowModal();
}

void TQlvDBEditForm::SetFocus()
{
    TQlvTitleForm::SetFocus();
}

void TQlvDBEditForm::MainSpan(int& ML, int& MW) const
{
    TCustomForm* mf = Application ? Application->MainForm() : nullptr;
    if (mf && mf != this)
    {
        ML = mf->Left();
        MW = mf->Width();
    }
    else
    {
        ML = 0;
        MW = Screen ? Screen->Width() : Width();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Settings

String TQlvDBEditForm::LoadString(const String& Name, const String& DefVal)
{
    if (!CurrentReader)
        return DefVal;
    String v;
    CurrentReader->ReadProperty(KeySaveName, Name, v);
    return v.isEmpty() ? DefVal : v;
}

int TQlvDBEditForm::LoadInteger(const String& Name, int DefVal)
{
    if (!CurrentReader)
        return DefVal;
    String v;
    CurrentReader->ReadProperty(KeySaveName, Name, v);
    if (v.isEmpty())
        return DefVal;
    bool ok = false;
    const int r = v.trimmed().toInt(&ok, 10);
    if (!ok)
        throw EConvertError("'" + v + "' is not a valid integer value");
    ++LoadedCount;
    return r;
}

bool TQlvDBEditForm::LoadBoolean(const String& Name, bool DefVal)
{
    return StrToBool(LoadString(Name, BoolToStr(DefVal)));
}

TDateTime TQlvDBEditForm::LoadDate(const String& Name, TDateTime DefVal)
{
    return StrToDate(LoadString(Name, DateToStr(DefVal)));
}

void TQlvDBEditForm::SaveString(const String& Name, const String& Value)
{
    if (CurrentWriter)
        CurrentWriter->WriteProperty(KeySaveName, Name, Value);
}

void TQlvDBEditForm::SaveInteger(const String& Name, int Value, int DefValue)
{
    if (DefValue == -1 || Value != DefValue)
        SaveString(Name, IntToStr(Value));
}

void TQlvDBEditForm::SaveBoolean(const String& Name, bool Value)
{
    SaveString(Name, BoolToStr(Value));
}

void TQlvDBEditForm::SaveDate(const String& Name, TDateTime Value)
{
    SaveString(Name, DateToStr(Value));
}

void TQlvDBEditForm::ReadObj(IQlvReader* Reader)
{
    if (!Reader)
        return;
    CurrentReader = Reader;
    try
    {
        ReadMasterObj();
        ReadChild();
    }
    catch (...)
    {
    }
    CurrentReader = nullptr;
}

void TQlvDBEditForm::WriteObj(IQlvWriter* Writer)
{
    if (!Writer)
        return;
    CurrentWriter = Writer;
    try
    {
        WriteMasterObj();
        WriteChild();
        Writer->Flush();
    }
    catch (...)
    {
    }
    CurrentWriter = nullptr;
}

void TQlvDBEditForm::ReadMasterObj()
{
    BufMaxWidth = Width();
    BufMaxHeight = Height();
    BufTop = Top();
    BufLeft = Left();
    if (Constraints()->MinWidth() == 0)
        Constraints()->SetMinWidth(400);
    if (Constraints()->MinHeight() == 0)
        Constraints()->SetMinHeight(200);
    if (Qlv_Testare || Qlv_DesignStarted || Tag() == 991)
        return;
    SetOldColor(Color());
    SavedWidth = LoadInteger("Width", Width());
    SavedHeight = LoadInteger("Height", Height());
    int ML = 0, MW = 0;
    MainSpan(ML, MW);
    const int SW = Screen ? Screen->Width() : MW;
    if (DynamicWidth())
    {
        SetWidth(SavedWidth);
        SetHeight(SavedHeight);
        if (Qlv_WizzStarted)
        {
            SetTop(200);
            SetLeft(0);
        }
        else
        {
            SetTop(LoadInteger("Top", -1000));
            SetLeft(LoadInteger("Left", -1000));
        }
        const int L = Left();
        if (L != -1000 && !(ML <= L && L < ML + MW))
        {
            if (ML < 0)
                SetLeft(L + ML);
            else if (L < 0)
                SetLeft(L + SW);
            else if (ML < SW)
                SetLeft(L - SW);
            else
                SetLeft(L + SW);
        }
        FixedPosition = !(Top() == -1000 || L == -1000);
    }
    else
        FixedPosition = true;
    if (!SkipChangeColors)
    {
        SetColor(TColor(LoadInteger("Color", Color())));
        ApplyButtonColors();
        ApplyTabColors();
    }
    if (Left() < 0 && FixedPosition)
        SetLeft(ML);
}

void TQlvDBEditForm::WriteMasterObj()
{
    if (Qlv_Testare || Qlv_DesignStarted)
        return;
    if (IsSizeable())
    {
        SaveInteger("Width", Width(), -1);
        SaveInteger("Height", Height(), -1);
        if (!IsModal())
            return;
        if (!Qlv_WizzStarted)
        {
            SaveInteger("Top", Top(), -1);
            SaveInteger("Left", Left(), -1);
        }
    }
    SaveInteger("Color", Color(), OldFrmColor());
    for (TQlvTabCtrl32* t : TabControls())
        SaveInteger(t->Name() + "_MiddleCol", t->MiddleColor(), t->OldColor);
    for (const auto& [key, old] : FOldColors)
        if (TControl* b = FindButton(key.first))
            SaveInteger(key.first + key.second, key.second == "_Color" ? ButtonColor(b) : ButtonMask(b), old);
}

// The tab controls of the form: the registry when filled, else every owned one.
std::vector<TQlvTabCtrl32*> TQlvDBEditForm::TabControls() const
{
    std::vector<TQlvTabCtrl32*> out;
    if (Taburi && Taburi->Count() > 0)
    {
        for (int i = 0; i < Taburi->Count(); ++i)
            if (auto* t = dynamic_cast<TQlvTabCtrl32*>(Taburi->Objects(i)))
                out.push_back(t);
        return out;
    }
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* t = dynamic_cast<TQlvTabCtrl32*>(Components(i)); t && !t->Name().isEmpty())
            out.push_back(t);
    return out;
}

void TQlvDBEditForm::ApplyTabColors()
{
    for (TQlvTabCtrl32* t : TabControls())
    {
        t->OldColor = t->MiddleColor();
        t->SetMiddleColor(TColor(LoadInteger(t->Name() + "_MiddleCol", t->MiddleColor())));
    }
}

TControl* TQlvDBEditForm::FindButton(const String& Name) const
{
    if (Botoane)
        for (int i = 0; i < Botoane->Count(); ++i)
            if (TControl* b = Botoane->GetButton(i); b && b->Name() == Name)
                return b;
    return nullptr;
}

TColor TQlvDBEditForm::ButtonColor(TControl* b)
{
    if (auto* nb = dynamic_cast<TQlvNiceButton*>(b))
        return nb->Color();
    return b->Color();
}

TColor TQlvDBEditForm::ButtonMask(TControl* b)
{
    auto* nb = dynamic_cast<TQlvNiceButton*>(b);
    return nb ? nb->Glyph_MaskColor() : 0;
}

// The button colours of the settings, each remembered first so that only changes are written back.
void TQlvDBEditForm::ApplyButtonColors()
{
    if (!Botoane)
        return;
    for (int i = 0; i < Botoane->Count(); ++i)
    {
        TControl* b = Botoane->GetButton(i);
        if (!b || b->Name().isEmpty())
            continue;
        const String n = b->Name();
        if (auto* nb = dynamic_cast<TQlvNiceButton*>(b))
        {
            FOldColors[{n, "_Color"}] = nb->Color();
            FOldColors[{n, "_MaskColor"}] = nb->Glyph_MaskColor();
            nb->SetColor(TColor(LoadInteger(n + "_Color", nb->Color())));
            nb->SetGlyph_MaskColor(TColor(LoadInteger(n + "_MaskColor", nb->Glyph_MaskColor())));
        }
        else if (dynamic_cast<TQlvButton*>(b))
        {
            FOldColors[{n, "_Color"}] = b->Color();
            b->SetColor(TColor(LoadInteger(n + "_Color", b->Color())));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Show, close, activation

void TQlvDBEditForm::DoShow()
{
    if (HasBeenShown)
        return;
    int ML = 0, MW = 0;
    MainSpan(ML, MW);
    const bool designing = ComponentState().Contains(csDesigning);
    if (!designing)
    {
        SelfName = QlvSelfName(Name());
        if (SaveName.isEmpty())
            SaveName = SelfName + "_" + IntToStr(int(Tag()));
        KeySaveName = "Form@" + SaveName;
        try
        {
            TQlvXMLControlReader reader;
            reader.SetFileName(Qlv_ApplicationDataPath + SaveName);
            ReadObj(&reader);
        }
        catch (...)
        {
        }
        if (!FixedPosition)
        {
            SetLeft((ML + MW - Width()) / 2);
            SetTop(ScaleDpi(PixelsPerInch(), 120));
        }
    }
    const int SH = Screen ? Screen->Height() : Height();
    if (Top() + Height() > SH)
        SetTop(std::max(0, SH - Height()));
    if (Left() + Width() > ML + MW)
        SetLeft(std::max(0, ML + MW - Width()));
    Qlv_EditForm = this;
    if (Qlv_Testare)
        SetTransparentColorValue(999);
    TQlvTitleForm::DoShow();
    if (Screen)
        Screen->SetCursor(crDefault);
    if (!SkipDesign && !designing)
    {
        try
        {
            DesignStep();
        }
        catch (...)
        {
        }
        SkipDesign = true;
    }
    if (Qlv_Testare && Qlv_TestareProc && WriteTestOutline && WriteTestOutline(this))
        return;
    if (Qlv_Testare)
        SetCaption(GetCaption() + "**ReadyToGo");
    HasBeenShown = true;
}

void TQlvDBEditForm::DoClose(TCloseAction& Action)
{
    const bool modal = IsModal();
    if (!ComponentState().Contains(csDesigning) && !SkipDesignSaveOnClose && !SaveName.isEmpty())
    {
        try
        {
            TQlvXMLControlWriter writer;
            writer.SetFileName(Qlv_ApplicationDataPath + SaveName);
            WriteObj(&writer);
        }
        catch (...)
        {
        }
    }
    SkipDesignSaveOnClose = false;
    TQlvTitleForm::DoClose(Action);
    if (!modal && MultiFormItem && MultiFormItem->Owner)
    {
        if (auto* sf = dynamic_cast<TWinControl*>(MultiFormItem->Owner->SearchForm))
            PostMessage(sf->Handle(), WM_QLV_MULTIFORMCLOSED, WPARAM(this), 0);
    }
    SkipColors = true;
}

void TQlvDBEditForm::Activate()
{
    TQlvTitleForm::Activate();
    if (!Activated && Visible())
    {
        Activated = true;
        if (Qlv_PlayMODE && GetAccelObj()->Load())
            PlayWizard();
    }
    Qlv_EditForm = this;
    if (ComponentState().Contains(csDesigning))
        return;
    if (IsModal() && FOriginalCurrentView && SearchForm)
    {
        if (ReloadSearchModule)
            ReloadSearchModule(this);
    }
    else if (!SkipActivate && !IsModal() && MultiFormItem && MultiFormItem->Owner)
        MultiFormItem->Owner->SelectItem(MultiFormItem, false);
}

void TQlvDBEditForm::DoHide()
{
    if (Qlv_RecordMODE && FAccelObj)
        RestoreCaption();
    TQlvTitleForm::DoHide();
    if (ParavanFrm)
    {
        ParavanFrm->SetAlphaBlend(true);
        ParavanFrm->SetAlphaBlendValue(0);
        ParavanFrm->Hide();
        ParavanFrm->Release();
        ParavanFrm = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Input wizard

TAccellObj* TQlvDBEditForm::GetAccelObj()
{
    if (!FAccelObj)
        FAccelObj = new TAccellObj(this);
    return FAccelObj;
}

void TQlvDBEditForm::ShowRecMode()
{
    if (!RecPanel)
        return;
    if (TitleBar())
        RecPanel->SetBounds(TitleBar()->Left(), TitleBar()->Top(), TitleBar()->Width() - 5, TitleBar()->Height());
    RecPanel->SetCaption("RecordMode: WIZZARD = " + GetAccelObj()->TableName +
                         ";   Inregistreaza controlul cu < F8 >");
    RecPanel->SetColor(TColor(0x7C7CFC));
    BRecord->SetHint("STOP WIZZARD RECORD#< F7 >");
    BRecord->SetCaption("STOP RecordMode");
    BRecord->SetVisible(true);
    RecPanel->BringToFront();
    RecPanel->SetVisible(true);
}

void TQlvDBEditForm::ShowPlayMode()
{
    Qlv_TradControls = false;
    Qlv_PlayMODE = true;
    if (!RecPanel)
        return;
    if (TitleBar())
        RecPanel->SetBounds(TitleBar()->Left(), TitleBar()->Top(), TitleBar()->Width() - 5, TitleBar()->Height());
    RecPanel->SetCaption("PlayMode: WIZZARD = " + GetAccelObj()->TableName);
    RecPanel->SetColor(TColor(0x80C27C));
    BRecord->SetVisible(false);
    RecPanel->BringToFront();
    RecPanel->SetVisible(true);
}

void TQlvDBEditForm::RestoreCaption()
{
    if (RecPanel)
        RecPanel->SetVisible(false);
    Qlv_PlayMODE = false;
    Qlv_RecordMODE = false;
}

void TQlvDBEditForm::KillWizard()
{
    if (Qlv_PlayMODE)
        RestoreCaption();
}

void TQlvDBEditForm::HideWizButtons()
{
    HideWiz = true;
    if (BRecord)
        BRecord->SetVisible(false);
    if (BWizzard)
        BWizzard->SetVisible(false);
}

void TQlvDBEditForm::BRecordClick(TObject*)
{
    std::uint16_t k = VK_F7;
    WizardKeyDown(k, {});
}

void TQlvDBEditForm::BWizzardClick(TObject*)
{
    std::uint16_t k = VK_F8;
    WizardKeyDown(k, {});
}

void TQlvDBEditForm::PlayWizard()
{
    ShowPlayMode();
    try
    {
        FAccelObj->Execute(Qlv_PlayMODE);
    }
    catch (...)
    {
        RestoreCaption();
        throw;
    }
    RestoreCaption();
}

void TQlvDBEditForm::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    WizardKeyDown(Key, Shift);
}

void TQlvDBEditForm::WizardKeyDown(std::uint16_t& Key, TShiftState Shift)
{
    const bool plain = Shift.Empty();
    if (Tag() != -999999 && plain && Key == VK_F7 && !Qlv_PlayMODE)
    {
        if (!Qlv_RecordMODE)
            Qlv_RecordMODE = GetAccelObj()->MakeStruct();
        else
            Qlv_RecordMODE = FAccelObj && FAccelObj->Save() == 1;
        if (Qlv_RecordMODE)
            ShowRecMode();
        else
            RestoreCaption();
        Key = 0;
    }
    else if (Tag() != -999999 && plain && Key == VK_F8 && !Qlv_PlayMODE)
    {
        if (Qlv_RecordMODE)
            GetAccelObj()->DoRec(ActiveControl());
        else if (GetAccelObj()->Load())
            PlayWizard();
        Key = 0;
    }
    TQlvTitleForm::KeyDown(Key, Shift);
}

namespace
{
// The first focusable windowed control owned by Owner (last to first) whose screen rectangle holds P.
TWinControl* HitControl(TComponent* Owner, TCustomForm* Form, const TPoint& P)
{
    for (int i = Owner->ComponentCount() - 1; i >= 0; --i)
    {
        auto* w = dynamic_cast<TWinControl*>(Owner->Components(i));
        if (!w || dynamic_cast<TCustomForm*>(w) || !w->CanFocus())
            continue;
        const TPoint o = w->Parent() ? w->Parent()->ClientToScreen(TPoint(w->Left(), w->Top()))
                                     : Form->ClientToScreen(TPoint(w->Left(), w->Top()));
        if (P.X >= o.X && P.X < o.X + w->Width() && P.Y >= o.Y && P.Y < o.Y + w->Height())
            return w;
    }
    return nullptr;
}
} // namespace

void TQlvDBEditForm::RecordCurrentControl(TMessage& Message)
{
    if (!Qlv_RecordMODE)
        return;
    const TPoint p(int(Message.WParam), int(Message.LParam));
    TWinControl* hit = HitControl(this, this, p);
    if (!hit)
        return;
    if (hit->ClassName() == "TQlvRadioButton" && hit->Parent())
        hit = hit->Parent();
    else if (hit->ClassName() == "TQlvDBDefNavigatorToolbar")
    {
        if (TWinControl* inner = HitControl(hit, this, p))
            hit = inner;
    }
    SetActiveControl(hit);
    std::uint16_t k = VK_F8;
    WizardKeyDown(k, {});
}

// ---------------------------------------------------------------------------------------------------------------
// Run-time design

void TQlvDBEditForm::MakeTblDesign(TMemTable*& Tbl)
{
    if (!Tbl)
        Tbl = new TMemTable(nullptr);
    if (Tbl->Active())
    {
        Tbl->SetIndexName("");
        Tbl->Close();
    }
    TFieldDefs& d = Tbl->FieldDefs();
    d.Clear();
    d.Add("Custom", ftInteger);
    d.Add("Tip", ftInteger);
    d.Add("Tree", ftString, 30);
    d.Add("Name", ftString, 100);
    d.Add("NULL", ftInteger);
    d.Add("ParentName", ftString, 100);
    d.Add("ParentOrig", ftString, 100);
    d.Add("Caption", ftString, 100);
    d.Add("CaptionVisible", ftBoolean);
    d.Add("Centered", ftBoolean);
    d.Add("Kind", ftSmallint);
    d.Add("TipBulina", ftByte);
    d.Add("Color", ftInteger);
    d.Add("ColorSec", ftInteger);
    d.Add("ParentColor", ftBoolean);
    d.Add("Visible", ftBoolean);
    d.Add("Align", ftByte);
    for (const char* n : {"Left", "Top", "Width", "Height"})
        d.Add(n, ftSmallint);
    for (const char* n : {"DataSource", "DataField", "LookupSource", "LookupField", "LookupDisplay"})
        d.Add(n, ftString, 30);
    d.Add("TranslateValue", ftBoolean);
    d.Add("Items", ftString, 100);
    d.Add("Values", ftString, 100);
    d.Add("InvertDSState", ftBoolean);
    Tbl->CreateDataSet();
    Tbl->IndexDefs().Clear();
    TIndexDef& nt = Tbl->IndexDefs().Add("NameTip", "Name;Tip");
    nt.CaseInsFields = "Name";
    Tbl->IndexDefs().Add("TreeTip", "Tree;Tip");
    Tbl->SetIndexName("TreeTip");
}

String TQlvDBEditForm::DesignFileFor(const String& FirmShortName) const
{
    const String name = SaveName.isEmpty() ? QlvSelfName(Name()) + "_" + IntToStr(int(Tag())) : SaveName;
    return Qlv_ApplicationDataPath + name + "_" + FirmShortName + ".fds";
}

void TQlvDBEditForm::DesignStep()
{
    if (!Qlv32_MainSQLConnection)
        return;
    DesignTblName = DesignFileFor(g_DenFirmaPresc(Qlv32_MainSQLConnection));
    if (Qlv_Testare || Qlv_DesignStarted || ComponentState().Contains(csDesigning))
        return;
    TMemTable* t = DesignData.release();
    if (FileExists(DesignTblName))
    {
        if (!t)
            t = new TMemTable(nullptr);
        t->LoadFromFile(DesignTblName);
        if (!t->Active())
            t->Open();
        t->IndexDefs().Clear();
        TIndexDef& nt = t->IndexDefs().Add("NameTip", "Name;Tip");
        nt.CaseInsFields = "Name";
        t->IndexDefs().Add("TreeTip", "Tree;Tip");
        t->SetIndexName("TreeTip");
    }
    else
        MakeTblDesign(t);
    DesignData.reset(t);
    TMemTable* o = OrigDesignData.release();
    MakeTblDesign(o);
    OrigDesignData.reset(o);
    ExecDesign();
}

void TQlvDBEditForm::ExecDesign()
{
    // An empty design changes nothing; the designer's tool applies the rows.
    if (DesignData && !DesignData->IsEmpty() && RunDesign)
        RunDesign(this);
}

TStringList* TQlvDBEditForm::getDesignFileList()
{
    auto* l = new TStringList();
    l->Add(SaveName);
    l->Add(DesignTblName);
    if (GridSettingsNames)
        GridSettingsNames(this, l);
    return l;
}

void TQlvDBEditForm::MesajReload()
{
    if (ShowDesignMessage)
        ShowDesignMessage("``##Reincarca macheta pentru a vedea modificarile!##", "Interface design");
}
