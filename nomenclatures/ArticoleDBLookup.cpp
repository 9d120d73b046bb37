// One-query facts about an article object for documents, orders and price resolvers.
#include "nomenclatures/ArticoleDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"

#include <cmath>

namespace
{
String Cod(int64_t v)
{
    return IntToStr(v);
}

// The first row of a query on the main connection; Read sees it only when there is one.
template <typename F> bool PrimulRand(const String &Sql, F Read)
{
    // The cursor lives just for this call, so Read must copy what it needs into the caller's
    // variables before it returns.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(Sql);
    q.Open();
    // Callers preset their result and ignore the false answer, so the preset value is what they
    // return when no row matches.
    if (q.Eof())
        return false;
    Read(q);
    return true;
}

// NULL and a stored 0 come out the same here, which suits callers that treat 0 as no code.
int64_t Intreg(TQlvDBSQLTable &q, int i)
{
    TField *f = q.Fields(i);
    return f->IsNull() ? 0 : f->AsLargeInt();
}

// The object's own default for the subunit wins when it is above 0, otherwise the article's
// default is taken. With 5 on the object and 7 on the article the result is 5; with 0 or no row on
// the object it is 7. Col goes into the SQL text, so it must be a column present in both
// NARTIMPLICITE and NARTOBJIMP.
int64_t Implicit(int64_t CodObiect, int64_t CodSubunit, const char *Col)
{
    int64_t r = 0;
    PrimulRand(String("SELECT CASE WHEN COALESCE(OIMP.") + Col + ",0) > 0 THEN OIMP." + Col + " ELSE IMP." + Col +
                   " END FROM <OWNER>.NARTOBJ O INNER JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL "
                   "LEFT OUTER JOIN <OWNER>.NARTIMPLICITE IMP ON IMP.CODARTICOL = A.CODARTICOL AND IMP.CODSUBUNIT = " +
                   Cod(CodSubunit) +
                   " LEFT OUTER JOIN <OWNER>.NARTOBJIMP OIMP ON OIMP.CODOBIECT = O.CODOBIECT AND OIMP.CODSUBUNIT = " +
                   Cod(CodSubunit) + " WHERE O.CODOBIECT = " + Cod(CodObiect),
               [&](TQlvDBSQLTable &q) { r = Intreg(q, 0); });
    return r;
}

// Sql must return the price in column 0 and the currency in column 1. CodMoneda ends as -1 when
// there is no row and as 0 when the row has no currency, so a caller can tell a missing price from
// a price of 0.
double Pret(const String &Sql, int64_t &CodMoneda)
{
    CodMoneda = -1;
    double r = 0;
    PrimulRand(Sql,
               [&](TQlvDBSQLTable &q)
               {
                   r = q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsFloat();
                   CodMoneda = Intreg(q, 1);
               });
    return r;
}
} // namespace

void SetObiectEchivalat(int64_t aObiect)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_SELECTARTICOLE.SET_OBIECT_ECHIVALAT");
    sp.Params()[0].SetDataType(ftFMTBcd);
    sp.Params()[0].SetAsLargeInt(aObiect);
    sp.ExecProc();
}

// COALESCE skips only NULL, so a subunit value of 0 overrides the object's own value: 0 against 30
// gives 0. This differs from Implicit, where a 0 falls through.
int32_t GetDurMaxAprov(int64_t CodObiect, int64_t CodSubunit)
{
    int32_t r = 0;
    PrimulRand("select coalesce(oimp.DURMAXAPROV,o.DURMAXAPROV) from <owner>.nartobj o left outer join "
               "<owner>.nartobjimp oimp on oimp.codobiect = o.codobiect and oimp.codsubunit = " +
                   Cod(CodSubunit) + " where o.codobiect = " + Cod(CodObiect),
               [&](TQlvDBSQLTable &q) { r = int32_t(Intreg(q, 0)); });
    return r;
}

int64_t GetTipContabilImplicit(int64_t CodObiect, int64_t CodSubunit)
{
    return Implicit(CodObiect, CodSubunit, "CONTIMPLICIT");
}

int64_t GetGestImplicita(int64_t CodObiect, int64_t CodSubunit)
{
    return Implicit(CodObiect, CodSubunit, "GESTIMPLICITA");
}

// The amount is in lei only when the currency code is not above 0. With MONEDA 3, VALUTA 10 and
// LEI 50 the result is 10 and CodMoneda is 3, so the two must be read together.
double GetPretImplicitLei(int64_t CodObiect, int64_t CodSubunit, int64_t &CodMoneda)
{
    return Pret("SELECT CASE WHEN MONEDA > 0 THEN VALUTA ELSE LEI END PRET, MONEDA FROM <OWNER>.PRETM WHERE implicit = "
                "1 and CODOBIECT = " +
                    Cod(CodObiect) + " AND Subunitatea = " + Cod(CodSubunit),
                CodMoneda);
}

// The user's price category comes from the NPERS row whose LOGONNAME is the user code written as
// text, hence the quotes around the number.
double GetPretMByUser(int64_t CodObiect, int64_t CodSubunit, int64_t CodUser, int64_t &CodMoneda)
{
    return Pret("SELECT CASE WHEN PM.MONEDA > 0 THEN PM.VALUTA ELSE PM.LEI END PRET, PM.MONEDA FROM <OWNER>.PRETM PM "
                "INNER JOIN <OWNER>.NPERS P ON P.CODCATPRET = PM.CODCATPRET WHERE P.LOGONNAME = '" +
                    Cod(CodUser) + "' AND PM.CODOBIECT = " + Cod(CodObiect) + " AND PM.Subunitatea = " +
                    Cod(CodSubunit),
                CodMoneda);
}

