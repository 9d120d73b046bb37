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
constexpr UINT WM_QLV_RECORDCONTROL = 5121;
// Posted to the search form of a side-by-side document when its edit form has closed (WParam: the form).
constexpr UINT WM_QLV_MULTIFORMCLOSED = 5125;

// The data source of an edit form: made in code, never stored with the form.
class TQlvDBLocalNotPersistentDataSource : public TQlvDBNotPersistentDataSource
{
public:
    using TQlvDBNotPersistentDataSource::TQlvDBNotPersistentDataSource;
};

// The event proxy of an edit form: made in code, never stored with the form.
class TNotPersistentEventProxy : public TQlvDBEventProxy
{
public:
    using TQlvDBEventProxy::TQlvDBEventProxy;

protected:
    void DefineProperties(std::vector<TPropInfo>&) const override {}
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
    TQlvDBNetState GetNetState() const;
    TQlvDBNetState NetState() const { return GetNetState(); }
    bool IsModal() const;
    bool IsSizeable() const;
    bool HasBtnAdd();
    void EnableBtnIesire();

    // Input wizard: F7 starts and stops recording, F8 records the active control or plays a stored wizard.
    TAccellObj* GetAccelObj();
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

    // Run-time design: the user's layout rows, kept per form and firm next to the form's settings.
    static void MakeTblDesign(TMemTable*& Tbl);
    // Qlv_ApplicationDataPath + settings name + "_" + firm short name + ".fds".
    String DesignFileFor(const String& FirmShortName) const;
    // Applies DesignData to the form; the designer's tool plugs in through RunDesign.
    virtual void ExecDesign();
    // Settings name, design file and the grids' settings names (caller frees).
    TStringList* getDesignFileList();
    void MesajReload();
    std::unique_ptr<TMemTable> DesignData, OrigDesignData;
    // Settings names of the form's grids, last owned first (the grids layer answers).
    static std::function<void(TQlvDBEditForm*, TStringList*)> GridSettingsNames;
    // Information message (centred, OK) of the utilities layer.
    static std::function<void(const String& Msg, const String& Title)> ShowDesignMessage;

    // IQlvDBEditForm
    void SetSkipNavigate(bool Value) override { SkipNavigate = Value; }
    void SetEventStub(TComponent* Stub) override;
    void SetMainDataSet(TDataSet* DataSet) override;
    TDataSet* MainDataSet() const override;
    void SetSearchForm(TComponent* Form) override { SearchForm = Form; }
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
    TComponent* PanelAddDel = nullptr;
    TPanel* RecPanel = nullptr;
    TQlvTouchButton* BRecord = nullptr;
    TQlvTouchButton* BWizzard = nullptr;
    bool Qlv_RecordMODE = false;
    bool Qlv_PlayMODE = false;
    TComponent* OldPopup = nullptr;

    // Hooks for what later layers plug in: the run-time design step on first show, the test-script outline,
    // the search form's module reload on activation of a modal form, the navigator toolbar's add/exit buttons.
    static std::function<void(TQlvDBEditForm*)> RunDesign; // the designer's ExecDesign
    static std::function<bool(TQlvDBEditForm*)> WriteTestOutline; // true: the form has a navigator toolbar
    static std::function<void(TQlvDBEditForm*)> ReloadSearchModule;
    static std::function<int(TQlvDBEditForm*)> NavigatorAddEnabled; // 1 enabled, 0 disabled, -1 no toolbar
    static std::function<void(TQlvDBEditForm*)> NavigatorEnableExit;

protected:
    void Loaded() override;
    void DoShow() override;
    void DoClose(TCloseAction& Action) override;
    void Activate() override;
    void DoHide() override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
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
    std::map<std::pair<String, String>, TColor> FOldColors;
    void CreateWizardBar();
    void DesignStep();
    void PlayWizard();
    TAccellObj* FAccelObj = nullptr;
    TQlvDBLocalNotPersistentDataSource* FMainSource = nullptr;
    TNotPersistentEventProxy* FEventProxy = nullptr;
};
