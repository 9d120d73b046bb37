/*
 * Plays one recorded wizard step by borrowing a live control from an edit form, showing it in a
 * modal panel and handing it back. Plain buttons and tab pages are carried out in place, with no
 * window. For the rest LiftControl saves the control's placement and moves it, FillStep writes the
 * recorded value, PlaceAndShow runs the modal loop and PutBack undoes the move. Activate may
 * answer the step by itself once the window is up. RecObj links these methods, so it is set before
 * the lift and cleared after the return. ExecuteSingle follows the same path on a temporary form.
 */
#include "framework/utils/QlvAccelPanel.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBTables.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvAccel.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

namespace
{
// The form owns the button and frees it, while the parent only decides where it is drawn. A result
// other than mrNone closes the modal window on click; BStop passes mrNone because its own handler
// has work to do first.
TQlvGlassButton* Button(TQlvAccelPanelFrm* f, TWinControl* parent, const char* name, const String& caption,
                        TModalResult result)
{
    auto* b = new TQlvGlassButton(f);
    b->SetName(name);
    b->SetParent(parent);
    b->SetCaption(caption);
    b->SetModalResult(result);
    return b;
}

// A value into a data field, the dataset put into edit mode when it browses.
void SetFieldText(TField* f, const String& Value)
{
    // A lookup may have no data source or name a field its dataset lacks, so a null field simply
    // leaves the step without a value.
    if (!f)
        return;
    TDataSet* ds = f->DataSet();
    // Edit is called in browse state alone, so a record already being inserted or edited keeps its
    // pending changes.
    if (ds && ds->State() == dsBrowse)
        ds->Edit();
    f->SetAsString(Value);
}

// Climbs the owner chain starting with c itself, so an edit form passed in is its own answer.
// Gives null for a null component or a chain without an edit form.
TQlvDBEditForm* EditFormOf(TComponent* c)
{
    for (TComponent* o = c; o; o = o->Owner())
        if (auto* f = dynamic_cast<TQlvDBEditForm*>(o))
            return f;
    return nullptr;
}

// A real TButton runs its Click directly. Another windowed control gets BM_CLICK through
// SendMessage, which returns after the click has been handled, so callers can rely on it being
// done. A control without a window is left alone.
void ClickButton(TControl* c)
{
    if (auto* b = dynamic_cast<TButton*>(c))
        b->Click();
    else if (auto* w = dynamic_cast<TWinControl*>(c))
        SendMessage(w->Handle(), BM_CLICK, 0, 0);
}
} // namespace

