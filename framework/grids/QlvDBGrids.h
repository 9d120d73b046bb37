#pragma once
// The suite's data grid: a data grid with zebra rows, indicator glyphs, sort arrows and an incremental search
// over sortable columns, column remarks, masked and decoded columns, checks and arithmetic before an edited
// text reaches its field, auto-completion of a column and a read-only mode for an empty dataset. The filter
// row, the saved layouts, column sets, multi-selection lists, title controls and lookups plug in through the
// virtual operations and hooks below.

#include "framework/data/QlvDBSQLProperty.h"
#include "platform/vcl/DBGrids.h"

#include <functional>
#include <memory>
#include <vector>

class TImageList;
class TBitmap;
class TPanel;
class TLabel;
class TQlvDBCustomGrid;
class TQlvDBColumn;
struct TQlvDBColumnLookup;
class TQlvDBListDlg;
class TQlvStringGrid;
class TQlvTouchButton;
class TPopupMenu;
class TStringList;
class IQlvReader;
class IQlvWriter;

enum TQlvDBAllowedOp
{
    aoInsert,
    aoDelete,
    aoSearch
};
using TQlvDBAllowedOps = TSet<TQlvDBAllowedOp>;
enum TQlvDBGridWorkingModifier
{
    gwmROOnEmptyDS,
    gwmAutoResizeOnColChange,
    gwmFocusOnTitleClick
};
using TQlvDBGridWorkingModifiers = TSet<TQlvDBGridWorkingModifier>;
enum TSeparatorModeStyle
{
    smsNone,
    smsPrincipale,
    smsSecundare,
    smsTertiare
};
enum TRefreshButtonState
{
    rbsUp,
    rbsDown
};
enum TColumnEditorMsg
{
    cemHide,
    cemFree
};
enum TQlvDBColumnButtonStyle
{
    cbsNone,
    cbsComboOnly,
    cbsComboEdit,
    cbsLookupOnly,
    cbsLookupEdit
};
enum TQlvDBLookupColumnStyle
{
    lcsView,
    lcsDialog
};

using TQlvDBUpdateDataEvent = std::function<void(TObject *Sender, String &aText)>;
using TCheckColumnIsHidden = std::function<void(TQlvDBColumn *Column, bool &isHidden)>;
using TModifyEvent = std::function<void(TObject *Sender, bool &CanModify)>;
using TDataDblClickEvent = std::function<void(TObject *Sender, int X, int Y)>;
using TDblClickInPoint = std::function<void(TObject *Sender, TPoint Point)>;
using TColumnEditorCallback = std::function<void(TObject *Sender, TColumnEditorMsg Msg)>;
using TQlvDBColumnLockCheck = std::function<void(TObject *Sender, int ACol, int ARow, bool &Lock)>;

// One entry of a column's lookup cache.
struct TQlvDBCachedKey
{
    int64_t KeyValue = 0;
    String Value;
    TColor OldColor = clNone;
};

class TQlvDBColumnTitleCtrl;
class TQlvDBColumnTitleCtrlProps;

// The title of a suite column, with the small control it can carry (QlvGridTitleCtrl.h).
class TQlvDBColumnTitle : public TColumnTitle
{
public:
    explicit TQlvDBColumnTitle(TColumn *Column);
    ~TQlvDBColumnTitle() override;
    // The caption as drawn: an explicit caption, else the field's display name
    virtual String GetPatchCaption() const;
    String DefaultPatchCaption() const;
    // Settings of the title control; a change updates the control
    TQlvDBColumnTitleCtrlProps &ButtonProps() const { return *FCtrlProps; }
    void SetButtonProps(const TQlvDBColumnTitleCtrlProps &Props);
    void UpdateCtrlProps();
    // The holder of the control, made on first use (null while the column has no grid)
    TQlvDBColumnTitleCtrl *GetCtrl();
    TQlvDBColumnTitleCtrl *Ctrl() { return GetCtrl(); }
    // The holder when one exists
    TQlvDBColumnTitleCtrl *FCtrl = nullptr;

private:
    std::unique_ptr<TQlvDBColumnTitleCtrlProps> FCtrlProps;
};

