// The batch generator's header: partner, fiscal code, location, agent, delegate and the partner's discount.
#include "sales/invoicing/GenFact.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/V_SQL.h"
#include "nomenclatures/NPartDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include <memory>

namespace
{
// Keeps the invoice header in ManevraMaster in step with the partner, location and delegate the
// user picks. AfterPartenerSelectat writes the partner's own data first, drops what belongs to
// another partner, and posts before DelegatImplicit and DiscountPartener run. BPartComeback then
// applies the single-delegate rule and, if the partner has just one usable location, fills it in
// and passes the agent through AfterLocatieChoosen. The steps share the header record, so each one
// opens its own edit and posts it before the next begins. The discount goes not into the header
// but into DiscPart and ColDiscPart.
std::unique_ptr<TQlvDBSQLTable> Interogare(const String &Sql)
{
    // No owner is passed, so the returned pointer alone frees the query. Callers may chain
    // ->IsEmpty() on the call, because the temporary lives until the end of the full expression.
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(Sql);
    q->Open();
    return q;
}

// A null dataset, an absent column and a NULL value all give 0, so callers treat 0 as "none" and
// cannot tell it from a stored 0.
int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// A record already in edit or insert is left as it is, so values set earlier stay pending in the
// same record. The callers here end their block with Post.
void Editeaza(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}
} // namespace

void TEGenFact::AfterPartenerSelectat(TDataSet *DataSet)
{
    // The row's own CodPart wins; if it is absent, NULL or 0, the partner already at hand is used,
    // so a row without that column still works.
    const int64_t part = Cod(DataSet, "CodPart") != 0 ? Cod(DataSet, "CodPart") : HI("Partener");
    TDataSet *h = ManevraMaster.get();
    Editeaza(h);
    h->FieldByName("Partener")->SetAsLargeInt(part);
    h->FieldByName("CodFiscal")->SetAsLargeInt(Cod(DataSet, "Cod_CodFiscal"));
    h->FieldByName("ScadentaV")->SetAsLargeInt(Cod(DataSet, "ScadentaV"));
    // fiscal codes and locations of another partner are dropped, not refused
    SetPartenerCurent_CF(part);
    // Runs after the row's fiscal code has been written above, so that code is checked too. A code
    // of 0 means none and costs no query.
    if (HI("CodFiscal") != 0 &&
        Interogare("SELECT COD_CODFISCAL FROM <OWNER>.NPARTCODFISC WHERE CODPART = " + IntToStr(part) +
                   " AND COD_CODFISCAL = " + IntToStr(HI("CodFiscal")))
            ->IsEmpty())
        h->FieldByName("CodFiscal")->SetAsInteger(0);
    SetPartenerCurent_Locatii(part);
    // A location survives only if it is this partner's, of type 0 (NULL counts as 0) and active.
    // One of the same partner that has since become inactive is therefore reset to 0 as well.
    if (HI("CodLocatie") != 0 &&
        Interogare("SELECT CODAGENDA FROM <OWNER>.NAGENDA WHERE COALESCE(TIP, 0) = 0 AND COALESCE(INACTIV, 0) = 0 AND "
                   "CODPART = " +
                   IntToStr(part) + " AND CODAGENDA = " + IntToStr(HI("CodLocatie")))
            ->IsEmpty())
        h->FieldByName("CodLocatie")->SetAsInteger(0);
    h->FieldByName("CodMoneda")->SetAsLargeInt(Cod(DataSet, "CodMoneda"));
    h->FieldByName("PartComunitar")->SetAsLargeInt(Cod(DataSet, "StatComunitar"));
    // Cleared before the delegate lookup, because DelegatImplicit returns without writing when it
    // finds nobody and is not called at all for TipDoc 23 or TipDelegat 1. The previous partner's
    // delegate would otherwise stay in the header.
    h->FieldByName("Delegat")->SetAsInteger(0);
    h->FieldByName("NumeDelegat")->SetAsString(String());
    h->FieldByName("SoldPart")->Clear();
    h->Post();
    LcatDisc->SetCaption(Format("Categ.discount %s", {GetCatDiscClient(part)}));
    if (TipDoc != 23 && TipDelegat != 1)
        DelegatImplicit(part);
    DiscountPartener(part);
}

