/*
 * Turns a kind number from 1 to 5 into a view of another module, takes its editing away and gives
 * its dataset to a lookup connection. The views belong to their modules, so a caption, edit class
 * or edit mode set here stays on the view afterwards. Pickers get here through the hook, so
 * InstallLookupViewsHooks has to run before one asks for a view.
 */
#include "nomenclatures/NLookupViews.h"

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/utils/SelLookUpFrm.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/PersFrm.h"

void ConnectLookupView(int Tip, TQlvDBDataConnection* Connection)
{
    if (!Connection || Tip < 1 || Tip > 5)
        return;
    // Kind 3 takes its view from DBPers, so the module behind the other four kinds is not
    // allocated for it.
    if (Tip != 3)
        TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
    TQlvDBDataViewInfo* view = nullptr;
    switch (Tip)
    {
    case 1:
        view = ProiectSecDB->ViewMicNArtObjINFO;
        break;
    case 2:
        view = ProiectSecDB->ViewMicPart;
        break;
    case 3:
        TQlvDBModule::AllocModule(DBPers, &TDBPers::Make, Qlv32_MainSQLConnection);
        view = DBPers->ViewMic;
        view->SetEditClass([](TComponent* o) -> TComponent* { return new TFrmPers(o); });
        break;
    case 4:
    {
        view = ProiectSecDB->ViewMicContractF;
        TTextModule* ml3 = FindTextModule("Ml3");
        const String caption = ml3 ? ml3->TextOf("mlContracte") : String();
        view->SetCaption(caption.isEmpty() ? String("Contracte") : caption);
        ProiectSecDB->SetIntVar(35, 18);
        break;
    }
    default:
        view = ProiectSecDB->ViewMicFacturare;
        break;
    }
    view->SetEditMode({});
    TDataSet* ds = view->GetView(0);
    Connection->SetDataSet(ds);
    // Only kind 1 is opened here; the other datasets are passed on in the state GetView gave them.
    if (Tip == 1 && ds && !ds->Active())
        ds->Open();
}

void InstallLookupViewsHooks()
{
    TFrmSelLookUp::ConnectView = ConnectLookupView;
}
