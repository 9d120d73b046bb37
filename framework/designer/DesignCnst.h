#pragma once
// Design records of the run-time form designer and the tool between the live controls of one form and those
// records: applying a saved design to a form, recording a form into a design, creating added controls.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>

class TDataSource;
class TMemTable;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TField;

// Control kinds: "Tip" of a design row, row of DesignParams, Tag of an added control.
enum : int
{
    isTQlvForm = 0,
    isTQlvPaintedPanel = 1,
    isTQlvActiveLabel = 2,
    isTQlvDBLookup = 3,
    isTQlvActiveEdit = 4,
    isTQlvDBActiveEdit = 5,
    isTQlvGlassButton = 6,
    isTQlvTouchButton = 7,
    isTQlvNiceButton = 8,
    isTQlvButton = 9,
    isTQlvDBGlassButton = 10,
    isTQlvDBTouchButton = 11,
    isTQlvDBNiceButton = 12,
    isTQlvDBButton = 13,
    isTQlvRadioGroup = 14,
    isTQlvDBActiveRadioGroup = 15,
    isTQlvActiveCheckBox = 16,
    isTQlvDBActiveCheckBox = 17,
    isTQlvActiveCombo = 18,
    isTQlvDBActiveCombo = 19,
    isTQlvActiveMemo = 20,
    isTQlvDBActiveMemo = 21,
    isTQlvTabCtrl32 = 22,
    isTQlvDBDefNavigatorToolbar = 23,
    isTQlvDBGrid = 24,
    isTQlvTabSheet = 25,
    isTQlvNetscapeToolbar = 26,
    isNoDesign = 255
};
constexpr int DesignKindCount = 27;

// Field indexes of a design row; 7 to 29 are the property indexes.
enum : int
{
    isFCustom = 0,
    isFTip,
    isFTree,
    isFName,
    isFNULL,
    isFParentName,
    isFParentOrig,
    isFCaption,
    isFCaptionVisible,
    isFCentered,
    isFKind,
    isFTipBulina,
    isFColor,
    isFMiddleColor,
    isFParentColor,
    isFVisible,
    isFAlign,
    isFLeft,
    isFTop,
    isFWidth,
    isFHeight,
    isFDatasource,
    isFDataField,
    isFLookupSource,
    isFLookupField,
    isFLookupDisplay,
    isFBold,
    isFItems,
    isFValues,
    isFInvertDSState
};
constexpr int DesignFirstProp = 7, DesignLastProp = 29;
// Mask of a row of an added control: every property.
constexpr int32_t DesignAllProps = 0x1FFFFFFF;
// Tag of the designer's selection marker panels.
constexpr int DesignMarkerTag = 99999999;

extern const char* const DesignFieldNames[30];
extern const char* const DesignParamNames[30]; // entries 7 to 29
extern const char* const DesignClasses[DesignKindCount];
// DesignParams[kind][j]: kind has property j.
extern const uint8_t (&DesignParams)[DesignKindCount][30];
bool InNoDesignSet(int Tag);
bool DesignHas(int Kind, int j);
// Property access shared by the tool and the inspector, by the control's class.
bool DesignIsBold(TControl* X);
void DesignSetBold(TControl* X, bool V);
TColor DesignColor(TControl* X);
void DesignSetColor(TControl* X, TColor C);
TStrings* DesignItems(TControl* X);
TDataSource* DesignDataSource(TControl* X);
String DesignDataField(TControl* X);
void DesignSetDataSource(TControl* X, TDataSource* V);
void DesignSetDataField(TControl* X, const String& V);
// Bit of property j in the "NULL" mask.
inline int32_t DesignBit(int j) { return int32_t(1) << (j - 5); }
// Line breaks stored as "@" and back.
String DesignToAt(const String& Text);
String DesignFromAt(const String& Text);

class TDesignTool : public IQlvDesignTool
{
public:
    TDesignTool(TQlvDBEditForm* aFrm, TQlvDesignTable* aCTbl, TMemTable* aSursaTbl, TMemTable* aDestTbl,
                bool Loading);

    // IQlvDesignTool: the form layer's applying pass.
    void FillRegisters() override;
    void InitControl(int Tip, TControl* Control) override;
    void CreateGridColums(TControl* Grid) override;
    TControl* NewControl(int Tip, TWinControl* Parent) override;

    bool PrepareDOrig(TControl* X, int i);
    bool NotNullFlag(int j) const;
    void DestMakeNull(int j);
    String XAsString(const String& Value, int j);
    String XAsText(const String& Value, int j);
    int XAsInteger(int Value, int j);
    bool XAsBoolean(bool Value, int j);
    TAlign XAsAlign(TAlign Value, int j);
    TQlvButtonKind XAsKind(TQlvButtonKind Value, int j);
    bool XAsInvertDSState(TControl* X, int i, int j);
    TDataSource* ExtDatasource(int j, const String& DSName);
    TQlvDBDataConnection* LookukupDatasource(int j, const String& DSName);
    bool SetUsedField(TDataSource* DS, const String& Datafield);
    void SetUsedGridFields(TDataSource* DS);
    void SetDisplayFormat(TDataSource* DS, const String& Fld);
    void ClearEditMask(TDataSource* DS, const String& Fld);
    void RePositionAlignedControl(TControl* X, int i, bool isCustom);

    // Records (and, applying, applies) the design of one control of kind Kind; the Init family in one.
    void InitKind(int Kind, TControl* X);
    void InitTQlvForm(TControl* X) { InitKind(isTQlvForm, X); }
    void InitTQlvTabSheet(TControl* X);

    // Controls added at run time.
    TWinControl* GetParentCtrl(TControl* X);
    String UniqueName(const String& Pref);
    // The New routine of a kind; nullptr for a kind that cannot be added.
    TControl* NewKind(int Kind, TControl* D);
    TControl* NewLabel(TControl* D);
    TControl* NewTQlvTabCtrl32(TControl* D);
    TControl* NewTQlvTabSheet(TControl* D);
    void CreateGridColums(TQlvDBGrid* FGrid);

    bool isLoadingFromDisk;
    bool IsCustom = false;
    TQlvDBEditForm* SourceFrm;
    TQlvDesignTable* CTbl;
    TMemTable* SursaTbl;
    TMemTable* DestTbl;
    // Scratch values of the last control handled.
    bool XBold = false;
    String XCaption;
    int XColor = 0;
    bool XParentColor = false, XVisible = false, XTranslateValue = false;
    TAlign XAlign = alNone;
    int XLeft = 0, XTop = 0, XWidth = 0, XHeight = 0;
    TDataSource* XDatasource = nullptr;
    String XDatafield;
    TDataSource* XLookupSource = nullptr;
    String XLookupField, XLookupDisplay, XItemsText, XValuesText;
    bool XInvertDSState = false, XCaptionVisible = false, XCentered = false;
    TQlvButtonKind XKind = mkCustom;
    int XTipBulina = 0, XMiddleColor = 0;
    String ParentTree;
    TMouseEvent DesignFormOnMouseDown;
    std::function<void(TControl*)> DesignFrmAddNewControl;
    std::function<void(TControl*)> DesignFormSetObjSelected;

private:
    TField* Src(int j) const;
    TField* Dest(int j) const;
    void HandleProp(int Kind, int j, TControl* X);
    void Finish(int Kind, TControl* X);
    void AddDelPanel(TControl* Grid);
    void Common(TControl* C, TWinControl* Parent, int Kind, int W, int H, bool KeepHint);
};
