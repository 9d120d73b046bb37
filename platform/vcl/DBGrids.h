#pragma once
// The data grid: a grid over a data source's record window. Each visible data row is one record of the
// window (the data link's ActiveRecord is switched to it while it is drawn); the vertical bar shows the
// dataset's position, so drawing a screen of rows costs the same wherever the dataset stands. Columns bind
// fields by name; without customised columns the grid makes one per visible field of the open dataset.

#include "platform/db/DataSet.h"
#include "platform/vcl/Grids.h"

#include <functional>
#include <memory>
#include <vector>

class TCustomDBGrid;
class TColumn;
class TDBGridColumns;

enum TDBGridOption
{
    dgEditing,
    dgAlwaysShowEditor,
    dgTitles,
    dgIndicator,
    dgColumnResize,
    dgColLines,
    dgRowLines,
    dgTabs,
    dgRowSelect,
    dgAlwaysShowSelection,
    dgConfirmDelete,
    dgCancelOnExit,
    dgMultiSelect,
    dgTitleClick,
    dgTitleHotTrack
};
using TDBGridOptions = TSet<TDBGridOption>;

// Scoped: the framework's columns have button styles of their own with the same short names
enum class TColumnButtonStyle
{
    cbsAuto,
    cbsEllipsis,
    cbsNone
};
// csDefault: the columns follow the dataset's fields; csCustomized: they were made or changed by code
enum TDBGridColumnsState
{
    csDefault,
    csCustomized
};
// Which settings of a column were set, not taken from its field or grid
enum TColumnValue
{
    cvColor,
    cvWidth,
    cvFont,
    cvAlignment,
    cvReadOnly,
    cvTitleColor,
    cvTitleCaption,
    cvTitleAlignment,
    cvTitleFont
};
using TColumnValues = TSet<TColumnValue>;

class TColumnTitle : public TPersistent
{
public:
    explicit TColumnTitle(TColumn *Column);
    ~TColumnTitle() override;
    TColumn *Column() const { return column_; }
    // Unset: the field's display label (or the column's field name)
    String Caption() const;
    void SetCaption(const String &v);
    TColor Color() const;
    void SetColor(TColor v);
    // Unset: the grid's title font
    TFont *Font();
    void SetFont(const TFont *f);
    TAlignment Alignment() const;
    void SetAlignment(TAlignment v);
    virtual String DefaultCaption() const;
    virtual TColor DefaultColor() const;
    virtual TAlignment DefaultAlignment() const;
    virtual void RestoreDefaults();
    void Assign(const TPersistent *Source) override;

protected:
    void Changed();

private:
    void FontChanged();
    TColumn *column_;
    String caption_;
    TColor color_ = clBtnFace;
    TAlignment alignment_ = taLeftJustify;
    std::unique_ptr<TFont> font_;
    bool copyingFont_ = false;
};

class TColumn : public TPersistent
{
public:
    explicit TColumn(TDBGridColumns *Collection);
    ~TColumn() override;
    TDBGridColumns *Collection() const { return collection_; }
    TCustomDBGrid *Grid() const;
    int Index() const;
    void SetIndex(int v);
    String DisplayName() const;