TQlvAccelPanelFrm::TQlvAccelPanelFrm(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    SetName("QlvAccelPanelFrm");
    SetCaption("Wizzard");
    SetBorderStyle(bsDialog);
    SetColor(TColor(13144631));
    SetClientSize(492, 183);
    // The form must see Enter, Esc and F8 before the lifted control, which normally holds the
    // focus.
    SetKeyPreview(true);
    // Keeps the bounds that PlaceAndShow computes just before ShowModal.
    SetPosition(poDesigned);
    BLabel = new TPanel(this);
    BLabel->SetName("BLabel");
    BLabel->SetParent(this);
    BLabel->SetTop(200); // under the title bar
    BLabel->SetAlign(alTop);
    BLabel->SetHeight(30);
    BLabel->SetCaption("Rezolva pasul curent:");
    BClose = Button(this, BLabel, "BClose", "Esc", mrCancel);
    BClose->Kind = mkCancel;
    BClose->SetCaption("Esc");
    BClose->SetHint("Iesire#<Esc>");
    BClose->SetCancel(true);
    BClose->SetAlign(alRight);
    BClose->SetWidth(60);
    Pbuttons = new TPanel(this);
    Pbuttons->SetName("Pbuttons");
    Pbuttons->SetParent(this);
    Pbuttons->SetAlign(alBottom);
    Pbuttons->SetHeight(40);
    Pbuttons->SetCaption("...apasa ESC pentru pasul urmator...");
    BBack = Button(this, Pbuttons, "BBack", "Inapoi", mrRetry);
    BBack->SetAlign(alLeft);
    BStop = Button(this, Pbuttons, "BStop", "Stop", mrNone);
    BStop->SetBounds(0, 2, 80, 36);
    BStop->OnClick = [this](TObject* s) { BStopClick(s); };
    BNext = Button(this, Pbuttons, "BNext", "Continua ", mrOk);
    BNext->SetAlign(alRight);
    PData = new TPanel(this);
    PData->SetName("PData");
    PData->SetParent(this);
    PData->SetAlign(alClient);
    PData->SetCaption(String());
    // The panel has to paint its own colour, since FillStep signals a filled-in value by changing
    // it.
    PData->SetParentBackground(false);
    PData->OnDblClick = [this](TObject*) { GoNext(); };
    Fenta = new TEdit(this);
    Fenta->SetName("Fenta");
    Fenta->SetParent(PData);
    // Parked outside the visible area but still able to take the focus. GoNext and the Esc key
    // move the focus here so that the lifted control gets its exit handling before the window
    // closes.
    Fenta->SetBounds(-100, -100, 20, 20);
    MsgTimer = new TTimer(this);
    MsgTimer->SetName("MsgTimer");
    MsgTimer->SetEnabled(false);
    MsgTimer->SetInterval(30);
    MsgTimer->OnTimer = [this](TObject* s) { MsgTimerTimer(s); };
}

void TQlvAccelPanelFrm::KillWizard()
{
    if (auto* f = dynamic_cast<TQlvDBEditForm*>(Owner()))
        f->RestoreCaption();
}

// Execute returns 1 for this result just as it does for Esc, so stopping is conveyed by KillWizard
// and not by the return value.
void TQlvAccelPanelFrm::BStopClick(TObject*)
{
    KillWizard();
    SetModalResult(mrCancel);
}

void TQlvAccelPanelFrm::GoNext()
{
    // The focus leaves the lifted control first, so an editor that stores its text on exit has
    // done so before BNext closes the window.
    if (Fenta->CanFocus())
        Fenta->SetFocus();
    BNext->Click();
}

// Fades the window in. 205 is the highest value that can take another 50 without passing 255, so
// 200 still goes to 250 and the sixth tick sets 255 and stops the timer, about 180 ms after the
// start.
void TQlvAccelPanelFrm::MsgTimerTimer(TObject*)
{
    // 0, 50, ... 250, then fully opaque
    if (AlphaBlendValue() > 205)
    {
        SetAlphaBlendValue(255);
        MsgTimer->SetEnabled(false);
    }
    else
        SetAlphaBlendValue(AlphaBlendValue() + 50);
}

void TQlvAccelPanelFrm::DoShow()
{
    TQlvTitleForm::DoShow();
    // The same panel is shown again for later steps, so the once-per-show mark of Activate has to
    // be cleared here.
    FActivated = false;
    if (!FaraBlend)
    {
        SetAlphaBlend(true);
        SetAlphaBlendValue(0);
        MsgTimer->SetEnabled(true);
    }
}

void TQlvAccelPanelFrm::Activate()
{
    TQlvTitleForm::Activate();
    // Activation can happen again when the user comes back from another window, and FActivated
    // keeps the automatic click from being repeated. A single question never answers itself.
    if (FActivated || !RecObj || !RecObj->Ctrl || Single)
        return;
    FActivated = true;
    auto* c = dynamic_cast<TControl*>(RecObj->Ctrl);
    switch (RecObj->CtrlType)
    {
    case recButton:
        // Puts back the enabled state FillStep read before the window was shown, so the click
        // meets the control as the form had it.
        c->SetEnabled(OldEnabled);
        ClickButton(c);
        break;
    case recLookup:
        c->SetEnabled(OldEnabled);
        // A lookup marked for change is clicked at once for the user to choose. Otherwise the step
        // passes by itself with the value FillStep has just written.
        if (RecObj->IsValueModify)
            ClickButton(c);
        else
            BNext->Click();
        break;
    case recEdit:
        c->SetEnabled(OldEnabled);
        // An editor marked for change waits for typing; the others go straight on.
        if (!RecObj->IsValueModify)
            BNext->Click();
        break;
    default:
        break;
    }
}

