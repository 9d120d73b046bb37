#pragma once
// Base of every record and document edit form: a main data source the opener binds to its table, an event proxy
// towards the opening view, per-user settings (size, position, colours) and the side-by-side registry link.

#include "framework/controls/QlvForms.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBViewHooks.h"
#include "platform/rtl/DateTime.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

class TMultiFormsItem;
class TQlvDBModule;
class IQlvReader;
class IQlvWriter;
class TAccellObj;
class TQlvTabCtrl32;
class TMemTable;
class TStringList;
class TPanel;
class TQlvTouchButton;

// Posted to the active edit form to record the control under a screen point (WParam X, LParam Y).
constexpr UINT WM_QLV_RECORDCONTROL = WM_QLV_EXTERNALCLICK; // the form base posts it on a right press
// Posted to the search form of a side-by-side document when its edit form has closed (WParam: the form).
constexpr UINT WM_QLV_MULTIFORMCLOSED = 5125;

// The data source of an edit form: made in code, never stored with the form. Owned by an edit form, its four
// events are the form's: reading answers the form's handler, writing sets both.
class TQlvDBLocalNotPersistentDataSource : public TQlvDBNotPersistentDataSource
{
public:
    using TQlvDBNotPersistentDataSource::TQlvDBNotPersistentDataSource;
    void SetOnRecordChanged(TNotifyEvent v) override;
    TNotifyEvent GetOnRecordChanged() const override;
    void SetOnStateChange(TNotifyEvent v) override;
    TNotifyEvent GetOnStateChange() const override;
    void SetOnDataChange(TDataChangeEvent v) override;
    TDataChangeEvent GetOnDataChange() const override;
    void SetOnUpdateData(TNotifyEvent v) override;
    TNotifyEvent GetOnUpdateData() const override;
};

// The calculator pad of a sizeable edit form (framework/utils/SmarComp).
class IQlvSmartComp
{
public:
    virtual ~IQlvSmartComp() = default;
    // The pad's tool panel, placed on the edit form.
    virtual TWinControl* CompPanel() = 0;
    virtual bool CompPanelHidden() const = 0;
    virtual void SetCompPanelHidden(bool Value) = 0;
};

// Count of visible screen forms laid behind edit forms.
extern int32_t ParavaneVizibile;

// The event proxy of an edit form: made in code, never stored with the form.
class TNotPersistentEventProxy : public TQlvDBEventProxy
{
public:
    using TQlvDBEventProxy::TQlvDBEventProxy;

protected:
    void DefineProperties(std::vector<TPropInfo>&) const override {}
};

// The run-time designer's tool while an edit form applies its design table: it fills the form's parent and
// control registers with the form's containers and controls, applies the current row of the design table to a
// control of the row's kind, and creates the columns of an added grid. Freed when the design is applied.
class IQlvDesignTool
{
public:
    virtual ~IQlvDesignTool() = default;
    virtual void FillRegisters() = 0;
    virtual void InitControl(int Tip, TControl* Control) = 0;
    virtual void CreateGridColums(TControl* Grid) = 0;
    // The control of an added row, made the tool's way under Parent; nullptr leaves it to the form.
    virtual TControl* NewControl(int, TWinControl*) { return nullptr; }
};

class TQlvDBEditForm;

// The form layer's tool: the registers from the form's own containers and controls, no initialisers (the designer's
// tool fills its registers the same way).
class TQlvDefaultDesignTool : public IQlvDesignTool
{
public:
    explicit TQlvDefaultDesignTool(TQlvDBEditForm* Form) : FForm(Form) {}
    void FillRegisters() override;
    void InitControl(int, TControl*) override {}
    void CreateGridColums(TControl*) override {}

protected:
    TQlvDBEditForm* FForm;
};

// The check-list dialog: titled lines with a check mark each, confirmed or not.
class IQlvChooseDialog
{
public:
    virtual ~IQlvChooseDialog() = default;
    virtual void InitChoose(const String& Title) = 0;
    virtual void NewLine(const String& Text, bool Checked) = 0;
    virtual bool ExecChoose(TComponent* Parent) = 0;
    virtual int Count() = 0;
    virtual bool Selectat(int Index) = 0;
    virtual String Denumirea(int Index) = 0;
    virtual void CloseChoose() = 0;
};

class TQlvDBEditForm : public TQlvTitleForm, public IQlvDBEditForm
{
public:
    explicit TQlvDBEditForm(TComponent* AOwner);
    ~TQlvDBEditForm() override;

