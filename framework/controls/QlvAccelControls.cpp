#include "framework/controls/QlvAccelControls.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvAccel.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/ActnMenus.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
template <class T>
const T *As(const TComponent *c)
{
    return dynamic_cast<const T *>(c);
}

// The data grid, the lookup and the navigator toolbars live in the grids layer: known here by class name.
bool IsLookup(const TComponent *c)
{
    return QlvIsClass(c, "TQlvDBLookup");
}
bool IsDataGrid(const TComponent *c)
{
    return QlvIsClass(c, "TQlvDBCustomGrid") || QlvIsClass(c, "TQlvDBGrid");
}
bool IsDefNavigator(const TComponent *c)
{
    return QlvIsClass(c, "TQlvDBDefNavigatorToolbar");
}
bool IsNavigator(const TComponent *c)
{
    return QlvIsClass(c, "TQlvDBNavigatorToolbar") || IsDefNavigator(c);
}

recType ControlType(TComponent *&aCtrl)
{
    // A button of a radio group stands for its group: the group is what a step replays.
    if (auto *r = dynamic_cast<TQlvRadioButton *>(aCtrl))
    {
        if (auto *grp = dynamic_cast<TQlvCustomRadioGroup *>(r->Parent()))
        {
            aCtrl = grp;
            return recRadio;
        }
        return recNone;
    }
    const TComponent *c = aCtrl;
    if (As<TAction>(c))
        return recAction;
    if (IsLookup(c))
        return recLookup;
    if (As<TButton>(c))
        return recButton;
    if (IsDataGrid(c))
        return recGrid;
    if (As<TCustomMaskEdit>(c))
        return recEdit;
    if (As<TQlvCustomCheckBox>(c))
        return recCheckbox;
    if (As<TCustomComboBox>(c))
        return recCombobox;
    if (As<TQlvCustomRadioGroup>(c))
        return recRadio;
    if (As<TQlvDBActiveMemo>(c))
        return recEdit;
    if (As<TQlvTabCtrl32>(c))
        return recTab;
    return recNone;
}

String LinkedLabel(const TQlvActiveLabel *l)
{
    return l ? l->Caption() : String();
}

String ControlLabel(TComponent *aCtrl, recType Kind)
{
    const auto *ctl = dynamic_cast<TControl *>(aCtrl);
    switch (Kind)
    {
    case recAction:
        if (auto *a = As<TCustomAction>(aCtrl))
            return a->Caption();
        break;
    case recButton:
    case recLookup:
    case recCheckbox:
    case recRadio:
        return ctl ? ctl->Caption() : String();
    case recEdit:
        if (auto *e = As<TQlvDBActiveEdit>(aCtrl))
            return LinkedLabel(e->AssocLabel());
        if (auto *m = As<TQlvDBActiveMemo>(aCtrl))
            return LinkedLabel(m->AssocLabel());
        return String();
    case recCombobox:
        if (auto *cb = As<TQlvDBActiveCombo>(aCtrl))
            return LinkedLabel(cb->AssocLabel());
        return String();
    default:
        break;
    }
    return aCtrl ? aCtrl->Name() : String();
}

String ControlHint(TComponent *aCtrl)
{
    const auto *w = As<TWinControl>(aCtrl);
    return w ? w->Hint() : String();
}

String FieldText(const TField *f)
{
    return f ? f->Text() : String();
}

String ControlValue(TComponent *aCtrl, recType Kind)
{
    switch (Kind)
    {
    case recLookup:
    {
        // The lookup publishes its current code as "KeyValue".
        const Variant v = aCtrl->GetPropValue("KeyValue");
        return v.IsEmpty() || v.IsNull() ? String() : IntToStr(v.AsInt64());
    }
    case recEdit:
        if (auto *m = As<TCustomMemo>(aCtrl))
            return m->Text();
        if (auto *e = As<TCustomMaskEdit>(aCtrl))
            return e->Text();
        break;
    case recCheckbox:
        if (auto *cb = As<TQlvCustomCheckBox>(aCtrl))
            return cb->Checked() ? "1" : "0";
        break;
    case recRadio:
        if (auto *dg = As<TQlvDBActiveRadioGroup>(aCtrl))
            return FieldText(dg->Field());
        if (auto *g = As<TQlvCustomRadioGroup>(aCtrl))
            return IntToStr(g->ItemIndex());
        break;
    case recCombobox:
        if (auto *dc = As<TQlvDBActiveCombo>(aCtrl))
            return FieldText(dc->Field());
        if (auto *c = As<TCustomComboBox>(aCtrl))
            return IntToStr(c->ItemIndex());
        break;
    case recTab:
        if (auto *t = As<TQlvTabCtrl32>(aCtrl))
            return t->ActivePage() ? t->ActivePage()->Name() : String();
        break;
    default:
        break;
    }
    return String();
}

bool OnDefaultNavigator(TComponent *aCtrl)
{
    const auto *c = As<TControl>(aCtrl);
    return c && IsDefNavigator(c->Parent());
}

TComponent *FindNavigatorButton(TComponent *Owner, const String &Name)
{
    if (!Owner)
        return nullptr;
    // The last toolbar holding the button answers; a later toolbar without it does not wipe the find.
    TComponent *found = nullptr;
    for (int i = 0; i < Owner->ComponentCount(); ++i)
    {
        TComponent *c = Owner->Components(i);
        if (!IsNavigator(c))
            continue;
        if (TComponent *b = c->FindComponent(Name))
            found = b;
    }
    return found;
}

// The recorder's "recorded" notice answers itself after a short while.
void ShowRecorded(const String &Msg)
{
    struct Restore
    {
        int old = AutoResponse;
        ~Restore() { AutoResponse = old; }
    } restore;
    AutoResponse = 5;
    if (Qlv_MsgDlgHook())
        Qlv_MsgDlgHook()(Msg, String(), mtInformation, 1u << mbOK, mbOK, 0);
}

String FormCaption(TComponent *Form)
{
    const auto *c = As<TControl>(Form);
    return c ? c->Caption() : String();
}

// "<firm>\<user>\" comes from the database and the log-on: a segment may not climb out of the wizard folder or
// split into more folders.
String UserFolder()
{
    String out;
    for (String seg : Qlv_UserData.split(u'\\', Qt::SkipEmptyParts))
    {
        seg.replace(u'/', u'_');
        if (seg == "." || seg == "..")
            seg = "_";
        out += seg + "\\";
    }
    return out;
}

template <class F, class G>
void SetIfEmpty(F &hook, G value)
{
    if (!hook)
        hook = value;
}
} // namespace

void QlvInstallAccelHooks()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    TAccelHooks &h = AccelHooks();
    SetIfEmpty(h.ControlType, ControlType);
    SetIfEmpty(h.ControlLabel, ControlLabel);
    SetIfEmpty(h.ControlHint, ControlHint);
    SetIfEmpty(h.ControlValue, ControlValue);
    SetIfEmpty(h.OnDefaultNavigator, OnDefaultNavigator);
    SetIfEmpty(h.FindNavigatorButton, FindNavigatorButton);
    SetIfEmpty(h.ShowRecorded, ShowRecorded);
    SetIfEmpty(h.FormCaption, FormCaption);
    SetIfEmpty(h.UserData, UserFolder);
}
