#pragma once
// A data module's description of one list (caption, SQL, view mode, edit form, allowed edit operations, the
// function code that guards it, events) and the run-time object that every view dataset carries: it opens the
// search window, tracks the current record and carries the list's events to the window.

#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSearchTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBViewHooks.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"

#include <vector>

class TDataSet;
class TQlvDBModule;
class TQlvDBEventStub;
class TQlvDBPatternSQLProperty;
class TQlvDBDataViewInfo;
class TQlvDBDataViewProps;
class TMultiFormsItem;

using TOnChooseEvent = std::function<void(QChar &Key, TDataSet *DataSet, bool &CanChoose)>;
using TOnInfoEvent = std::function<void(TDataSet *DataSet, TComponent *InfoText, TDateTime RefDate, bool DetaliatStoc,
                                        bool DetaliatRezervari, bool DetaliuPrevizionat, bool AlteSubunitati,
                                        int DoarGestiunea, int DoarContul)>;
using TOnEkivEvent = std::function<void(TDataSet *DataSet)>;
using TOnObjEvent = std::function<void(TDataSet *DataSet)>;
using TQlvDataSetNotifyEvent = std::function<void(TDataSet *DataSet)>;
using TQlvBeforeShowSearchEvent = std::function<void(TObject *Sender, TDataSet *DataSet)>;
using TOnCustomizeSearchGridProps = std::function<void(TComponent *Grid, TDataSet *DataSet)>;
using TOnInfoComenzi = std::function<void(TDataSet *DataSet, TDateTime RefDate, bool AlteSubunitati)>;

// From any dataset to the run-time object of its view (no reference counting).
class IQlvDBGenericDataView
{
public:
    virtual ~IQlvDBGenericDataView() = default;
    virtual TQlvDBDataViewProps *GetProps() = 0;
    virtual bool MoveToPK(int64_t Code) = 0;
};
TQlvDBDataViewProps *GetDataViewProps(TDataSet *View);

// One column of a view's designed grid: what the search window's grid takes over when it binds the view. Kept
// as plain data so that the data layer does not depend on the grids.
struct TQlvDBViewColumnDef
{
    String FieldName;
    String Title;
    int Width = 64;
    bool Visible = true;
    bool ReadOnly = false;
    // 0 left, 1 right, 2 centre; -1 the field's own alignment
    int Alignment = -1;
    // 0 text, 1 number, 2 date, 3 logical
    int DataType = 0;
    String DisplayFormat;
    bool IsSecondary = false, IsSelector = false, IsAutoComplete = false, Sortable = false;
    bool Bold = false, TreeColumn = false;
    // A flag column: 1 shows as a check mark in this colour (RGB), anything else empty; -1 an ordinary column
    int CheckMarkColor = -1;
    // A stored value shown as an empty cell (e.g. "-1" of a VAT rate that means none)
    String EmptyValue;
    // Stored values shown as a text of their own (value, text), e.g. a cancelled flag as "X" and "-"
    std::vector<std::pair<String, String>> ValueTexts;
};

class TQlvDBDataViewInfo : public TComponent
{
public:
    explicit TQlvDBDataViewInfo(TComponent *AOwner);
    ~TQlvDBDataViewInfo() override;
    void Assign(const TPersistent *Source) override;

    // Published
    const String &Caption() const { return FCaption; }
    void SetCaption(const String &v)
    {
        if (v != FCaption)
            FCaption = v;
    }
    bool NoTitle = false;
    int Width = 0, Height = 0;
    String IndexName;
    String SearchFormName;
    bool EditOnDblClick = false;
    bool Detailed = false;
    TQlvDBEditMode EditMode() const { return FEditMode; }
    void SetEditMode(TQlvDBEditMode v) { FEditMode = v; }
    bool FiltruVid = false;
    TQlvDBEditFormClass EditClass() const { return FEditClass; }
    void SetEditClass(TQlvDBEditFormClass v) { FEditClass = std::move(v); }
    String Package;
    TQlvDBTable *Table() const { return FTable; }
    void SetTable(TQlvDBTable *Value);
    TQlvDBViewMode ViewMode = vmSQL;
    TConnection *SQLConnection() const;
    void SetSQLConnection(TConnection *Value);
    TQlvDBDataViewCfg *ViewConfig() const { return FViewConfig; }
    TQlvDBSQLProperty *SQL() const { return FSQL; }
    void SetSQL(TQlvDBSQLProperty *Value);
    bool SQLFiltered = false;
    TQlvDBPatternSQLProperty *SQLFilteredByPK() const { return FSQLFilteredByPK; }
    void SetSQLFilteredByPK(TQlvDBPatternSQLProperty *Value);
    bool GetViewClosed = false;
    String InfoDecodeTable, InfoDecodePackage;
    String PermissionName;
    TNotifyEvent OnGetHints;
    TOnInfoEvent OnInfo;
    TOnEkivEvent OnEkiv;
    TOnObjEvent OnObj;
    TQlvDataSetNotifyEvent OnShowArhivaDoc;
    bool UseDate = false, UseInfo = false, UseEkiv = false, UseSelectAll = false, UseObj = false, UseArhivaDoc = false;
    TOnChooseEvent OnChoose;
    TNotifyEvent AfterChoose;
    TQlvBeforeShowSearchEvent BeforeShowSearch, AfterShowSearch;
    TOnCustomizeSearchGridProps OnCustomizeSearchGridProps;
    TNotifyEvent OnCustomizeSqlText;
    TQlvDataSetNotifyEvent AfterFilterApplied;
    TNotifyEvent AfterRecordAdded;
    TQlvDBBindParams OnBindParams;
    TQlvDBEventStub *EventStub() const { return FEventStub; }
    bool PersistanceEnabled = false;
    bool DecodeFromServerObj = false;
    TNotifyEvent OnProcessCodBare;
    // The designed grid of the view (empty: the grid shows the dataset's fields as they come)
    std::vector<TQlvDBViewColumnDef> Columns;
    // Drawing of the search window's grid, handed to the window when it binds the view
    TQlvDBDrawTreeIconEvent OnDrawTreeIcon;
    TQlvDBCheckNodeTypeEvent OnCheckNodeType;
    TQlvDBDrawACellEvent OnDrawACell;
    // The views made from this description let the user mark several rows (handed to their run-time object).
    bool MultiSelect = false;