void TQlvAccelPanelFrm::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    if (Key == VK_RETURN)
    {
        // A zeroed key is not passed on, so the lifted control does not act on the same Enter.
        Key = 0;
        GoNext();
        return;
    }
    if (Key == VK_ESCAPE)
    {
        Key = 0;
        if (Fenta->CanFocus())
            Fenta->SetFocus();
        // BClose gives mrCancel, which Execute reports as 1, so Esc moves on to the next step as
        // the caption of Pbuttons says.
        BClose->Click();
        return;
    }
    if (Key == VK_F8 && Shift.Empty())
    {
        Key = 0;
        BStopClick(this);
        return;
    }
    TQlvTitleForm::KeyDown(Key, Shift);
}

void TQlvAccelPanelFrm::Resize()
{
    TQlvTitleForm::Resize();
    // RecObj is null between steps and while the form is being built, and sizes change then too.
    if (RecObj && RecObj->CtrlType == recGrid)
        if (auto* g = dynamic_cast<TQlvDBCustomGrid*>(RecObj->Ctrl))
            g->ExpandToGridWidth();
}

// Needs RecObj and Single set beforehand. The old parent, position and alignment are stored before
// SetParent, because they are lost once the control sits in PData.
void TQlvAccelPanelFrm::LiftControl()
{
    auto* c = dynamic_cast<TControl*>(RecObj->Ctrl);
    FOldParent = c->Parent();
    FOldTop = c->Top();
    FOldLeft = c->Left();
    FOldAlign = c->Align();
    // Hidden until it has its final place, so the intermediate positions are not seen.
    c->SetVisible(false);
    c->SetParent(PData);
    // A grid asked for on its own fills the panel and the window can be resized; Resize then
    // stretches its columns.
    if (Single && RecObj->CtrlType == recGrid)
    {
        SetBorderStyle(bsSizeable);
        c->SetAlign(alClient);
    }
    SetWidth(std::max(c->Width() + 30, 500));
    // 86 is the 80 pixel width of BStop plus a gap of 3 on both sides. With Pbuttons 486 wide,
    // half is 200: BBack ends at 200, BStop runs from 203 to 283 and BNext starts at 286.
    const int half = (Pbuttons->Width() - 86) / 2;
    BNext->SetWidth(Single ? Pbuttons->Width() : half);
    BBack->SetWidth(half);
    BStop->SetLeft(BBack->Width() + 3);
    SetHeight(std::max(c->Height() + 120, 200));
    // Just an unaligned control is centred; an aligned one is placed by the panel. The lower
    // limits keep a control bigger than the panel from starting at a negative position.
    if (c->Align() == alNone)
        c->SetBounds(std::max(5, (PData->ClientWidth() - c->Width()) / 2),
                     std::max(0, (PData->ClientHeight() - c->Height()) / 2), c->Width(), c->Height());
    c->SetVisible(true);
    // A control that refuses the focus must not end the step, so the error is traced and the
    // window is still shown.
    try
    {
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->CanFocus())
            w->SetFocus();
    }
    catch (const std::exception&)
    {
        qlvdata::TraceIgnoredError("Accel SetFocus ");
    }
}