// The price is read from tmp_nartobj_luna, which must already hold the object. Without a row the
// result is 0, while CodMoneda and PretV keep what the caller put in them.
double GetPretRefMon(int64_t CodObiect, int64_t &CodMoneda, double &PretV)
{
    // the reference rate of the currency today, at the bank the firm's "BancaSitV" names for the working month
    const String curs =
        Quelvar_POSTGRES
            ? String("(SELECT c.quelvar_result FROM <OWNER>.pkg_list_base_utils_getcursreferinta(NULL, codmoneda, "
                     "(SELECT NULLIF(b.quelvar_result, '')::numeric FROM <OWNER>.pkg_categconst_getvalconstanta(NULL, "
                     "'BancaSitV', qlv_get_global('ANLUCRU')::numeric, qlv_get_global('LUNALUCRU')::numeric) b), "
                     "localtimestamp(0)) c)")
            : String("<OWNER>.PKG_LIST_BASE_UTILS.GETCURSREFERINTA(CODMONEDA, "
                     "<OWNER>.pkg_categconst.GetValConstanta('BancaSitV',<OWNER>.PKG_GLOBALS.GETANLUCRU, "
                     "<OWNER>.PKG_GLOBALS.GETLUNALUCRU), sysdate)");
    double r = 0;
    // A price without currency is returned unchanged; otherwise it is multiplied by the rate. A
    // reference price of 10 at a rate of 5 returns 50, with 10 left in PretV.
    PrimulRand("select case when COALESCE(codmoneda,0) = 0 then pretreferinta else pretreferinta * " + curs +
                   " end pretlei, codmoneda, pretreferinta from tmp_nartobj_luna where codobiect = " + Cod(CodObiect),
               [&](TQlvDBSQLTable &q)
               {
                   r = q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsFloat();
                   CodMoneda = Intreg(q, 1);
                   PretV = q.Fields(2)->IsNull() ? 0 : q.Fields(2)->AsFloat();
               });
    return r;
}

int64_t GetPartImpObj(int64_t CodObiect)
{
    int64_t r = 0;
    PrimulRand("SELECT codpart FROM <OWNER>.NARTCLI WHERE CODOBIECT = " + Cod(CodObiect) + " AND IMPLICIT = 1",
               [&](TQlvDBSQLTable &q) { r = Intreg(q, 0); });
    return r;
}

// A name given for this very partner comes first; an empty or missing one falls back to the name
// set for the partner's class.
String GetDenLaPartener(int64_t CodObiect, int64_t CodPart)
{
    String r;
    PrimulRand("SELECT denumire FROM <OWNER>.NARTCLI WHERE CODOBIECT = " + Cod(CodObiect) + " AND  CODPART = " +
                   Cod(CodPart),
               [&](TQlvDBSQLTable &q) { r = q.Fields(0)->AsString(); });
    if (!r.isEmpty())
        return r;
    PrimulRand("SELECT CLI.denumire FROM <OWNER>.NARTCLI CLI INNER JOIN <OWNER>.NCLASEP CLS ON CLI.CODCLASEP = "
               "CLS.CODCLASEP INNER JOIN <OWNER>.NPART P ON CLS.CODCLASEP = P.CODCLASA WHERE CLI.CODOBIECT = " +
                   Cod(CodObiect) + " AND P.CODPART = " + Cod(CodPart),
               [&](TQlvDBSQLTable &q) { r = q.Fields(0)->AsString(); });
    return r;
}

// The underscore keeps the parameter from hiding the function Cod, which the query text calls.
String GetObsObiect(int64_t Cod_)
{
    String r;
    PrimulRand("SELECT O.Obs FROM <OWNER>.NARTOBJ O WHERE O.CodObiect = " + Cod(Cod_),
               [&](TQlvDBSQLTable &q) { r = q.Fields(0)->AsString(); });
    return r;
}

// A nonzero Tip asks GETPRET_IES and zero asks GETPRET_INTR; both take the same arguments in the
// same order.
double PretEstimat(int Tip, int64_t Art, int64_t Part, int64_t LocatiePart, int64_t Subunit, TDateTime DataRef)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName(Tip != 0 ? "PKG_PRETURI.GETPRET_IES" : "PKG_PRETURI.GETPRET_INTR");
    const int64_t coduri[] = {Art, Part, LocatiePart, Subunit};
    for (int i = 0; i < 4; ++i)
    {
        // Parameter 0 receives the function's result, so the four codes go in positions 1 to 4 and
        // the date in 5.
        sp.Params()[i + 1].SetDataType(ftFMTBcd);
        sp.Params()[i + 1].SetAsLargeInt(coduri[i]);
    }
    sp.Params()[5].SetAsString(FormatDateTime("DD.MM.YYYY", DataRef));
    sp.ExecProc();
    // The price is rounded to four decimals: 12.34567 becomes 123457 after scaling and rounding,
    // then 12.3457.
    return std::round(sp.Params()[0].AsFloat() * 10000.0) / 10000.0;
}