class TQlvDBColumn : public TColumn
{
public:
    explicit TQlvDBColumn(TDBGridColumns *Collection);
    ~TQlvDBColumn() override;
    void Assign(const TPersistent *Source) override;
    TQlvDBCustomGrid *QlvGrid() const;

    bool TranslateValue() const { return GetTranslateValue(); }
    virtual bool GetTranslateValue() const { return FTranslateValue; }
    virtual void SetTranslateValue(bool v);
    // The owner's rule (OnCheckColumnIsHidden) when the grid has one, else the column's own flag
    bool Hidden() const { return GetHidden(); }
    bool GetHidden() const;
    virtual void SetHidden(bool v);
    bool UseZebraColor() const { return FUseZebraColor; }
    virtual void SetUseZebraColor(bool v);
    const String &Observatii() const { return FObservatii; }
    virtual void SetObservatii(const String &v);
    const String &Titlu() const { return FTitlu; }
    virtual void SetTitlu(const String &v);
    int ColBold() const { return FColBold; }
    virtual void SetColBold(int v);
    int TitluBold() const { return FTitluBold; }
    virtual void SetTitluBold(int v);
    int TitluLeft() const { return FTitluLeft; }
    virtual void SetTitluLeft(int v);
    const String &DisplayFormat() const { return FDisplayFormat; }
    virtual void SetDisplayFormat(const String &v);
    bool IsSelector() const { return FIsSelector; }
    virtual void SetIsSelector(bool v);
    bool IsAutonumbering() const { return FIsAutonumbering; }
    virtual void SetIsAutonumbering(bool v);
    bool IsAutoComplete() const { return FIsAutoComplete; }
    virtual void SetIsAutoComplete(bool v);
    bool DynamicWidth() const { return FDynamicWidth; }
    virtual void SetDynamicWidth(bool v);
    bool IsSecondary() const { return FIsSecondary; }
    virtual void SetIsSecondary(bool v);
    bool IsTertiary() const { return FIsTertiary; }
    virtual void SetIsTertiary(bool v);
    TQlvDBColumnButtonStyle QlvButtonStyle() const { return FButtonStyle; }
    virtual void SetQlvButtonStyle(TQlvDBColumnButtonStyle v);
    bool Sortable() const { return FSortable; }
    void SetSortable(bool v) { FSortable = v; }
    uint8_t SortedWay() const { return FSortedWay; }
    void SetSortedWay(uint8_t Way);
    bool CanSelect() const { return FCanSelect; }
    void SetCanSelect(bool v);
    bool Lockable() const { return FLockable; }
    void SetLockable(bool v) { FLockable = v; }
    bool LockableCheck() const { return FLockableCheck; }
    void SetLockableCheck(bool v) { FLockableCheck = v; }
    bool TreeColumn() const { return FTreeColumn; }
    void SetTreeColumn(bool v);
    // The column's own icons (none set: empty, and the image source's glyphs are drawn)
    TBitmap *TreeIconLeaf() const { return FTreeIconLeaf.get(); }
    TBitmap *TreeIconNode() const { return FTreeIconNode.get(); }
    void SetTreeIconLeaf(TBitmap *Bitmap);
    void SetTreeIconNode(TBitmap *Bitmap);
    TPoint TreeIconLeafTransp() const { return FTreeIconLeafTransp; }
    TPoint TreeIconNodeTransp() const { return FTreeIconNodeTransp; }
    void SetTreeIconLeafTransp(TPoint p);
    void SetTreeIconNodeTransp(TPoint p);
    bool OldVisible() const { return FOldVisible; }
    void SetOldVisible(bool v) { FOldVisible = v; }

