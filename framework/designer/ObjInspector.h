#pragma once
// The object inspector of the run-time form designer: the list of the mirror's controls, the property grid
// of the current control, the designer's commands and the move, size, align and space tools.

#include "framework/controls/QlvDBEditForm.h"
#include "platform/vcl/Grids.h"

#include <vector>

class TDesignForm;
class TQlvActiveEdit;
class TQlvDBGrid;
class TQlvGlassButton;
class TQlvNiceSpeedButton;
class TQlvTouchButton;
class TQlvPaintedPanel;
class TMemTable;
class TQlvDBDataSource;

enum TQlvInspectorStyle { isButton, isCheck, isSelection, isNumber };

// One row of the property grid: its caption, style, value (text or check) and change handler.
struct TQlvInspectorItem
{
    String Caption;
    TQlvInspectorStyle Style = isButton;
    String Text;
    bool Checked = false;
    int Number = 0;
    int Data = 0; // the property index
    std::function<void(TQlvInspectorItem*)> OnChange;
};

// The property grid: a caption and a value column, one styled row per item.
class TQlvInspectorGrid : public TStringGrid
{
public:
    explicit TQlvInspectorGrid(TComponent* AOwner);
    TQlvInspectorItem* Add(const String& Caption, TQlvInspectorStyle Style, int Data);
    void ClearItems();
    TQlvInspectorItem* Find(const String& Caption);
    int ItemCount() const { return int(FItems.size()); }
    TQlvInspectorItem* Item(int i) { return FItems.at(std::size_t(i)).get(); }
    // Shows the items' values again.
    void RefreshItems();
    // The value cell of item i, in client coordinates.
    TRect ValueRect(int i);

private:
    std::vector<std::unique_ptr<TQlvInspectorItem>> FItems;
};

enum TQlvValueMode { tvTop, tvLeft, tvHeight, tvWidth };

class TFrmObjInspector : public TQlvDBEditForm
{
public:
    explicit TFrmObjInspector(TComponent* AOwner);
    ~TFrmObjInspector() override;

    void InspectObj(TControl* C);
    void DoInspect();
    void SincronInspect(TControl* C);
    void SelectParent();
    void ModifyValue(TQlvValueMode Mode, int Amount);
    void DropAllChildren(TControl* W);
    void AddNewControl(TControl* C);
    void SelectNewControl(TControl* C);
    void OpenTabPageFor(TControl* C);
    TControl* FirstSelected() const;
    void SetDesignFrm(TDesignForm* F);

    void ChangedInteger(TQlvInspectorItem* Row);
    void ChangedBoolean(TQlvInspectorItem* Row);
    void ChangedColor(TQlvInspectorItem* Row);
    void ChangedString(TQlvInspectorItem* Row);
    void ChangedAlign(TQlvInspectorItem* Row);
    void ChangedKind(TQlvInspectorItem* Row, int Index);
    // The button editor of a row (a release in the button area of the value cell).
    void EditRow(TQlvInspectorItem* Row);
    void MyMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    std::vector<String> GetEnumItems() const;
    static String GetReadableEnum(const String& Name);

    void BaddClick(TObject* Sender);
    // The add command with the kind chosen (Label 2, Panel 1, ... TabSheet 25).
    void AddKind(int Kind);
    void BSaveClick(TObject* Sender);
    void BCloseClick(TObject* Sender);
    void BSingleClick(TObject* Sender);
    void ToLeftClick(TObject* Sender);
    void MoveUpClick(TObject* Sender);
    void BStClick(TObject* Sender);
    void beoClick(TObject* Sender);
    void bevClick(TObject* Sender);
    void QlvGlassButton1Click(TObject* Sender);
    void GridEditButtonClick(const String& Column);
    // The inspector's keys, also those of the design form; true when handled (swallowed).
    bool HandleKey(std::uint16_t& Key, TShiftState Shift);
    bool HandleKeyPress(char16_t& Key);
    // Delete: the current control (and the selection) when custom.
    void DeleteCurrent();
    // The list of mirror controls from the design form's controls table.
    void RefreshList();
    void ClearFilters();
    bool LocateRow(const String& Name);

    TQlvInspectorGrid* ObjectInspector = nullptr;
    std::unique_ptr<TMemTable> BufferTbl;
    std::unique_ptr<TMemTable> SelectTbl;
    TQlvDBDataSource* DsSelect = nullptr;
    TQlvDBGrid* Grid = nullptr;
    TQlvInspectorItem *iLeft = nullptr, *iTop = nullptr, *iWidth = nullptr, *iHeight = nullptr,
                      *iDataSource = nullptr, *IField = nullptr, *iLookupSource = nullptr,
                      *ILookupField = nullptr, *ILookupDisplay = nullptr, *IParentColor = nullptr;
    String XItemsText, XValuesText, xDataField, xDatasource, xLookupField, xLookupDisplay, xLookupSource;
    bool Salvat = false;
    bool SkipChanges = false;
    TControl* CurrentControl = nullptr;
    std::vector<TControl*> SelectedList;
    TDesignForm* DesignForm = nullptr;
    TNotifyEvent OnBooleanSelector, OnAlignSelector, OnColorSelector, OnMoveSelector;

    TQlvPaintedPanel *PTop = nullptr, *PObiecte = nullptr, *PBott = nullptr, *EditCtrlPanel = nullptr;
    TQlvTouchButton *ToLeft = nullptr, *ToRight = nullptr, *Badd = nullptr, *BSave = nullptr, *BClose = nullptr;
    TQlvGlassButton* QlvGlassButton1 = nullptr;
    TQlvNiceSpeedButton *BSingle = nullptr, *BMulti = nullptr;
    TQlvActiveEdit *Clasa = nullptr, *eWidth = nullptr;
    TQlvTouchButton *MoveUp = nullptr, *MoveDown = nullptr, *MoveLeft = nullptr, *MoveRight = nullptr;
    TQlvTouchButton *Height1 = nullptr, *Height2 = nullptr, *Width1 = nullptr, *Width2 = nullptr;
    TQlvTouchButton *BSt = nullptr, *BDr = nullptr, *BCo = nullptr, *beo = nullptr, *bsus = nullptr,
                    *QlvTouchButton12 = nullptr, *QlvTouchButton13 = nullptr, *bev = nullptr;
    TQlvTouchButton* BVevoza = nullptr;

protected:
    void DoShow() override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void ReadChild() override;
    void WriteChild() override;

private:
    std::vector<TControl*> Targets() const;
    TControl* ValueSource() const;
    int Inc() const;
    bool ValidateField(TControl* Target, const String& Name, bool Lookup);
    void AddRows();
};

extern TDesignForm* XDesignForm;
// Selection mode of the designer: one control (true) or several siblings.
// (Qlv_DesignSingleSelect of the framework's globals.)
