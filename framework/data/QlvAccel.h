#pragma once
// The input wizard recorder of edit forms: recorded steps (control, label, value, flags), their step file, and
// their replay through the accelerator panel. The screens (action list, accelerator panel, file editor) and the
// class tests of the controls belong to the forms layer, which installs AccelHooks().

#include "platform/rtl/Classes.h"

#include <functional>
#include <vector>

class TMemTable;

enum recType
{
    recNone,
    recAction,
    recButton,
    recLookup,
    recGrid,
    recEdit,
    recCheckbox,
    recRadio,
    recCombobox,
    recTab
};

class TRecordObj : public TObject
{
public:
    TComponent *Ctrl = nullptr;
    String CtrlName;
    String Value;
    String sLabel;
    bool IsValueDefault = false;
    bool IsValueModify = false;
    recType CtrlType = recNone;
    bool AbortRec = false;

    recType InitForRec(TComponent *aCtrl);
    recType InitForPlay(TComponent *Owner, const String &aCtrlName, const String &aLabel, const String &aValue,
                        recType aCtrlType, bool xIsValueDefault, bool xIsValueModify);
    // Asks what to record for the control; recNone when cancelled or without a control.
    recType ExecuteRec();
    // 1 to go on, -1 to go back one step.
    int PlayRec();
};

class TAccellObj : public TObject
{
public:
    explicit TAccellObj(TComponent *AOwner);
    ~TAccellObj() override;

    void DoRec(TComponent *aCtrl);
    bool MakeStruct();
    bool Load();
    void Execute(bool &Qlv_PlayMODE);
    // 2 without a step table; otherwise the file dialog's modal result.
    int Save();
    void EmptyColl();

    TComponent *Form = nullptr;
    TMemTable *Table = nullptr;
    String TablePath;
    String TableName;
    std::vector<TRecordObj *> AccelColl;
    TRecordObj *RecObj = nullptr;

    // TablePath + TableName + ".FDS"
    String StepFile() const;

private:
    void NewTable();
};

// Asks the user for the value of one control as a one-step wizard.
void AskForData(TComponent *aCtrl, const String &aLabel, TNotifyEvent OnBeforeShow);

// What the recorder needs of the forms layer.
struct TAccelHooks
{
    // The step kind of a control by the class tests; a radio button answers recRadio and replaces aCtrl by its parent.
    // Installed by framework/controls/QlvAccelControls.
    std::function<recType(TComponent *&aCtrl)> ControlType;
    // The label a step shows for a control of that kind (button or check box text, lookup caption, linked label ...).
    // Installed by framework/controls/QlvAccelControls.
    std::function<String(TComponent *aCtrl, recType Kind)> ControlLabel;
    // The hint of a windowed control; empty when none.
    // Installed by framework/controls/QlvAccelControls.
    std::function<String(TComponent *aCtrl)> ControlHint;
    // The value recorded for the control (current key, text, "1"/"0", item index, page name).
    // Installed by framework/controls/QlvAccelControls.
    std::function<String(TComponent *aCtrl, recType Kind)> ControlValue;
    // The button lies on a default navigator toolbar.
    // Installed by framework/controls/QlvAccelControls.
    std::function<bool(TComponent *aCtrl)> OnDefaultNavigator;
    // A button of the navigator toolbars among the owner's components.
    // Installed by framework/controls/QlvAccelControls.
    std::function<TComponent *(TComponent *Owner, const String &Name)> FindNavigatorButton;
    // The action list dialog at the control: the chosen index, -1 when closed.
    // Installed by framework/utils/QlvAccelPanel.
    std::function<int(TComponent *aCtrl, const String &Caption, const std::vector<String> &Items)> ChooseAction;
    // The "recorded" information message.
    // Installed by framework/controls/QlvAccelControls.
    std::function<void(const String &Msg)> ShowRecorded;
    // The accelerator panel: plays a step (1 or -1) or asks for one value.
    // Installed by framework/utils/QlvAccelPanel.
    std::function<int(TRecordObj *Step)> PlayStep;
    // Installed by framework/utils/QlvAccelPanel.
    std::function<void(TRecordObj *Step, TNotifyEvent OnBeforeShow)> AskSingle;
    // The file editor before (true) or after recording; may change path and name; the modal result (1 OK).
    // Installed by framework/utils/QlvMemoEdit.
    std::function<int(String &Path, String &Name, bool Before)> EditFile;
    // The form's caption and the logged-on user's folder ("<firm>\<user>\").
    // Installed by framework/controls/QlvAccelControls.
    std::function<String(TComponent *Form)> FormCaption;
    // Installed by framework/controls/QlvAccelControls.
    std::function<String()> UserData;
};
TAccelHooks &AccelHooks();