// Looks only at active delegates and leaves the header untouched when none qualifies. The search
// works by cursor position: whatever row the query stands on afterwards is the one copied.
void TEGenFact::DelegatImplicit(int64_t CodPart)
{
    auto q = Interogare("SELECT  * FROM <OWNER>.NPARTTR WHERE ACTIV = 1 AND CODPART = " + IntToStr(CodPart));
    if (q->IsEmpty())
        return;
    // one delegate is taken whatever its mark; among several only the first marked implicit
    bool gasit = false;
    q->First();
    if (q->RecordCount() == 1)
        gasit = true;
    else
        for (; !q->Eof(); q->Next())
            if (Cod(q.get(), "IMPLICIT") == 1)
            {
                gasit = true;
                // Leaving here keeps the cursor on the marked row, which the copying below depends
                // on.
                break;
            }
    if (!gasit)
        return;
    TDataSet *h = ManevraMaster.get();
    Editeaza(h);
    // The code is read by position, so it is whatever column NPARTTR declares first;
    // CheckDelUnic's joined query lists CODPARTTR first to match.
    h->FieldByName("Delegat")->SetAsLargeInt(q->Fields(0)->AsLargeInt());
    h->FieldByName("NumeDelegat")->SetAsString(q->FieldByName("DELEGAT")->AsString());
    h->FieldByName("MijlTransp")->SetAsString(q->FieldByName("MIJLTRANSP")->AsString());
    h->FieldByName("NrTransp")->SetAsString(q->FieldByName("NRTRANSP")->AsString());
    h->Post();
}

// Only the partner's latest monthly row can join. With starts at months 24280 and 24295 and
// working month 24291, the latest is 24295, so nothing joins, DISCLUNA is 0 and the general
// discount applies; the older row is not used instead.
void TEGenFact::DiscountPartener(int64_t CodPart)
{
    // Year and month become one running number so that periods compare across years: December 2023
    // is 2023*12+12 = 24288 and January 2024 is 24289. Without a working month the limit is 0,
    // which no real start reaches, so the monthly discount drops out.
    const String luna = g_AnLuna ? IntToStr(int64_t(g_AnLuna->Lucru().An) * 12 + g_AnLuna->Lucru().Luna) : "0";
    const String p = IntToStr(CodPart);
    // the monthly discount counts only when the partner's latest start is not after the working month
    auto q = Interogare("SELECT COALESCE(L.DISCOUNT, 0) AS DISCLUNA, COALESCE(P.DISCOUNT, 0) AS DISCOUNT, "
                        "COALESCE(P.COLDISCOUNT, 2) AS COLDISCOUNT FROM <OWNER>.NPART P LEFT OUTER JOIN "
                        "<OWNER>.NPART1 L ON L.CODPART = P.CODPART AND L.ANSTART * 12 + L.LUNASTART = (SELECT "
                        "MAX(L2.ANSTART * 12 + L2.LUNASTART) FROM <OWNER>.NPART1 L2 WHERE L2.CODPART = P.CODPART) AND "
                        "L.ANSTART * 12 + L.LUNASTART <= " +
                        luna + " WHERE P.CODPART = " + p);
    // Both results get their defaults before the empty check, so an unknown partner does not
    // inherit the discount of the one before.
    DiscPart = 0;
    ColDiscPart = ManevraFact->FieldByName("Discount")->Index();
    if (q->IsEmpty())
        return;
    const double lunar = q->FieldByName("DISCLUNA")->AsFloat();
    // A monthly discount of 0 counts as absent: monthly 0 with general 5 gives 5, monthly 3 with
    // general 5 gives 3.
    DiscPart = lunar != 0 ? lunar : q->FieldByName("DISCOUNT")->AsFloat();
    if (q->FieldByName("COLDISCOUNT")->AsInteger() == 1)
        ColDiscPart = ManevraFact->FieldByName("AdDim")->Index();
}

// Joins the category names with semicolons: "A" and "B" build "A;B;", the last character is cut,
// and the result is "$2A;B". A partner with no category gives an empty string without the prefix.
String TEGenFact::GetCatDiscClient(int64_t CodPart)
{
    auto q = Interogare("SELECT DENCRITERIU FROM <OWNER>.NPARTDISC PD, <OWNER>.CRITERIIDISC CD WHERE  CD.CODCRITERIU = "
                        "PD.CODCATEGDISC AND PD.CODPART = " +
                        IntToStr(CodPart));
    String s;
    for (q->First(); !q->Eof(); q->Next())
        s += q->Fields(0)->AsString() + ";";
    if (s.isEmpty())
        return s;
    return "$2" + Copy(s, 1, Length(s) - 1);
}

