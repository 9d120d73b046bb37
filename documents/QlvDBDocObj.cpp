#include "documents/QlvDBDocObj.h"

#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

namespace
{
bool Marcat(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() && f->AsInteger() != 0;
}
} // namespace

bool CanDeleteDoc(int32_t, TQlvDBTable *aTbl, const std::function<bool()> &TestDeleteDocAnulat, bool)
{
    if (!aTbl)
        return false;
    TDataSet *d = aTbl->CurrentViewDataset() && aTbl->CurrentViewDataset()->Active() ? aTbl->CurrentViewDataset()
                                                                                       : static_cast<TDataSet *>(aTbl);
    bool anulat = false, blocat = false;
    try
    {
        anulat = Marcat(d, "Anulat");
        blocat = Marcat(d, "Blocat");
    }
    catch (...)
    {
        anulat = blocat = false;
    }
    if (anulat && !(TestDeleteDocAnulat && TestDeleteDocAnulat()))
    {
        MultiLangMsgDlg("Document ANULAT. Nu poti sterge!##", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    if (blocat)
    {
        MultiLangMsgDlg("Document BLOCAT. Nu poti sterge!##", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    return true;
}
