// Campaigns and opportunities.
#include "crm/MarketingDB.h"

#include "framework/data/QlvDBDataView.h"

TDBMarketing *DBMarketing = nullptr;
TDBOportunitati *DBOportunitati = nullptr;

namespace
{
TQlvDBDataViewInfo *View(TQlvDBModule *m, const String &Caption, const String &Sql,
                         std::initializer_list<std::pair<const char *, const char *>> Coloane)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName("ViewMic");
    v->SetCaption(Caption);
    v->PermissionName = "PARTENERI";
    v->ViewMode = vmQuery;
    v->SQL()->SetText(Sql);
    v->SetEditMode({});
    for (const auto &[f, t] : Coloane)
        v->Columns.push_back({f, t});
    return v;
}
} // namespace

TDBMarketing::TDBMarketing(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBMarketing");
    ViewMic = View(this, "Campanii",
                   "SELECT CODCAMPANIE, DENUMIRE, DATAINIT FROM <OWNER>.CAMPANII WHERE COALESCE(INACTIV, 0) = 0",
                   {{"DENUMIRE", "Campanie"}, {"DATAINIT", "Data"}});
}

TQlvDBModule *TDBMarketing::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBMarketing(AOwner, UseSQLConnection);
}

TDBOportunitati::TDBOportunitati(TComponent *AOwner, TConnection *UseSQLConnection)
    : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBOportunitati");
    ViewMic = View(this, "Oportunitati",
                   "SELECT CODOPORTUNITATE, DENUMIRE, SERIADOC, NRDOC, DATADOC, TIP, VENITESTIMAT, PROBABILITATE, "
                   "CODMONEDA, CODPARTENER FROM <OWNER>.OPORTUNITATI",
                   {{"DENUMIRE", "Oportunitate"}, {"SERIADOC", "Serie"}, {"NRDOC", "Numar"}, {"DATADOC", "Data"},
                    {"VENITESTIMAT", "Venit estimat"}, {"PROBABILITATE", "Probabilitate"}});
}

TQlvDBModule *TDBOportunitati::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBOportunitati(AOwner, UseSQLConnection);
}