    // Lookup columns (QlvGridLookup): the column shows a cached text for a stored code and its button picks
    // another record from a view or a list
    virtual bool GetIsLookupBtn() const;
    bool IsLookupBtn() const { return GetIsLookupBtn(); }
    virtual String GetCachedText();
    virtual String GetLookupText(int64_t Key);
    virtual bool HasLookup() const;
    TDataSource *LookupSource() const;
    void SetLookupSource(TDataSource *Value);
    String LookupField() const;
    void SetLookupField(const String &Value);
    const String &LookupDisplay() const;
    void SetLookupDisplay(const String &Value);
    int64_t KeyValue() const;
    void SetKeyValue(int64_t Value);
    const String &LookupText() const;
    void UpdateText();
    void ClearLookupCache();
    TQlvDBListDlg *GetDBListDlg();
    // The cell's lookup button: a search on the view or a pick from the list, written into the field.
    void Edit();
    void DoAfterChoose(TObject *Sender);
    void UpdateFieldLink();
    // The control the search aligns to (the grid's in-place editor when none)
    TWinControl *LookupControl = nullptr;

    void InitAutoComplete();
    void AutoCompleteColls(TObject *Sender);
    bool DoLockCheck(int ACol, int ARow);
    void InvalidateGrid();

    bool DefaultMonthYear = false, MonthYearReadOnly = false, IsFiltered = true;
    int InvisibleWidth = 0, DataType = 0, InternalIndex = 0;
    // A flag column: 1 draws a check mark in this colour, any other value an empty cell; -1 an ordinary column
    int CheckMarkColor = -1;
    // A stored value drawn as an empty cell
    String EmptyValue;
    // Stored values drawn as a text of their own (value, text), compared as EmptyValue is
    std::vector<std::pair<String, String>> ValueTexts;
    String Separator = ";";
    TQlvDBLookupColumnStyle LookupStyle = lcsView;
    TQlvDBColumnLockCheck LockCheck;
    TNotifyEvent OnTitleButtonClick;
    String FOriginalFieldName;
    TColor OldColColor = clBlack, OldTitleColor = clBtnFace;
    TColor FOddColor = TColor(-1);
    // 0: computed by the drawing from the column colour, once
    TColor FZebraColor = TColor(0);
    bool WithDrawFocusRect = true, ButtonNotReadOnly = false, NotTouchMode = false;
    TField *FieldForColor = nullptr;
    std::vector<TQlvDBCachedKey> FLookupCache;
    // Decodes the drawn row's code itself (true: Text is the cell's text), for codes whose meaning depends on
    // another column of the same row; such texts are not kept in the shared cache.
    std::function<bool(TQlvDBColumn *Column, int64_t Code, String &Text)> OnLookupRowText;

protected:
    TColumnTitle *CreateTitle() override;
    TQlvDBColumnLookup &Lookup() const;
    virtual bool DefaultTranslateValue() const { return false; }
    virtual bool DefaultHidden() const { return false; }
    virtual TQlvDBColumnButtonStyle DefaultButtonStyle() const { return cbsNone; }
    void QChanged() { Changed(); }

private:
    mutable std::unique_ptr<TQlvDBColumnLookup> FLookup;
    TQlvDBColumnButtonStyle FButtonStyle = cbsNone;
    bool FTranslateValue = false, FHidden = false, FUseZebraColor = true, FIsSelector = false;
    bool FIsAutonumbering = false, FIsAutoComplete = false, FIsSecondary = false, FIsTertiary = false;
    bool FDynamicWidth = false, FSortable = false, FCanSelect = true, FLockable = false, FLockableCheck = false;
    bool FTreeColumn = false, FOldVisible = true, FWasNullLeaf = false, FWasNullNode = false;
    std::unique_ptr<TBitmap> FTreeIconLeaf, FTreeIconNode;
    TPoint FTreeIconLeafTransp, FTreeIconNodeTransp;
    uint8_t FSortedWay = 0;
    String FObservatii, FTitlu, FDisplayFormat;
    int FColBold = -100, FTitluBold = -100, FTitluLeft = -100;

public:
    // designed values, restored when the user's setting is cleared (set when the saved layout is read)
    String FOldObservatii, FOldTitlu;
    int FOldColBold = -1, FOldTitluBold = -1, FOldTitluLeft = -1;
    // The saved layout was read: the bold and alignment settings become live
    void EndLayoutRead();
    // One column's rows of the saved layout, under ParentKey + "@" + field name
    void ReadChildObj(const String &ParentKey, IQlvReader *Reader);
    void WriteChildObj(const String &ParentKey, IQlvWriter *Writer);
    // The sort direction read with the layout (0: none)
    int FReadSortedWay = 0;
    // The design values of bold, alignment, title and note were kept (the first read)
    bool FDesignKept = false;
};