    const String &FieldName() const { return fieldName_; }
    void SetFieldName(const String &v);
    // The grid's dataset's field of that name (looked up while the link is active), or the one set
    TField *Field() const;
    void SetField(TField *f);
    int Width() const;
    void SetWidth(int v);
    TColor Color() const;
    void SetColor(TColor v);
    TFont *Font();
    void SetFont(const TFont *f);
    TAlignment Alignment() const;
    void SetAlignment(TAlignment v);
    bool ReadOnly() const;
    void SetReadOnly(bool v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    // Visible in the grid (the flat columns here have no parent that could be collapsed)
    bool Showing() const { return visible_; }
    TColumnTitle *Title();
    const TColumnTitle *Title() const { return const_cast<TColumn *>(this)->Title(); }
    TStrings *PickList();
    const TStrings *PickList() const { return const_cast<TColumn *>(this)->PickList(); }
    bool HasPickList() const { return pickList_ && pickList_->Count() > 0; }
    int DropDownRows() const { return dropDownRows_; }
    void SetDropDownRows(int v) { dropDownRows_ = std::max(1, v); }
    TColumnButtonStyle ButtonStyle() const { return buttonStyle_; }
    void SetButtonStyle(TColumnButtonStyle v);
    // Columns at depth: every column here is at depth 0, its own parent column
    int Depth() const { return 0; }
    TColumn *ParentColumn() const { return nullptr; }
    bool Expanded() const { return false; }
    TColumnValues AssignedValues() const { return assigned_; }

    virtual int DefaultWidth() const;
    virtual TColor DefaultColor() const;
    virtual TAlignment DefaultAlignment() const;
    virtual bool DefaultReadOnly() const;
    virtual void RestoreDefaults();
    void Assign(const TPersistent *Source) override;

protected:
    friend class TColumnTitle;
    friend class TDBGridColumns;
    friend class TCustomDBGrid;
    // The title is made on first use, so a descendant's CreateTitle is the one that runs
    virtual TColumnTitle *CreateTitle();
    void Changed(bool AllItems = false);
    TColumnValues assigned_;

private:
    void FontChanged();
    TDBGridColumns *collection_;
    String fieldName_;
    int width_ = 64;
    TColor color_ = clWindow;
    TAlignment alignment_ = taLeftJustify;
    bool readOnly_ = false, visible_ = true;
    std::unique_ptr<TFont> font_;
    bool copyingFont_ = false;
    std::unique_ptr<TColumnTitle> title_;
    std::unique_ptr<TStringList> pickList_;
    int dropDownRows_ = 7;
    TColumnButtonStyle buttonStyle_ = TColumnButtonStyle::cbsAuto;
};

enum class TColumnNotification
{
    cnAdded,
    cnExtracting,
    cnDeleting
};
using TColumnClass = std::function<TColumn *(TDBGridColumns *)>;

// The grid's columns, in display order; owns them
class TDBGridColumns : public TPersistent
{
public:
    TDBGridColumns(TCustomDBGrid *Grid, TColumnClass ItemClass);
    ~TDBGridColumns() override;
    TCustomDBGrid *Grid() const { return grid_; }
    TColumn *Add();
    int Count() const { return int(items_.size()); }
    TColumn *Items(int i) const;
    TColumn *operator[](int i) const { return Items(i); }
    void Delete(int i);
    void Clear();
    // The collection's order changes; the column keeps its settings
    void Move(int FromIndex, int ToIndex);
    int IndexOf(const TColumn *c) const;
    TDBGridColumnsState State() const;
    // csDefault drops the columns and makes them again from the fields
    void SetState(TDBGridColumnsState v);
    void RebuildColumns();
    void RestoreDefaults();
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }
    void Assign(const TPersistent *Source) override;

protected:
    friend class TColumn;
    friend class TCustomDBGrid;
    // A column (or, with null, the whole collection) changed
    virtual void Update(TColumn *Item);
    virtual void Notify(TColumn *Item, TColumnNotification Action) {}
    void Changed(TColumn *Item);

private:
    TCustomDBGrid *grid_;
    TColumnClass itemClass_;
    std::vector<std::unique_ptr<TColumn>> items_;
    int updateCount_ = 0;
    bool pending_ = false;
    bool defaultState_ = true;
};

// The grid's data link: the record window and the grid's mapping of data columns to fields
class TGridDataLink : public TDataLink
{
public:
    explicit TGridDataLink(TCustomDBGrid *Grid);
    ~TGridDataLink() override;
    TCustomDBGrid *Grid() const { return grid_; }
    // The editor changed the current cell's text: the next UpdateData writes it to the field
    void Modified() { modified_ = true; }
    bool IsModified() const { return modified_; }
    bool InUpdateData() const { return inUpdateData_; }
    // The editor's text is dropped; the cell shows the field again
    void Reset();
    // Writes the edited text to the field (also when the dataset posts); the flag stays on a refusal
    void UpdateData() override;

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int Distance) override;
    void EditingChanged() override;
    void LayoutChanged() override;
    void RecordChanged(TField *Field) override;
    void FocusControl(TField *Field) override;

private:
    TCustomDBGrid *grid_;
    bool modified_ = false, inUpdateData_ = false;
};

