#pragma once
// Base of the windows through which a data view is browsed and a record picked, added or edited: it binds the
// view to its search grid through a data source of its own, positions the view on an initial record, formats
// the grid's columns by field type, opens the view's edit form modally, keeps its per-user settings and keeps
// the session's main connection and module in step with the window that has the focus.

#include "framework/controls/QlvForms.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBViewHooks.h"

#include <functional>
#include <utility>
#include <vector>

class IQlvReader;
class IQlvWriter;
class TButton;
class TQlvDBDataViewInfo;
class TQlvDBDataViewProps;
class TQlvDBEditForm;
class TQlvDBColumn;
class TQlvDBSearchGrid;
class TField;
class TMultiFormsObj;
class TStringGrid;
class TDesignObj;
class TStringList;
class TmlText;
class TMLCtrl32;

// A text of the controls' text module, or the fallback while the module does not exist.
String QlvCtrlText(const char *Fallback, TmlText *TMLCtrl32::*Entry);

using TGet_EDIT_MULTI = std::function<bool(TObject *aMultiForm, int64_t &CodDoc, int64_t TipDoc)>;

class TQlvDBSearchBaseForm : public TQlvTitleForm, public IQlvDBSearchForm
{
public:
    explicit TQlvDBSearchBaseForm(TComponent *AOwner);
    ~TQlvDBSearchBaseForm() override;

    virtual void EditColumns() {}
    virtual void EditRecord(int aHelpContext);
    virtual int64_t AddRecord(int aHelpContext);
    virtual void SetView(TQlvDBDataViewProps *Value) override;
    virtual TQlvDBDataViewInfo *Get_Info() const;
    virtual void WriteChild();
    virtual void ReadChild();
    virtual void MultiCaption() = 0;
    virtual void DisableButtons() = 0;
    void EnableButtons() override = 0;
    virtual void SetEditPos() = 0;
    String GetTextFromGrid() override;
    void AddCustomizers() override = 0;
    int ShowForm(TComponent *Control, int NewWidth, int NewHeight) override = 0;

    TQlvDBDataViewInfo *_Info() const { return Get_Info(); }
    TDataSet *_View() const;
    TQlvDBDataViewProps *View() const { return FViewProps; }
    // Translations of a search form belong to its view's data module; its grid keys carry the view's name.
    String TradOwnerName() const override;
    String TradGridName() const;
    TQlvDBSearchGrid *BaseGrid() const { return FBaseGrid; }
    TStringGrid *BaseFilter() const { return FBaseFilter; }
    TQlvDBDataSource *BaseDS() const { return FBaseDS; }
    TQlvDBNetState GetNetState() const;
    TQlvDBNetState NetState() const { return GetNetState(); }
    bool HasFocus() const { return FHasFocus; }
    void SetHasFocus(bool Value);
    // The edit form, created when there is none
    TQlvDBEditForm *GetEditForm();
    // The edit form of the add or edit in progress (null outside one)
    TQlvDBEditForm *EditForm() const { return FEditForm; }
    void DestroyEditForm();
    // Deletes the current record after the question (Ctrl+Delete, the delete button)
    void GridDeleteCurrentRecord(bool &Deleted) override;
    void GridDeleteRecords();
    // The edit form is going away by itself: the window only forgets it
    void EditFormForget() { FEditForm = nullptr; }
    TQlvDBDrawTreeIconEvent OnDrawTreeIcon;
    TQlvDBCheckNodeTypeEvent OnCheckNodeType;
    TQlvDBDrawACellEvent OnDrawACell;

    void ReadObj(IQlvReader *Reader);
    void WriteObj(IQlvWriter *Writer);
    void SaveInteger(const String &Name, int Value);
    void SaveBoolean(const String &Name, bool Value);
    String LoadString(const String &Name, const String &DefVal);
    int LoadInteger(const String &Name, int DefVal);
    bool LoadBoolean(const String &Name, bool DefVal);
    void ExportConfig();
    TStringList *getDesignFileList();
    void ReloadModule();
    void ReloadMulti();
    void GetTrad();
    void TestViews(TButton *Sender);
    // The grid's layout under the child name "View" of the form's key
    void WriteGridConfig();
    void ReadGridConfig();
    // The design theme of the user's display option (null: none loaded, the layout's colours stay)
    static TDesignObj *Theme();
    // The theme's view colours on the form, its title bar and its grid; returns the filter row's colour
    // (the view colour made lighter by 40, then by 20), or Fallback without a theme.
    TColor ApplyViewTheme(TColor Fallback);