class TMyDBGridColumns : public TDBGridColumns
{
public:
    using TDBGridColumns::TDBGridColumns;
    TQlvDBColumn *Items(int i) const { return static_cast<TQlvDBColumn *>(TDBGridColumns::Items(i)); }

protected:
    void Update(TColumn *Item) override;
};

class TQlvDBGridDataLink : public TGridDataLink
{
public:
    using TGridDataLink::TGridDataLink;

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void LayoutChanged() override;
};

class TQlvDBGridStateDataLink;

class TQlvDBCustomGrid : public TCustomDBGrid
{
public:
    explicit TQlvDBCustomGrid(TComponent *AOwner);
    ~TQlvDBCustomGrid() override;

    TMyDBGridColumns *Columns() { return static_cast<TMyDBGridColumns *>(TCustomDBGrid::Columns()); }
    TQlvDBColumn *Column(int i) { return Columns()->Items(i); }
    TQlvDBColumn *GetColumnByFieldName(const String &FieldName);
    void InitForLoaded();
    // The text a data cell shows for the column in the link's active record
    String CellText(TQlvDBColumn *Column);

    // virtual operations for descendants
    virtual void TitleDblClick(TColumn *Column) {}
    virtual void CellDblClick(TColumn *Column) {}
    virtual void DoDefaultDrawColumnCell(const TRect &Rect, int DataCol, TColumn *Column, TGridDrawState State) {}
    virtual void DoBeforeUpdateData();
    virtual void DoAfterUpdateData();
    virtual void DoErrorUpdateData();
    virtual void AddSuplimentare(TStrings *List);
    virtual void DataDblClick(int X, int Y);

    // incremental search and sorting
    int GetSearchTextPoz(const String &Text) const;
    void AddSearchChar(char16_t Key);
    void StopSearch();
    bool SearchMode() const { return FSearchMode; }
    void SetSearchMode(bool On);
    int SearchColumn() const { return FSearchColumn; }
    void SetSearchColumn(int Index);
    const String &SearchText() const { return FSearchText; }
    void SetSearchText(const String &v) { FSearchText = v; }
    int FindedColumn() const { return FFindedColumn; }
    void SetFindedColumn(int Index);
    TQlvDBColumn *SortedColumn() const { return FSortedColumn; }
    void SetSortedColumn(TQlvDBColumn *Column);
    bool SkipSortedWay = false;

    void FindText();
    void FindNext();
    void TryCopyToClipboard(int aCol);
    void EditButtonClick(int ColumnIndex, TWinControl *ShowAlignControl);
    void GetTouchScreen_DateTime(TField *DataField, TField *OriginalDataField, bool CereOra);
    void DoLikeTouchScreen();
    void SetGridToROOnEmptyDS();
    void PaintBottomCell(TCanvas *Canvas, const TRect &Rect, int Face, const String &Text);
    void AddWiz();