    // Public
    bool IsCustomForm() const { return FIsCustomForm; }
    void SetIsCustomForm(bool v)
    {
        if (v != FIsCustomForm)
            FIsCustomForm = v;
    }
    TQlvDBModule *Module() const;
    TNotifyEvent OnResizeInfo, BeforeShowInfo, OnAddConfigColumns, BeforeRefreshView;
    TQlvDataSetNotifyEvent OnShowPretIntrare;
    TOnInfoComenzi OnShowInfoPromise, OnShowInfoNesosite;
    String SaveName;
    String BaseCols, BaseJoins, LookupCols, SuplimCols, SuplimColsDisplay, SuplimColsAlias, SuplimJoins;
    bool SingleDocument = true;
    bool ForteazaToate = false;
    bool InSelectAll = false;
    bool ForceAddRecord = false;
    bool ConfigLoaded = false;
    bool AreColoaneSuplimentare = false;
    bool ScanareCodBare = false;

    TDataSet *GetView(int Ident);
    TDataSet *FindView(int Ident) const;
    void RemoveView(int Ident);
    void ReleaseView(int Ident);
    bool InitDrepturi(String &SuplimentCaption);
    void EditOneRecord(int Ident, TComponent *AllignForm, int LocateIndex, int64_t Code, bool AutoEdit, bool NonModal,
                       TMultiFormsItem *aMultiElement);
    int64_t AddOneRecord(int Ident, TComponent *AllignForm, bool NonModal, TMultiFormsItem *aMultiElement);
    void DeleteOneRecord(int LocateIndex, int64_t Code);
    // Moves the list onto the record whose field LocateIndex is Code and has the table hold that record; nil when
    // the list has no such record.
    TDataSet *GoToRecord(int LocateIndex, int64_t Code);
    void LoadSQLConfig();
    void CheckMasterTable();
    void DoOnBindParams(TObject *Sender, TParams *Params);
    // SaveName from the module, the description and (for customised forms) the firm prefix.
    void UpdateSaveName();

    // Used by the view datasets of a detailed description.
    bool IsDestroying() const { return ComponentState().Contains(csDestroying); }

protected:
    virtual TDataSet *CustomCreateView(int Ident);
    void Loaded() override;
    // Published by name besides the base's: SQLConnection (so the module re-points its descriptions).
    void DefineProperties(std::vector<TPropInfo> &list) const override;
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    TComponent *CreateEditForm(int Ident, TMultiFormsItem *aMultiElement, bool NonModal);
    void CloseAfterRefusal(TComponent *Form, bool NonModal, bool CloseView);
    TDataSet *LocateInView(int LocateIndex, int64_t Code);

    String FCaption;
    TQlvDBEditMode FEditMode;
    TQlvDBEditFormClass FEditClass;
    TQlvDBTable *FTable = nullptr;
    TConnection *FSQLConnection = nullptr;
    TQlvDBDataViewCfg *FViewConfig = nullptr;
    TQlvDBEventStub *FEventStub = nullptr;
    TQlvDBSQLProperty *FSQL = nullptr;
    TQlvDBPatternSQLProperty *FSQLFilteredByPK = nullptr;
    std::vector<TDataSet *> FViews;
    bool FIsCustomForm = false;
};

class TQlvDBDataViewProps : public TComponent, public IQlvDBTableView
{
public:
    explicit TQlvDBDataViewProps(TComponent *AOwner);
    ~TQlvDBDataViewProps() override;

