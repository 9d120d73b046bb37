#pragma once
// Data-aware active controls: the active edit and memo bound to a field through a data source.

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvCheckRadio.h"

#include <functional>
#include <memory>

class TDataSource;
class TField;
class TFieldDataLink;

using TQlvDBUpdateDataEvent = std::function<void(TObject* Sender, String& aText)>;

// The data-aware on-screen keyboard; unset: no keyboard (answers 2).
// Password pad, the date pad with the time, the control and its data source and field, the text in and out; 1 = confirmed.
extern std::function<int(bool Password, bool LongText, TWinControl* Control, TDataSource* DataSource,
                         const String& DataField, String& Text)>
    // Installed by framework/utils/QlvDBAlphaKeys.
    QlvExecuteDBAlphaKeys;
// Colour of a control while its on-screen keyboard is open.
constexpr TColor QlvTouchEditColor = 0x80C27C;

class TQlvDBActiveEdit : public TQlvActiveEdit
{
public:
    explicit TQlvDBActiveEdit(TComponent* AOwner);
    ~TQlvDBActiveEdit() override;
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* v);
    String DataField() const;
    void SetDataField(const String& v);
    TField* Field() const;
    TFieldDataLink* GetDataLink() const { return FDataLink.get(); }
    bool DefaultMonthYear = false;
    bool MonthYearReadOnly = false;
    bool SkipCapitalFirst = false;
    bool isAlphaEditor = false;
    TQlvDBUpdateDataEvent OnBeforeUpdateData, OnAfterUpdateData, OnErrorUpdateData;
    void AddWiz() override { AddWiz(false); }
    // With Enter a second line records the Enter key.
    void AddWiz(bool Enter);
    // The on-screen keyboard over the field, in touch-screen mode.
    void DoTouchScreen();
    // The table is (now) in edit: put there through the field link when it can be.
    bool EditCanModify();

protected:
    void Change() override;
    void DoExit() override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void Click() override;
    void DblClick() override;
    void DefaultHandler(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    virtual void DoUpdateData(TObject* Sender);
    virtual void DoBeforeUpdateData(String& NewText);
    virtual void DoAfterUpdateData();
    virtual void DoErrorUpdateData(const String& aText);
    void DataChange(TObject* Sender);
    bool IsDateField() const;
    bool IsNumericField() const;
    // The table is in edit, insert or set-key state.
    bool TableEditing() const;
    // The empty text of a date mask ("  /  /    " for "!99/99/0000;1;_")
    String BlankDateText() const;

private:
    std::unique_ptr<TFieldDataLink> FDataLink;
    bool FShowing = false;
};

class TQlvDBActiveMemo : public TQlvActiveMemo
{
public:
    explicit TQlvDBActiveMemo(TComponent* AOwner);
    ~TQlvDBActiveMemo() override;
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* v);
    String DataField() const;
    void SetDataField(const String& v);
    TField* Field() const;
    TFieldDataLink* GetDataLink() const { return FDataLink.get(); }
    void AddWiz() override;

protected:
    void Change() override;
    void DoExit() override;
    void Loaded() override;
    void Click() override;
    void DblClick() override;
    void DefaultHandler(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    std::unique_ptr<TFieldDataLink> FDataLink;
    bool FShowing = false;
};

// Check box over a field: Boolean fields take the state, BCD fields 1/0, others the first entry of
// ValueChecked / ValueUnchecked (";"-separated lists, matched without case); null shows grayed.
class TQlvDBActiveCheckBox : public TQlvCustomCheckBox
{
public:
    explicit TQlvDBActiveCheckBox(TComponent* AOwner);
    ~TQlvDBActiveCheckBox() override;
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* v);
    String DataField() const;
    void SetDataField(const String& v);
    TField* Field() const;
    TFieldDataLink* GetDataLink() const { return FDataLink.get(); }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v) { FReadOnly = v; }
    const String& ValueChecked() const { return FValueCheck; }
    void SetValueChecked(const String& v);
    const String& ValueUnchecked() const { return FValueUncheck; }
    void SetValueUnchecked(const String& v);
    static bool ValueMatch(const String& ValueList, const String& Value);

