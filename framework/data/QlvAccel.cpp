#include "framework/data/QlvAccel.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/text/TexteCtrl32.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"

TAccelHooks &AccelHooks()
{
    static TAccelHooks h;
    return h;
}

namespace
{
String Native(const String &p)
{
    return platform::ToNativePath(p);
}

String HintOr(TComponent *c, const String &label)
{
    const String h = AccelHooks().ControlHint ? AccelHooks().ControlHint(c) : String();
    return h.isEmpty() ? label : h;
}

String LabelOf(TComponent *c, recType t)
{
    return AccelHooks().ControlLabel ? AccelHooks().ControlLabel(c, t) : (c ? c->Name() : String());
}

String ValueOf(TComponent *c, recType t)
{
    return AccelHooks().ControlValue ? AccelHooks().ControlValue(c, t) : String();
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------

recType TRecordObj::InitForRec(TComponent *aCtrl)
{
    CtrlType = recNone;
    if (!aCtrl)
        return CtrlType;
    TComponent *c = aCtrl;
    const recType t = AccelHooks().ControlType ? AccelHooks().ControlType(c) : recNone;
    Ctrl = c;
    CtrlName = c ? c->Name() : String();
    CtrlType = t;
    return CtrlType;
}

recType TRecordObj::InitForPlay(TComponent *Owner, const String &aCtrlName, const String &aLabel, const String &aValue,
                                recType aCtrlType, bool xIsValueDefault, bool xIsValueModify)
{
    CtrlName = aCtrlName;
    Ctrl = Owner ? Owner->FindComponent(aCtrlName) : nullptr;
    if (!Ctrl && aCtrlType == recButton && AccelHooks().FindNavigatorButton)
        Ctrl = AccelHooks().FindNavigatorButton(Owner, aCtrlName);
    if (Ctrl)
    {
        sLabel = aLabel;
        Value = aValue;
        IsValueDefault = xIsValueDefault;
        IsValueModify = xIsValueModify;
        CtrlType = aCtrlType;
    }
    else
        CtrlType = recNone;
    return CtrlType;
}

recType TRecordObj::ExecuteRec()
{
    AbortRec = false;
    if (CtrlType == recNone || !Ctrl)
        return recNone;
    std::vector<String> items{"...cancel..."};
    switch (CtrlType)
    {
    case recButton:
        items.push_back("Click");
        if (!(AccelHooks().OnDefaultNavigator && AccelHooks().OnDefaultNavigator(Ctrl)))
            items.push_back("Click; Urmeaza alegere");
        break;
    case recLookup:
        items.insert(items.end(), {"Alegere", "Cod implicit", "Cod implicit; Urmeaza alegere"});
        break;
    case recGrid:
        items.push_back("Editare");
        break;
    case recEdit:
    case recCheckbox:
    case recRadio:
    case recCombobox:
        items.insert(items.end(), {"Editare", "Valoare implicita", "Valoare implicita; Urmeaza editare"});
        break;
    case recTab:
        items.push_back("Pagina curenta");
        break;
    default:
        break;
    }
    const String caption = MLCtrl32 ? MLCtrl32->mlAlegeActiunea->Text() : String("Alege actiunea");
    const int Opt = AccelHooks().ChooseAction ? AccelHooks().ChooseAction(Ctrl, caption, items) : -1;
    if (Opt < 1)
    {
        Value.clear();
        IsValueDefault = false;
        IsValueModify = false;
        AbortRec = true;
        return recNone;
    }
    switch (CtrlType)
    {
    case recButton:
        sLabel = HintOr(Ctrl, LabelOf(Ctrl, CtrlType));
        IsValueModify = Opt == 2;
        break;
    case recLookup:
        sLabel = LabelOf(Ctrl, CtrlType);
        IsValueModify = Opt != 2;
        IsValueDefault = Opt != 1;
        Value = Opt == 1 ? String() : ValueOf(Ctrl, CtrlType);
        break;
    case recGrid:
        sLabel = HintOr(Ctrl, Ctrl->Name());
        break;
    case recEdit:
    case recCheckbox:
    case recRadio:
    case recCombobox:
        sLabel = HintOr(Ctrl, LabelOf(Ctrl, CtrlType));
        IsValueModify = Opt != 2;
        IsValueDefault = Opt != 1;
        Value = Opt == 1 ? String() : ValueOf(Ctrl, CtrlType);
        break;
    case recTab:
        sLabel = HintOr(Ctrl, Ctrl->Name());
        if (Opt == 1)
            Value = ValueOf(Ctrl, CtrlType);
        break;
    default:
        break;
    }
    if (AccelHooks().ShowRecorded)
        AccelHooks().ShowRecorded(MLCtrl32 ? MLCtrl32->mlInregistrat->Text() : String("Inregistrat!"));
    return CtrlType;
}

int TRecordObj::PlayRec()
{
    if (!Ctrl || CtrlType == recNone || !AccelHooks().PlayStep)
        return 1;
    return AccelHooks().PlayStep(this) < 0 ? -1 : 1;
}

// ---------------------------------------------------------------------------------------------------------------

TAccellObj::TAccellObj(TComponent *AOwner) : Form(AOwner)
{
    String letters;
    const String caption = AccelHooks().FormCaption ? AccelHooks().FormCaption(AOwner)
                                                    : (AOwner ? AOwner->GetPropValue("Caption").AsString() : String());
    for (const QChar c : caption)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            letters += c;
    const String user = AccelHooks().UserData ? AccelHooks().UserData() : String();
    TablePath = ProgramFolder() + "Accel\\" + user + (AOwner ? AOwner->Name() : String()) + "_" + letters + "\\";
    TIniFile ini(Native(TablePath + "Wizzard.ini"));
    TableName = ini.ReadString("TEMPLATE", "NAME", "Default");
}

TAccellObj::~TAccellObj()
{
    EmptyColl();
    delete Table;
}

String TAccellObj::StepFile() const
{
    return TablePath + TableName + ".FDS";
}

void TAccellObj::DoRec(TComponent *aCtrl)
{
    auto *step = new TRecordObj();
    RecObj = step;
    step->InitForRec(aCtrl);
    if (step->ExecuteRec() < 1)
    {
        delete step;
        RecObj = nullptr;
        return;
    }
    AccelColl.push_back(step);
}

void TAccellObj::NewTable()
{
    delete Table;
    Table = new TMemTable(nullptr);
    Table->FieldDefs().Add("Order", ftInteger);
    Table->FieldDefs().Add("Name", ftString, 100);
    Table->FieldDefs().Add("Type", ftInteger);
    Table->FieldDefs().Add("Label", ftWideString, 50);
    Table->FieldDefs().Add("Value", ftWideString, 100);
    Table->FieldDefs().Add("IsDefault", ftInteger);
    Table->FieldDefs().Add("IsModify", ftInteger);
    Table->CreateDataSet();
    Table->Open();
    Table->IndexDefs().Add("Order", "Order");
    Table->SetIndexName("Order");
}

bool TAccellObj::MakeStruct()
{
    if (!AccelHooks().EditFile || AccelHooks().EditFile(TablePath, TableName, true) != 1)
        return false;
    if (!Load())
    {
        NewTable();
        EmptyColl();
    }
    return true;
}

bool TAccellObj::Load()
{
    delete Table;
    Table = nullptr;
    if (!FileExists(Native(StepFile())))
        return false;
    try
    {
        auto *t = new TMemTable(nullptr);
        Table = t;
        t->LoadFromFile(Native(StepFile()));
        if (!t->Active())
            t->Open();
        if (t->IndexDefs().IndexOf("Order") < 0)
            t->IndexDefs().Add("Order", "Order");
        t->SetIndexName("Order");
    }
    catch (const std::exception &)
    {
        delete Table;
        Table = nullptr;
        return false;
    }
    EmptyColl();
    for (Table->First(); !Table->Eof(); Table->Next())
    {
        auto *step = new TRecordObj();
        step->InitForPlay(
            Form, Table->FieldByName("Name")->AsString(), Table->FieldByName("Label")->AsString(),
            Table->FieldByName("Value")->AsString(), static_cast<recType>(Table->FieldByName("Type")->AsInteger()),
            Table->FieldByName("IsDefault")->AsInteger() == 1, Table->FieldByName("IsModify")->AsInteger() == 1);
        AccelColl.push_back(step);
    }
    return true;
}

void TAccellObj::Execute(bool &Qlv_PlayMODE)
{
    int i = 0;
    while (i < int(AccelColl.size()) && Qlv_PlayMODE)
    {
        RecObj = AccelColl[size_t(i)];
        i += RecObj ? RecObj->PlayRec() : 1;
        if (i < 0)
            i = 0;
    }
}

int TAccellObj::Save()
{
    if (!Table)
        return 2;
    Table->EmptyDataSet();
    for (size_t i = 0; i < AccelColl.size(); ++i)
    {
        const TRecordObj *s = AccelColl[i];
        String label = s->sLabel;
        const int amp = Pos("&", label);
        if (amp > 0)
            Delete(label, amp, 1);
        Table->Append();
        Table->FieldByName("Order")->SetAsInteger(int(10 * (i + 1)));
        Table->FieldByName("Name")->SetAsString(s->CtrlName);
        Table->FieldByName("Type")->SetAsInteger(int(s->CtrlType));
        Table->FieldByName("Label")->SetAsString(label);
        Table->FieldByName("Value")->SetAsString(s->Value);
        Table->FieldByName("IsDefault")->SetAsInteger(s->IsValueDefault ? 1 : 0);
        Table->FieldByName("IsModify")->SetAsInteger(s->IsValueModify ? 1 : 0);
        Table->Post();
    }
    if (ForceDirectories(Native(TablePath)) && !Table->IsEmpty())
        Table->SaveToFile(Native(StepFile()));
    return AccelHooks().EditFile ? AccelHooks().EditFile(TablePath, TableName, false) : 1;
}

void TAccellObj::EmptyColl()
{
    for (TRecordObj *s : AccelColl)
        delete s;
    AccelColl.clear();
    RecObj = nullptr;
}

void AskForData(TComponent *aCtrl, const String &aLabel, TNotifyEvent OnBeforeShow)
{
    try
    {
        TRecordObj step;
        if (step.InitForRec(aCtrl) == recNone)
            return;
        step.sLabel = HintOr(step.Ctrl, aLabel.isEmpty() ? LabelOf(step.Ctrl, step.CtrlType) : aLabel);
        step.Value.clear();
        step.IsValueDefault = false;
        step.IsValueModify = true;
        if (AccelHooks().AskSingle)
            AccelHooks().AskSingle(&step, OnBeforeShow);
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("Accel AskSingle ");
    }
}
