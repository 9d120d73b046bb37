/*
 * Base behaviour of an edit window: it owns the data source and event proxy, keeps size, position
 * and colours between runs, and records or replays input wizards. The first DoShow names the
 * settings, reads them through ReadObj and then places the window; DoClose writes them back
 * through WriteObj. Design colours are remembered before stored ones are applied, because the
 * writer compares against them. F7, F8 and the two wizard buttons meet in WizardKeyDown, which
 * works with the accelerator object and the shared Qlv_RecordMODE and Qlv_PlayMODE flags. Pointers
 * to components that may be freed elsewhere are cleared in Notification.
 */
#include "framework/controls/QlvDBEditForm.h"

#include "framework/controls/QlvAccelControls.h"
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
#include "platform/rtl/Hooks.h"
#include "platform/vcl/Forms.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/utils/QlvAccelPanel.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/SmarComp.h"
#include "platform/rtl/Variant.h"

#include <cmath>
#include <memory>

// DoHide lowers this by one when the form still had its ParavanFrm as the hide began.
int32_t ParavaneVizibile = 0;

namespace
{
// PixelsPerInch * n / 96 rounded to the nearest, halves to even.
int ScaleDpi(int ppi, int n)
{
    // At 120 PPI, n = 30 gives 37.5 and becomes 38, while n = 2 gives 2.5 and becomes 2. Working
    // in double keeps the fraction that an integer division would drop before rounding.
    return int(std::nearbyint(double(ppi) * n / 96.0));
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Main source: the four events live in the owning edit form

namespace
{
// Null when the source has no owner or one that is not an edit form; the accessors below then fall
// back to the base data source.
TQlvDBEditForm* OwnerForm(const TComponent* Source)
{
    return dynamic_cast<TQlvDBEditForm*>(Source->Owner());
}
} // namespace

using TLocalBase = TQlvDBNotPersistentDataSource;

// The handler is stored twice: in the form, where the getter looks first, and in the base source.
// The form gets its copy before v is moved into the base; the other way round it would receive an
// emptied handler. The other three setters follow the same order.
void TQlvDBLocalNotPersistentDataSource::SetOnRecordChanged(TNotifyEvent v)
{
    if (TQlvDBEditForm* f = OwnerForm(this))
        f->OnRecordChanged = v;
    TLocalBase::SetOnRecordChanged(std::move(v));
}
TNotifyEvent TQlvDBLocalNotPersistentDataSource::GetOnRecordChanged() const
{
    const TQlvDBEditForm* f = OwnerForm(this);
    // With an owning form the form's field wins, so a handler assigned straight to the form is
    // visible here even before Loaded passes it to the source.
    return f ? f->OnRecordChanged : TLocalBase::GetOnRecordChanged();
}
void TQlvDBLocalNotPersistentDataSource::SetOnStateChange(TNotifyEvent v)
{
    if (TQlvDBEditForm* f = OwnerForm(this))
        f->OnStateChange = v;
    TLocalBase::SetOnStateChange(std::move(v));
}
TNotifyEvent TQlvDBLocalNotPersistentDataSource::GetOnStateChange() const
{
    const TQlvDBEditForm* f = OwnerForm(this);
    return f ? f->OnStateChange : TLocalBase::GetOnStateChange();
}
void TQlvDBLocalNotPersistentDataSource::SetOnDataChange(TDataChangeEvent v)
{
    if (TQlvDBEditForm* f = OwnerForm(this))
        f->OnDataChange = v;
    TLocalBase::SetOnDataChange(std::move(v));
}
TDataChangeEvent TQlvDBLocalNotPersistentDataSource::GetOnDataChange() const
{
    const TQlvDBEditForm* f = OwnerForm(this);
    return f ? f->OnDataChange : TLocalBase::GetOnDataChange();
}
void TQlvDBLocalNotPersistentDataSource::SetOnUpdateData(TNotifyEvent v)
{
    if (TQlvDBEditForm* f = OwnerForm(this))
        f->OnUpdateData = v;
    TLocalBase::SetOnUpdateData(std::move(v));
}
TNotifyEvent TQlvDBLocalNotPersistentDataSource::GetOnUpdateData() const
{
    const TQlvDBEditForm* f = OwnerForm(this);
    return f ? f->OnUpdateData : TLocalBase::GetOnUpdateData();
}

TQlvDBEditForm::TQlvDBEditForm(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    Qlv_DesignStyle = true;
    FMainSource = new TQlvDBLocalNotPersistentDataSource(this);
    FMainSource->SetName("BaseDS");
    FEventProxy = new TNotPersistentEventProxy(this);
    FEventProxy->SetName("TMP_EventProxy");
    // Both objects can be freed from outside; the notification lets the form null its pointers
    // instead of deleting them a second time in the destructor.
    FMainSource->FreeNotification(this);
    FEventProxy->FreeNotification(this);
    // Typing into a bound control must not put the table into edit by itself.
    FMainSource->SetAutoEdit(false);
    IsColorForm = true;
    Font()->SetHeight(-11);
    // In the designer there is no wizard bar, so RecPanel, BRecord and BWizzard have to be tested
    // before use elsewhere.
    if (!ComponentState().Contains(csDesigning))
        CreateWizardBar();
}

// The calculator pad needs the form's final size and tag, so the descendant's settings decide: it is made on
// first show (or when the layout is loaded) rather than in the base constructor.
void TQlvDBEditForm::CreateSmartComp()
{
    // Loaded and DoShow both call this, so a pad that already exists ends the call.
    if (FSmartComp || ComponentState().Contains(csDesigning))
        return;
    // Forms of fixed width, forms that stay on top, and those tagged 990, 991 or below zero get no
    // pad; FSmartComp then stays null and the settings code skips it.
    if (!DynamicWidth() || !IsSizeable() || FormStyle() == fsStayOnTop || Tag() == 990 || Tag() == 991 || Tag() < 0)
        return;
    auto* pad = NewForm<TFrmSmartComp>(this);
    // The lambda holds the bare pad pointer, so SCompAdd may be called only while the pad is
    // alive.
    SCompAdd = [pad](double X) { pad->SCAdd(X); };
    FSmartComp = pad;
    SComp = dynamic_cast<TObject*>(FSmartComp);
    if (TWinControl* p = FSmartComp->CompPanel())
    {
        // The pad's panel is moved into this window and starts hidden; ReadMasterObj may then
        // replace that with the stored SComp_Hidden value.
        p->SetParent(this);
        p->SetTop(5);
        FSmartComp->SetCompPanelHidden(true);
    }
}

void TQlvDBEditForm::PrepareTitleBar()
{
    if (ComponentState().Contains(csDesigning) || !TitleBar())
        return;
    // The height is changed before the record panel copies the title bar's bounds below, otherwise
    // the panel would keep the old height.
    if (TitleBar()->GetIconStyle() == isMain)
        TitleBar()->SetHeight(46);
    TitleBar()->EditForm = this;
    if (RecPanel)
        RecPanel->SetBounds(TitleBar()->Left(), TitleBar()->Top(), TitleBar()->Width(), TitleBar()->Height());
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
    // Both buttons are built alike and start invisible; they differ in caption, hint and the
    // member function that the click handler calls on this form.
    auto make = [this](const char* caption, const char* hint, void (TQlvDBEditForm::*click)(TObject*)) {
        auto* b = new TQlvTouchButton(this);
        b->SetParent(RecPanel);
        b->SetAlign(alRight);
        b->SetWidth(200);
        b->SetColor(TColor(0xFFFFFF));
        b->SetKind(mkCustom);
        b->SetCaptionV(true);
        b->SetTabOrder(3);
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
    // A recording still running when the form is destroyed is saved here, before the accelerator
    // object is deleted. The exception is traced and swallowed, because one leaving a destructor
    // would end the program.
    if (FAccelObj && Qlv_RecordMODE)
    {
        try
        {
            FAccelObj->Save();
        }
        catch (...)
        {
            qlvdata::TraceIgnoredError("Accel Save ");
        }
    }
    delete FAccelObj;
    FAccelObj = nullptr;
    // the search window's field goes before the form it names is freed
    if (auto* f = dynamic_cast<TQlvDBSearchBaseForm*>(SearchForm); f && f->EditForm() == this)
        f->EditFormForget();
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
    // With a title bar at run time the stored colours are wanted, so ReadMasterObj is allowed to
    // apply them.
    if (!ComponentState().Contains(csDesigning) && TitleBar())
        SkipChangeColors = false;
    PrepareTitleBar();
    CreateSmartComp();
}

void TQlvDBEditForm::Notification(TComponent* AComponent, TOperation Operation)
{
    TQlvTitleForm::Notification(AComponent, Operation);
    // Only removals matter. Each pointer cleared here is tested for null where the form uses it
    // later, for example in MainDataSet and GetAccelPanel.
    if (Operation != opRemove)
        return;
    if (AComponent == FMainSource)
        FMainSource = nullptr;
    else if (AComponent == FEventProxy)
        FEventProxy = nullptr;
    else if (AComponent == SearchForm)
        SearchForm = nullptr;
    else if (AComponent == FAccelPanel)
        FAccelPanel = nullptr;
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
    // Null, or a component that is not an event stub, reaches the proxy as a null stub.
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

void TQlvDBEditForm::SetSearchForm(TComponent* Form)
{
    // Setting the same window again must not remove and re-add the notification.
    if (SearchForm == Form)
        return;
    if (SearchForm)
        SearchForm->RemoveFreeNotification(this);
    SearchForm = Form;
    // The search window may go first: the form must not reach it afterwards.
    if (SearchForm)
        SearchForm->FreeNotification(this);
}

// Inactive also stands for having no search window, or one that is not a TQlvDBSearchBaseForm.
TQlvDBNetState TQlvDBEditForm::GetNetState() const
{
    if (!SearchForm)
        return dsNetInactive;
    // The search window edits the table of its view.
    if (auto* f = dynamic_cast<TQlvDBSearchBaseForm*>(SearchForm))
        return f->GetNetState();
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

// Answers true when there is no navigator or when asking it fails, so only a navigator that
// reports its plus button disabled gives false.
bool TQlvDBEditForm::HasBtnAdd()
{
    try
    {
        if (TQlvDBNavigatorToolbar* t = FirstDefNavigator(this))
            return t->ButtonEnabled(mkPlus);
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("NavigatorAddEnabled ");
    }
    return true;
}

void TQlvDBEditForm::EnableBtnIesire()
{
    // Outside a program shutdown the navigator keeps its own button states.
    if (!ShutDown_InProgress)
        return;
    try
    {
        if (TQlvDBNavigatorToolbar* t = FirstDefNavigator(this))
            t->SetButtonEnabled(mkClose, true);
    }
    catch (...)
    {
        // ignored: only the exit button is at stake while the program shuts down
    }
}

void TQlvDBEditForm::ActivateFirstControl()
{
    if (TWinControl* c = FirstControl(false))
        SetActiveControl(c);
}

void TQlvDBEditForm::PlaceOver(TComponent* AllignForm)
{
    // Centred over the given control, or on the screen when none is given. A control at left 100
    // and 800 wide with a form 400 wide gives 100 + 200 = 300. A form wider than its target may
    // come out negative, for example 100 - 200 = -100, and is then moved to 0.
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
    // Gives the horizontal span the window should stay within: the main form's, or the screen's
    // from 0 when there is no main form or this is the main form itself.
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
    // An empty stored text counts as missing, so a saved empty string comes back as DefVal.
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
    // Spaces around the number are accepted, so " 42 " reads as 42. Other text throws, and ReadObj
    // then abandons the rest of the settings, leaving what was already applied in place.
    // LoadedCount grows only for values really found in the settings, not for defaults.
    bool ok = false;
    const int r = v.trimmed().toInt(&ok, 10);
    if (!ok)
        throw EConvertError("'" + v + "' is not a valid integer value");
    ++LoadedCount;
    return r;
}

bool TQlvDBEditForm::LoadBoolean(const String& Name, bool DefVal)
{
    // The default travels as text through the same conversion as a stored value, so BoolToStr must
    // produce what StrToBool accepts.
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
    // A DefValue of -1 means write regardless. Otherwise a value equal to its default is left out,
    // and the next load falls back to the designed value.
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

// Test runs and the run-time designer work on the design state: stored settings stay out of both.
void TQlvDBEditForm::ReadObj(IQlvReader* Reader)
{
    // Without a SaveName there is no key to read under, so nothing is touched.
    if (!Reader || Qlv_Testare || Qlv_DesignStarted || SaveName.isEmpty())
        return;
    // The Load functions read through this pointer and answer their defaults while it is null. It
    // is set for the length of this call only, since DoShow passes a reader that lives on its
    // stack.
    CurrentReader = Reader;
    try
    {
        // The form's own settings come first, so ReadChild already finds the restored size and
        // colours.
        ReadMasterObj();
        ReadChild();
    }
    catch (...)
    {
        // ignored: a layout that cannot be read leaves the form as designed
    }
    // Reached after a failure as well, because the catch above lets nothing through; the pointer
    // therefore never outlives the reader.
    CurrentReader = nullptr;
}

void TQlvDBEditForm::WriteObj(IQlvWriter* Writer)
{
    if (!Writer || Qlv_Testare || Qlv_DesignStarted || SaveName.isEmpty())
        return;
    // The Save functions write nothing while this is null. Flush belongs inside the try, so a
    // failing file write cannot stop the form from closing.
    CurrentWriter = Writer;
    try
    {
        WriteMasterObj();
        WriteChild();
        Writer->Flush();
    }
    catch (...)
    {
        // ignored: the layout is written again at the next close
    }
    CurrentWriter = nullptr;
}

void TQlvDBEditForm::ReadMasterObj()
{
    // Bounds as designed, taken before stored values replace them.
    BufMaxWidth = Width();
    BufMaxHeight = Height();
    BufTop = Top();
    BufLeft = Left();
    // A descendant's own minimum is kept; 400 by 200 applies only where none was set.
    if (Constraints()->MinWidth() == 0)
        Constraints()->SetMinWidth(400);
    if (Constraints()->MinHeight() == 0)
        Constraints()->SetMinHeight(200);
    if (Qlv_Testare || Qlv_DesignStarted || Tag() == 991)
        return;
    // The colour before loading, which WriteMasterObj later uses as the default to compare with.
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
        // While Qlv_WizzStarted is set the window goes to a fixed place and the stored position is
        // not read; WriteMasterObj likewise leaves the position unsaved then.
        if (Qlv_WizzStarted)
        {
            SetTop(200);
            SetLeft(0);
        }
        else
        {
            // -1000 marks a position that was never stored.
            SetTop(LoadInteger("Top", -1000));
            SetLeft(LoadInteger("Left", -1000));
        }
        const int L = Left();
        // A window stored outside the main form's span is shifted once. With a screen width of
        // 1920 and the main form at 0, a left of 2000 becomes 80 and a left of -100 becomes 1820.
        // With the main form at 1920, a left of 100 becomes 2020; with it at -1920, 100 becomes
        // -1820.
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
        // L is the left as loaded, before the shift, so the -1000 mark is still recognisable. If
        // either coordinate was missing, DoShow chooses the place.
        FixedPosition = !(Top() == -1000 || L == -1000);
    }
    else
        FixedPosition = true;
    if (FSmartComp)
        FSmartComp->SetCompPanelHidden(LoadBoolean("SComp_Hidden", FSmartComp->CompPanelHidden()));
    if (!SkipChangeColors)
    {
        SetColor(TColor(LoadInteger("Color", Color())));
        ApplyGridAndTreeColors();
        ApplyTabColors();
        ApplyButtonColors();
    }
    if (Left() < 0 && FixedPosition)
        SetLeft(ML);
}

void TQlvDBEditForm::WriteMasterObj()
{
    // The same runs that read no settings write none, so a test or design session leaves the
    // stored layout as it was.
    if (Qlv_Testare || Qlv_DesignStarted)
        return;
    if (IsSizeable())
    {
        SaveInteger("Width", Width(), -1);
        SaveInteger("Height", Height(), -1);
        // A sizeable form that is not modal stores its size and stops here; position, colours and
        // the pad's state are left out for it.
        if (!IsModal())
            return;
        // ReadMasterObj put the window at 200 and 0 for the wizard, and saving that would
        // overwrite the place the user had chosen.
        if (!Qlv_WizzStarted)
        {
            SaveInteger("Top", Top(), -1);
            SaveInteger("Left", Left(), -1);
        }
    }
    SaveInteger("Color", Color(), OldFrmColor());
    if (FSmartComp)
        SaveBoolean("SComp_Hidden", FSmartComp->CompPanelHidden());
    WriteGridAndTreeColors();
    for (TQlvTabCtrl32* t : TabControls())
        SaveInteger(t->Name() + "_MiddleCol", t->MiddleColor(), t->OldColor);
    // The key is the button's name with a suffix, "_Color" or "_MaskColor", and joined they form
    // the setting's name. A button that is no longer in the list is skipped.
    for (const auto& [key, old] : FOldColors)
        if (TControl* b = FindButton(key.first))
            SaveInteger(key.first + key.second, key.second == "_Color" ? ButtonColor(b) : ButtonMask(b), old);
}

namespace
{
// Controls of one kind: the form's registry when filled, else every named owned component that Owned takes.
template <class T>
std::vector<T*> ListedOrOwned(const TComponent* Form, const TStringList* List, bool (*Owned)(const TComponent*))
{
    std::vector<T*> out;
    // A filled registry replaces the search through the owned components altogether: Owned is not
    // consulted and unnamed entries are kept. In the fallback a component needs a name, because
    // names form the settings keys.
    if (List && List->Count() > 0)
    {
        for (int i = 0; i < List->Count(); ++i)
            if (auto* c = dynamic_cast<T*>(List->Objects(i)))
                out.push_back(c);
        return out;
    }
    for (int i = 0; i < Form->ComponentCount(); ++i)
        if (auto* c = dynamic_cast<T*>(Form->Components(i)); c && !c->Name().isEmpty() && Owned(c))
            out.push_back(c);
    return out;
}
} // namespace

std::vector<TQlvTabCtrl32*> TQlvDBEditForm::TabControls() const
{
    return ListedOrOwned<TQlvTabCtrl32>(this, Taburi.get(), [](const TComponent*) { return true; });
}

// Grid colours go through the published "Color" and "FixedColor", so the data grids of the grids library
// need nothing of their own here.
std::vector<TComponent*> TQlvDBEditForm::Grids() const
{
    // The data grid is also recognised by class name, through the registered class tests, in case
    // it does not derive from TCustomGrid.
    return ListedOrOwned<TComponent>(this, Griduri.get(), [](const TComponent* c) {
        return dynamic_cast<const TCustomGrid*>(c) || QlvIsClass(c, "TQlvDBCustomGrid");
    });
}

std::vector<TControl*> TQlvDBEditForm::TreeViews() const
{
    return ListedOrOwned<TControl>(this, Treeuri.get(),
                                   [](const TComponent* c) { return dynamic_cast<const TQlvTreeView*>(c) != nullptr; });
}

namespace
{
// A published colour of a component; false when it publishes none.
bool PropColor(const TComponent* c, const char* name, TColor& out)
{
    // An empty or null variant means the property is absent, and out is left unchanged.
    const Variant v = c->GetPropValue(name);
    if (v.IsEmpty() || v.IsNull())
        return false;
    out = TColor(v.AsInt64());
    return true;
}
} // namespace

void TQlvDBEditForm::ApplyGridAndTreeColors()
{
    for (TComponent* g : Grids())
    {
        const String n = g->Name();
        TColor c = 0, f = 0;
        const bool hasC = PropColor(g, "Color", c), hasF = PropColor(g, "FixedColor", f);
        if (!hasC && !hasF)
            continue;
        // Stored before the settings are applied, so it holds the designed pair. A colour the grid
        // does not publish stays 0 here, and the writer skips it because PropColor fails for it
        // again.
        FOldGridColors[n] = {c, f};
        // For a grid named GridA the settings are GridA_Color and GridA_FixColor; the designed
        // colour is the default for each.
        if (hasC)
            g->SetPropValue("Color", Variant(static_cast<long long>(LoadInteger(n + "_Color", int(c)))));
        if (hasF)
            g->SetPropValue("FixedColor", Variant(static_cast<long long>(LoadInteger(n + "_FixColor", int(f)))));
    }
    for (TControl* t : TreeViews())
    {
        // Remembered first; after SetColor the designed colour could no longer be read from the
        // tree.
        FOldTreeColors[t->Name()] = t->Color();
        t->SetColor(TColor(LoadInteger(t->Name() + "_TColor", t->Color())));
    }
}

// Only what differs from the value remembered when the settings were read.
void TQlvDBEditForm::WriteGridAndTreeColors()
{
    for (TComponent* g : Grids())
    {
        const auto old = FOldGridColors.find(g->Name());
        // A grid that was not seen while reading has no reference colour to compare with, so
        // nothing is written for it.
        if (old == FOldGridColors.end())
            continue;
        TColor c = 0;
        if (PropColor(g, "Color", c))
            SaveInteger(g->Name() + "_Color", int(c), int(old->second.first));
        if (PropColor(g, "FixedColor", c))
            SaveInteger(g->Name() + "_FixColor", int(c), int(old->second.second));
    }
    for (TControl* t : TreeViews())
        if (const auto old = FOldTreeColors.find(t->Name()); old != FOldTreeColors.end())
            SaveInteger(t->Name() + "_TColor", int(t->Color()), int(old->second));
}

void TQlvDBEditForm::ClearGridsSelections()
{
    // Works on the registered grids only; unlike Grids() it does not search the owned components
    // when the registry is missing or empty.
    if (!Griduri)
        return;
    for (int i = 0; i < Griduri->Count(); ++i)
        if (auto* g = dynamic_cast<TQlvDBCustomGrid*>(Griduri->Objects(i)))
            g->ClearSelection();
}

TControl* TQlvDBEditForm::GetAccelPanel()
{
    // Made on first request. Notification clears the pointer when the panel is freed, and the next
    // request then makes a new one.
    if (!FAccelPanel)
    {
        FAccelPanel = NewForm<TQlvAccelPanelFrm>(this);
        FAccelPanel->FreeNotification(this);
    }
    return FAccelPanel;
}

bool TQlvDBEditForm::IsAccelPanel() const
{
    // Tests the existing panel and does not create one, so it is cheap enough to ask on every
    // click.
    return FAccelPanel && FAccelPanel->Visible();
}

void TQlvDBEditForm::ApplyTabColors()
{
    for (TQlvTabCtrl32* t : TabControls())
    {
        // The designed colour is kept in the tab control itself rather than in a map of the form;
        // WriteMasterObj passes it as the default.
        t->OldColor = t->MiddleColor();
        t->SetMiddleColor(TColor(LoadInteger(t->Name() + "_MiddleCol", t->MiddleColor())));
    }
}

TControl* TQlvDBEditForm::FindButton(const String& Name) const
{
    // Compares exact names and returns the first match, or null when there is no list or no such
    // button.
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
    if (auto* qb = dynamic_cast<TQlvButton*>(b))
        return qb->Color();
    return b->Color();
}

TColor TQlvDBEditForm::ButtonMask(TControl* b)
{
    // Button kinds other than TQlvNiceButton have no mask colour and answer 0.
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
        // Unnamed buttons are passed over, since their settings would share the same key.
        if (!b || b->Name().isEmpty())
            continue;
        const String n = b->Name();
        if (auto* nb = dynamic_cast<TQlvNiceButton*>(b))
        {
            // Both entries must be taken before the setters below. A plain TQlvButton gets only a
            // "_Color" entry, which is why WriteMasterObj writes no mask colour for it.
            FOldColors[{n, "_Color"}] = nb->Color();
            FOldColors[{n, "_MaskColor"}] = nb->Glyph_MaskColor();
            nb->SetColor(TColor(LoadInteger(n + "_Color", nb->Color())));
            nb->SetGlyph_MaskColor(TColor(LoadInteger(n + "_MaskColor", nb->Glyph_MaskColor())));
        }
        else if (auto* qb = dynamic_cast<TQlvButton*>(b))
        {
            FOldColors[{n, "_Color"}] = qb->Color();
            qb->SetColor(TColor(LoadInteger(n + "_Color", qb->Color())));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Show, close, activation

void TQlvDBEditForm::DoShow()
{
    // The whole preparation is done once; a later show leaves here without calling the base
    // DoShow.
    if (HasBeenShown)
        return;
    int ML = 0, MW = 0;
    MainSpan(ML, MW);
    const bool designing = ComponentState().Contains(csDesigning);
    PrepareTitleBar();
    CreateSmartComp();
    if (!designing)
    {
        SelfName = QlvSelfName(Name());
        // With SelfName Clients and Tag 3 the name becomes Clients_3 and the key Form@Clients_3.
        // The tag keeps apart the layouts of one form class used for several purposes. A SaveName
        // set by the descendant is kept.
        if (SaveName.isEmpty())
            SaveName = SelfName + "_" + IntToStr(int(Tag()));
        // The Load and Save functions use this key, so it must be set before ReadObj.
        KeySaveName = "Form@" + SaveName;
        // The button colours of the settings need the button list, which the base show would build later.
        GetButtons();
        try
        {
            TQlvXMLControlReader reader;
            reader.SetFileName(QlvAppDataPath() + SaveName);
            ReadObj(&reader);
        }
        catch (...)
        {
            // ignored: a size that cannot be read leaves the form as designed
        }
        if (!FixedPosition)
        {
            SetLeft((ML + MW - Width()) / 2);
            // 120 pixels from the top at 96 PPI, 180 at 144 PPI.
            SetTop(ScaleDpi(PixelsPerInch(), 120));
        }
    }
    const int SH = Screen ? Screen->Height() : Height();
    // Pulls the bottom edge back onto the screen: with a screen height of 1080, a window 700 high
    // at top 500 moves to 380. One taller than the screen starts at 0.
    if (Top() + Height() > SH)
        SetTop(std::max(0, SH - Height()));
    if (Left() + Width() > ML + MW)
        SetLeft(std::max(0, ML + MW - Width()));
    // Set before the base show, so that code run from there already finds this form as the current
    // one.
    Qlv_EditForm = this;
    if (Qlv_Testare)
        SetTransparentColorValue(999);
    TQlvTitleForm::DoShow();
    if (TQlvFmtLabel* info = LabelInfo())
    {
        info->SetAutoSize(true);
        info->Font()->SetStyle({});
        info->SetTop(1);
        // Placed from the right edge, so the width must already be the one autosize gives for the
        // plain font style.
        info->SetLeft(Width() - info->Width() - ScaleDpi(PixelsPerInch(), 30));
    }
    if (RecPanel)
    {
        RecPanel->SetVisible(false);
        RecPanel->SendToBack();
    }
    if (Screen)
        Screen->SetCursor(crDefault);
    if (!SkipDesign && !designing)
    {
        // A failing design step is traced and not repeated: SkipDesign is set after the catch
        // either way, and the form still opens.
        try
        {
            DesignStep();
        }
        catch (...)
        {
            qlvdata::TraceIgnoredError("DesignStep ");
        }
        SkipDesign = true;
    }
    if (Qlv_Testare && Qlv_TestareProc && Qlv_Memo)
    {
        VomitaControale();
        // Returns before HasBeenShown is set, so for a form with a navigator toolbar the next show
        // in a test run goes through the preparation again.
        if (HasNavigatorToolbar())
            return;
    }
    if (Qlv_Testare)
        SetCaption(GetCaption() + "**ReadyToGo");
    HasBeenShown = true;
}

void TQlvDBEditForm::DoClose(TCloseAction& Action)
{
    // Read before the base DoClose, which may change the form's state.
    const bool modal = IsModal();
    if (!ComponentState().Contains(csDesigning) && !SkipDesignSaveOnClose && !SaveName.isEmpty())
    {
        for (TComponent* c : Grids())
            if (auto* g = dynamic_cast<TQlvDBCustomGrid*>(c))
            {
                // Guarded grid by grid, so one that fails to leave configuration does not keep the
                // others from it or stop the layout from being written.
                try
                {
                    g->StopConfig();
                }
                catch (...)
                {
                    qlvdata::TraceIgnoredError("GridStopConfig ");
                }
            }
        try
        {
            TQlvXMLControlWriter writer;
            writer.SetFileName(QlvAppDataPath() + SaveName);
            WriteObj(&writer);
        }
        catch (...)
        {
            // ignored: the size is written again at the next close
        }
    }
    // The skip holds for a single close; the next one saves again unless the flag is set anew.
    SkipDesignSaveOnClose = false;
    TQlvTitleForm::DoClose(Action);
    if (!modal && MultiFormItem && MultiFormItem->Owner)
    {
        // Posted rather than sent, so the search window handles it from its message loop, after
        // this close has returned.
        if (auto* sf = dynamic_cast<TWinControl*>(MultiFormItem->Owner->SearchForm))
            PostMessage(sf->Handle(), WM_QLV_MULTIFORMCLOSED, WPARAM(this), 0);
    }
    SkipColors = true;
}

void TQlvDBEditForm::Activate()
{
    TQlvTitleForm::Activate();
    // the message window reloads for the first activated edit form, when it is open; marked first, since the
    // new window takes the focus and the form is activated again while it opens
    if (Quelvar_DeskTopApp && Tag() != -555 && !MsgHolderActivated && MsgHolderActive)
    {
        MsgHolderActivated = true;
        ReloadMsgHolder();
    }
    Qlv_EditForm = this;
    if (ComponentState().Contains(csDesigning))
        return;
    // A modal form opened with an original view asks its search window to reload its module. The
    // other branch selects this form's item in its owner, and only when the window was activated
    // by something other than a mouse click, since FActivation must equal WA_ACTIVE.
    if (IsModal() && FOriginalCurrentView && SearchForm)
    {
        if (auto* f = dynamic_cast<TQlvDBSearchBaseForm*>(SearchForm))
            f->ReloadModule();
    }
    else if (!SkipActivate && !IsModal() && FActivation == WA_ACTIVE && MultiFormItem && MultiFormItem->Owner)
        MultiFormItem->Owner->SelectItem(MultiFormItem, false);
}

void TQlvDBEditForm::WndProc(TMessage& Message)
{
    if (Message.Msg == WM_ACTIVATE)
    {
        // The low word of WParam carries the activation kind; the high word is the minimised flag
        // and is masked off. It is kept for Activate, which the base may call while handling this
        // message.
        FActivation = Message.WParam & 0xFFFF;
        // The base marks the first activation too, so the wizard must look before it does.
        if (!Activated && Visible())
        {
            Activated = true;
            if (Qlv_PlayMODE)
                platform::RunGuarded(this, [this] {
                    // The replay starts only if a recorded wizard could be loaded for this form.
                    if (GetAccelObj()->Load())
                        PlayWizard();
                });
        }
    }
    TQlvTitleForm::WndProc(Message);
}

void TQlvDBEditForm::DoHide()
{
    if (Qlv_RecordMODE && FAccelObj)
        RestoreCaption();
    // Has to be noted before the base call, which frees the screen form; afterwards there would be
    // nothing left to show that the counter must go down.
    const bool hadScreen = ParavanFrm != nullptr;
    TQlvTitleForm::DoHide(); // hides and frees the screen form
    if (hadScreen)
        --ParavaneVizibile;
}

// ---------------------------------------------------------------------------------------------------------------
// Input wizard

TAccellObj* TQlvDBEditForm::GetAccelObj()
{
    // Created on first use and owned by the form, whose destructor deletes it.
    if (!FAccelObj)
        FAccelObj = new TAccellObj(this);
    return FAccelObj;
}

void TQlvDBEditForm::ShowRecMode()
{
    if (!RecPanel)
        return;
    // Bounds are taken again here, since the title bar may have changed size after the panel was
    // first placed.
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
    // The flags are set before the panel is tested, so a form without a wizard bar still replays.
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
    // Ends recording as well as playing, whichever was running; neither the recorded steps nor the
    // accelerator object is touched.
    Qlv_PlayMODE = false;
    Qlv_RecordMODE = false;
}

void TQlvDBEditForm::KillWizard()
{
    // Leaves a recording in progress alone.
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
    // A local copy of the key, because WizardKeyDown takes it by reference and sets it to 0. The
    // empty shift state makes it count as a plain key press.
    std::uint16_t k = VK_F7;
    WizardKeyDown(k, {});
}

void TQlvDBEditForm::BWizzardClick(TObject*)
{
    std::uint16_t k = VK_F8;
    WizardKeyDown(k, {});
}

// FAccelObj must already exist; both callers reach this after GetAccelObj()->Load(). The mode is
// reset on failure too, otherwise the form would remain in play mode.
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
    // Both keys are ignored with a modifier, during a replay, and on forms tagged -999999; they
    // then reach the base handler unchanged.
    if (Tag() != -999999 && plain && Key == VK_F7 && !Qlv_PlayMODE)
    {
        // F7 starts recording if MakeStruct succeeds. Pressed again it saves, and the mode stays
        // on when Save answers 1; the panel then follows the resulting flag.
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
        // While recording, F8 adds the active control as a step; otherwise it loads the stored
        // wizard and plays it.
        if (Qlv_RecordMODE)
            GetAccelObj()->DoRec(ActiveControl());
        else if (GetAccelObj()->Load())
            PlayWizard();
        Key = 0;
    }
    // Called for the handled keys too, but with Key already 0, so the base does not act on them a
    // second time.
    TQlvTitleForm::KeyDown(Key, Shift);
}

namespace
{
// The first focusable windowed control owned by Owner (last to first) whose screen rectangle holds P.
TWinControl* HitControl(TComponent* Owner, TCustomForm* Form, const TPoint& P)
{
    // Going backwards tries later components first. Nested forms and controls that cannot take the
    // focus are passed over.
    for (int i = Owner->ComponentCount() - 1; i >= 0; --i)
    {
        auto* w = dynamic_cast<TWinControl*>(Owner->Components(i));
        if (!w || dynamic_cast<TCustomForm*>(w) || !w->CanFocus())
            continue;
        // Left and Top are relative to the parent's client area, so the parent does the
        // conversion; Form stands in when there is none.
        const TPoint o = w->Parent() ? w->Parent()->ClientToScreen(TPoint(w->Left(), w->Top()))
                                     : Form->ClientToScreen(TPoint(w->Left(), w->Top()));
        // The right and bottom edges are excluded: a control at 100 and 50 wide takes 100 to 149,
        // so neighbours that touch never both match.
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
    // The message carries the point in screen coordinates, x in WParam and y in LParam.
    const TPoint p(int(Message.WParam), int(Message.LParam));
    TWinControl* hit = HitControl(this, this, p);
    if (!hit)
        return;
    // The buttons of a radio group (TQlvGroupButton) are radio buttons too: the group is what a step replays.
    if (dynamic_cast<TQlvRadioButton*>(hit) && hit->Parent())
        hit = hit->Parent();
    else if (QlvIsClass(hit, "TQlvDBDefNavigatorToolbar"))
    {
        // The toolbar owns its buttons, so they are not among the form's components and need a
        // second search; if none is hit, the toolbar itself is recorded.
        if (TWinControl* inner = HitControl(hit, this, p))
            hit = inner;
    }
    // The F8 branch records whatever ActiveControl returns, so the control found must become
    // active first. Qlv_RecordMODE is known to be set here, so F8 records and does not play.
    SetActiveControl(hit);
    std::uint16_t k = VK_F8;
    WizardKeyDown(k, {});
}

// ---------------------------------------------------------------------------------------------------------------
// Test-script outline

namespace
{
// The classes whose controls a test procedure addresses by name.
bool OutlineControl(const TComponent* c)
{
    return dynamic_cast<const TListBox*>(c) || dynamic_cast<const TQlvTreeView*>(c) ||
           dynamic_cast<const TCustomEdit*>(c) || dynamic_cast<const TQlvRadioGroup*>(c) ||
           dynamic_cast<const TComboBox*>(c) ||
           dynamic_cast<const TStringGrid*>(c) || QlvIsClass(c, "TQlvDBGrid") ||
           dynamic_cast<const TQlvActiveCheckBox*>(c) || QlvIsClass(c, "TQlvDBDefNavigatorToolbar") ||
           dynamic_cast<const TButton*>(c);
}
} // namespace

bool TQlvDBEditForm::HasNavigatorToolbar() const
{
    for (int i = 0; i < ComponentCount(); ++i)
        if (QlvIsClass(Components(i), "TQlvDBDefNavigatorToolbar"))
            return true;
    return false;
}

// Writes a test procedure for this form into the memo and tells whether it has a navigator
// toolbar. With Qlv_SplashListe set, only the form's name is listed.
bool TQlvDBEditForm::VomitaControale()
{
    if (!Qlv_Memo)
        return false;
    TStrings* memo = Qlv_Memo->Lines();
    if (Qlv_SplashListe)
    {
        memo->Add("= " + Name());
        return HasNavigatorToolbar();
    }
    TStringList* forms = QlvTestForms();
    // A form that is already outlined is counted in Qlv_ReForm and not written again.
    if (forms->IndexOf(Name()) >= 0)
    {
        ++Qlv_ReForm;
        return HasNavigatorToolbar();
    }
    forms->Add(Name());
    for (const String& l : {String(" "), "Procedure " + Name() + "(ObjName, Valoare, Obs : String);",
                            String("Var Obj: OBjects;"), String("begin "), String("  Case ObjName of ")})
        memo->Add(l);
    TStringList lines;
    TControl* toolbar = nullptr;
    for (int i = 0; i < ComponentCount(); ++i)
    {
        auto* c = dynamic_cast<TControl*>(Components(i));
        if (!c || !OutlineControl(c))
            continue;
        // The branches are gathered in a separate list, so they can be sorted without disturbing
        // the lines already in the memo.
        PuneCreangaTestComplete(c, &lines, false);
        if (!toolbar && QlvIsClass(c, "TQlvDBDefNavigatorToolbar"))
            toolbar = c;
    }
    lines.Sort();
    for (int i = 0; i < lines.Count(); ++i)
        memo->Add(lines[i]);
    for (const char* l : {"  end;", "  SolveObj(Obj, Obj.ClassName, Valoare, Obs);", "end; "})
        memo->Add(l);
    if (!toolbar)
        return false;
    // Built from the inside out: a toolbar T in panel P on form F goes from ".T;" to ".P.T;" and
    // ends as ".F.P.T;".
    String path = "." + toolbar->Name() + ";";
    for (TWinControl* p = toolbar->Parent(); p; p = p->Parent())
        path = "." + p->Name() + path;
    // Ties the last chosen menu option to the toolbar's full path, as one case branch of the
    // script.
    QlvTestClassNames()->Add("    '" + Qlv_LastOption + "': MyBtn := Aliases.Quelvar" + path);
    return true;
}