protected:
    TCheckBoxState GetFieldState() const;
    void Toggle() override;
    void KeyPress(char16_t& Key) override;
    void DoExit() override;
    void DefaultHandler(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void DataChange();
    void UpdateData();
    std::unique_ptr<TFieldDataLink> FDataLink;
    String FValueCheck = "True", FValueUncheck = "False";
    bool FReadOnly = false;
    bool FShowing = false;
};

// Radio group over a field: a button stands for its entry of Values, or its caption when that is empty.
class TQlvDBActiveRadioGroup : public TQlvCustomRadioGroup
{
public:
    explicit TQlvDBActiveRadioGroup(TComponent* AOwner);
    ~TQlvDBActiveRadioGroup() override;
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* v);
    String DataField() const;
    void SetDataField(const String& v);
    TField* Field() const;
    TFieldDataLink* GetDataLink() const { return FDataLink.get(); }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v) { FReadOnly = v; }
    TStrings* Values() const;
    void SetValues(const TStrings* v);
    const String& Value() const { return FValue; }
    void SetValue(const String& v);
    String GetButtonValue(int Index) const;
    TQlvGroupButton* RadioByValue(int Value) const;
    TQlvGroupButton* RadioByIndex(int Index) const;
    bool CanModify() override;
    TNotifyEvent OnChange;

protected:
    void Click() override;
    void KeyPress(char16_t& Key) override;
    void DoExit() override;
    void DefaultHandler(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void DataChange();
    // The selected button's value into the field, and the record written, when the table can edit.
    void WriteSelected();
    std::unique_ptr<TFieldDataLink> FDataLink;
    TNotifyEvent FItemsChange;
    String FValue;
    std::unique_ptr<TStringList> FValues;
    bool FInSetValue = false;
    bool FReadOnly = false;
};

// Combo box over a field. With TranslateValue the items are pick-list entries "value==text": the list shows the
// texts and the field gets the values (the whole entries stay in OrigItems).
class TQlvDBActiveCombo : public TQlvActiveCombo
{
public:
    explicit TQlvDBActiveCombo(TComponent* AOwner);
    ~TQlvDBActiveCombo() override;
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* v);
    String DataField() const;
    void SetDataField(const String& v);
    TField* Field() const;
    TFieldDataLink* GetDataLink() const { return FDataLink.get(); }
    bool TranslateValue() const { return FTranslateValue; }
    void SetTranslateValue(bool v);
    TStrings* OrigItems();
    void DoDataChange(TObject* Sender);
    void SetComboText(const String& Value);
    String GetComboText() const;
    // Records the chosen item; the combo records on every change, not on exit.
    void AddWiz() override;
    // The plain on-screen keyboard over the combo's text, in touch-screen mode.
    void DoTouchScreen();

protected:
    virtual void DoUpdateData(TObject* Sender);
    void Change() override;
    void DropDown() override;
    void DoExit() override;
    void Loaded() override;
    void KeyPress(char16_t& Key) override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DefaultHandler(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    // With translation on, entries added or inserted as "value==text" are kept whole and show their text.
    void ItemsChanged(TObject* Sender);
    std::unique_ptr<TFieldDataLink> FDataLink;
    std::unique_ptr<TStringList> FOrigItems;
    TNotifyEvent FItemsChange;
    bool FTranslateValue = false;
    bool FShowing = false;
    bool FInItemsChange = false;
    bool FInExit = false;
};

// Fills the combo's items with the distinct upper-cased values of its data field in TableName (of the firm's
// schema), optionally filtered by Filtru (an SQL condition written by the program, never by the user).
void PopuleazaCombo(const String& TableName, TQlvDBActiveCombo* Combo, const String& Filtru);
