// The line engine of a document form.
#include "documents/DocArticole.h"

#include "tools/SelectArtObj.h"

#include "platform/db/DataSet.h"

TDocArticole::TDocArticole(bool WithSelector)
{
    if (WithSelector)
        FSelArt = new TSelectArtObj(TArtViewTip{});
}

TDocArticole::~TDocArticole()
{
    delete FSelArt;
}

void TDocArticole::DeleteRecord(bool ForceDelete)
{
    if (!DocTable || !DocTable->Active() || DocTable->IsEmpty() || (!FEditabil && !ForceDelete))
        return;
    if (OnBeforeDeleteLine)
        OnBeforeDeleteLine(DocTable);
    DocTable->Delete();
}