void TQlvAccelPanelFrm::PutBack()
{
    auto* c = dynamic_cast<TControl*>(RecObj->Ctrl);
    if (!c)
        return;
    // Messages already queued for the control are handled while it is still in the panel, before
    // its parent changes.
    if (Application)
        Application->ProcessMessages();
    c->SetVisible(false);
    c->SetParent(FOldParent);
    c->SetAlign(FOldAlign);
    // Aligning moves a control, so the saved position is put back after the alignment.
    c->SetTop(FOldTop);
    c->SetLeft(FOldLeft);
    c->SetVisible(true);
}

void TQlvAccelPanelFrm::FillStep()
{
    TRecordObj* r = RecObj;
    auto* c = dynamic_cast<TControl*>(r->Ctrl);
    OldEnabled = c->Enabled();
    // Joins the control's own caption and the recorded label with a space, or uses whichever is
    // present. When both are empty BLabel keeps the general text set by Execute.
    auto label = [&](const String& first) {
        String t = first;
        if (!r->sLabel.isEmpty())
            t = first.isEmpty() ? r->sLabel : first + " " + r->sLabel;
        if (!t.isEmpty())
            BLabel->SetCaption(t);
    };
    try
    {
        switch (r->CtrlType)
        {
        case recButton:
        case recGrid:
        case recCombobox:
            label(String());
            break;
        case recLookup:
        {
            auto* lk = dynamic_cast<TQlvDBLookup*>(c);
            label(c->Caption());
            if (r->IsValueDefault && lk)
            {
                // A lookup stores a numeric key. "12" is written as 12, while empty or non-numeric
                // text is written as 0 and leaves the panel in its waiting colour.
                bool isNum = false;
                const int64_t v = r->Value.toLongLong(&isNum);
                TField* f = lk->DataSource() && lk->DataSource()->DataSet()
                                ? lk->DataSource()->DataSet()->FindField(lk->DataField())
                                : nullptr;
                SetFieldText(f, String::number(isNum ? v : 0));
                if (isNum && v != 0)
                    PData->SetColor(clPasVerde);
            }
            break;
        }
        case recEdit:
            c->SetAlign(alNone);
            if (r->IsValueDefault)
            {
                // Data-aware editors are filled through their field, which also puts the dataset
                // into edit mode. A plain control just receives the text.
                if (auto* e = dynamic_cast<TQlvDBActiveEdit*>(c))
                    SetFieldText(e->Field(), r->Value);
                else if (auto* m = dynamic_cast<TQlvDBActiveMemo*>(c))
                    SetFieldText(m->Field(), r->Value);
                else
                    c->SetText(r->Value);
                if (!r->Value.isEmpty())
                    PData->SetColor(clPasVerde);
            }
            label(String());
            break;
        case recCheckbox:
            label(c->Caption());
            if (r->IsValueDefault)
            {
                // A bound check box takes the recorded text as the field's value; a plain one is
                // checked for exactly "1" and cleared for anything else.
                if (auto* d = dynamic_cast<TQlvDBActiveCheckBox*>(c))
                    SetFieldText(d->Field(), r->Value);
                else if (auto* cb = dynamic_cast<TQlvCustomCheckBox*>(c))
                    cb->SetChecked(r->Value == "1");
                if (!r->Value.isEmpty())
                    PData->SetColor(clPasVerde);
            }
            break;
        case recRadio:
            label(c->Caption());
            if (r->IsValueDefault)
            {
                // The unbound group takes the value as an item index, and text that is no number
                // converts to 0, the first item.
                if (auto* d = dynamic_cast<TQlvDBActiveRadioGroup*>(c))
                    SetFieldText(d->Field(), r->Value);
                else if (auto* g = dynamic_cast<TQlvCustomRadioGroup*>(c))
                    g->SetItemIndex(r->Value.toInt());
            }
            break;
        default:
            break;
        }
        // Combo boxes got their label in the switch and get their value here: the field's text
        // when bound, an item index otherwise.
        if (r->CtrlType == recCombobox && r->IsValueDefault)
        {
            if (auto* d = dynamic_cast<TQlvDBActiveCombo*>(c))
                SetFieldText(d->Field(), r->Value);
            else if (auto* cb = dynamic_cast<TCustomComboBox*>(c))
                cb->SetItemIndex(r->Value.toInt());
        }
    }
    catch (const std::exception&)
    {
        // the step is shown without its value
    }
}

