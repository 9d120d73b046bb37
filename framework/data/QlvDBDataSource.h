#pragma once
// Data sources of the suite's forms (with a once-per-record event), the data links that keep buttons and grids in
// step with the editing state of a dataset, and the forwarder of field-changed notifications.

#include "platform/db/DataSet.h"

#include <functional>

class TQlvDBDataSource;

// Control services the state links use (unset: nothing happens).
struct TQlvDBStateLinkHooks
{
    // Installed by framework/controls/QlvCtrl32Global.
    std::function<void(TObject *Control, bool Enabled)> SetEnabled;
    // The grid's row-select / editing options; raises the class-cast error for a control that is not a data grid.
    // Installed by framework/grids/QlvDBGrids.
    std::function<void(TObject *Grid, bool Enabled, bool Editing)> SetGridState;
};
TQlvDBStateLinkHooks &QlvDBStateLinkHooks();

class TQlvDBRecordDataLink : public TDataLink
{
public:
    explicit TQlvDBRecordDataLink(TQlvDBDataSource *AOwner) : Owner(AOwner) {}
    TQlvDBDataSource *Owner;

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void RecordChanged(TField *Field) override;
};

class TQlvDBDataSource : public TDataSource
{
public:
    explicit TQlvDBDataSource(TComponent *AOwner);
    ~TQlvDBDataSource() override;

    virtual void SetOnRecordChanged(TNotifyEvent v) { FOnRecordChanged = std::move(v); }
    virtual TNotifyEvent GetOnRecordChanged() const { return FOnRecordChanged; }
    virtual TNotifyEvent GetOnStateChange() const { return FOnStateChange; }
    virtual void SetOnStateChange(TNotifyEvent v) { FOnStateChange = std::move(v); }
    virtual TDataChangeEvent GetOnDataChange() const { return FOnDataChange; }
    virtual void SetOnDataChange(TDataChangeEvent v) { FOnDataChange = std::move(v); }
    virtual TNotifyEvent GetOnUpdateData() const { return FOnUpdateData; }
    virtual void SetOnUpdateData(TNotifyEvent v) { FOnUpdateData = std::move(v); }

    void RecordChanged();

protected:
    void DoOnDataChange(TObject *Sender, TField *Field);
    void DoOnStateChange(TObject *Sender);
    void DoOnUpdateData(TObject *Sender);

    TQlvDBRecordDataLink *FDataLink;
    TNotifyEvent FOnRecordChanged, FOnStateChange, FOnUpdateData;
    TDataChangeEvent FOnDataChange;
};

// Made in code, never stored with the form.
class TQlvDBNotPersistentDataSource : public TQlvDBDataSource
{
public:
    using TQlvDBDataSource::TQlvDBDataSource;

protected:
    void DefineProperties(std::vector<TPropInfo> &) const override {}
};

class TQlvDBButtonStateDataLink : public TDataLink
{
public:
    explicit TQlvDBButtonStateDataLink(TObject *AControl) : FControl(AControl) {}
    bool Inverted() const { return FInverted; }
    void SetInverted(bool v) { FInverted = v; }

protected:
    void ActiveChanged() override;
    void EditingChanged() override;

private:
    void Apply();
    TObject *FControl;
    bool FInverted = false;
};

class TQlvDBGridStateDataLink : public TDataLink
{
public:
    explicit TQlvDBGridStateDataLink(TObject *AControl) : FControl(AControl) {}

protected:
    void ActiveChanged() override;
    void EditingChanged() override;

private:
    TObject *FControl;
};

using TQlvDBFieldChanged = std::function<void(TObject *Sender, TField *Field)>;

class TQlvDBEventStub : public TComponent
{
public:
    using TComponent::TComponent;
    TQlvDBFieldChanged OnFieldChanged;
    void DoOnFieldChanged(TObject *Sender, TField *Field)
    {
        if (OnFieldChanged)
            OnFieldChanged(Sender, Field);
    }
};

class TQlvDBEventProxy : public TComponent
{
public:
    using TComponent::TComponent;
    TQlvDBEventStub *Stub() const { return FStub; }
    void SetStub(TQlvDBEventStub *v) { FStub = v; }
    void FieldChanged(TObject *Sender, TField *Field)
    {
        if (FStub)
            FStub->DoOnFieldChanged(Sender, Field);
    }

private:
    TQlvDBEventStub *FStub = nullptr;
};
