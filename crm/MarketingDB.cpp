// Campaigns and opportunities.
#include "crm/MarketingDB.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/rtl/SysUtils.h"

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

bool TDBMarketing::AdaugaDocMarketing(int64_t CodCampanie, int64_t CodDoc, int32_t TipDoc, int64_t CodPart)
{
    // Stand-in: TDBMarketing (crm marketing campaigns): the campaigns' documents and their server package are missing
    // (nor the campaign card, nor the list narrowed by FilterMoneda/FilterData): nothing is linked and the user is told
    MultiLangMsgDlg("Documentul " + IntToStr(CodDoc) + " (tip " + IntToStr(TipDoc) + ", partener " +
                        IntToStr(CodPart) + ") nu a fost adaugat la campania " + IntToStr(CodCampanie) +
                        ": legarea documentelor de campanii nu este disponibila.",
                    String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
    return false;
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