    TQlvDBAllowedOps AllowedOps() const { return FAllowedOps; }
    void SetAllowedOps(TQlvDBAllowedOps v) { FAllowedOps = v; }
    TQlvDBGridWorkingModifiers GridWorkingMods() const { return FGridWorkingMods; }
    void SetGridWorkingMods(TQlvDBGridWorkingModifiers v) { FGridWorkingMods = v; }
    int SeparatorColumn() const { return FSeparatorColumn; }
    void SetSeparatorColumn(int Index);
    const String &SiglaName() const { return FSiglaName; }
    void SetSiglaName(const String &Name);
    TBitmap *Logo() const { return BMPSiglaFirma.get(); }
    int CurCol() const;
    void SetCurCol(int v);
    TBitmap *GetTmpTreeIcon();
    TDataSource *StateDataSource() const;
    void SetStateDataSource(TDataSource *v);
    void SetOnPaintInplaceEdit(TQlvDBPaintInplaceEvent v);
    bool HasRefreshButton() const { return FHasRefreshButton; }
    void SetHasRefreshButton(bool v)
    {
        FHasRefreshButton = v;
        Invalidate();
    }
    TImageList *Indicators() const { return FIndicators.get(); }
    // Key field index of the multi-selection; -1 = off (the selection lists plug in through the hooks)
    int MultiSelectField() const { return const_cast<TQlvDBCustomGrid *>(this)->GetMultiselectField(); }
    void SetMultiSelectField(int v)
    {
        FMultiSelectField = v;
        MultiSelectColl.clear();
    }
    // Rows of the multi-selection: the key values chosen, in selection order
    std::vector<int64_t> MultiSelectColl;
    bool FindRowSelected();
    void InvertRowSelected();
    void ClearSelection() { MultiSelectColl.clear(); }

    TQlvDBUpdateDataEvent OnBeforeUpdateData, OnAfterUpdateData, OnErrorUpdateData;
    TQlvDBDrawACellEvent OnDrawACell;
    TQlvDBDrawTreeIconEvent OnDrawTreeIcon;
    TQlvDBCheckNodeTypeEvent OnCheckNodeType;
    TQlvDBOnSelectCellEvent OnSelectCell;
    TCheckColumnIsHidden OnCheckColumnIsHidden;
    TModifyEvent OnCheckAutoCompleteCol, CanStartAutocomplete;
    std::function<void(TQlvDBColumn *Column)> AfterLineCompleted;
    TNotifyEvent OnSortedOrderChanged, OnRefreshButtonClick;
    TDataDblClickEvent OnDataDblClick;
    TDblClickInPoint OnDblClickInPoint;
    TColumnEditorCallback ColumnEditorCallBack;
    bool AutoAppendOnMove = true;
    bool BarSelect = true;
    bool ForceSameColor = false;
    bool FChangeCase = true;
    TColor SelColor = TColor(0x009FD258), LinesColor = TColor(0x00AAAAAA), ZebraColor = clNone;
    TColor OldGridColor = clWindow, OldFixedColor = clBtnFace;
    TRefreshButtonState RefreshButtonState = rbsUp;
    TSeparatorModeStyle SeparatorMode = smsNone;
    int SecondaryCount = 0, TertiaryCount = 0, PrincipalCount = 0;
    int ColLineWidth = 1, FFixDim = 0, FFix0 = 0;
    int NewFixedCols = 0;
    int CurrentDrawingRow = 0, RowHeight = 0, TitleHeight = 0;
    String Prefix = "Quelvar_DBGrid";
    String KeysBuffer;
    // The form whose calculator pad takes amounts double-clicked in the grid
    TComponent *EditForm = nullptr;
    // The filter row under the titles (a string grid of the owner form); takes the focus from Up on the first row
    TWinControl *FilterGrid = nullptr;
    TQlvDBColumn *FLastMouseDownColumn = nullptr;
    bool FLastMouseDownColumnIsObs = false;
    int FLastMouseDownX = 0;
    TQlvDBPaintInplaceEvent OnPaintInplaceEdit() const { return FOnPaintInplaceEdit; }

