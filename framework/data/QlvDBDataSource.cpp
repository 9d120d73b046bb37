/*
 * Passes dataset events on to the handlers of forms and keeps buttons and grids in step with the
 * editing state. The base source's events are taken by forwarders that stay silent during the idle
 * shutdown, while an internal data link turns dataset notifications into one record event. The
 * button and grid links reach their controls only through QlvDBStateLinkHooks.
 */
#include "framework/data/QlvDBDataSource.h"

#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"

namespace
{
// While the idle shutdown runs, the forms' handlers must not touch what is being torn down.
bool ShuttingDown()
{
    auto &h = QlvDBTablesHooks();
    return h.ShutDownInProgress && h.ShutDownInProgress();
}
} // namespace

TQlvDBStateLinkHooks &QlvDBStateLinkHooks()
{
    static TQlvDBStateLinkHooks hooks;
    return hooks;
}

void TQlvDBRecordDataLink::DataSetChanged()
{
    TDataSet *d = DataSet();
    // Opening also arrives here through ActiveChanged and counts as a record change; closing does
    // not, since the state is then dsInactive.
    if (d && Owner && d->State() != dsInactive && d->State() != dsSetKey)
        Owner->RecordChanged();
}

void TQlvDBRecordDataLink::ActiveChanged()
{
    DataSetChanged();
}

void TQlvDBRecordDataLink::RecordChanged(TField *Field)
{
    // Changes of single fields are not a change of record.
    if (!Field)
        DataSetChanged();
}

TQlvDBDataSource::TQlvDBDataSource(TComponent *AOwner) : TDataSource(AOwner)
{
    FDataLink = new TQlvDBRecordDataLink(this);
    FDataLink->SetDataSource(this);
    // Handlers given to the SetOn methods are kept in separate fields; assigning the base events
    // directly would replace these forwarders and their shutdown check.
    TDataSource::OnDataChange = [this](TObject *S, TField *F) { DoOnDataChange(S, F); };
    TDataSource::OnStateChange = [this](TObject *S) { DoOnStateChange(S); };
    TDataSource::OnUpdateData = [this](TObject *S) { DoOnUpdateData(S); };
}

TQlvDBDataSource::~TQlvDBDataSource()
{
    FDataLink->SetDataSource(nullptr);
    delete FDataLink;
}

void TQlvDBDataSource::DoOnDataChange(TObject *Sender, TField *Field)
{
    if (!ShuttingDown() && FOnDataChange)
        FOnDataChange(Sender, Field);
}

void TQlvDBDataSource::DoOnStateChange(TObject *Sender)
{
    if (!ShuttingDown() && FOnStateChange)
        FOnStateChange(Sender);
}

void TQlvDBDataSource::DoOnUpdateData(TObject *Sender)
{
    if (!ShuttingDown() && FOnUpdateData)
        FOnUpdateData(Sender);
}

void TQlvDBDataSource::RecordChanged()
{
    if (!FOnRecordChanged)
        return;
    // While the master's inNetRefresh is set, its details' record changes are not reported.
    if (auto *d = dynamic_cast<TQlvDBDetailTable *>(DataSet()))
        if (d->MasterTable() && d->MasterTable()->inNetRefresh)
            return;
    // A failing handler is traced and goes no further, so the dataset's own move is not
    // interrupted.
    try
    {
        FOnRecordChanged(this);
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("OnRecordChanged ");
    }
}

void TQlvDBButtonStateDataLink::Apply()
{
    auto &h = QlvDBStateLinkHooks();
    if (!h.SetEnabled || !FControl)
        return;
    TDataSet *d = DataSet();
    if (!d)
    {
        // Without a dataset the control is disabled even when inverted; a closed dataset leaves it
        // as it was.
        h.SetEnabled(FControl, false);
        return;
    }
    if (!d->Active())
        return;
    const bool editing = d->State() == dsEdit || d->State() == dsInsert;
    // In dsEdit a normal button is enabled and an inverted one disabled; in dsBrowse it is the
    // other way round.
    h.SetEnabled(FControl, FInverted ? !editing : editing);
}

void TQlvDBButtonStateDataLink::ActiveChanged()
{
    TDataLink::ActiveChanged();
    Apply();
}

void TQlvDBButtonStateDataLink::EditingChanged()
{
    TDataLink::EditingChanged();
    if (DataSet() && DataSet()->Active())
        Apply();
}

void TQlvDBGridStateDataLink::ActiveChanged()
{
    TDataLink::ActiveChanged();
    auto &h = QlvDBStateLinkHooks();
    if (!h.SetGridState || !FControl)
        return;
    const bool open = DataSet() && DataSet()->Active();
    // Opening or closing always reports not editing; EditingChanged sends the real state later.
    h.SetGridState(FControl, open, false);
}

void TQlvDBGridStateDataLink::EditingChanged()
{
    TDataLink::EditingChanged();
    auto &h = QlvDBStateLinkHooks();
    if (!h.SetGridState || !FControl)
        return;
    try
    {
        TDataSet *d = DataSet();
        const bool editing = d && (d->State() == dsEdit || d->State() == dsInsert);
        h.SetGridState(FControl, d && d->Active(), editing);
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("SetGridState ");
    }
}

namespace
{
const bool DataSourcesRegistered = [] {
    RegisterClass<TQlvDBDataSource>();
    RegisterClass<TQlvDBNotPersistentDataSource>();
    return true;
}();
}
