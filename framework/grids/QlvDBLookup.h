#pragma once
// The lookup button: binds an integer code field of the edited record to a data view; a click, Enter or a
// typed character searches the view and the chosen record's code goes into the field.

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLProperty.h"

#include <cstdint>
#include <functional>
#include <memory>

class TDataSet;
class TDataSource;
class TField;
class TFieldDataLink;
class TQlvDBDataConnection;
class TQlvDBEventProxy;
class TStringList;

enum TQlvDBLookupShowOption { lsoShowCaption, lsoShowText, lsoUsePicture, lsoTextOnButton, lsoTextRight, lsoDark };
using TQlvDBLookupShowOptions = TSet<TQlvDBLookupShowOption>;

// Called before a search in place of the default preparation: may change the first search character and
// the connection whose view is searched.
using TOnPrepareView = std::function<void(TObject *Sender, QChar &Key, TQlvDBDataConnection *&Source)>;

class TQlvDBLookup : public TQlvGlassButton
{
public:
    explicit TQlvDBLookup(TComponent *AOwner);
    ~TQlvDBLookup() override;
    String ClassName() const override { return "TQlvDBLookup"; }

    String DataField() const;
    void SetDataField(const String &Value);
    String LookupField() const;
    void SetLookupField(const String &Value);
    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *Value);
    TDataSource *LookupSource() const;
    void SetLookupSource(TDataSource *Value);
    const String &LookupDisplay() const { return FLookupDisplay; }
    void SetLookupDisplay(const String &Value);
    TQlvDBLookupShowOptions LookupShowOptions() const { return FLookupShowOptions; }
    void SetLookupShowOptions(TQlvDBLookupShowOptions Value);
    const String &Separator() const { return FSeparator; }
    void SetSeparator(const String &Value) { FSeparator = Value; }
    const String &Text() const { return FText; }
    void SetText(const String &Value) { FText = Value; }
    int TextToRightWidth() const { return FTextToRightWidth; }
    void SetTextToRightWidth(int Value);
    TQlvDBEditMode EditMode() const { return FEditMode; }
    void SetEditMode(TQlvDBEditMode Value) { FEditMode = Value; }
    TQlvDBEventProxy *EventProxy() const { return FEventProxy; }
    void SetEventProxy(TQlvDBEventProxy *Value) { FEventProxy = Value; }

    TNotifyEvent OnChange, OnComeback, OnTextChange;
    TOnPrepareView OnPrepareView;
    TQlvDBValidatePostEvent OnValidate;

    // Codes are 64-bit throughout, as the view keys and the records' code fields are.
    int64_t KeyValue() const { return FKeyValue; }
    void SetKeyValue(int64_t Value);
    int64_t OldCode() const { return FOldCode; }

    void Click() override;
    // Puts the view on the current code without a dialog; callers then read the view's current record.
    void GetKeyValueRecord();
    // Called with the search form after each accepted choice.
    virtual void AddWizChoose(TComponent *Form) {}
    TQlvDBDataConnection *Get_Source() const;
    bool OverButton(TPoint ScreenPoint) override;
    void AddWiz() override { TQlvNiceButton::AddWiz(); }
    void Loaded() override;
    void UpdateText();
    // The display text as drawn: set while a search is being prepared?
    bool IsSearchPos() const { return FIsSearchPos; }

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void DrawItem(const TDrawItemStruct &DrawItemStruct) override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;
    void KeyPress(char16_t &Key) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WndProc(TMessage &Message) override;
    void DefineProperties(std::vector<TPropInfo> &list) const override;

private:
    void DataChange();
    void UpdateData();
    void FieldLinkActive();
    void LookupLinkActive();
    void TakeColors();
    void GetLookupRecord(TDataSet *View);
    bool DisplayModified(TDataSet *View) const;
    void TryToShowRecord();
    String DisplayText(TDataSet *View) const;

    std::unique_ptr<TFieldDataLink> FFieldLink, FLookupLink;
    bool FEnabled = false;
    String FSeparator = ";";
    int64_t FKeyValue = 0;
    TQlvDBEditMode FEditMode;
    QChar FInitialSearch = QChar(13);
    String FLookupDisplay;
    String FText;
    int FTextToRightWidth = 0;
    std::unique_ptr<TStringList> FFieldList, FFieldValues;
    TBitmap *FLookupFace = nullptr;
    bool FAlreadyInLookupLinkActive = false;
    bool FIsSearchPos = false;
    TQlvDBLookupShowOptions FLookupShowOptions;
    TQlvDBEventProxy *FEventProxy = nullptr;
    int64_t FOldCode = 0;
};

// The lookup's class test.
void QlvDBLookupInstall();
