/*
 * Ties a data source to a view's dataset and the module behind it. SetDataSet takes over the
 * dataset of a view that is not detailed, while BorrowDataSet shows one without owning it; a set
 * FModule marks ownership. EnsureConnected lets OnConnect supply a dataset on demand.
 */
#include "framework/data/QlvDBDataConnection.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"

std::function<TQlvDBDataConnection *(int)> Design_DataConnectionHook;
std::function<void(TDataSource *, TObject *&)> Design_InitGridColumnHook;

TQlvDBDataConnection::TQlvDBDataConnection(TComponent *AOwner) : TDataSource(AOwner) {}

TQlvDBDataConnection::~TQlvDBDataConnection() { ReleaseDataConnection(); }

void TQlvDBDataConnection::Loaded()
{
    TDataSource::Loaded();
    if (AutoConnect && OnConnect)
        OnConnect(this);
}

void TQlvDBDataConnection::SetDataSet(TDataSet *Value)
{
    FProps = GetDataViewProps(Value);
    if (FProps && FProps->Info() && !FProps->Info()->Detailed)
    {
        TDataSource::SetDataSet(Value);
        FModule = FProps->Info()->Module();
    }
}

void TQlvDBDataConnection::BorrowDataSet(TDataSet *Value)
{
    if (FModule)
        ReleaseDataConnection();
    FProps = Value ? GetDataViewProps(Value) : nullptr;
    TDataSource::SetDataSet(FProps ? Value : nullptr);
}

bool TQlvDBDataConnection::EnsureConnected()
{
    if (!DataSet() && OnConnect)
        OnConnect(this);
    return DataSet() != nullptr;
}

void TQlvDBDataConnection::ReleaseDataConnection()
{
    if (!FModule)
        return;
    // The dataset is detached before deletion, so the source never points at a freed one, and its
    // module is released last. A borrowed dataset does not get here, because FModule is null.
    if (TDataSet *ds = DataSet())
    {
        TDataSource::SetDataSet(nullptr);
        delete ds;
    }
    FProps = nullptr;
    TQlvDBModule *m = FModule;
    FModule = nullptr;
    TQlvDBModule::ReleaseModule(m);
}

TQlvDBDataConnection *Design_DataConnection(int i) { return Design_DataConnectionHook ? Design_DataConnectionHook(i) : nullptr; }

void Design_InitGridColumn(TDataSource *DC, TObject *&aCol)
{
    if (Design_InitGridColumnHook)
        Design_InitGridColumnHook(DC, aCol);
}
