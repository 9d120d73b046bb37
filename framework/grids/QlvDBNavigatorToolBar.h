#pragma once
// The navigator toolbars of the record edit forms: a few buttons in a corner that save, edit, cancel, close,
// add another record and move to the previous or next one, on the master table behind a data source, following
// its state and the rights of the view the table works for. Also the panel usable only while its source edits.

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCustomizer.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBSQLProperty.h"

#include "platform/db/DataSet.h"

#include <functional>
#include <memory>
#include <typeindex>

class TDataSource;
class TQlvDBMasterTable;
class TQlvDBButtonStateDataLink;
class TQlvGlassButton;

enum TQlvDBNavigatorOperation
{
    nopCancel,
    nopDelete,
    nopAppend,
    nopEdit,
    nopPost,
    nopNext,
    nopPrev,
    nopCancelAppend // never run: what a cancel of a record being inserted is reported as
};

enum TQlvDBNavigateOption
{
    noEdit,
    noNavigate,
    noInsert
};
using TQlvDBNavigateOptions = TSet<TQlvDBNavigateOption>;

using TQlvDBNavigatorOperationEvent = std::function<void(TComponent *Owner, TQlvDBNavigatorOperation op)>;
using TQlvDBNavigatorKeepAlive = std::function<void()>;

// A data link that reports its activity, record and editing changes.
class TQlvDBParentDataLink : public TDataLink
{
public:
    std::function<void(TQlvDBParentDataLink *Sender)> OnActiveChanged, OnDataSetChanged, OnEditingChanged;

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void EditingChanged() override;
};

class TQlvDBNavigatorToolbar : public TQlvBtnToolbar, public IQlvCustomized
{
public:
    explicit TQlvDBNavigatorToolbar(TComponent *AOwner);
    ~TQlvDBNavigatorToolbar() override;

    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *Value);
    TQlvDBNavigateOptions NavigateOptions() const { return FNavigateOptions; }
    void SetNavigateOptions(TQlvDBNavigateOptions Value);
    TQlvDBNavigatorOperationEvent BeforeOperation, AfterOperation;

    // The toolbar's own state (the base toolbar passes Enabled on to its buttons only).
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v) override;

    // Sender carries the clicked button's kind.
    void ClickMe(TObject *Sender) override;
    virtual void Customize();
    virtual void DoOperation(TQlvDBNavigatorOperation op);

    TQlvDBMasterTable *GetTable() const;
    TCustomForm *GetForm() const;
    bool GetInInsert() const;
    TDataSet *GetView() const;
    TQlvDBEditMode Get_ViewEditMode() const;
    void ForceCancel();
    void BlockViewControls();
    void UpdateViewIF_MultiDocument(bool isNewRecord);
    void CloseForm();
    void Edit();
    void View();

    // IQlvCustomized
    TQlvCustomizer *GetCustomizer(int Index) const override;
    void AddCustomizer(TQlvCustomizer *Customizer) override;
    void RemoveCustomizer(TQlvCustomizer *Customizer) override;
    void RemoveAll(bool FreeOnRemove) override;

    bool eMesagerie = false;
    bool CancelAborted = false;
    bool WasCloseForm = false;
    bool FaraAddWiz = false;
    TQlvDBNavigatorKeepAlive Qlv_ForceKeepAlive;

protected:
    void ActiveChanged();
    void DataSetChanged();
    void EditingChanged();
    void DoNavigateOptionsChanged();
    void ShutDownState();
    // The click's line in a running test-script recording; Always: also with FaraAddWiz set.
    void RecordClick(TQlvButtonKind Kind, bool Always);
    // Shared by the toolbars: Shutdowns false runs every operation whatever the shutdown state.
    void RunClick(TQlvButtonKind Kind, bool Shutdowns);
    bool Designing() const;
    void AttachCustomizers(std::type_index Class);
    // Runs Body, then the toolbar's OnClick, also when Body fails.
    void ClickLast(const std::function<void()> &Body);

private:
    std::unique_ptr<TQlvDBParentDataLink> FDataLink;
    TQlvDBNavigateOptions FNavigateOptions;
    TQlvCustomizers FCustomizers;
    bool FEnabled = true;
};

class TQlvDBDefNavigatorToolbar : public TQlvDBNavigatorToolbar
{
public:
    explicit TQlvDBDefNavigatorToolbar(TComponent *AOwner);

    TQlvGlassButton *BtnSave() const { return FBtnSave; }
    TQlvGlassButton *BtnEdit() const { return FBtnEdit; }
    TQlvGlassButton *BtnIesire() const { return FBtnIesire; }
    TQlvGlassButton *BtnRenunt() const { return FBtnRenunt; }
    TQlvGlassButton *BtnPrev() const { return FBtnPrev; }
    TQlvGlassButton *BtnAdd() const { return FBtnAdd; }
    TQlvGlassButton *BtnNext() const { return FBtnNext; }

    void Loaded() override;
    void ClickMe(TObject *Sender) override;
    void Customize() override;
    void ArrangeButtons(TObject *Sender);

    // Kept for the run-time form designer.
    bool VisibleInForm = true, HiddenByUser = false, CustomAdded = false;
    TObject *Original = nullptr;

protected:
    void Resize() override;

private:
    TQlvGlassButton *FBtnSave = nullptr, *FBtnEdit = nullptr, *FBtnIesire = nullptr, *FBtnRenunt = nullptr,
                    *FBtnPrev = nullptr, *FBtnAdd = nullptr, *FBtnNext = nullptr;
};

class TQlvDBTouchNavigatorToolbar : public TQlvDBNavigatorToolbar
{
public:
    explicit TQlvDBTouchNavigatorToolbar(TComponent *AOwner);

    TQlvGlassButton *BtnSave() const { return FBtnSave; }
    TQlvGlassButton *BtnEdit() const { return FBtnEdit; }
    TQlvGlassButton *BtnIesire() const { return FBtnIesire; }
    TQlvGlassButton *BtnRenunt() const { return FBtnRenunt; }
    TQlvGlassButton *BtnPrev() const { return FBtnPrev; }
    TQlvGlassButton *BtnAdd() const { return FBtnAdd; }
    TQlvGlassButton *BtnNext() const { return FBtnNext; }

    void ClickMe(TObject *Sender) override;

private:
    TQlvGlassButton *FBtnSave = nullptr, *FBtnEdit = nullptr, *FBtnIesire = nullptr, *FBtnRenunt = nullptr,
                    *FBtnPrev = nullptr, *FBtnAdd = nullptr, *FBtnNext = nullptr;
};

// A painted panel usable only while its data source edits or inserts (with InvertDSState: only while it browses).
class TQlvDBPaintedPanel : public TQlvPaintedPanel
{
public:
    explicit TQlvDBPaintedPanel(TComponent *AOwner);
    ~TQlvDBPaintedPanel() override;
    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *Value);
    bool InvertDSState() const { return FInvertDSState; }
    void SetInvertDSState(bool Value);

private:
    std::unique_ptr<TQlvDBButtonStateDataLink> FDataLink;
    bool FInvertDSState = false;
};

// The first default navigator toolbar the form owns, or nullptr.
TQlvDBNavigatorToolbar *FirstDefNavigator(TComponent *Form);
// The class tests of the toolbars and the data layer's toolbar button look-up.
void QlvDBNavigatorToolBarInstall();