void TQlvAccelPanelFrm::PlaceAndShow()
{
    int ml = 0, mw = Screen ? Screen->Width() : 1280;
    if (Application && Application->MainForm())
    {
        ml = Application->MainForm()->Left();
        mw = Application->MainForm()->Width();
    }
    const int sh = Screen ? Screen->Height() : 1024;
    SetBounds((ml + mw - Width()) / 2, (sh - Height()) / 2, Width(), Height());
    // Blocks until a button, a key or the lookup's comeback sets the modal result, which Execute
    // then reads.
    ShowModal();
}

int TQlvAccelPanelFrm::Execute(TRecordObj* aRecObj)
{
    // A step that cannot be shown counts as done, so 1 lets the playback continue.
    if (Qlv_WizzStarted || !aRecObj || !aRecObj->Ctrl)
        return 1;
    auto* c = dynamic_cast<TControl*>(aRecObj->Ctrl);
    if (!c)
        return 1;
    if (aRecObj->CtrlType == recButton)
    {
        const bool onNavigator = AccelHooks().OnDefaultNavigator && AccelHooks().OnDefaultNavigator(c);
        // A button that needs no user decision, or that the hook recognises as a navigator button,
        // is clicked where it stands and no window opens.
        if (!aRecObj->IsValueModify || onNavigator)
        {
            ClickButton(c);
            return 1;
        }
    }
    if (aRecObj->CtrlType == recTab)
    {
        try
        {
            TComponent* holder = c->Parent() ? static_cast<TComponent*>(c->Parent()) : nullptr;
            // The recorded value is the page's component name. It is looked up first among the
            // components of the tab control's parent, then among those of its owner, and an
            // unknown name leaves the active page as it is.
            TComponent* page = holder ? holder->FindComponent(aRecObj->Value) : nullptr;
            if (!page && c->Owner())
                page = c->Owner()->FindComponent(aRecObj->Value);
            auto* pc = dynamic_cast<TPageControl*>(c);
            if (auto* sheet = dynamic_cast<TTabSheet*>(page); sheet && pc)
                pc->SetActivePage(sheet);
        }
        catch (const std::exception&)
        {
            qlvdata::TraceIgnoredError("Accel SetActivePage ");
        }
        return 1;
    }
    // The panel is reused from step to step, so the colour and label left by the previous one are
    // reset before the new control arrives.
    Single = false;
    PData->SetColor(clPasBej);
    BLabel->SetCaption("Rezolva pasul curent:");
    RecObj = aRecObj;
    LiftControl();
    TQlvDBLookup* lookup = aRecObj->CtrlType == recLookup ? dynamic_cast<TQlvDBLookup*>(c) : nullptr;
    if (lookup)
    {
        OldComeBack = lookup->OnComeback;
        // Choosing a value in the lookup also finishes the step. The form's own handler runs
        // first, so its effects are in place when the window closes.
        lookup->OnComeback = [this](TObject* s) {
            if (OldComeBack)
                OldComeBack(s);
            SetModalResult(mrOk);
        };
    }
    int result = 1;
    try
    {
        FillStep();
        PlaceAndShow();
        // BBack alone gives mrRetry and so -1. Continue, Esc and Stop all return 1.
        result = ModalResult() == mrRetry ? -1 : 1;
    }
    catch (...)
    {
        // The lambda points at this panel, so the form's handler has to be back on the lookup on
        // the error path as well.
        if (lookup)
            lookup->OnComeback = OldComeBack;
        PutBack();
        RecObj = nullptr;
        throw;
    }
    if (lookup)
        lookup->OnComeback = OldComeBack;
    // PutBack reads the control from RecObj, hence the order of these two lines.
    PutBack();
    RecObj = nullptr;
    return result;
}

