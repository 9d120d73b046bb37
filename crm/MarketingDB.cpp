// Campaigns and opportunities.
#include "crm/MarketingDB.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

// Both are null until assigned from outside; the constructors below do not set them.
TDBMarketing *DBMarketing = nullptr;
TDBOportunitati *DBOportunitati = nullptr;

namespace
{
// Builds the lookup list shared by both modules: a query view owned by the module, with an empty
// edit mode. Coloane pairs each field with its title, in the order in which the columns are added.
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
    // Stand-in: CRM, complaints and attachments: the campaign card (TMarketingForm) is not built and the list is not
    // narrowed by FilterMoneda/FilterData
    ViewMic = View(this, "Campanii",
                   "SELECT CODCAMPANIE, DENUMIRE, DATAINIT FROM <OWNER>.CAMPANII WHERE COALESCE(INACTIV, 0) = 0",
                   {{"DENUMIRE", "Campanie"}, {"DATAINIT", "Data"}});
}

// Creates the module behind the base type, so that callers can make modules through one signature.
// The new object belongs to AOwner, as components do.
TQlvDBModule *TDBMarketing::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBMarketing(AOwner, UseSQLConnection);
}

// Refuses a missing campaign, looks for a campaign the document already has, asks before moving it
// to another one, and only then calls the server. False means that nothing was sent, either for
// want of a campaign or because the user declined.
bool TDBMarketing::AdaugaDocMarketing(int64_t CodCampanie, int64_t CodDoc, int32_t TipDoc, int64_t CodPart)
{
    if (CodCampanie == 0)
    {
        MultiLangMsgDlg("Nu ai selectat campania de marketing", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    // The cast gives null when the module has no connection or one of another class; the main
    // connection is used then.
    TQlvSQLConnection *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    if (!c)
        c = Qlv32_MainSQLConnection;
    // The lookup uses the type without its sign, so a cost and a revenue find the same
    // association: -4 and 4 both look for 4.
    const String tip = IntToStr(TipDoc < 0 ? -TipDoc : TipDoc);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("SELECT D.CODCAMPANIE, C.DENUMIRE FROM <OWNER>.CAMPANIIDOC D, <OWNER>.CAMPANII C WHERE "
                 "C.CODCAMPANIE = D.CODCAMPANIE AND D.CODDOC = " +
                 IntToStr(CodDoc) + " AND D.TIPDOC = " + tip);
    q.Open();
    // the same campaign again only restates whether the document is a cost or a revenue
    if (!q.IsEmpty() && q.Fields(0)->AsLargeInt() != CodCampanie)
    {
        // The default button is No, and any answer but Yes leaves the document in its present
        // campaign.
        if (MultiLangMsgDlg("Documentul este deja asociat campaniei " + q.Fields(1)->AsString() +
                                "#Il muti in campania aleasa ?",
                            String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != mrYes)
            return false;
    }
    // Here the type keeps its sign, since that is what tells a cost from a revenue. The block
    // carries its own COMMIT, and a failure that throws never reaches the true below.
    c->ExecuteDirect("BEGIN <PERFORM> PKG_CAMPANII.ADAUGADOCMARKETING(" + IntToStr(CodCampanie) + ", " +
                     IntToStr(CodDoc) + ", " + IntToStr(TipDoc) + ", " + IntToStr(CodPart) + "); COMMIT; END;");
    return true;
}

TDBOportunitati::TDBOportunitati(TComponent *AOwner, TConnection *UseSQLConnection)
    : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBOportunitati");
    // The query has no filter, so every opportunity is listed. The code, the type, the currency
    // and the partner are selected without a column of their own: they are in the row but not
    // among the titles.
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
