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
#include "framework/data/Rotunjiri.h"
#include "framework/text/TexteCtrl32.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Messages.h"

#include <algorithm>
#include <exception>

namespace {
bool IsDateKind(const TField* f)
{
    return f && (f->DataType() == ftDate || f->DataType() == ftDateTime || f->DataType() == ftTimeStamp);
}

bool IsNumericKind(const TField* f)
{
    return f && (f->DataType() == ftFloat || f->DataType() == ftBCD || f->DataType() == ftFMTBcd);
}

bool InEditState(TFieldDataLink* link)
{
    TDataSet* d = link->DataSet();
    return d && (d->State() == dsEdit || d->State() == dsInsert || d->State() == dsSetKey);
}

// The date separator of a date mask ("!99.99.0000;1;_" -> '.').
QChar DateMaskSeparator(String mask)
{
    if (StartsStr("!", mask))
        Delete(mask, 1, 1);
    return Length(mask) > 2 ? CharAt(mask, 3) : FormatSettings().DateSeparator;
}

bool HasOperator(const String& s)
{
    return s.contains('+') || s.contains('-') || s.contains('*') || s.contains('/');
}

// An amount typed as an expression ("12*3"): its value as text, rounded when it had an operator.
bool EvaluateExpression(const String& text, String& value)
{
    bool err = false, hadOperator = false;
    double r = SCExpresie(text, err, hadOperator);
    if (err)
        return false;
    if (hadOperator)
        r = QlvRound(r, Qlv_ZecimaleCalc);
    value = SCGetStr(r);
    return true;
}

// The on-screen keyboard runs with the control in the touch colour; its failures are ignored.
template <class F>
void WithTouchColour(TControl* c, F&& keyboard)
{
    const TColor old = c->Color();
    c->SetColor(QlvTouchEditColor);
    try {
        keyboard();
    } catch (const std::exception&) {
        // ignored: the on-screen keyboard is an aid; typing still works
    }
    c->SetColor(old);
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

std::function<int(bool, bool, TWinControl*, TDataSource*, const String&, String&)> QlvExecuteDBAlphaKeys;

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
    }                                                                                                         \
    /* the platform's "get data link" message */                                                              \
    void Cls::DefaultHandler(TMessage& Message)                                                               \
    {                                                                                                         \
        if (Message.Msg == CM_GETDATALINK) {                                                                  \
            Message.Result = LRESULT(FDataLink.get());                                                        \
            return;                                                                                           \
        }                                                                                                     \
        Base::DefaultHandler(Message);                                                                        \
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

bool TQlvDBActiveEdit::IsNumericField() const { return IsNumericKind(Field()); }

bool TQlvDBActiveEdit::TableEditing() const { return InEditState(FDataLink.get()); }

bool TQlvDBActiveEdit::EditCanModify() { return CanEditLink(FDataLink.get()); }

String TQlvDBActiveEdit::BlankDateText() const
{
    const QChar sep = DateMaskSeparator(EditMask());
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

void TQlvDBActiveEdit::DoBeforeUpdateData(String& NewText)
{
    TField* f = Field();
    if (IsDateField() && DefaultMonthYear)
        CompleteazaData(NewText, QLVDB_DEFAULT_YEAR, QLVDB_DEFAULT_MONTH);
    if (f->DataType() == ftFMTBcd && HasOperator(NewText)) {
        String value;
        // an expression that does not evaluate stays as typed, so the field refuses it and says so
        if (EvaluateExpression(NewText, value))
            NewText = value;
    }
    if (OnBeforeUpdateData)
        OnBeforeUpdateData(this, NewText);
    ValidateEditingField(f, NewText);
    if (Text() != NewText) {
        FShowing = true;
        SetText(NewText);
        FShowing = false;
    }
}

void TQlvDBActiveEdit::DoAfterUpdateData()
{
    String after = Text();
    if (OnAfterUpdateData)
        OnAfterUpdateData(this, after);
}

void TQlvDBActiveEdit::DoErrorUpdateData(const String& aText)
{
    String t = aText;
    if (OnErrorUpdateData)
        OnErrorUpdateData(this, t);
}

void TQlvDBActiveEdit::DoUpdateData(TObject*)
{
    TField* f = Field();
    if (!f)
        return;
    const String text = Text();
    try {
        Trace("--" + f->FieldName() + ":", text);
        String newText = text;
        DoBeforeUpdateData(newText);
        f->SetText(newText); // the field link's own update
        DoAfterUpdateData();
    } catch (const std::exception&) {
        FShowing = false;
        if (IsDateField() && text == BlankDateText())
            return;
        if (IsDateField() && Qlv_MsgDlgHook())
            Qlv_MsgDlgHook()(MLCtrl32 ? MLCtrl32->mlDataEsteEronata->Text() : String("Data este eronata !!"),
                             String(), mtError, 1u << mbOK, mbOK, 0);
        DoErrorUpdateData(text);
        DataChange(nullptr);
    }
}

void TQlvDBActiveEdit::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    if (IsDateField() && (Key == VK_DELETE || Key == VK_BACK)) {
        if (MonthYearReadOnly && SelStart() > 2) {
            Key = 0;
            return;
        }
        // a date is deleted whole: half a date is no date
        if (CanEditLink(FDataLink.get())) {
            TField* f = Field();
            const String mask = f->EditMask();
            try {
                f->SetEditMask(String());
                f->Clear();
            } catch (const std::exception&) {
                // ignored: a field that refuses the empty date keeps its value and shows it
            }
            f->SetEditMask(mask);
        }
    }
    const bool toEdit = Key == VK_DELETE || (Key == VK_INSERT && Shift.Contains(ssShift));
    TQlvActiveEdit::KeyDown(Key, Shift);
    if (toEdit && FDataLink->Field())
        CanEditLink(FDataLink.get());
}

void TQlvDBActiveEdit::KeyPress(char16_t& Key)
{
    TField* f = Field();
    if (f && !ReadOnly() && FDataLink->CanModify()) {
        const int caret = SelStart();
        // the masked edit deletes on the Backspace character, which the key-down swallow does not stop
        if (IsDateField() && MonthYearReadOnly &&
            ((Key >= u' ' && caret >= 2 && caret <= 10) || (Key == 8 && caret > 2))) {
            Key = 0;
            return;
        }
        if (IsNumericField()) {
            if (Key == u'.')
                Key = FormatSettings().DecimalSeparator.unicode();
            if (Key == 13 || Key == u'=') {
                String value;
                if (EvaluateExpression(Text(), value)) {
                    if (CanEditLink(FDataLink.get()))
                        SetText(value);
                }
                Key = 0;
                return;
            }
        }
        if (IsDateField() && DefaultMonthYear && Key >= u' ') {
            const String t = Text();
            const QChar sep = DateMaskSeparator(EditMask());
            if (Length(t) >= 10 && Copy(t, 4, 7) == String("  ") + sep + "    ") {
                String time;
                if (Length(t) > 10) {
                    time = Copy(t, 11, 6);
                    if (time.trimmed() == ":")
                        time = " 00:00";
                }
                const String month = QString::number(QLVDB_DEFAULT_MONTH).rightJustified(2, QChar('0'));
                SetText(Copy(t, 1, 2) + sep + month + sep + QString::number(QLVDB_DEFAULT_YEAR) + time);
                SetSelStart(caret);
            }
        }
        if (!SkipCapitalFirst && Key >= u'a' && Key <= u'z' && SelStart() == 0 && SelLength() >= Text().size())
            Key = char16_t(Key - u'a' + u'A');
    }
    // cut, paste and typing need the table in edit
    if ((Key == 8 || Key == 22 || Key == 24 || (Key >= u' ' && Key <= 255)) && f && !CanEditLink(FDataLink.get()))
        Key = 0;
    TQlvActiveEdit::KeyPress(Key);
}

void TQlvDBActiveEdit::DoTouchScreen()
{
    if (!TouchScreenMode || !Enabled() || ReadOnly() || isAlphaEditor || !TableEditing() || !QlvExecuteDBAlphaKeys)
        return;
    WithTouchColour(this, [this] {
        String text = Text();
        if (QlvExecuteDBAlphaKeys(PasswordChar() != 0, text.size() > 10, this, DataSource(), DataField(), text) == 1)
            if (TField* f = Field())
                f->SetText(text);
    });
}

void TQlvDBActiveEdit::Click()
{
    TQlvActiveEdit::Click();
    if (!Qlv_DesignStarted)
        DoTouchScreen();
}

void TQlvDBActiveEdit::DblClick()
{
    TQlvActiveEdit::DblClick();
    // a date may be picked on the keyboard even without a touch screen
    const bool wasTouch = TouchScreenMode;
    if (IsDateField())
        TouchScreenMode = true;
    DoTouchScreen();
    TouchScreenMode = wasTouch;
}

void TQlvDBActiveEdit::DoExit()
{
    // an empty amount is no amount: null, not a failed conversion
    if (TField* f = Field(); f && f->DataType() == ftFMTBcd && Text().isEmpty() && TableEditing()) {
        f->Clear();
    }
    // the record takes the text before the script line and the label's colours
    if (FDataLink->Modified() && FDataLink->DataSet())
        FDataLink->DataSet()->UpdateRecord();
    TQlvActiveEdit::DoExit();
}

void TQlvDBActiveEdit::AddWiz(bool Enter)
{
    if (!TableEditing())
        return;
    TQlvActiveEdit::AddWiz();
    if (Enter && QlvCanAddWiz(this))
        QlvAddWizLine(this, "[Enter]", QlvWizCaption(FLink.FLabel, Hint()));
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

void TQlvDBActiveMemo::AddWiz()
{
    if (InEditState(FDataLink.get()))
        TQlvActiveMemo::AddWiz();
}

void TQlvDBActiveMemo::Loaded()
{
    const bool big = BigFont && Font()->Size() == 8;
    TQlvActiveMemo::Loaded();
    if (big)
        Font()->SetSize(BigFontSize);
}

void TQlvDBActiveMemo::Click()
{
    TQlvActiveMemo::Click();
    if (!TouchScreenMode || !Enabled() || ReadOnly() || !InEditState(FDataLink.get()) || !QlvExecuteDBAlphaKeys)
        return;
    WithTouchColour(this, [this] {
        String text = Text();
        QlvExecuteDBAlphaKeys(false, text.size() > 10, this, DataSource(), DataField(), text);
    });
}

void TQlvDBActiveMemo::DblClick()
{
    TQlvActiveMemo::DblClick();
    if (Qlv_NoticePath.isEmpty() || !Qlv_MsgDlgHook())
        return;
    try {
        if (Qlv_MsgDlgHook()("Send to QuelvarGroup Notice?", String(), mtInformation, (1u << mbYes) | (1u << mbNo),
                             mbYes, 0) != mrYes)
            return;
        String stamp = DateTimeToStr(Now());
        stamp.remove(QChar('/'));
        stamp.remove(QChar('.'));
        stamp.replace(QChar(':'), QChar('_'));
        stamp.replace(QChar(' '), QChar('_'));
        Lines()->SaveToFile(Qlv_NoticePath + "Notice" + stamp + ".txt");
    } catch (const std::exception&) {
        // ignored: the notice file is a copy of what the memo shows
    }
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
    // new captions may change which button the field's value names
    FItemsChange = Items()->OnChange;
    Items()->OnChange = [this](TObject* s) {
        if (FItemsChange)
            FItemsChange(s);
        DataChange();
    };
}

TQlvDBActiveRadioGroup::~TQlvDBActiveRadioGroup()
{
    Items()->OnChange = FItemsChange;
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

void TQlvDBActiveRadioGroup::WriteSelected()
{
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

void TQlvDBActiveRadioGroup::Click()
{
    if (FInSetValue)
        return;
    TQlvCustomRadioGroup::Click();
    WriteSelected();
}

void TQlvDBActiveRadioGroup::KeyPress(char16_t& Key)
{
    TQlvCustomRadioGroup::KeyPress(Key);
    if (Key == 8 || Key == u' ') {
        if (CanModify())
            WriteSelected();
    } else if (Key == 27) {
        FDataLink->Reset();
    }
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
    FItemsChange = Items()->OnChange;
    Items()->OnChange = [this](TObject* s) { ItemsChanged(s); };
}

TQlvDBActiveCombo::~TQlvDBActiveCombo()
{
    Items()->OnChange = FItemsChange;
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

void TQlvDBActiveCombo::ItemsChanged(TObject* Sender)
{
    if (FTranslateValue && !FInItemsChange && !Qlv_DesignStarted && !ComponentState().Contains(csDesigning)) {
        FInItemsChange = true;
        try {
            TStrings* orig = OrigItems();
            for (int i = 0; i < Items()->Count(); ++i) {
                const String entry = Items()->Strings(i);
                if (!entry.contains("=="))
                    continue;
                if (orig->IndexOf(entry) < 0)
                    orig->Insert(std::min(i, orig->Count()), entry);
                Items()->Put(i, ExtractPickListText(entry).trimmed());
            }
        } catch (...) {
            FInItemsChange = false;
            throw;
        }
        FInItemsChange = false;
    }
    if (FItemsChange)
        FItemsChange(Sender);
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
            text = f->Text(); // a text value that the list lacks and that is no position either: shown as it is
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
            SetDroppedDown(false);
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

void TQlvDBActiveCombo::AddWiz()
{
    if (FInExit || !InEditState(FDataLink.get()) || !QlvCanAddWiz(this))
        return;
    String caption = Style() == csDropDown ? String() : Text();
    caption.remove(QChar('&'));
    caption.remove(QChar('#'));
    QlvAddWizLine(this, QString::number(ItemIndex()), QlvWizQuote(caption));
}

void TQlvDBActiveCombo::DoExit()
{
    FInExit = true;
    try {
        TQlvActiveCombo::DoExit();
    } catch (...) {
        FInExit = false;
        throw;
    }
    FInExit = false;
}

void TQlvDBActiveCombo::Loaded()
{
    const bool big = BigFont && Font()->Size() == 8;
    TQlvActiveCombo::Loaded();
    if (big)
        Font()->SetSize(BigFontSize);
}

void TQlvDBActiveCombo::DoTouchScreen()
{
    if (!TouchScreenMode || !Enabled())
        return;
    WithTouchColour(this, [this] {
        String text = Text();
        if (QlvAlphaKeysExecute)
            QlvAlphaKeysExecute(String(), false, false, this, text);
    });
}

void TQlvDBActiveCombo::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const bool translation = Button == mbRight && Qlv_TradControls;
    if (!translation && TouchScreenMode && Enabled()) {
        DoTouchScreen(); // the keyboard in place of the list
        return;
    }
    TQlvActiveCombo::MouseDown(Button, Shift, X, Y);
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
    TQlvActiveCombo::KeyPress(Key); // the form's and the control's own handlers first
    // the value is chosen from the list: typing only puts the table into edit
    if (Key == 8 || (Key >= u' ' && Key <= 255) || Key == 22 || Key == 24) {
        if (Field())
            CanEditLink(FDataLink.get());
        Key = 0;
    }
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