// Completes the header once a partner stands in it. Without a partner, the fiscal code and
// location are reset, since both depend on one.
void TEGenFact::BPartComeback()
{
    TDataSet *h = ManevraMaster.get();
    const int64_t part = HI("Partener");
    if (part == 0)
    {
        Editeaza(h);
        h->FieldByName("CodFiscal")->SetAsInteger(0);
        h->FieldByName("CodLocatie")->SetAsInteger(0);
        h->Post();
        return;
    }
    CheckDelUnic();
    // A location already in the header is kept, and the automatic choice and its agent are skipped
    // with it.
    if (HI("CodLocatie") != 0)
        return;
    const String luna = g_AnLuna ? IntToStr(int64_t(g_AnLuna->Lucru().An) * 12 + g_AnLuna->Lucru().Luna) : "0";
    // The subquery takes the location's payment term from its latest period not after the working
    // month; among rows of the same month the highest CODAGENDA1 wins.
    auto loc = Interogare(
        "SELECT A.CODAGENDA, A.CODAGENT, (SELECT N1.SCADENTAV FROM <OWNER>.NAGENDA1 N1 WHERE N1.CODAGENDA = A.CODAGENDA "
        "AND N1.ANSTART * 12 + N1.LUNASTART <= " +
        luna +
        " ORDER BY N1.ANSTART * 12 + N1.LUNASTART DESC, N1.CODAGENDA1 DESC LIMIT 1) AS ScadentaVSediu FROM "
        "<OWNER>.NAGENDA A WHERE COALESCE(A.TIP, 0) = 0 AND COALESCE(A.INACTIV, 0) = 0 AND A.CODPART = " +
        IntToStr(part));
    if (loc->RecordCount() != 1)
        return; // several: the user chooses in the locations' lookup
    Editeaza(h);
    h->FieldByName("CodLocatie")->SetAsLargeInt(loc->Fields(0)->AsLargeInt());
    // The location's term replaces the partner's only when it is set; NULL or 0 leaves the term
    // that AfterPartenerSelectat wrote.
    if (Cod(loc.get(), "ScadentaVSediu") != 0)
        h->FieldByName("ScadentaV")->SetAsLargeInt(Cod(loc.get(), "ScadentaVSediu"));
    h->Post();
    // the partner's agent is its registered office's
    auto p = Interogare("SELECT S.CODAGENT FROM <OWNER>.NAGENDA S WHERE S.CODPART = " + IntToStr(part) +
                        " AND COALESCE(S.TIP, 0) = 0 AND " + SQL_BITAND("COALESCE(S.SEDIUSOCIAL, 0)", "4") +
                        " = 4 AND COALESCE(S.INACTIV, 0) = 0");
    // This query has only a CodAgent column, so AfterLocatieChoosen handles the agent and skips
    // its location part. That is why the location's PartComunitar is fetched separately below. The
    // bit test accepts 5 (5 and 4 give 4) but not 3.
    AfterLocatieChoosen(p.get());
    TQlvDBSQLTable info(nullptr);
    if (GetInfoLocatie(HI("CodLocatie"), &info))
    {
        Editeaza(h);
        h->FieldByName("PartComunitar")->SetAsLargeInt(Cod(&info, "StatComunitar"));
        h->Post();
        AdjustTipTVAItems();
    }
}

// Takes any row with a CodAgent column, and a CodAgenda column is optional. An agent already in
// the header is never replaced by 0, and a different one is taken only if AcceptSchimbareAgent
// agrees; the order of the conditions means it is asked only when there is a real change.
void TEGenFact::AfterLocatieChoosen(TDataSet *Sender)
{
    TDataSet *h = ManevraMaster.get();
    const int64_t agent = Cod(Sender, "CodAgent");
    Editeaza(h);
    if (HI("Agent") != 0)
    {
        if (agent != 0 && agent != HI("Agent") && AcceptSchimbareAgent())
            h->FieldByName("Agent")->SetAsLargeInt(agent);
    }
    else
        h->FieldByName("Agent")->SetAsLargeInt(agent);
    h->Post();
    if (Sender && Sender->FindField("CodAgenda"))
    {
        TQlvDBSQLTable info(nullptr);
        if (GetInfoLocatie(Cod(Sender, "CodAgenda"), &info))
        {
            Editeaza(h);
            h->FieldByName("PartComunitar")->SetAsLargeInt(Cod(&info, "StatComunitar"));
            h->Post();
            AdjustTipTVAItems();
        }
    }
}