    // What later grid units fill: the column-set switch of F3, the remark shown as full text; unset: nothing
    // happens
    struct THooks
    {
        std::function<void(TQlvDBCustomGrid *Grid)> ShowHideSecundaryColls;
        std::function<void(TQlvDBCustomGrid *Grid, const String &Text, int X)> ShowFullText;
        std::function<void(TQlvDBCustomGrid *Grid, TQlvDBColumn *Column)> SelectorSetup;
    };
    static THooks &Hooks();
    // Sort-arrow pictures shared by every grid (down, up, up-down)
    static TBitmap *SortArrow(int Which);

    // ---- Text extension (QlvGridTextExt.cpp): a cell's full text or a column's remark in a pop-up panel
    virtual void ShowFullText(bool FromTitle, int X, int ACol, int ARow);
    void ShowTextExtension(int ACol, int ARow, const String &Text, const TPoint &P);
    void HideTextExtension(int ACol, int ARow);
    void WTXTClick(TObject *Sender);
    TPanel *WTXT = nullptr;
    TLabel *MsgLabel = nullptr;
    // Auto-scroll: a left press in the data rows of a row-select grid moves the records while the mouse is held
    // above or below them (every 50 ms)
    bool FStartScrolling = false;
    void StartAutoScroll();
    void StopAutoScroll();
    void AutoScrollTick();
    int WTXTRow = -1, WTXTCol = -1;
    bool SkipHideText = false;

    // ---- The in-place editor (QlvGridInplaceEdit.cpp)
    // The grid lets the editor change the cell (the dataset goes into edit mode)
    bool EditorModifiable() { return CanEditModify(); }
    // The editor shows the field's value again (after a value was chosen for it)
    void EditorShowsField();

    // ---- Saved layouts (QlvGridLayout.cpp): one file per grid and user, Qlv_ApplicationDataPath + SaveName
    void InitConfig(const String &FrmName, const String &DocName, const String &MasterName);
    void InitRunTimeConfig(const String &FrmName, const String &DocName, const String &MasterName);
    void SaveConfig() {}
    void StopConfig();
    void BConfigClick(TObject *Sender);
    void CfgColumnMoved(TObject *Sender, int FromIndex, int ToIndex);
    void AratacoloaneClick(TObject *Sender);
    void ImportconfigurariClick(TObject *Sender);
    void DelconfigurariClick(TObject *Sender);
    void BoldTileClick(TObject *Sender);
    void UnboldTileClick(TObject *Sender);
    void LeftTileClick(TObject *Sender);
    void CenterTileClick(TObject *Sender);
    void FixedColorClick(TObject *Sender);
    void ColorClick(TObject *Sender);
    void AllColorsClick(TObject *Sender);
    void ReadObj(IQlvReader *Reader);
    void WriteObj(IQlvWriter *Writer);
    void ReadChildObj(const String &ParentKey, IQlvReader *Reader);
    void WriteChildObj(const String &ParentKey, IQlvWriter *Writer);
    String LayoutFileName() const;
    String SaveName;
    bool ConfigState = false, SkipFocus = false, CutExpand = false;
    TQlvTouchButton *BConfig = nullptr;
    TPopupMenu *PopupConfig = nullptr, *OldPopup = nullptr;
    TNotifyEvent OnStartConfig, OnStopConfig;

    // ---- Column sets (QlvGridColumnSets.cpp)
    void ArataColoana(const String &Nume);
    void AscundeColoana(const String &Nume);
    void ArataColoanaIdx(int Index);
    void AscundeColoanaIdx(int Index);
    void ShowHideColoana(const String &Nume, bool Vizibila);
    void ReorderColumns();
    void ResetVisibleColls();
    void ShowHideSecundaryColls(TObject *Sender);
    void HideSecondaryColls();
    void ShowHideSeparatorCol();
    void ExpandToGridWidth();
    void InitSelector();
    void InitSeparatorHint();
    void ZebraForAll(bool How);
    // The selector title button's hint for the current and next set
    String SeparatorHint() const;
    bool FShowSecundary = false, FShowTertiary = false;
    int HeightFactor() const { return FHeightFactor; }
    void SetHeightFactor(int Value);
    using TCustomDBGrid::SetRowHeights;
    void SetRowHeights();

