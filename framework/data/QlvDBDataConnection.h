#pragma once
// The data source through which a lookup receives a view; it releases the view and one use of the view's data
// module when it goes.

#include "platform/db/DataSet.h"

#include <functional>

class TQlvDBModule;
class TQlvDBDataViewProps;

class TQlvDBDataConnection : public TDataSource
{
public:
    explicit TQlvDBDataConnection(TComponent *AOwner);
    ~TQlvDBDataConnection() override;

    bool AutoConnect = true;
    TNotifyEvent OnConnect;
    TQlvDBModule *Module() const { return FModule; }
    // A shared view freed by its owner takes its description with it.
    TQlvDBDataViewProps *Props() const { return FShared && !DataSet() ? nullptr : FProps; }
    TDataSet *GetDataSet() const { return DataSet(); }
    // A view of a non-detailed description becomes this source's dataset, its module this source's module.
    void SetDataSet(TDataSet *Value);
    // A view its owner keeps (and frees): searched through here, never released by this source.
    void ShareDataSet(TDataSet *Value);
    void ReleaseDataConnection();
    // A source that connects on its first use (AutoConnect off) gets its view now; true when it has one.
    bool EnsureConnected();

protected:
    void Loaded() override;

private:
    TQlvDBModule *FModule = nullptr;
    TQlvDBDataViewProps *FProps = nullptr;
    bool FShared = false;
};

class TComponent;
// Hooks of the run-time form designer.
// Installed by documents/CfgTableEditSurse.
extern std::function<TQlvDBDataConnection *(int)> Design_DataConnectionHook;
// Installed by documents/CfgTableEditSurse.
extern std::function<void(TDataSource *, TObject *&)> Design_InitGridColumnHook;
TQlvDBDataConnection *Design_DataConnection(int i);
void Design_InitGridColumn(TDataSource *DC, TObject *&aCol);
