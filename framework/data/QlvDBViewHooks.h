#pragma once
// What the data views and the side-by-side registry need of the search windows and edit forms, which live in
// the grids and forms libraries above this one. Those forms implement the interfaces and install the factories;
// while they are not installed the views work headless (no search window, no edit form).

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TComponent;
class TDataSet;
class TQlvDBDataViewProps;
class TMultiFormsItem;

// A search window bound to a view's run-time object.
class IQlvDBSearchForm
{
public:
    virtual ~IQlvDBSearchForm() = default;
    virtual void SetView(TQlvDBDataViewProps *Props) = 0;
    virtual int ShowForm(TComponent *Control, int Width, int Height) = 0;
    virtual void SetSearchStart(QChar Key) = 0;
    virtual QChar SearchStart() const = 0;
    virtual void SetHiddenColl(int Value) = 0;
    virtual void SetSearchInitCode(int64_t Code) = 0;
    virtual int64_t SearchInitCode() const = 0;
    virtual int HelpContext() const = 0;
    virtual void SetHelpContext(int Value) = 0;
    virtual void SetCaption(const String &Value) = 0;
    virtual bool Visible() const = 0;
    virtual String GetTextFromGrid() = 0;
    virtual TComponent *SearchGrid() const { return nullptr; }
    virtual TComponent *GetEditForm() const { return nullptr; }
    // Extended window of detailed views.
    virtual bool IsExtended() const { return false; }
    virtual void AddCustomizers() {}
    virtual void EnableButtons() {}
    virtual bool DeleteEnabled() const { return false; }
    virtual void GridDeleteCurrentRecord(bool &Result) { Result = false; }
    // Clears the grid's filter cells and the equivalents mark, filters the view by F and shows the line count
    // with Col and Cond.
    virtual void DoFiltru(const String &F, const String &Col, const String &Cond) {}
    // The count label's text, and the filter row emptied from a column on.
    virtual void SetCountText(const String &Text) {}
    virtual void ClearFilterCells(int FromColumn) {}
    // The window lists the equivalents of an article (cleared by its next own filtering).
    virtual void SetShowEkiv(bool Value) {}
};

// An edit form opened through a view description.
class IQlvDBEditForm
{
public:
    virtual ~IQlvDBEditForm() = default;
    virtual void SetSkipNavigate(bool Value) = 0;
    virtual void SetEventStub(TComponent *Stub) = 0;
    virtual void SetMainDataSet(TDataSet *DataSet) = 0;
    virtual TDataSet *MainDataSet() const = 0;
    virtual void SetSearchForm(TComponent *Form) = 0;
    virtual void SetLogTableName(const String &Name) = 0;
    virtual void ActivateFirstControl() = 0;
    // Placed over AllignForm (see the view description), or centred on the screen without one.
    virtual void PlaceOver(TComponent *AllignForm) = 0;
    virtual void ShowNonModal() = 0; // shown and brought to the front
    virtual int ShowModal() = 0;
    virtual void Hide() = 0;
    virtual void SetMultiFormItem(TMultiFormsItem *Item) = 0;
    virtual void SetColor(uint32_t Color) = 0;
    virtual String Caption() const = 0;
    virtual void SetTitleCaption(const String &Text) = 0;
    virtual void MultiFormCaption() = 0;
    virtual void SetFocus() = 0;
};

// Creates an edit form (owned by the application) of one class; the result implements IQlvDBEditForm.
using TQlvDBEditFormClass = std::function<TComponent *(TComponent *Owner)>;

// The slot strip of a search window (one panel per slot, Tag = slot number, a toggle button as first child).
struct TQlvViewHooks
{
    // A search window: ClassName "T" + SearchFormName, or empty for the plain or extended (Detailed) one.
    // Installed by framework/grids/QlvSearchFormExt.
    std::function<TComponent *(const String &ClassName, bool Detailed, bool NoTitle, const String &Name)> CreateSearchForm;
    // Installed by framework/grids/QlvSearchFormExt.
    std::function<TComponent *(TComponent *Strip, int Tag)> SlotPanel;
    // Installed by framework/grids/QlvSearchFormExt.
    std::function<TComponent *(TComponent *Panel)> SlotButton;
    // Installed by framework/controls/QlvCtrl32Global.
    std::function<void(TComponent *Control, uint32_t Color)> SetColor;
    // Installed by framework/controls/QlvCtrl32Global.
    std::function<void(TComponent *Control)> SetParentColor;
    // Installed by framework/controls/QlvCtrl32Global.
    std::function<void(TComponent *Control, bool Value)> SetEnabled;
    // Installed by framework/controls/QlvCtrl32Global.
    std::function<void(TComponent *Button, bool Down)> SetDown;
    // Installed by framework/controls/QlvCtrl32Global.
    std::function<void(TComponent *Control, const String &Text)> SetCaption;
    // Colour (00BBGGRR) of a slot of the multi-document palette; unset: the default palette of 8.
    // Installed by framework/controls/QlvCtrl32Global.
    std::function<uint32_t(int Index)> MultiColor;
    // The user's application-data folder, ending with a separator; unset: the working folder.
    // Installed by framework/controls/QlvCtrl32Global.
    std::function<String()> ApplicationDataPath;
    // Test mode of the suite (forms announce "Gata!").
    // Installed by framework/controls/QlvCtrl32Global.
    std::function<bool()> TestMode;
    // Pending window messages.
    // Installed by framework/controls/QlvCtrl32Global.
    std::function<void()> ProcessMessages;
    // Status message of the application (empty text clears it).
    // Installed by framework/utils/QlvMTools.
    std::function<void(const String &)> StatusMessage;
};

namespace qlvdata
{
TQlvViewHooks &ViewHooks();
uint32_t MultiColor(int Index);
} // namespace qlvdata