    // ---- Filter row (QlvGridFilter.cpp)
    TQlvStringGrid *FilterRow() const { return FFilterRow; }
    void SetFilterGrid(TQlvStringGrid *Grid);
    virtual void InitFilter();
    void InitFilterGrid();
    void ShowFilterColumns();
    void ResizeFilterColumns();
    void DoFiltrate();
    virtual String ComposeFilter();
    void CreateFiltered(const String &WhereBuf);
    void ClearFilterCells(int Index);
    void ClearFilterList();
    void CalcelAllFilters();
    void SetColFilterValue(const String &FieldName, const String &FilterValue);
    void SetFilterByFieldName(const String &FieldName, const String &FltrValue, bool NoAction);
    bool IsFieldInFilterList(const String &FieldName) const;
    int GetColumnFromFilter();
    void MakeFirstColumnFromFilter();
    void MakeSortColumnFromFilter();
    void FilterPopupPopup(TObject *Sender);
    void AddWizFilter();
    int GFilterStartCol() const;
    // The data column of a filter cell (visible columns counted), -1 for none
    int FilterCellColumn(int FilterCol);
    void FilterRecord(TDataSet *DataSet, bool &Accept);
    // Right click alone clears the marks, Ctrl+click toggles the clicked row, Shift+click the rows back to OldRow
    void MultiSelectByMouse(TMouseButton Button, TShiftState Shift, int OldRow);
    // A right or middle press on an article-name or lookup cell opens the record behind it; true when the
    // press is done with
    bool ShowRecordOfCell(TMouseButton Button, TShiftState Shift, int X, int Y, int RawCol);
    // The menu stays off until the release of the press that opened a record
    bool FPopupHeldByRecord = false;
    // The grid's width for its columns, and following it with gwmAutoResizeOnColChange
    int CalcGridWidth();
    void UpdateGridWidth();
    void GFilterKeyPress(char16_t &Key);
    void GFilterKeyDown(std::uint16_t &Key, TShiftState Shift);
    void GFilterTopLeftChanged();
    void GFilterMouseDown(TMouseButton Button, int X, int Y);
    void GFilterDrawCell(int ACol, int ARow, const TRect &Rect);
    // The filled cells of the in-memory filter: upper-cased text and data-column index; none: no filter
    std::unique_ptr<std::vector<std::pair<String, int>>> FilterList;
    String FilterCaption;
    bool UseFilter = true;
    std::function<void(bool &SQLFiltering)> OnDoFiltrare;
    // The owner's "show all"; declared for it, never raised by the grid
    std::function<void(bool &SQLFiltering, bool Mes)> OnDoToate;
    std::function<void(const String &WhereBuf)> OnCreateFiltered;
    String FKeysBufferFilter;

