#include "framework/controls/QlvDBActives.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/Dialogs.h"

#include <exception>

namespace {
bool IsDateKind(const TField* f)
{
    return f && (f->DataType() == ftDate || f->DataType() == ftDateTime || f->DataType() == ftTimeStamp);
}

void Trace(const String& s, const String& ss)
{
    if (auto& h = qlvdata::Hooks().MsgHolderTrace)
        h(s, ss);
}

bool CanEditLink(TFieldDataLink* link)
{
    if (!link->Field() || !link->DataSource())
        return false;
    if (link->Editing())
        return true;
    return link->DataSource()->Owner() ? TryEdit(link) : link->Edit();
}
} // namespace

#define QLV_DB_LINK_DEFINITIONS(Cls, Base)                                                                     \
    TDataSource* Cls::DataSource() const { return FDataLink->DataSource(); }                                  \
    void Cls::SetDataSource(TDataSource* v)                                                                   \
    {                                                                                                         \
        if (FDataLink->DataSource())                                                                          \
            FDataLink->DataSource()->RemoveFreeNotification(this);                                            \
        FDataLink->SetDataSource(v);                                                                          \
        if (v)                                                                                                \
            v->FreeNotification(this);                                                                        \
    }                                                                                                         \
    String Cls::DataField() const { return FDataLink->FieldName(); }                                          \
    void Cls::SetDataField(const String& v) { FDataLink->SetFieldName(v); }                                   \
    TField* Cls::Field() const { return FDataLink->Field(); }                                                 \
    void Cls::Notification(TComponent* AComponent, TOperation Operation)                                      \
    {                                                                                                         \
        Base::Notification(AComponent, Operation);                                                            \
        if (Operation == opRemove && FDataLink && AComponent == FDataLink->DataSource())                      \
            FDataLink->SetDataSource(nullptr);                                                                \
    }

QLV_DB_LINK_DEFINITIONS(TQlvDBActiveEdit, TQlvActiveEdit)
QLV_DB_LINK_DEFINITIONS(TQlvDBActiveMemo, TQlvActiveMemo)
QLV_DB_LINK_DEFINITIONS(TQlvDBActiveCheckBox, TQlvCustomCheckBox)
QLV_DB_LINK_DEFINITIONS(TQlvDBActiveRadioGroup, TQlvCustomRadioGroup)
QLV_DB_LINK_DEFINITIONS(TQlvDBActiveCombo, TQlvActiveCombo)

// ---------------------------------------------------------------------------------------------------------
TQlvDBActiveEdit::TQlvDBActiveEdit(TComponent* AOwner)
    : TQlvActiveEdit(AOwner), FDataLink(std::make_unique<TFieldDataLink>())
{
    Prefix = "Quelvar_DBEdit";
    SetBorderStyle(bsNone);
    SetHeight(17);
    FDataLink->Control = this;
    FDataLink->OnDataChange = [this](TObject* s) { DataChange(s); };
    FDataLink->OnActiveChange = [this](TObject* s) { DataChange(s); };
    FDataLink->OnUpdateData = [this](TObject* s) { DoUpdateData(s); };
}

TQlvDBActiveEdit::~TQlvDBActiveEdit()
{
    if (FDataLink->DataSource())
        FDataLink->DataSource()->RemoveFreeNotification(this);
    FDataLink->SetDataSource(nullptr);
}

bool TQlvDBActiveEdit::IsDateField() const { return IsDateKind(Field()); }

String TQlvDBActiveEdit::BlankDateText() const
{
    String m = EditMask();
    if (m.startsWith('!'))
        m.remove(0, 1);
    const QChar sep = m.size() > 2 ? m[2] : QChar('/');
    return String("  ") + sep + "  " + sep + "    ";
}

void TQlvDBActiveEdit::DataChange(TObject*)
{
    FShowing = true;
    TField* f = FDataLink->Active() ? Field() : nullptr;
    SetText(f ? f->Text() : String());
    FShowing = false;
}

void TQlvDBActiveEdit::Change()
{
    if (!FShowing && FDataLink->Field()) {
        // entering edit re-shows the field, which must not take back what was typed
        const String typed = Text();
        if (CanEditLink(FDataLink.get())) {
            if (Text() != typed) {
                FShowing = true;
                SetText(typed);
                FShowing = false;
            }
            FDataLink->Modify();
        } else {
            DataChange(nullptr); // a table that cannot edit keeps its value on screen too
            return;
        }
    }
    TQlvActiveEdit::Change();
}