// Asks for one value on a form created for this call. FillStep is not called, so the control
// appears with the value it already has.
int TQlvAccelPanelFrm::ExecuteSingle(TRecordObj* aRecObj, TNotifyEvent OnBeforeShow)
{
    if (Qlv_WizzStarted || !aRecObj || !dynamic_cast<TControl*>(aRecObj->Ctrl))
        return 1;
    TComponent* owner = Application ? static_cast<TComponent*>(Application->MainForm()) : nullptr;
    auto* f = NewForm<TQlvAccelPanelFrm>(owner ? owner : Application);
    try
    {
        // LiftControl reads Single for the width of BNext and the treatment of grids, so it has to
        // be set first.
        f->Single = true;
        f->RecObj = aRecObj;
        f->BBack->SetVisible(false);
        f->BStop->SetVisible(false);
        f->BNext->SetAlign(alClient);
        if (!aRecObj->sLabel.isEmpty())
            f->BLabel->SetCaption(aRecObj->sLabel);
        f->LiftControl();
        auto* lookup = aRecObj->CtrlType == recLookup ? dynamic_cast<TQlvDBLookup*>(aRecObj->Ctrl) : nullptr;
        if (lookup)
        {
            f->OldComeBack = lookup->OnComeback;
            lookup->OnComeback = [f](TObject* s) {
                if (f->OldComeBack)
                    f->OldComeBack(s);
                f->SetModalResult(mrOk);
            };
        }
        try
        {
            // Called when the control already sits in the panel but before the window appears, so
            // the caller can still adjust it.
            if (OnBeforeShow)
                OnBeforeShow(aRecObj->Ctrl);
            f->PlaceAndShow();
        }
        catch (...)
        {
            // The inner handler returns the borrowed control and the outer one frees the form. In
            // the reverse order the control would still be a child of a window being destroyed.
            if (lookup)
                lookup->OnComeback = f->OldComeBack;
            f->PutBack();
            throw;
        }
        if (lookup)
            lookup->OnComeback = f->OldComeBack;
        f->PutBack();
    }
    catch (...)
    {
        delete f;
        throw;
    }
    delete f;
    return 1;
}

void InstallAccelPanelHooks()
{
    // The step is played on the panel belonging to the edit form that owns the control. Without
    // such a form or panel the hook answers 1 and the playback goes on.
    AccelHooks().PlayStep = [](TRecordObj* Step) -> int {
        TQlvDBEditForm* form = EditFormOf(Step ? Step->Ctrl : nullptr);
        auto* panel = form ? dynamic_cast<TQlvAccelPanelFrm*>(form->GetAccelPanel()) : nullptr;
        if (!panel)
            return 1;
        return panel->Execute(Step);
    };
    AccelHooks().AskSingle = [](TRecordObj* Step, TNotifyEvent OnBeforeShow) {
        TQlvAccelPanelFrm::ExecuteSingle(Step, OnBeforeShow);
    };
    // what to record for a control: a pop-up list under it
    AccelHooks().ChooseAction = [](TComponent* aCtrl, const String& Caption, const std::vector<String>& Items) {
        TQlvListDlg dlg(nullptr);
        // The choices stay in the order the caller listed them.
        dlg.SetSorted(false);
        dlg.SetCaption(Caption);
        for (const String& i : Items)
            dlg.Add(i, nullptr);
        dlg.SetVisibleItems(int(Items.size()) + 1);
        return dlg.Execute(dynamic_cast<TControl*>(aCtrl));
    };
    QlvDBTablesHooks().AskForData = [](TObject* Control, const String& Caption) {
        AskForData(dynamic_cast<TComponent*>(Control), Caption, nullptr);
    };
}
