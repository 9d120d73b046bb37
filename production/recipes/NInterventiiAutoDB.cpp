// Interventions: table, vehicle and equipment views, new-record defaults and the save checks.
#include "production/recipes/NInterventiiAutoDB.h"
#include "production/recipes/NInterventiiAutoFrm.h"

#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

// Serves the interventions through one cached table and four views over it: ViewMic and ViewMare
// show the rows of TIP 0, ViewMicU and ViewMareU those of TIP 1. All four open the same card,
// TInterventiiAutoFrm, which edits the shared InterventiiTable. The view a record is added from
// helps to fix its Tip, and Tip then decides which checks run before it is posted. IsAccidentala
// stands apart and queries the server directly.
TInterventiiAutoDB *InterventiiAutoDB = nullptr;

TInterventiiAutoDB::TInterventiiAutoDB(TComponent *AOwner, TConnection *UseSQLConnection)
    : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("InterventiiAutoDB");
    InterventiiTable = new TQlvDBMasterTable(this);
    InterventiiTable->SetName("InterventiiTable");
    InterventiiTable->SetTableName("TMP_NINTERVENTIIAUTO");
    InterventiiTable->SetPackageName("PKG_NOMINTERVENTIIAUTO");
    InterventiiTable->UpdateOptions().KeyFields = "CODINTERVENTIIAUTO";
    InterventiiTable->SetCachedUpdates(true);
    InterventiiTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    InterventiiTable->OnNewRecord = [this](TDataSet *d) { InterventiiNewRecord(d); };
    InterventiiTable->OnValidatePost = [this](TObject *s, bool &c) { InterventiiValidatePost(s, c); };

    // InterventiiTable must exist before this is called, as each view is tied to it. Mare alone
    // decides whether the view gets the add, view, edit and delete modes.
    const auto view = [this](const char *Nume, const char *Titlu, const char *Drept, bool Mare)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(Nume);
        v->SetCaption(Titlu);
        v->PermissionName = Drept;
        v->Package = "PKG_NOMINTERVENTIIAUTO";
        v->InfoDecodeTable = "NINTERVENTIIAUTO";
        v->ViewMode = vmQuery;
        v->SetTable(InterventiiTable);
        if (Mare)
            v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        v->Columns.push_back({"DENUMIRE", "Denumire"});
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TInterventiiAutoFrm(o); });
        return v;
    };
    // A null TIP counts as 0, so such rows appear among the vehicles. The text already has its
    // WHERE, hence <and_filter> and " and " are appended below.
    const String auto_ = "select * FROM ninterventiiauto WHERE COALESCE(TIP,0) = 0 ";
    ViewMic = view("ViewMic", "Interventii auto", "INTERVAUTO", false);
    ViewMare = view("ViewMare", "Interventii auto", "INTERVAUTO", true);
    for (TQlvDBDataViewInfo *v : {ViewMic, ViewMare})
    {
        v->SQL()->SetText(auto_ + " <and_filter>");
        v->SQLFilteredByPK()->SetText(auto_ + " and CODINTERVENTIIAUTO=<pk_code>");
    }
    // Wrapped as a_PG so that an outer WHERE can name aliases such as den_reteta. The left joins
    // keep interventions lacking a recipe, service or class; the timpest test sits in ON, since in
    // WHERE it could drop rows.
    const String utilaje =
        "select * from (select i.*, pc.obs den_reteta, obj.denumire den_serviciu, clsi.den_claseint, pc.durata, "
        "g.nrschimburi, g.oreschimb, g.orastart from ninterventiiauto i "
        "       left join prodcomp pc on i.codreteta = pc.codprodcomp "
        "       left join nartobj obj on i.serviciu = obj.codobiect "
        "       left join nclaseint clsi on i.clasa = clsi.codclaseint "
        "       left join prodgest pg on pc.codprodcomp = pg.codprodcomp and coalesce(pg.timpest,0) = 0 "
        "       left join ngest g on pg.codgest = g.codgest "
        "where COALESCE(i.tip,0) = 1) a_PG ";
    ViewMicU = view("ViewMicU", "Interventii utilaje", "INTERVUTILAJE", false);
    ViewMareU = view("ViewMareU", "Interventii utilaje", "INTERVUTILAJE", true);
    for (TQlvDBDataViewInfo *v : {ViewMicU, ViewMareU})
    {
        v->SQL()->SetText(utilaje + " <WHERE_filter>");
        v->SQLFilteredByPK()->SetText(utilaje + " where CODINTERVENTIIAUTO=<pk_code>");
        v->Columns.push_back({"DEN_RETETA", "Reteta"});
        v->Columns.push_back({"DEN_SERVICIU", "Serviciu"});
        v->Columns.push_back({"den_claseint", "Clasa"});
    }
    ViewMicU->Columns.push_back({"perdurata", "Periodicitate"});
}

TInterventiiAutoDB::~TInterventiiAutoDB() = default;

// Gives a new module at every call and does not assign InterventiiAutoDB itself.
TQlvDBModule *TInterventiiAutoDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TInterventiiAutoDB(AOwner, UseSQLConnection);
}

void TInterventiiAutoDB::InterventiiNewRecord(TDataSet *d)
{
    d->FieldByName("PerTip")->SetAsInteger(1);
    // added from an equipment view it is equipment, whatever ident its opener gave
    const auto *v = dynamic_cast<TQlvDBDataViewProps *>(InterventiiTable->CurrentView());
    // With no current view, or one of another type, v is null and the Tag decides. With Tag 0,
    // adding from ViewMareU gives Tip 1, while adding from ViewMare gives 0.
    const bool utilaj = v && (v->Info() == ViewMareU || v->Info() == ViewMicU);
    d->FieldByName("Tip")->SetAsLargeInt(utilaj ? 1 : int64_t(Tag()));
    d->FieldByName("Accidentala")->SetAsInteger(0);
}

// The tests stop at the first failure, so one refusal is raised at a time. CanPost is only ever
// lowered here, which leaves a refusal made earlier in force.
void TInterventiiAutoDB::InterventiiValidatePost(TObject *, bool &CanPost)
{
    TDataSet *d = InterventiiTable;
    if (d->FieldByName("Tip")->AsInteger() == 1 &&
        (!TestAsInteger(d->FieldByName("SERVICIU"), 0, "Alege serviciu", nullptr) ||
         !TestAsInteger(d->FieldByName("CODRETETA"), 0, "Alege reteta serviciului", nullptr)))
    {
        CanPost = false;
        return;
    }
    if (!TestAsString(d->FieldByName("Denumire"), String(), "Introdu denumire", nullptr))
        CanPost = false;
}

// Reads NINTERVENTIIAUTO and not InterventiiTable, so a change still held in the cached table is
// not seen. A null accidentala counts as 0.
bool IsAccidentala(int64_t CodInterv)
{
    auto q = qlvtools::OpenSql("SELECT COALESCE(accidentala, 0) FROM <OWNER>.NINTERVENTIIAUTO WHERE "
                               "CODINTERVENTIIAUTO = " +
                               IntToStr(CodInterv));
    return !q->Eof() && q->Fields(0)->AsInteger() == 1;
}