// The rows picked in a dgMultiSelect grid, by bookmark; sorted, so Find is a binary search
class TBookmarkList
{
public:
    explicit TBookmarkList(TCustomDBGrid *Grid) : grid_(Grid) {}
    int Count() const { return int(list_.size()); }
    const TBookmark &Items(int i) const { return list_.at(std::size_t(i)); }
    bool CurrentRowSelected() const;
    void SetCurrentRowSelected(bool v);
    bool Find(const TBookmark &Item, int &Index) const;
    int IndexOf(const TBookmark &Item) const;
    void Clear();
    // Deletes the picked records from the dataset
    void Delete();
    // Drops bookmarks whose rows are gone; true when any was dropped
    bool Refresh();
    // The dataset changed under the list (closed: every mark goes)
    void LinkActive(bool Value);

private:
    TBookmark Current() const;
    TCustomDBGrid *grid_;
    std::vector<TBookmark> list_;
};

using TDrawColumnCellEvent =
    std::function<void(TObject *Sender, const TRect &Rect, int DataCol, TColumn *Column, TGridDrawState State)>;
using TDrawDataCellEvent = std::function<void(TObject *Sender, const TRect &Rect, TField *Field, TGridDrawState State)>;
using TDBGridClickEvent = std::function<void(TColumn *Column)>;

class TCustomDBGrid : public TCustomGrid
{
public:
    explicit TCustomDBGrid(TComponent *AOwner);
    ~TCustomDBGrid() override;

    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *v);
    TGridDataLink *DataLink();
    TDBGridColumns *Columns();
    void SetColumns(const TDBGridColumns *v) { Columns()->Assign(v); }

    TDBGridOptions Options() const { return options_; }
    void SetOptions(TDBGridOptions v);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    TFont *TitleFont() { return titleFont_.get(); }
    void SetTitleFont(const TFont *f) { titleFont_->Assign(f); }
    // The current data column and its field
    int SelectedIndex() const;
    void SetSelectedIndex(int v);
    TField *SelectedField();
    void SetSelectedField(TField *f);
    TBookmarkList *SelectedRows() { return &bookmarks_; }
    // The fields shown, in column order (null for a column without a field)
    int FieldCount();
    TField *Fields(int i);

    void DefaultDrawColumnCell(const TRect &Rect, int DataCol, TColumn *Column, TGridDrawState State);
    void DefaultDrawDataCell(const TRect &Rect, TField *Field, TGridDrawState State);
    // Layout lock: changes of columns and options apply once, at the last EndLayout
    void BeginLayout();
    void EndLayout();
    void BeginUpdate() { ++updateLock_; }
    void EndUpdate();
    int UpdateLock() const { return updateLock_; }
    int LayoutLock() const { return layoutLock_; }
    // 1 with the indicator column (titles: 1 with titles), else 0
    int IndicatorOffset() const { return indicatorOffset_; }
    int TitleOffset() const { return titleOffset_; }
    int RawToDataColumn(int ACol) const { return ACol - indicatorOffset_; }
    int DataToRawColumn(int ACol) const { return ACol + indicatorOffset_; }
    // The column shown at that title depth for Col (the column itself: the columns here are flat)
    TColumn *ColumnAtDepth(TColumn *Col, int ADepth) const { return ADepth == 0 ? Col : nullptr; }
    bool EditorVisible() const { return EditorMode(); }
    static constexpr int IndicatorWidth = 11;

    TDrawColumnCellEvent OnDrawColumnCell;
    TDrawDataCellEvent OnDrawDataCell;
    TNotifyEvent OnColEnter, OnColExit, OnEditButtonClick;
    TDBGridClickEvent OnCellClick, OnTitleClick;
    TMovedEvent OnColumnMoved;