    // Settings of the form: "Form@" + SaveName in the file Qlv_ApplicationDataPath + SaveName.
    void ReadObj(IQlvReader* Reader);
    void WriteObj(IQlvWriter* Writer);
    virtual void ReadMasterObj();
    virtual void WriteMasterObj();
    virtual void ReadChild() {}
    virtual void WriteChild() {}

    String LoadString(const String& Name, const String& DefVal);
    int LoadInteger(const String& Name, int DefVal);
    bool LoadBoolean(const String& Name, bool DefVal);
    TDateTime LoadDate(const String& Name, TDateTime DefVal);
    void SaveString(const String& Name, const String& Value);
    // Writes only when DefValue is -1 or Value differs from it.
    void SaveInteger(const String& Name, int Value, int DefValue);
    void SaveBoolean(const String& Name, bool Value);
    void SaveDate(const String& Name, TDateTime Value);

    TQlvDBDataSource* MainSource() const;
    TQlvDBEventProxy* EventProxy() const;
    // The net state of the opening search window's table; dsNetInactive without a search window.
    TQlvDBNetState GetNetState() const;
    TQlvDBNetState NetState() const { return GetNetState(); }
    bool IsModal() const;
    bool IsSizeable() const;
    bool HasBtnAdd();
    void EnableBtnIesire();
    // Clears the selection of every data grid of the form's grid list.
    void ClearGridsSelections() override;
    // The accelerator panel, created on first use (owned by the form; none without its factory).
    TControl* GetAccelPanel();
    TControl* AccelPanel() { return GetAccelPanel(); }
    bool IsAccelPanel() const;
    IQlvSmartComp* SmartComp() const { return FSmartComp; }

    // Input wizard: F7 starts and stops recording, F8 records the active control or plays a stored wizard.
    TAccellObj* GetAccelObj();
    TAccellObj* AccelObj() { return GetAccelObj(); }
    void ShowRecMode();
    void ShowPlayMode();
    void RestoreCaption();
    void KillWizard() override;
    void HideWizButtons();
    void BRecordClick(TObject* Sender);
    void BWizzardClick(TObject* Sender);
    void RecordCurrentControl(TMessage& Message);
    // The wizard keys, then the base handling.
    void WizardKeyDown(std::uint16_t& Key, TShiftState Shift);
    // Test mode: the outline of a test procedure listing the form's controls, into Qlv_Memo. True when the
    // form has a default navigator toolbar.
    bool VomitaControale();

    // Run-time design: the user's layout rows, kept per form and firm next to the form's settings.
    static void MakeTblDesign(TMemTable*& Tbl);
    // Qlv_ApplicationDataPath + settings name + "_" + firm short name + ".fds".
    String DesignFileFor(const String& FirmShortName) const;
    // Applies DesignData to the form through the designer's tool: containers first, then the other controls.
    virtual void ExecDesign();
    // Settings name, design file and the grids' settings names (caller frees).
    TStringList* getDesignFileList();
    // The configuration files the user picks, as names under Qlv_ApplicationDataPath (caller frees).
    TStringList* ChooseConfig();
    // Writes the settings now, then uploads the named files to the server's store; frees aList.
    void ExportConfig(TStringList* aList);
    // Deletes the chosen configuration files and puts the forms palette and the form's colour back.
    void ResetColors();
    void MesajReload();
    void SwitchHideMode();
    void PanelMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    std::unique_ptr<TMemTable> DesignData, OrigDesignData;
    // The designer's tool over the form's registers and design rows (none made: TQlvDefaultDesignTool). Virtual so
    // that a form may apply its design another way.
    virtual std::unique_ptr<IQlvDesignTool> CreateDesignTool();
    // The check-list dialog the configuration files are picked in (none: nothing is ever chosen).
    virtual IQlvChooseDialog* ChooseDialog();
    // A new control, owned by the form and placed under Parent, of a kind the design rows name: lookup (3),
    // data-aware glass, touch and plain buttons (10, 11, 13), grid (24) and the form's own kinds; nullptr for
    // the kinds never added.
    TControl* NewDesignKind(int Tip, TWinControl* Parent);

