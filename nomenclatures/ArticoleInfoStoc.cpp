/*
 * Opens the article search on stock information for a calling window. One function takes the
 * article module, prepares its view description, fetches the view for the caller's key, installs
 * the caller's filter and shows the search. A local guard undoes this on return or exception, so
 * the view and the flag don't stay set behind the call.
 */
#include "nomenclatures/ArticoleInfoStoc.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "nomenclatures/ArticoleDB.h"

#include "platform/db/DataSet.h"

void ArataInfoStocArticole(intptr_t Cheie, TComponent *Ancora, bool Editare,
                           const std::function<void(TObject *, TDataSet *)> &InainteDeCautare)
{
    TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, Qlv32_MainSQLConnection);
    // every path gives everything back
    struct TElibereaza
    {
        TDataSet *Vedere = nullptr;
        ~TElibereaza()
        {
            // The flag belongs to the module and the view was obtained through it, so both are
            // dealt with before the release.
            if (ArticoleDB)
                ArticoleDB->SkipShowDocFromInfoStoc = false;
            if (Vedere && Vedere->Active())
                Vedere->Close();
            TQlvDBModule::ReleaseModule(ArticoleDB);
        }
    } elibereaza;
    TQlvDBDataViewInfo *info = ArticoleDB->ViewMicNArtObjINFO;
    info->UseDate = true;
    info->UseInfo = true;
    info->SetEditClass(FindEditFormClass("TFrmArticol"));
    ArticoleDB->SkipShowDocFromInfoStoc = Editare;
    TDataSet *v = info->GetView(Cheie & 0x3FFFFFFF);
    elibereaza.Vedere = v;
    TQlvDBDataViewProps *p = GetDataViewProps(v);
    if (!p)
        return;
    // the information's list of management units stays the module's: the firm's dedicated units
    p->BeforeShowSearch = InainteDeCautare;
    QChar k(13);
    p->ShowSearch(k, Ancora, -1, 0, -1);
}