// Active only when IesDelUnic is 1 and TipDelegat is not 3. TipDelegat 2 reads the partner's own
// delegates, other values those tied to it through the link table. Exactly one row fills the
// header; none or several blank it, including a delegate that DelegatImplicit chose earlier.
void TEGenFact::CheckDelUnic()
{
    if (!KConst || KConst->GetConstObj("IesDelUnic", true)->AsInteger() != 1 ||
        KConst->GetConstObj("TipDelegat", true)->AsInteger() == 3)
        return;
    const String part = IntToStr(HI("Partener"));
    // Both queries must return the delegate's code as their first column and the name and
    // transport columns by name, because the code below reads them that way for either.
    auto q = Interogare(
        KConst->GetConstObj("TipDelegat", true)->AsInteger() == 2
            ? "SELECT * FROM <OWNER>.NPARTTR WHERE CodPart = " + part
            : "SELECT LNK.CODPARTTR,LNK.CODPARTTRLNK,LNK.CODPART,LNK.SEDII,TR.CODAUTO,TR.CODPERS,TR.DELEGAT,"
              "TR.MIJLTRANSP,TR.NRTRANSP FROM <OWNER>.NPARTTR_LNK LNK JOIN <OWNER>.NPARTTR TR ON TR.CODPARTTR = "
              "LNK.CODPARTTR WHERE LNK.CODPART = " +
                  part);
    TDataSet *h = ManevraMaster.get();
    if (q->RecordCount() == 1)
    {
        Editeaza(h);
        h->FieldByName("Delegat")->SetAsLargeInt(q->Fields(0)->AsLargeInt());
        h->FieldByName("NumeDelegat")->SetAsString(q->FieldByName("DELEGAT")->AsString());
        h->FieldByName("MijlTransp")->SetAsString(q->FieldByName("MIJLTRANSP")->AsString());
        h->FieldByName("NrTransp")->SetAsString(q->FieldByName("NRTRANSP")->AsString());
        h->Post();
    }
    else if (!h->FieldByName("NumeDelegat")->AsString().isEmpty())
    {
        Editeaza(h);
        h->FieldByName("Delegat")->SetAsInteger(0);
        for (const char *c : {"NumeDelegat", "MijlTransp", "NrTransp"})
            h->FieldByName(c)->SetAsString(String());
        h->Post();
    }
}

// A null row reads as inactive, so it gives the warning and false. On false the header has not
// been touched.
bool TEGenFact::PreiaDelegat(TDataSet *Rand)
{
    if (Cod(Rand, "ACTIV") != 1)
    {
        qlvdata::ShowMessage("Acest delegat nu este activ !!", String(), qlvdata::TMsgDlgKind::Warning);
        return false;
    }
    TDataSet *h = ManevraMaster.get();
    Editeaza(h);
    h->FieldByName("Delegat")->SetAsLargeInt(Rand->Fields(0)->AsLargeInt());
    h->FieldByName("NumeDelegat")->SetAsString(Rand->FieldByName("DELEGAT")->AsString());
    h->FieldByName("MijlTransp")->SetAsString(Rand->FieldByName("MIJLTRANSP")->AsString());
    h->FieldByName("NrTransp")->SetAsString(Rand->FieldByName("NRTRANSP")->AsString());
    h->Post();
    return true;
}

// The order of the tests matters: TipDoc 23 gives 0 without asking, and CereTipDelegat asks even
// where TipDelegat is 1. The result 0 stands for the current company's own delegates, as in the
// dialog below.
int64_t TEGenFact::CodPartDelegati(int64_t Curent)
{
    if (TipDoc == 23)
        return 0;
    if (CereTipDelegat)
        return CereTipulDelegatului(Curent);
    if (TipDelegat == 1)
        return 0;
    return HI("Partener");
}

int64_t TEGenFact::CereTipulDelegatului(int64_t Curent)
{
    TQlvListDlg dlg(nullptr);
    dlg.SetCaption("Alege tip delegat");
    // The switch relies on the order of adding. Sorted by name, "Delegatul Clientului" would come
    // first and the two answers would swap.
    dlg.SetSorted(false);
    TFont bold(*dlg.GridFont());
    bold.SetStyle({fsBold});
    dlg.SetGridFont(bold);
    dlg.Add("Delegatul Firmei Curente", nullptr);
    dlg.Add("Delegatul Clientului", nullptr);
    dlg.SetSelectedIndex(0);
    switch (dlg.Execute(nullptr, 0, 0))
    {
    case 0:
        return 0;
    case 1:
        return HI("Partener");
    // Any result other than the two entries keeps the caller's present choice.
    default:
        return Curent;
    }
}