    // IQlvDBEditForm
    void SetSkipNavigate(bool Value) override { SkipNavigate = Value; }
    void SetEventStub(TComponent* Stub) override;
    void SetMainDataSet(TDataSet* DataSet) override;
    TDataSet* MainDataSet() const override;
    void SetSearchForm(TComponent* Form) override;
    void SetLogTableName(const String& Name) override { LogTableName = Name; }
    void ActivateFirstControl() override;
    void PlaceOver(TComponent* AllignForm) override;
    void ShowNonModal() override;
    int ShowModal() override;
    void Hide() override { TCustomForm::Hide(); }
    void SetMultiFormItem(TMultiFormsItem* Item) override { MultiFormItem = Item; }
    using TControl::SetColor;
    void SetColor(uint32_t Color) override { TControl::SetColor(TColor(Color)); }
    String Caption() const override { return GetCaption(); }
    void SetTitleCaption(const String& Text) override { SetCaption(Text); }
    void MultiFormCaption() override {}
    void SetFocus() override;

    // Form-level events, fired by the main source.
    TNotifyEvent OnRecordChanged;
    TNotifyEvent OnStateChange;
    TDataChangeEvent OnDataChange;
    TNotifyEvent OnUpdateData;

    String SaveName;
    String KeySaveName;
    String LogTableName;
    String FTest; // for descendants
    TComponent* SearchForm = nullptr;
    TComponent* FOriginalCurrentView = nullptr;
    TQlvDBModule* Module = nullptr;
    TMultiFormsItem* MultiFormItem = nullptr;
    IQlvReader* CurrentReader = nullptr;
    IQlvWriter* CurrentWriter = nullptr;
    int SavedWidth = 0, SavedHeight = 0;
    bool SkipDesign = false;
    bool SkipDesignSaveOnClose = false;
    bool SkipChangeColors = false;
    bool SkipActivate = false;
    bool MsgHolderActivated = false;
    bool HasBeenShown = false;
    bool Customizable = false;
    bool IsCustomForm = false;
    bool HideWiz = true;
    // Add/delete panels a descendant offers beside a grid bound to the first, second or third data source of
    // DSDesignList, the data sources the run-time design may bind added controls to.
    TPanel* PanelAddDel[3] = {nullptr, nullptr, nullptr};
    std::vector<TDataSource*> DSDesignList;
    TPanel* RecPanel = nullptr;
    TQlvTouchButton* BRecord = nullptr;
    TQlvTouchButton* BWizzard = nullptr;
    bool Qlv_RecordMODE = false;
    bool Qlv_PlayMODE = false;
    TComponent* OldPopup = nullptr;

protected:
    void Loaded() override;
    void DoShow() override;
    void DoClose(TCloseAction& Action) override;
    void Activate() override;
    void DoHide() override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void WndProc(TMessage& Message) override;
    VCL_MESSAGE_MAP(TQlvDBEditForm, TQlvTitleForm, {WM_QLV_RECORDCONTROL, &TQlvDBEditForm::RecordCurrentControl})
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Main form's left and width (the screen when there is none).
    void MainSpan(int& ML, int& MW) const;

private:
    TControl* FindButton(const String& Name) const;
    static TColor ButtonColor(TControl* b);
    static TColor ButtonMask(TControl* b);
    void ApplyButtonColors();
    std::vector<TQlvTabCtrl32*> TabControls() const;
    void ApplyTabColors();
    std::vector<TComponent*> Grids() const;
    std::vector<TControl*> TreeViews() const;
    void ApplyGridAndTreeColors();
    void WriteGridAndTreeColors();
    void PrepareTitleBar();
    void CreateSmartComp();
    std::map<String, std::pair<TColor, TColor>> FOldGridColors; // colour, fixed colour
    std::map<String, TColor> FOldTreeColors;
    IQlvSmartComp* FSmartComp = nullptr;
    TControl* FAccelPanel = nullptr;
    std::map<std::pair<String, String>, TColor> FOldColors;
    void CreateWizardBar();
    void DesignStep();
    String DesignSettingsName() const;
    TControl* AddDesignControl(IQlvDesignTool& Tool, int Tip, const String& Name, TWinControl* Parent);
    void CleanControlsRegister();
    std::vector<String> DesignGridNames();
    void PlayWizard();
    bool HasNavigatorToolbar() const;
    WPARAM FActivation = 0; // kind of the last window activation (WA_ACTIVE, WA_CLICKACTIVE)
    TAccellObj* FAccelObj = nullptr;
    TQlvDBLocalNotPersistentDataSource* FMainSource = nullptr;
    TNotPersistentEventProxy* FEventProxy = nullptr;
};
