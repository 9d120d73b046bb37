/*
 * Works out how much of an article to propose for ordering. Citeste runs one query per figure and
 * fills a TInfo, Sold turns those figures into a balance, and Cantitate applies the limit rule and
 * the offer's minimum to a balance its caller passes in. The order figures share the open-order
 * filter Deschisa, and all queries fall back to the main connection when none is given.
 */
#include "sales/offers/SelArtOfertaNecesar.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

namespace necesaroferta
{
double TInfo::Sold(bool Firma) const
{
    // Firm level example: Stoc 10, ComC 4, ComF 3 and the rest 0 give 9. With ComSSursa 2 and
    // ComSDestinatie 5 a subunit gets 9 - 2 + 5 = 12.
    const double b = Stoc - ComC - ComI - ComG + ComF + ComIPlus;
    return Firma ? b : b - ComSSursa + ComSDestinatie;
}

double TInfo::Disponibil(bool Firma) const
{
    const double b = Sold(Firma);
    return b < 0 ? 0 : b;
}

namespace
{
// Starts with AND, so it must follow an existing condition, and it needs COMANDA under the alias
// C. A NULL Operat fails the test, while a NULL Anulat or INCHISA passes.
const char *const Deschisa =
    " AND COALESCE(C.Operat,0) = 1 AND COALESCE(C.Anulat,0) <> 1 AND COALESCE(C.INCHISA, 0) = 0";

double Suma(const String &Sql, TQlvSQLConnection *c)
{
    auto q = qlvtools::OpenSql(Sql, c ? c : Qlv32_MainSQLConnection);
    return q->Eof() ? 0 : q->Fields(0)->AsFloat();
}
} // namespace

TInfo Citeste(int64_t CodObiect, bool Firma, int64_t Subunit, int64_t D, const std::vector<int64_t> &Exceptati,
              TQlvSQLConnection *c)
{
    TInfo r;
    const String x = IntToStr(CodObiect), s = IntToStr(Subunit), d = IntToStr(D);
    // The subunit is that of the warehouse holding the receipt, so firm level simply drops that
    // condition.
    r.Stoc = Suma("WITH SitGest AS (SELECT G.CodGest, NS.CodObiect, SUM(COALESCE(NS.Rest, 0)) AS Stoc FROM "
                  "<OWNER>.NGEST G JOIN <OWNER>.NIR ON G.CodGest = NIR.Gest JOIN <OWNER>.NIRSTOC NS ON NIR.CodNir = "
                  "NS.CodNir WHERE NS.CodObiect = " +
                      x + (Firma ? String() : " AND G.CodSubunit = " + s) +
                      " GROUP BY G.CodGest, NS.CodObiect) SELECT SUM(SG.Stoc) FROM SitGest SG",
                  c);
    {
        auto q = qlvtools::OpenSql(
            Firma ? "SELECT OBJ.StocMin, OBJ.StocMax FROM <OWNER>.NARTOBJ OBJ WHERE OBJ.CodObiect = " + x
                  : "SELECT OBJS.StocMin, OBJS.StocMax FROM <OWNER>.NARTOBJSUBUNIT OBJS WHERE OBJS.CodObiect = " + x +
                        " AND (OBJS.CODGEST IS NULL OR OBJS.CODGEST = 0) AND OBJS.Subunitate = " + s,
            c ? c : Qlv32_MainSQLConnection);
        // Without a row both limits stay 0, as TInfo initialises them.
        if (!q->Eof())
        {
            r.Min = q->Fields(0)->AsFloat();
            r.Max = q->Fields(1)->AsFloat();
        }
    }
    const String cmd = " FROM <OWNER>.COMANDA1 C1 JOIN <OWNER>.COMANDA C ON C.CodComanda = C1.CodComanda WHERE "
                       "C1.CodObiect = " +
                       x + Deschisa;
    const String sub = Firma ? String() : " AND C.Subunitatea = " + s;
    // The product is positive when both quantities have the same sign: -2 left of -5 is counted,
    // -2 left of 5 is not.
    r.ComC = Suma(
        "SELECT SUM(C1.RestAcceptat)" + cmd + " AND C1.RestAcceptat * C1.CantAcceptat > 0 AND C.TipDoc = 18" + sub, c);
    // Builds "12,15" from 12 and 15. An empty list leaves out the whole condition, since "in ()"
    // is not valid SQL.
    String exceptati;
    for (int64_t p : Exceptati)
        exceptati += String(exceptati.isEmpty() ? "" : ",") + IntToStr(p);
    r.ComF = Suma("SELECT SUM(C1.RestAcceptat)" + cmd + " AND C1.RestAcceptat * C1.CantAcceptat > 0 AND C.TipDoc = 8" +
                      sub + (exceptati.isEmpty() ? String() : " AND NOT C.Partener in (" + exceptati + ")"),
                  c);
    // Negative lines pass the sign test above, so the sum can fall below zero; it then counts as
    // nothing incoming.
    if (r.ComF < 0)
        r.ComF = 0;
    // Transfers are matched on D, not on Subunit, and are read at firm level too, where Sold
    // ignores them.
    r.ComSSursa = Suma("SELECT SUM(C1.RestAcceptat)" + cmd +
                           " AND C1.RestAcceptat > 0 AND C.TipDoc = 44 AND "
                           "C.Subunitsursa = " +
                           d,
                       c);
    r.ComSDestinatie = Suma("SELECT SUM(C1.RestAcceptat)" + cmd +
                                " AND C1.RestAcceptat > 0 AND C.TipDoc = 44 AND "
                                "C.Subunitatea = " +
                                d,
                            c);
    // Cannot reuse cmd: the join to NGEST has to come before WHERE, and the subunit is taken from
    // the warehouse.
    r.ComG = Suma("SELECT SUM(C1.RestAcceptat) FROM <OWNER>.COMANDA1 C1 JOIN <OWNER>.COMANDA C ON C.CodComanda = "
                  "C1.CodComanda JOIN <OWNER>.NGEST G ON C.CodGest = G.CodGest WHERE C1.CodObiect = " +
                      x + " AND C1.RestAcceptat > 0 AND G.Tip = 1 AND C.TipDoc = 43" + Deschisa +
                      (Firma ? String() : " AND G.CodSubunit = " + s),
                  c);
    const String mat = "SELECT SUM(CMDMAT.Rest) FROM <OWNER>.CMDPRODMAT CMDMAT JOIN <OWNER>.COMANDA1 C1 ON "
                       "C1.CodComanda1 = CMDMAT.CodComanda1 JOIN <OWNER>.COMANDA C ON C.CodComanda = C1.CodComanda "
                       "WHERE CMDMAT.CodObiect = " +
                       x + " AND CMDMAT.Rest <> 0" + Deschisa + " AND C.TipDoc = 53" + sub;
    // For Consum 1 or 2 this condition and the next are opposites, so a line with a non-null Tip
    // lands in exactly one of ComI and ComIPlus.
    r.ComI = Suma(mat + " AND ((C1.Consum = 1 AND CMDMAT.Tip = 1) OR (C1.Consum = 2 AND CMDMAT.Tip <> 2))", c);
    r.ComIPlus = Suma(mat + " AND ((C1.Consum = 1 AND CMDMAT.Tip <> 1) OR (C1.Consum = 2 AND CMDMAT.Tip = 2))", c);
    return r;
}

double Cantitate(int Limita, double Sold, double StocMin, double StocMax, double CantMin, bool DinOferta,
                 int LimitaMinima)
{
    double cant = 0;
    bool nevoie = false;
    switch (Limita)
    {
    case 0:
        nevoie = Sold < 0;
        cant = -Sold;
        break;
    case 1:
        nevoie = Sold < 0 || Sold < StocMin;
        cant = StocMin - Sold;
        break;
    case 2:
        nevoie = Sold < 0 || Sold < StocMax;
        cant = StocMax - Sold;
        break;
    // With limits 5 and 20, a balance of 5 gives 15, but a balance of 6 gives nothing.
    case 3:
        nevoie = Sold < 0 || Sold <= StocMin;
        cant = StocMax - Sold;
        break;
    default:
        break;
    }
    if (!nevoie)
        return 0;
    // For a need of 3 and CantMin 5, this returns 0; the return below gives 5 for an offer line
    // and 3 otherwise.
    if (LimitaMinima == 0)
        return cant < CantMin ? 0 : cant;
    return DinOferta && cant < CantMin ? CantMin : cant;
}
} // namespace necesaroferta
