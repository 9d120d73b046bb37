#include "framework/controls/QlvDBListDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

// Tells its owner when the source's dataset opens or closes.
class TQlvDBLookupDataLink : public TDataLink
{
public:
    TNotifyEvent OnActiveChanged;

protected:
    void ActiveChanged() override
    {
        if (OnActiveChanged)
            OnActiveChanged(DataSet());
    }
};

TQlvDBListDlg::TQlvDBListDlg(TComponent *AOwner)
    : TQlvListDlg(AOwner), FDataSetState(std::make_unique<TQlvDBLookupDataLink>())
{
    FDataSetState->OnActiveChanged = [this](TObject *s) { DoOnActiveChanged(s); };
}

TQlvDBListDlg::~TQlvDBListDlg()
{
    FDataSetState->OnActiveChanged = nullptr;
    FDataSetState->SetDataSource(nullptr);
}

void TQlvDBListDlg::SetLookupSource(TDataSource *Value)
{
    if (Value == FLookupSource)
        return;
    FDataSetState->SetDataSource(nullptr);
    FLookupSource = Value;
    if (Value)
        Value->FreeNotification(this);
    FDataSetState->SetDataSource(Value);
}

void TQlvDBListDlg::Notification(TComponent *AComponent, TOperation Operation)
{
    TQlvListDlg::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FLookupSource)
    {
        FDataSetState->SetDataSource(nullptr);
        FLookupSource = nullptr;
    }
}

void TQlvDBListDlg::DoOnActiveChanged(TObject *)
{
    if (FDataSetState->DataSet())
        SetSelectedIndex(0);
}

void TQlvDBListDlg::LoadList()
{
    TDataSet *ds = FLookupSource ? FLookupSource->DataSet() : nullptr;
    if (!ds || LookupField.isEmpty())
        return;
    // a missing field fails before the list is touched
    TField *code = ds->FieldByName(LookupField);
    TField *text = ds->FieldByName(LookupDisplay);
    Clear();
    for (ds->First(); !ds->Eof(); ds->Next())
    {
        auto *item = new TQlvDBListDlgItem;
        item->Cod = code->AsLargeInt();
        item->Display = text->AsString();
        Add(item);
    }
}

int TQlvDBListDlg::Execute(TControl *AControl, int aWidth, int aDefaultRowHeight)
{
    LoadList();
    return TQlvListDlg::Execute(AControl, aWidth, aDefaultRowHeight);
}

int TQlvDBListDlg::ExecutePoint(TPoint APoint)
{
    LoadList();
    return TQlvListDlg::ExecutePoint(APoint);
}

int64_t TQlvDBListDlg::Cod(int Index) const
{
    auto *item = dynamic_cast<TQlvDBListDlgItem *>(GetItem(Index));
    return item ? item->Cod : 0;
}
