#pragma once
// The pick list filled from a dataset: each record shows its display field and carries its code.

#include "framework/controls/QlvListDlg.h"

#include <memory>

class TDataSource;
class TQlvDBLookupDataLink;

class TQlvDBListDlg : public TQlvListDlg
{
public:
    explicit TQlvDBListDlg(TComponent *AOwner);
    ~TQlvDBListDlg() override;

    String LookupField, LookupDisplay;
    TDataSource *LookupSource() const { return FLookupSource; }
    void SetLookupSource(TDataSource *Value);

    int Execute(TControl *AControl, int aWidth = 0, int aDefaultRowHeight = 0) override;
    int ExecutePoint(TPoint APoint) override;
    // The chosen item's code, 0 outside the list.
    int64_t Cod(int Index) const;

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;
    std::unique_ptr<TQlvDBLookupDataLink> FDataSetState;

private:
    void LoadList();
    void DoOnActiveChanged(TObject *Sender);
    TDataSource *FLookupSource = nullptr;
};
