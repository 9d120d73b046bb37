// The article-class chooser.
#include "tools/SelectClaseArt.h"

#include "nomenclatures/NClaseArtDB.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Controls.h"
#include "framework/data/QlvDataEnv.h"

// Lets the user pick an article class from a search list and hands the chosen row to the caller's
// callback. Construction takes a use of the classes module and hooks the view's choose event;
// Execute stores the callback and shows the search, and a pick comes back through ChooseClasaArt.
// The last accepted class is kept and passed to the next search.
TSelectClaseArt::TSelectClaseArt()
{
    TQlvDBModule::AllocModule(ClaseArtDB, TClaseArtDB::Make, Qlv32_MainSQLConnection);
    FView = ClaseArtDB->ViewMare->GetView(501);
    FProps = GetDataViewProps(FView);
    if (FProps)
        FProps->OnChoose = [this](QChar &, TDataSet *d, bool &ok) { ChooseClasaArt(d, ok); };
}

TSelectClaseArt::~TSelectClaseArt()
{
    // The handler captures this, so it is detached before the view goes.
    if (FProps)
        FProps->OnChoose = nullptr;
    try
    {
        delete FView;
    }
    catch (...)
    {
        // Swallowed so that the module use is still released below.
        qlvdata::TraceIgnoredError("~TSelectClaseArt");
    }
    FView = nullptr;
    FProps = nullptr;
    TQlvDBModule::ReleaseModule(ClaseArtDB);
}

void TSelectClaseArt::ChooseClasaArt(TDataSet *DataSet, bool &CanChoose)
{
    CanChoose = false;
    // A row with NrAnalitice 3 is refused unless AllowSelectSintetic is set; 0 or a missing field
    // passes.
    TField *an = DataSet->FindField("NrAnalitice");
    if (!AllowSelectSintetic && an && an->AsLargeInt() != 0)
    {
        MultiLangMsgDlg("Trebuie sa selectezi o clasa care nu are subclase !!", "Eroare", mtError, taCenter, {mbOK},
                        mbOK, 0);
        return;
    }
    CurrentClasa = int32_t(DataSet->FieldByName("CODCLASEA")->AsLargeInt());
    if (OnSelection)
        OnSelection(DataSet);
}

void TSelectClaseArt::Execute(QChar Key, TControl *Control, std::function<void(TDataSet *)> OnSelect)
{
    AlignControl = Control;
    FKey = Key;
    OnSelection = std::move(OnSelect);
    if (!FProps)
        return;
    // Created on first use, then reused by later calls.
    if (!FProps->SearchForm())
        FProps->CreateSearch();
    if (FProps->Info())
        FProps->Info()->SetCaption("Selecteaza clasa articol");
    QChar k = FKey;
    FProps->ShowSearch(k, AlignControl, -1, CurrentClasa, -1);
}
