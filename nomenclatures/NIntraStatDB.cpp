// Intrastat code lists.
#include "nomenclatures/NIntraStatDB.h"

#include "session/ConstGlobals.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDataEnv.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

TIntraStatDB *IntraStatDB = nullptr;

namespace
{
int LunaLucru()
{
    // Months become one running number, so March 2024 is 2024 * 12 + 3 = 24291 and validity ranges
    // compare across years. Without a working month the result is 0.
    return g_AnLuna ? g_AnLuna->Lucru().An * 12 + g_AnLuna->Lucru().Luna : 0;
}
} // namespace

TIntraStatDB::TIntraStatDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("IntraStatDB");
    struct V
    {
        // Points at the module's own member, which lets one loop create the views and store each
        // where it belongs.
        TQlvDBDataViewInfo **View;
        const char *Name, *Caption;
        int Tip;
    };
    const V views[] = {{&VNaturaTranz, "VNaturaTranz", "Natura tranzactiei", 1},
                       {&VIncoTerms, "VIncoTerms", "InCOTerms", 2},
                       {&VModTransp, "VModTransp", "Mod transport", 3}};
    for (const V &d : views)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(d.Name);
        v->SetCaption(d.Caption);
        v->PermissionName = "DINTRASTAT";
        v->InfoDecodeTable = "NINTRASTAT";
        v->DecodeFromServerObj = true;
        v->GetViewClosed = true;
        v->ViewMode = vmQuery;
        v->SetEditMode({});
        v->Columns = {{"SIMBOL", "Simbol"}, {"DENUMIRE", "Denumire"}, {"OBS", "observatii"}};
        const int tip = d.Tip;
        // The kind is captured by value because the array is gone when the event fires. The month
        // is read again on each call, so the list follows a change of working month.
        v->OnCustomizeSqlText = [v, tip](TObject *)
        {
            const String s = SqlIntrastat(tip, LunaLucru());
            v->SQL()->SetText("select * from (" + s + ") I <where_filter>");
            // Key 0 finds the undefined row, since the inner select includes it.
            v->SQLFilteredByPK()->SetText("select * from (" + s + ") I where codnintrastat = <pk_code>");
        };
        v->OnCustomizeSqlText(v);
        *d.View = v;
    }
    // Set on this list alone; the other two carry no subclass check.
    VNaturaTranz->OnChoose = [this](QChar &k, TDataSet *ds, bool &c) { VNaturaTranzChoose(k, ds, c); };
}

TIntraStatDB::~TIntraStatDB() = default;

TQlvDBModule *TIntraStatDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TIntraStatDB(AOwner, UseSQLConnection);
}

String TIntraStatDB::SqlIntrastat(int Tip, int AnLuna)
{
    const String t = String::number(Tip);
    // Both ends of the validity range count. The added row has key 0 and ALEGERE 1, so
    // VNaturaTranzChoose lets it through. Oracle gets dual as a table to select from, which
    // PostgreSQL does without.
    return "select codnintrastat, tip, alegere, simbol, denumire, obs from <owner>.NINTRASTAT where Tip = " + t +
           " and " + String::number(AnLuna) + " BETWEEN ALSTART AND ALSTOP union all select 0, " + t +
           ", 1, ' ', '...nedefinit...', ' '" + (Quelvar_POSTGRES ? String() : String(" from dual"));
}

void TIntraStatDB::VNaturaTranzChoose(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    // A row with ALEGERE 1, or a missing dataset, leaves CanChoose as it was received.
    if (DataSet && DataSet->FieldByName("ALEGERE")->AsInteger() != 1)
    {
        qlvdata::ShowMessage("Alegerea nu este permisa, clasa selectata are subclase !``", "Eroare",
                             qlvdata::TMsgDlgKind::Error);
        CanChoose = false;
    }
}