void TQlvDBActiveEdit::DoUpdateData(TObject*)
{
    TField* f = Field();
    if (!f)
        return;
    String text = Text();
    try {
        Trace("--" + f->FieldName() + ":", text);
        String newText = text;
        if (IsDateField() && DefaultMonthYear)
            CompleteazaData(newText, QLVDB_DEFAULT_YEAR, QLVDB_DEFAULT_MONTH);
        if (OnBeforeUpdateData)
            OnBeforeUpdateData(this, newText);
        ValidateEditingField(f, newText);
        if (Text() != newText) {
            FShowing = true;
            SetText(newText);
            FShowing = false;
        }
        f->SetText(newText);
        String after = Text();
        if (OnAfterUpdateData)
            OnAfterUpdateData(this, after);
    } catch (const std::exception&) {
        FShowing = false;
        if (IsDateField() && text == BlankDateText())
            return;
        if (IsDateField() && Qlv_MsgDlgHook())
            Qlv_MsgDlgHook()("Data este eronata !!", String(), mtError, 1u << mbOK, mbOK, 0);
        String t = text;
        if (OnErrorUpdateData)
            OnErrorUpdateData(this, t);
        DataChange(nullptr);
    }
}

void TQlvDBActiveEdit::DoExit()
{
    // the record takes the text before the script line and the label's colours
    if (FDataLink->Modified() && FDataLink->DataSet())
        FDataLink->DataSet()->UpdateRecord();
    TQlvActiveEdit::DoExit();
}

void TQlvDBActiveEdit::AddWiz()
{
    TQlvActiveEdit::AddWiz();
}

// ---------------------------------------------------------------------------------------------------------
TQlvDBActiveMemo::TQlvDBActiveMemo(TComponent* AOwner)
    : TQlvActiveMemo(AOwner), FDataLink(std::make_unique<TFieldDataLink>())
{
    Prefix = "Quelvar_DBMemo";
    FDataLink->Control = this;
    auto show = [this](TObject*) {
        FShowing = true;
        TField* f = FDataLink->Active() ? Field() : nullptr;
        SetText(f ? f->AsString() : String());
        FShowing = false;
    };
    FDataLink->OnDataChange = show;
    FDataLink->OnActiveChange = show;
    FDataLink->OnUpdateData = [this](TObject*) {
        if (TField* f = Field())
            f->SetAsString(Text());
    };
}

TQlvDBActiveMemo::~TQlvDBActiveMemo()
{
    if (FDataLink->DataSource())
        FDataLink->DataSource()->RemoveFreeNotification(this);
    FDataLink->SetDataSource(nullptr);
}

void TQlvDBActiveMemo::Change()
{
    if (!FShowing && FDataLink->Field()) {
        const String typed = Text();
        if (!CanEditLink(FDataLink.get())) {
            FShowing = true;
            SetText(FDataLink->Field()->AsString());
            FShowing = false;
            return;
        }
        if (Text() != typed) {
            FShowing = true;
            SetText(typed);
            FShowing = false;
        }
        FDataLink->Modify();
    }
    TQlvActiveMemo::Change();
}

void TQlvDBActiveMemo::DoExit()
{
    if (FDataLink->Modified() && FDataLink->DataSet())
        FDataLink->DataSet()->UpdateRecord();
    TQlvActiveMemo::DoExit();
}

// ---------------------------------------------------------------------------------------------------------
TQlvDBActiveCheckBox::TQlvDBActiveCheckBox(TComponent* AOwner)
    : TQlvCustomCheckBox(AOwner), FDataLink(std::make_unique<TFieldDataLink>())
{
    FDataLink->Control = this;
    FDataLink->OnDataChange = [this](TObject*) { DataChange(); };
    FDataLink->OnActiveChange = [this](TObject*) { DataChange(); };
    FDataLink->OnUpdateData = [this](TObject*) { UpdateData(); };
}

TQlvDBActiveCheckBox::~TQlvDBActiveCheckBox()
{
    if (FDataLink->DataSource())
        FDataLink->DataSource()->RemoveFreeNotification(this);
    FDataLink->SetDataSource(nullptr);
}

