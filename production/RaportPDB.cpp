// Production reports: their header and lines over the session's working tables, saved through the report's
// server package, and the window a new report is completed in.
#include "production/RaportPDB.h"

#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "session/ConstGlobals.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

// Holds a production report as a header table and a line table joined as master and detail, and
// lists the stored reports through a query view. The view is bound to the header table and creates
// TFrmRaportP as its editing window. That window reaches the lines through this global pointer
// when it is shown, so the module has to be assigned here before then for the grid to have rows.
TDBRaportP *DBRaportP = nullptr;

TDBRaportP::TDBRaportP(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBRaportP");
    RaportP = new TQlvDBMasterTable(this);
    RaportP->SetName("RaportP");
    RaportP->SetTableName("TMP_RAPORTP");
    RaportP->UpdateOptions().KeyFields = "CODRAPORTP";
    RaportP->SetCachedUpdates(true);
    RaportP->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    RaportP0 = new TQlvDBDetailTable(this);
    RaportP0->SetName("RaportP0");
    RaportP0->SetTableName("TMP_RAPORTP0");
    RaportP0->UpdateOptions().KeyFields = "CODRAPORTP0";
    RaportP0->SetCachedUpdates(true);
    RaportP0->SetMasterTable(RaportP);
    // Gives each new line the key of the current header. It reads the header's first field, so
    // CODRAPORTP has to stay the first column of TMP_RAPORTP.
    RaportP0->OnNewRecord = [this](TDataSet *d)
    {
        if (TField *f = d->FindField("CODRAPORTP"))
            f->SetAsLargeInt(RaportP->Fields(0)->AsLargeInt());
    };
    ViewMareAll = new TQlvDBDataViewInfo(this);
    ViewMareAll->SetName("ViewMareAll");
    ViewMareAll->SetCaption("Raport productie - manopera");
    ViewMareAll->Package = "PKG_RAPORTP";
    ViewMareAll->PermissionName = "RAPORTP";
    ViewMareAll->ViewMode = vmQuery;
    ViewMareAll->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    // Rebuilds the text whenever the view asks for it, so a change of g_SubunitateDoc after
    // construction is picked up; the call below only sets the starting text.
    ViewMareAll->OnCustomizeSqlText = [this](TObject *) { ViewMareAll->SQL()->SetText(SqlViewMareAll()); };
    ViewMareAll->SQL()->SetText(SqlViewMareAll());
    // Each field named here must also be selected in SqlViewMareAll.
    for (auto [camp, titlu] : {std::pair{"DEN_FORMATIE", "Formatie"}, std::pair{"NRDOC", "NrDoc"},
                               std::pair{"DATAI", "Data inceput"}, std::pair{"DATAS", "Data sfarsit"},
                               std::pair{"DEN_SUBUNIT", "Subunitatea"}})
        ViewMareAll->Columns.push_back({camp, titlu});
    ViewMareAll->SetTable(RaportP);
    ViewMareAll->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmRaportP(o); });
}

TDBRaportP::~TDBRaportP() = default;

String TDBRaportP::SqlViewMareAll()
{
    // A value of 0 or 1 covers all the subunits listed in TMP_SUBUNITDEDICATE, while 5, for
    // instance, gives R.SUBUNITATEA = 5 alone.
    const String sub = g_SubunitateDoc <= 1 ? String("R.SUBUNITATEA IN (SELECT CODSUBUNIT FROM <OWNER>.TMP_SUBUNITDEDICATE)")
                                            : "R.SUBUNITATEA = " + IntToStr(g_SubunitateDoc);
    // The left joins keep reports whose team or subunit has no matching row; their names are then
    // NULL.
    return "SELECT R.CODRAPORTP, R.NRDOC, R.DATAI, R.DATAS, F.DEN_FORMATIE, S.DEN_SUBUNIT FROM <OWNER>.RAPORTP R "
           "LEFT JOIN <OWNER>.FORMATII F ON F.CODFORMATIE = R.FORMATIE "
           "LEFT JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = R.SUBUNITATEA WHERE 1 = 1 AND " + sub;
}

// Has the shape of maker that TQlvDBModule::AllocModule is given for TProdCompDB in ProdErr.cpp.
TQlvDBModule *TDBRaportP::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBRaportP(AOwner, UseSQLConnection);
}

TFrmRaportP::TFrmRaportP(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmRaportP");
    CreateTitleBar();
    SetCaption("Raport de productie");
    SetBounds(80, 60, 760, 420);
    DSLinii = new TQlvDBDataSource(this);
    DSLinii->SetName("DSLinii");
    GLinii = new TQlvDBGrid(this);
    GLinii->SetName("GLinii");
    GLinii->SetParent(this);
    GLinii->SetBounds(10, 40, 730, 300);
    GLinii->SetDataSource(DSLinii);
    // These are fields of the line table, which is attached only in DoShow.
    for (auto [camp, titlu] : {std::pair{"COMANDA", "Comanda"}, std::pair{"DENOBIECT", "Produs"},
                               std::pair{"UTILAJ", "Utilaj"}, std::pair{"CANT", "Cantitate"}})
    {
        TColumn *c = GLinii->Columns()->Add();
        c->SetFieldName(camp);
        c->Title()->SetCaption(titlu);
        c->SetWidth(170);
    }
    Navigator = new TQlvDBDefNavigatorToolbar(this);
    Navigator->SetName("Navigator");
    Navigator->SetParent(this);
    Navigator->SetBounds(10, 350, 500, 58);
    Navigator->SetNavigateOptions({noEdit, noNavigate, noInsert});
    // The navigator works on the form's main source, while the grid has its own source for the
    // lines.
    Navigator->SetDataSource(MainSource());
}

void TFrmRaportP::DoShow()
{
    TQlvDBEditForm::DoShow();
    // Without the module the grid stays unattached and the window still opens.
    if (DBRaportP)
        DSLinii->SetDataSet(DBRaportP->RaportP0);
}