    // ---- Multi-selection (QlvGridSelection.cpp); keys are read as 64-bit values
    int GetMultiselectField();
    void AddRowSelected(TDataSource *aDatasource = nullptr);
    void DelRowSelected(TDataSource *aDatasource = nullptr);
    void InvertRowSelected(TDataSource *aDatasource);
    int MultiSelectCount() const { return int(MultiSelectColl.size()); }
    bool SelectieValida();
    void TryDeleteSelected(TDataSource *aDatasource);
    void DeleteSelectedRecords();
    void SaveSelectedToDataset();
    void LoadSelectedFromDataset();
    std::function<void(TDataSource *aDatasource)> OnDeleteSelected;
    bool FMultiSelectFieldTested = false;

protected:
    void Loaded() override;
    void Paint() override;
    TGridDataLink *CreateDataLink() override;
    TDBGridColumns *CreateColumns() override;
    void DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState) override;
    bool SelectCell(int ACol, int ARow) override;
    void TitleClick(TColumn *Column) override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;
    void KeyPress(char16_t &Key) override;
    void Click() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WndProc(TMessage &Message) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void ColWidthsChanged() override;
    void TopLeftChanged() override;
    void InvalidateRow(int ARow) override;
    void DoExit() override;
    void DblClick() override;
    void UpdateData() override;
    bool CanEditModify() override;
    bool CanEditShow() override;
    bool CanEditAcceptKey(char16_t Key) override;
    void SetEditText(int ACol, int ARow, const String &Value) override;
    String GetEditText(int ACol, int ARow) override;
    TEditStyle GetEditStyle(int ACol, int ARow) override;
    TInplaceEdit *CreateEditor() override;
    void LinkActive(bool Value) override;

    void DrawTitleCell(TQlvDBColumn *Column, int ARow, const TRect &ARect, int FrameOffset, TGridDrawState &State);
    void DrawAutonumbering(TQlvDBColumn *Column, const TRect &Rect);
    void DrawTreeCell(TQlvDBColumn *Column, const TRect &Rect, int DataCol, int DataRow, const String &Text,
                      bool Highlighted);
    TRect CalcTitleRectExt(TColumn *Column, int ARow, TColumn *&MasterCol);
    bool RowIsMultiSelected();
    String SearchColumnValue();
    void RepaintSearchTitle();
    void CharMessage(char16_t Key);
    void CleanEditorText();

    String FEditText_;
    bool FSearchMode = false;
    String FSearchText;
    int FSearchColumn = -1, FFindedColumn = -1;
    TQlvDBColumn *FSortedColumn = nullptr;
    bool FgoEditingExcluded = false;
    TQlvDBAllowedOps FAllowedOps = {aoInsert, aoDelete};
    TQlvDBGridWorkingModifiers FGridWorkingMods;
    bool FOriginalROSet = false, FOriginalRO = false, FBlockShowEditor = false, FAlreadyInClick = false;
    bool FInUpdate = false;
    TPoint FLastDownPt;
    TDataSet *FSelDataSet = nullptr;
    int FSeparatorColumn = -1;
    int FMultiSelectField = -1;
    String FSiglaName;
    std::unique_ptr<TBitmap> BMPSiglaFirma, FTmpTreeIcon;
    std::unique_ptr<TImageList> FIndicators;
    std::unique_ptr<TQlvDBGridStateDataLink> FStateDataLink;
    bool FHasRefreshButton = true;
    TQlvDBPaintInplaceEvent FOnPaintInplaceEdit;
    TQlvStringGrid *FFilterRow = nullptr;
    TPopupMenu *FFilterPopup = nullptr;
    TComponent *FScrollTimer = nullptr;
    bool FOwnRecordFilter = false;
    int FHeightFactor = 0;
    bool SkipLeftChangeF = false, SkipLeftChangeG = false;
    // Spreads W over the dynamic columns of the shown set; Floor: a column may not get this narrow or narrower
    void SpreadWidth(int W, int Floor, bool OnlyChosen);
};

// The one-row string grid a form places under a data grid as its filter row.
class TQlvStringGrid : public TStringGrid
{
public:
    using TStringGrid::TStringGrid;
    // Barcode processing before Enter filters (bound by the extended search form)
    TNotifyEvent OnProcessCodBare;
    // The data grid this row filters
    TQlvDBCustomGrid *DataGrid = nullptr;

protected:
    TInplaceEdit *CreateEditor() override;
};

class TQlvDBGrid : public TQlvDBCustomGrid
{
public:
    using TQlvDBCustomGrid::TQlvDBCustomGrid;
};

// A column of the grid over the field with its title and, when above 0, its width.
TColumn *AdaugaColoana(TQlvDBCustomGrid *Grid, const String &Camp, const String &Titlu, int Latime = 0);

// Title controls: the button of an active title is placed over the title cell each time it is drawn; buttons
// of columns not shown are hidden before the grid paints.
void QlvSyncTitleControls(TQlvDBCustomGrid *Grid);

// Installs the grid's class tests, its own hooks and the grid state link;
// the program calls it at start-up (the first grid made calls it too). Later calls do nothing.
void QlvDBGridsInstall();