bool TQlvDBActiveCheckBox::ValueMatch(const String& ValueList, const String& Value)
{
    for (const String& v : ValueList.split(';'))
        if (v.compare(Value, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TCheckBoxState TQlvDBActiveCheckBox::GetFieldState() const
{
    TField* f = FDataLink->Active() ? Field() : nullptr;
    if (!f)
        return cbUnchecked;
    if (f->IsNull())
        return cbGrayed;
    if (f->DataType() == ftBoolean)
        return f->AsBoolean() ? cbChecked : cbUnchecked;
    if (f->DataType() == ftBCD || f->DataType() == ftFMTBcd)
        return f->AsInteger() != 0 ? cbChecked : cbUnchecked;
    const String t = f->Text();
    if (ValueMatch(FValueCheck, t))
        return cbChecked;
    if (ValueMatch(FValueUncheck, t))
        return cbUnchecked;
    return cbGrayed;
}

void TQlvDBActiveCheckBox::DataChange()
{
    FShowing = true;
    SetState(GetFieldState());
    FShowing = false;
}

void TQlvDBActiveCheckBox::UpdateData()
{
    TField* f = Field();
    if (!f)
        return;
    if (State() == cbGrayed)
        f->Clear();
    else if (f->DataType() == ftBoolean)
        f->SetAsBoolean(Checked());
    else if (f->DataType() == ftBCD || f->DataType() == ftFMTBcd)
        f->SetAsInteger(Checked() ? 1 : 0);
    else
        f->SetText((Checked() ? FValueCheck : FValueUncheck).section(';', 0, 0));
}

void TQlvDBActiveCheckBox::SetValueChecked(const String& v)
{
    FValueCheck = v;
    DataChange();
}

void TQlvDBActiveCheckBox::SetValueUnchecked(const String& v)
{
    FValueUncheck = v;
    DataChange();
}

void TQlvDBActiveCheckBox::Toggle()
{
    if (FReadOnly || !CanEditLink(FDataLink.get()))
        return;
    const TCheckBoxState old = State();
    TQlvCustomCheckBox::Toggle();
    if (State() == old)
        return;
    FDataLink->Modify();
    try {
        FDataLink->DataSet()->UpdateRecord();
    } catch (const std::exception&) {
        SetState(old); // the field refused the value: show what it holds
    }
}

void TQlvDBActiveCheckBox::KeyPress(char16_t& Key)
{
    TQlvCustomCheckBox::KeyPress(Key);
    if (Key == 8 || Key == u' ') {
        if (!FReadOnly)
            CanEditLink(FDataLink.get());
    } else if (Key == 27) {
        FDataLink->Reset();
    }
}

void TQlvDBActiveCheckBox::DoExit()
{
    try {
        if (FDataLink->Modified() && FDataLink->DataSet())
            FDataLink->DataSet()->UpdateRecord();
    } catch (...) {
        SetFocus();
        throw;
    }
    TQlvCustomCheckBox::DoExit();
}

// ---------------------------------------------------------------------------------------------------------
TQlvDBActiveRadioGroup::TQlvDBActiveRadioGroup(TComponent* AOwner)
    : TQlvCustomRadioGroup(AOwner), FDataLink(std::make_unique<TFieldDataLink>()),
      FValues(std::make_unique<TStringList>())
{
    FDataLink->Control = this;
    FDataLink->OnDataChange = [this](TObject*) { DataChange(); };
    FDataLink->OnActiveChange = [this](TObject*) { DataChange(); };
    FDataLink->OnUpdateData = [this](TObject*) {
        if (TField* f = Field())
            f->SetText(FValue);
    };
}

TQlvDBActiveRadioGroup::~TQlvDBActiveRadioGroup()
{
    if (FDataLink->DataSource())
        FDataLink->DataSource()->RemoveFreeNotification(this);
    FDataLink->SetDataSource(nullptr);
}

TStrings* TQlvDBActiveRadioGroup::Values() const { return FValues.get(); }

void TQlvDBActiveRadioGroup::SetValues(const TStrings* v)
{
    FValues->Assign(v);
    DataChange();
}

String TQlvDBActiveRadioGroup::GetButtonValue(int Index) const
{
    if (Index >= 0 && Index < FValues->Count() && !FValues->Strings(Index).isEmpty())
        return FValues->Strings(Index);
    if (Index >= 0 && Index < Items()->Count())
        return Items()->Strings(Index);
    return String();
}

TQlvGroupButton* TQlvDBActiveRadioGroup::RadioByIndex(int Index) const
{
    return Index >= 0 && Index < int(Buttons().size()) ? Buttons()[size_t(Index)] : nullptr;
}

TQlvGroupButton* TQlvDBActiveRadioGroup::RadioByValue(int Value) const
{
    for (int i = 0; i < int(Buttons().size()); ++i)
        if (i < FValues->Count() && FValues->Strings(i) == QString::number(Value))
            return Buttons()[size_t(i)];
    return nullptr;
}

void TQlvDBActiveRadioGroup::DataChange()
{
    TField* f = FDataLink->Active() ? Field() : nullptr;
    const String v = f ? f->Text() : String();
    if (v != FValue) {
        SetValue(v);
        return;
    }
    // same value, but items or values may have changed: reselect quietly
    int index = -1;
    for (int i = 0; i < int(Buttons().size()) && index < 0; ++i)
        if (GetButtonValue(i) == v)
            index = i;
    FInSetValue = true;
    SetItemIndex(index);
    FInSetValue = false;
}

void TQlvDBActiveRadioGroup::SetValue(const String& v)
{
    if (v == FValue)
        return;
    int index = -1;
    for (int i = 0; i < int(Buttons().size()); ++i)
        if (GetButtonValue(i) == v) {
            index = i;
            break;
        }
    FInSetValue = true;
    SetItemIndex(index);
    FInSetValue = false;
    FValue = v;
    if (OnChange)
        OnChange(this);
}

bool TQlvDBActiveRadioGroup::CanModify()
{
    return !FReadOnly && TQlvCustomRadioGroup::CanModify() && CanEditLink(FDataLink.get());
}

void TQlvDBActiveRadioGroup::Click()
{
    if (FInSetValue)
        return;
    TQlvCustomRadioGroup::Click();
    const String v = ItemIndex() >= 0 ? GetButtonValue(ItemIndex()) : String();
    if (v != FValue) {
        FValue = v;
        if (OnChange)
            OnChange(this);
    }
    if (FDataLink->Editing()) {
        FDataLink->Modify();
        FDataLink->DataSet()->UpdateRecord();
    }
}

void TQlvDBActiveRadioGroup::KeyPress(char16_t& Key)
{
    TQlvCustomRadioGroup::KeyPress(Key);
    if (Key == 27)
        FDataLink->Reset();
}

void TQlvDBActiveRadioGroup::DoExit()
{
    try {
        if (FDataLink->Modified() && FDataLink->DataSet())
            FDataLink->DataSet()->UpdateRecord();
    } catch (...) {
        if (TQlvGroupButton* b = RadioByIndex(ItemIndex() >= 0 ? ItemIndex() : 0))
            b->SetFocus();
        throw;
    }
    TQlvCustomRadioGroup::DoExit();
}

// ---------------------------------------------------------------------------------------------------------
TQlvDBActiveCombo::TQlvDBActiveCombo(TComponent* AOwner)
    : TQlvActiveCombo(AOwner), FDataLink(std::make_unique<TFieldDataLink>())
{
    Prefix = "Quelvar_DBCombo";
    if (TouchScreenMode)
        SetStyle(csDropDownList);
    FDataLink->Control = this;
    FDataLink->OnDataChange = [this](TObject* s) { DoDataChange(s); };
    FDataLink->OnActiveChange = [this](TObject* s) { DoDataChange(s); };
    FDataLink->OnUpdateData = [this](TObject* s) { DoUpdateData(s); };
}

TQlvDBActiveCombo::~TQlvDBActiveCombo()
{
    if (FDataLink->DataSource())
        FDataLink->DataSource()->RemoveFreeNotification(this);
    FDataLink->SetDataSource(nullptr);
}

TStrings* TQlvDBActiveCombo::OrigItems()
{
    if (!FOrigItems)
        FOrigItems = std::make_unique<TStringList>();
    return FOrigItems.get();
}

void TQlvDBActiveCombo::SetTranslateValue(bool v)
{
    if (v == FTranslateValue)
        return;
    FTranslateValue = v;
    FShowing = true;
    if (v) {
        if (OrigItems()->Count() == 0)
            OrigItems()->Assign(Items());
        for (int i = 0; i < Items()->Count(); ++i)
            if (!Items()->Strings(i).isEmpty())
                Items()->Put(i, ExtractPickListText(Items()->Strings(i)).trimmed());
    } else {
        for (int i = 0; i < Items()->Count(); ++i)
            for (int j = 0; j < OrigItems()->Count(); ++j)
                if (ExtractPickListText(OrigItems()->Strings(j)).trimmed() == Items()->Strings(i)) {
                    Items()->Put(i, OrigItems()->Strings(j));
                    break;
                }
    }
    FShowing = false;
    DoDataChange(nullptr);
}

String TQlvDBActiveCombo::GetComboText() const
{
    if (Style() == csDropDown || Style() == csSimple)
        return Text();
    const int i = ItemIndex();
    return i >= 0 && i < const_cast<TQlvDBActiveCombo*>(this)->Items()->Count()
               ? const_cast<TQlvDBActiveCombo*>(this)->Items()->Strings(i)
               : String();
}

void TQlvDBActiveCombo::SetComboText(const String& Value)
{
    if (Value == GetComboText())
        return;
    FShowing = true;
    if (Style() == csDropDown) {
        SetText(Value);
    } else {
        const int i = Value.isEmpty() ? -1 : Items()->IndexOf(Value);
        SetItemIndex(i);
        if (Style() == csSimple && i < 0)
            SetText(Value);
    }
    FShowing = false;
}

void TQlvDBActiveCombo::DoDataChange(TObject*)
{
    TField* f = FDataLink->Active() ? Field() : nullptr;
    if (FTranslateValue && f) {
        if (DroppedDown() && Style() != csSimple)
            return;
        String text;
        try {
            DecodeField(f, text, OrigItems());
        } catch (const std::exception&) {
            // a text value that is no number: look it up among the entries' values
            const int i = FindPickListValue(f->AsString(), OrigItems());
            text = i >= 0 ? ExtractPickListText(OrigItems()->Strings(i)) : f->Text();
        }
        SetComboText(text.trimmed());
        return;
    }
    SetComboText(f ? f->Text() : String());
}

void TQlvDBActiveCombo::DoUpdateData(TObject*)
{
    TField* f = Field();
    if (!f)
        return;
    Trace("--combo-" + f->FieldName() + ":", GetComboText());
    if (FTranslateValue) {
        EncodeField(f, GetComboText(), Variant(ItemIndex() + 1), OrigItems());
    } else {
        Trace(f->FieldName(), f->AsString());
        f->SetText(GetComboText());
    }
}

void TQlvDBActiveCombo::Change()
{
    if (!FShowing && Field()) {
        const String chosen = GetComboText();
        if (!CanEditLink(FDataLink.get())) {
            DoDataChange(nullptr); // a refused change shows the field's value again
            return;
        }
        SetComboText(chosen);
        FDataLink->Modify();
        FDataLink->DataSet()->UpdateRecord();
        AddWiz();
    }
    TQlvActiveCombo::Change();
}

void TQlvDBActiveCombo::DropDown()
{
    if (SkipDrop || Qlv_DesignStarted)
        return;
    if (Field() && !CanEditLink(FDataLink.get()))
        return;
    TQlvActiveCombo::DropDown();
}

void TQlvDBActiveCombo::KeyPress(char16_t& Key)
{
    // the value is chosen from the list: typing only puts the table into edit
    if (Key == 8 || (Key >= u' ' && Key <= 255) || Key == 22 || Key == 24) {
        if (Field())
            CanEditLink(FDataLink.get());
        Key = 0;
        return;
    }
    TQlvActiveCombo::KeyPress(Key);
}

void TQlvDBActiveCombo::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    if ((Key == VK_UP || Key == VK_DOWN) && Field() && !CanEditLink(FDataLink.get())) {
        Key = 0;
        return;
    }
    TQlvActiveCombo::KeyDown(Key, Shift);
}

void PopuleazaCombo(const String& TableName, TQlvDBActiveCombo* Combo, const String& Filtru)
{
    if (!Combo || !Qlv32_MainSQLConnection)
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    String sql = " SELECT DISTINCT Upper(" + Combo->DataField() + PG_Cast_AsVarchar() + ") FROM " +
                 PrepareOwnerPrefix(Qlv32_MainSQLConnection->Admin(), TableName);
    if (!Filtru.isEmpty())
        sql += "\n Where " + Filtru;
    q.SetSQLText(sql);
    q.Open();
    Combo->Items()->Clear();
    for (q.First(); !q.Eof(); q.Next())
        Combo->Items()->Add(q.Fields(0)->AsString());
    q.Close();
}