    TQlvDBDataViewInfo *Info() const { return FInfo; }
    void SetInfo(TQlvDBDataViewInfo *Value);
    bool MultiSelect = false;
    TOnChooseEvent OnChoose;
    TOnInfoEvent OnInfo;
    TOnEkivEvent OnEkiv;
    TOnObjEvent OnObj;
    TQlvDataSetNotifyEvent OnShowArhivaDoc;
    TNotifyEvent AfterChoose;
    TQlvBeforeShowSearchEvent BeforeShowSearch, AfterShowSearch;
    TOnCustomizeSearchGridProps OnCustomizeSearchGridProps;

    TComponent *EditForm() const;
    TComponent *SearchForm() const { return FSearchForm; }
    void SetSearchForm(TComponent *Value) { FSearchForm = Value; }
    TQlvDBViewMode ViewMode() const;
    int64_t CrtRecCod();
    void SetCrtRecCod(int64_t Value);
    intptr_t FormIdent() const;
    TQlvDBTable *Table() const { return FTable; }
    bool Allocated() const { return FAllocated; }
    void SetAllocated(bool Value);
    TQlvDBEditMode EditMode() const;
    void SetEditMode(TQlvDBEditMode Value);
    TDataSet *View() const { return FXView; }
    bool IsEof() const;
    bool IsBof() const;
    bool ForceRefresh = false;
    TComponent *CurrentAlignControl = nullptr;
    const String &SQLFilterText() const { return FSQLFilterText; }
    void SetSQLFilterText(const String &Value);
    bool SQLFilteringEnabled() const { return FSQLFilteringEnabled; }
    void SetSQLFilteringEnabled(bool Value);
    bool MustResetCache = false;
    bool MessageDenied_DONE = false;

    int ShowSearch(QChar &Key, TComponent *Control, int aHiddenColl, int64_t InitCode, int aHelpContext);
    void CreateSearch();
    bool DeleteCode(int64_t Code);
    bool SetToPos(QChar Key, int64_t Code);
    void RefreshCrtRecord(int64_t Code, bool ForceAppend);

    // IQlvDBTableView
    TDataSet *ViewDataSet() const override { return FXView; }
    String ViewPackageName() const override;
    int64_t ViewRecordCode() const override { return const_cast<TQlvDBDataViewProps *>(this)->CrtRecCod(); }
    void ViewRefreshRecord(int64_t RecId) override { RefreshCrtRecord(RecId, false); }
    void SetViewMustResetCache(bool Value) override { MustResetCache = Value; }
    bool ViewBof() const override { return IsBof(); }
    bool ViewEof() const override { return IsEof(); }
    uint32_t ViewFormIdent() const override { return uint32_t(FormIdent()); }
    TComponent *ViewEditForm() const override { return EditForm(); }

protected:
    virtual void CustomCreateSearch();
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    void FreeSearchForm();
    TComponent *FSearchForm = nullptr;
    TQlvDBTable *FTable = nullptr;
    TQlvDBDataViewInfo *FInfo = nullptr;
    bool FAllocated = false;
    TDataSet *FXView = nullptr;
    String FSQLFilterText;
    bool FSQLFilteringEnabled = false;
};

// View datasets: one per search-table kind, each carrying its run-time object.
class TQlvDBDataView : public TQlvDBSearchTable, public IQlvDBGenericDataView
{
public:
    explicit TQlvDBDataView(TComponent *AOwner, TQlvDBSearchType Type = stSQL);
    ~TQlvDBDataView() override;
    TQlvDBDataViewProps *Props() const { return FProps; }
    TQlvDBDataViewProps *GetProps() override { return FProps; }
    bool MoveToPK(int64_t Code) override;

protected:
    virtual void InternalCreateProps();
    TQlvDBDataViewProps *FProps = nullptr;
};

class TQlvDBDirectDataView : public TQlvDBDirectSearchTable, public IQlvDBGenericDataView
{
public:
    explicit TQlvDBDirectDataView(TComponent *AOwner);
    ~TQlvDBDirectDataView() override;
    TQlvDBDataViewProps *Props() const { return FProps; }
    TQlvDBDataViewProps *GetProps() override { return FProps; }
    bool MoveToPK(int64_t Code) override;

protected:
    virtual void InternalCreateProps();
    TQlvDBDataViewProps *ViewProps() const override { return FProps; }
    TQlvDBDataViewProps *FProps = nullptr;
};

class TQlvDBFilteredDirectDataView : public TQlvDBFilteredDirectSearchTable, public IQlvDBGenericDataView
{
public:
    explicit TQlvDBFilteredDirectDataView(TComponent *AOwner);
    ~TQlvDBFilteredDirectDataView() override;
    TQlvDBDataViewProps *Props() const { return FProps; }
    TQlvDBDataViewProps *GetProps() override { return FProps; }
    bool MoveToPK(int64_t Code) override;

protected:
    virtual void InternalCreateProps();
    TQlvDBDataViewProps *ViewProps() const override { return FProps; }
    TQlvDBDataViewProps *FProps = nullptr;
};

// Safe mode: views open without their extra columns (toggled from the lists window).
extern bool SafeMODE;