protected:
    virtual TGridDataLink *CreateDataLink();
    // The base constructor already needs a link: a descendant's constructor calls this so that the link is
    // the one its CreateDataLink makes (the data source and window size carry over)
    void RecreateDataLink();
    virtual TDBGridColumns *CreateColumns();
    virtual void ColEnter();
    virtual void ColExit();
    virtual void CellClick(TColumn *Column);
    virtual void TitleClick(TColumn *Column);
    virtual void DrawColumnCell(const TRect &Rect, int DataCol, TColumn *Column, TGridDrawState State);
    // The older cell event, raised while the columns follow the fields (csDefault)
    virtual void DrawDataCell(const TRect &Rect, TField *Field, TGridDrawState State);
    // A row picked by bookmark, or the selected cell while the grid has the focus (or always shows the
    // selection) and no update lock holds (row select draws through the lock)
    virtual bool HighlightCell(int DataCol, int DataRow, const String &Value, TGridDrawState AState);
    virtual void LayoutChanged();
    virtual void LinkActive(bool Value);
    // The record window moved by Distance rows
    virtual void Scroll(int Distance);
    virtual void SetColumnAttributes();
    virtual void DataChanged();
    virtual void EditingChanged();
    virtual void RecordChanged(TField *Field);
    // The edited text goes to the selected field
    virtual void UpdateData();
    // The grid's current row follows the link's active record
    virtual void UpdateActive();
    virtual void EditButtonClick();
    // Makes the data column current (Direction skips columns of no width that way); runs ColExit/ColEnter
    void MoveCol(int RawCol, int Direction = 0);
    bool AcquireLayoutLock();
    void InvalidateTitles() { Invalidate(); }

    void DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState) override;
    bool SelectCell(int ACol, int ARow) override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void ColWidthsChanged() override;
    void TopLeftChanged() override;
    bool BeginColumnDrag(int &Origin, int &Destination, const TPoint &MousePt) override;
    bool CheckColumnDrag(int &Origin, int &Destination, const TPoint &MousePt) override;
    bool EndColumnDrag(int &Origin, int &Destination, const TPoint &MousePt) override;
    TInplaceEdit *CreateEditor() override;
    void EditorExit(TInplaceEdit *Editor) override;
    void EditorStyle(TInplaceEdit *Editor) override;
    bool CanEditShow() override;
    bool CanEditModify() override;
    bool CanEditAcceptKey(char16_t Key) override;
    String GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const String &Value) override;
    String GetEditMask(int ACol, int ARow) override;
    int GetEditLimit() override;
    TEditStyle GetEditStyle(int ACol, int ARow) override;
    bool VertBarNeeded() const override;
    void VertScrollInfo(int &Range, int &Page, int &Pos) const override;
    void VertScrollBy(int Code) override;
    // The window's first record goes to Pos
    void VertScrollTo(int Pos) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;
    void KeyPress(char16_t &Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Resize() override;
    void FontChanged() override;
    void Loaded() override;
    void DefaultHandler(TMessage &Message) override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void DoExit() override;
    // The focus left the grid and its editor: an untouched inserted record goes (dgCancelOnExit), else the
    // edited text reaches its field (a refusal keeps the focus where it was)
    virtual void GridExit();

private:
    friend class TGridDataLink;
    friend class TDBGridColumns;
    friend class TColumn;
    friend class TBookmarkList;
    void InternalLayout();
    void UpdateRowCount();
    void ExitTo(TWinControl *from);
    void SyncGridOptions();
    void DrawTitleCell(int ACol, const TRect &ARect);
    void DrawIndicatorCell(int DataRow, const TRect &ARect);
    TColumn *ColumnOfRaw(int ACol);
    void EditingMoved();

    std::unique_ptr<TGridDataLink> dataLink_;
    std::unique_ptr<TDBGridColumns> columns_;
    std::unique_ptr<TFont> titleFont_;
    TBookmarkList bookmarks_;
    TDBGridOptions options_ = {dgEditing, dgTitles,        dgIndicator,    dgColumnResize, dgColLines,     dgRowLines,
                               dgTabs,    dgConfirmDelete, dgCancelOnExit, dgTitleClick,   dgTitleHotTrack};
    bool readOnly_ = false;
    int indicatorOffset_ = 1, titleOffset_ = 1;
    int layoutLock_ = 0, updateLock_ = 0;
    bool layoutSet_ = false, inLayout_ = false, inColExit_ = false;
    String editText_;
    int titlePressCol_ = -1;
    bool titleDragged_ = false;
};

class TDBGrid : public TCustomDBGrid
{
public:
    using TCustomDBGrid::TCustomDBGrid;
};
