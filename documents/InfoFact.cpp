/*
 * Builds a centred window whose read-only grid fills the client area and shows whatever dataset
 * the caller attaches to DataSource1; the form owns both components.
 */
#include "documents/InfoFact.h"

#include "platform/db/DataSet.h"
#include "platform/vcl/DBGrids.h"

TEInfoFact *EInfoFact = nullptr;

TEInfoFact::TEInfoFact(TComponent *AOwner) : TForm(AOwner)
{
    SetName("EInfoFact");
    SetCaption("Continut document");
    SetWidth(760);
    SetHeight(360);
    SetPosition(poScreenCenter);
    DataSource1 = new TDataSource(this);
    Grid = new TDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetAlign(alClient);
    Grid->SetReadOnly(true);
    Grid->SetDataSource(DataSource1);
}