    // IQlvDBSearchForm
    void SetSearchStart(QChar Key) override { FSearchStart = Key; }
    QChar SearchStart() const override { return FSearchStart; }
    void SetHiddenColl(int Value) override { FHiddenColl = Value; }
    int HiddenColl() const { return FHiddenColl; }
    void SetSearchInitCode(int64_t Code) override { FSearchInitCode = Code; }
    int64_t SearchInitCode() const override { return FSearchInitCode; }
    int HelpContext() const override { return TControl::HelpContext(); }
    void SetHelpContext(int Value) override { TControl::SetHelpContext(Value); }
    void SetCaption(const String &Value) override { TQlvTitleForm::SetCaption(Value); }
    bool Visible() const override { return TControl::Visible(); }
    TComponent *SearchGrid() const override;
    TComponent *GetEditForm() const override;

    IQlvReader *CurrentReader = nullptr;
    IQlvWriter *CurrentWriter = nullptr;
    String KeySaveName;
    String SaveName;
    TGet_EDIT_MULTI On_EDIT_MULTI;
    TComponent *Action = nullptr;
    bool SkipRaise = false;
    bool Checking = false;
    String FilterBufInf, FilterBufSup, FilterFld, FilterTxt;
    TComponent *AlignControl = nullptr;
    TMultiFormsObj *MultiFormsObj = nullptr;

    // The document navigator for the view's current row (the "Navigator" button of document views)
    // Installed by documents/NavigatorDoc.
    static std::function<void(TDataSet *View)> NavDocProcedure;
    // The change log of the record the "Log" button names (module, table, code)
    // Waiting for a viewer of a document's change log (no unit of the documents keeps one yet).
    static std::function<void(TComponent *Module, const String &TableName, int64_t Code, int Extra)> LogDocProcedure;
    // The view-columns editor (modal) for a view's save name; connected by the editor's unit
    // Installed by framework/grids/ViewColsFrm.
    static std::function<void(const String &SaveName, bool IsCustomForm, TComponent *Connection)> EditViewColumns;

protected:
    static void FormatColumnByField(TQlvDBColumn *c, TField *f);
    void Loaded() override;
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
    void Activate() override;
    void Deactivate() override;
    void WndProc(TMessage &Message) override;
    void CMEnter(TMessage &Message);
    void WMParentNotify();
    void Notification(TComponent *AComponent, TOperation Operation) override;
    // The first owned component with Tag 101 becomes the search grid (constructors of the layouts call it)
    void FindBaseGrid();
    // A side-by-side document's edit form closed (message 5125)
    void MultiFormClosed(TComponent *EditForm);

    TQlvDBEditForm *FEditForm = nullptr;
    TQlvDBSearchGrid *FBaseGrid = nullptr;
    TStringGrid *FBaseFilter = nullptr;
    TQlvDBDataSource *FBaseDS = nullptr;
    TQlvDBTable *FTable = nullptr;
    QChar FSearchStart = QChar(13);
    int FHiddenColl = 0;
    int64_t FSearchInitCode = 0;
    TQlvDBDataViewProps *FViewProps = nullptr;
    bool FHasFocus = false;

private:
    void PrepareColumns();
    void FormatColumns();
    void HookGridEvents();
};

// "Filtru : o linie" / "Filtru : N linii" for the dataset's rows.
String FilterCountText(TDataSet *DataSet);

// The standard, extended or named search window of a view (the view's hook). Called by InstallFrameworkHooks;
// later calls do nothing.
void QlvSearchFormsInstall();
// Named search windows of other units: "T" + SearchFormName -> a new window owned by the application.
void RegisterSearchFormClass(const String &ClassName, std::function<TQlvDBSearchBaseForm *(TComponent *Owner)> Make);
