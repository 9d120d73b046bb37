// Prices of an article from the supplier offers valid at a date, each converted at the offer currency's rate.
#include "sales/offers/NOfertaDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "session/cContCon.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"

namespace NOfertaDB
{
// Works out the highest, lowest and middle price of an article by building one aggregate query
// over the supplier offers valid on a date. The quantity is written with invariant settings,
// because a decimal comma from the user's locale would break the SQL text; 12.345 keeps two
// decimals at most.
String CantitateOferta(double Cant)
{
    return FormatFloat("#0.##", Cant, TFormatSettings::Invariant());
}

void GetPretFromOferte(int64_t CodObiect, TDateTime DataRef, double Cant, double &PretMax, double &PretMin,
                       double &PretMediu)
{
    // Zeroed first, so that the early return below leaves defined results.
    PretMax = 0;
    PretMin = 0;
    PretMediu = 0;
    const int64_t banca = KConst ? KConst->AsInteger("BancaSitV") : 0;
    const String data = FormatDateTime("dd.mm.yyyy", DataRef);
    const String curs = Quelvar_POSTGRES
                            ? "(SELECT QUELVAR_RESULT FROM PKG_MONEDE_GETCURSMONEDA(NULL, O.Moneda, " +
                                  IntToStr(banca) + ", '" + data + "'))"
                            : "<OWNER>.PKG_MONEDE.GETCURSMONEDA(O.Moneda, " + IntToStr(banca) + ", '" + data + "')";
    // a missing rate is the national currency's
    const String rata = "COALESCE(" + curs + ", 0)";
    // A price of 10 at a rate of 5 counts as 50; with a missing or zero rate it counts as 10. A
    // null price counts as 0 and can therefore become the minimum.
    const String pret = "COALESCE(o1.pret, 0) * CASE WHEN " + rata + " = 0 THEN 1 ELSE " + rata + " END";
    // Only a subunit above 1 narrows the search; otherwise offers of all subunits take part.
    const int64_t sub = g_Subunitate(nullptr);
    const String subunit = sub > 1 ? " and o.subunitatea = " + IntToStr(sub) : String();
    const String cant = CantitateOferta(Cant);
    const String valabil = " and (to_date('" + data + "', 'DD.MM.YYYY') between o.datastart and o.dataend) ";
    // The inner query tests whether any line's minimum is reached; it does not pick a line. With
    // minimums 10 and 100, prices 5 and 4 and a quantity of 50, it gives 10, so both prices count:
    // 5, 4 and middle 4.5. For a quantity of 3 it gives null and no row passes.
    const String sql = "select max(" + pret + ") pretmax, min(" + pret + ") pretmin " +
                       "from <owner>.oferta o inner join <owner>.oferta1 o1 on o.codoferta = o1.codoferta "
                       "where o1.codobiect = " +
                       IntToStr(CodObiect) + valabil + " and o.tipdoc = 51 " + subunit + " and " + cant +
                       " >= (select max(o1.cantmin) from <owner>.oferta o inner join <owner>.oferta1 o1 on "
                       "o.codoferta = o1.codoferta where o1.codobiect = " +
                       IntToStr(CodObiect) + valabil + " and o.tipdoc = 51 " + subunit + " and " + cant +
                       " >= o1.cantmin )";
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(sql);
    q.Open();
    if (q.IsEmpty())
        return;
    // An aggregate without grouping returns one row even when nothing matched, with null in both
    // columns, hence the null tests.
    PretMax = QlvRound(q.FieldByName("pretmax")->IsNull() ? 0 : q.FieldByName("pretmax")->AsFloat(), 6);
    PretMin = QlvRound(q.FieldByName("pretmin")->IsNull() ? 0 : q.FieldByName("pretmin")->AsFloat(), 6);
    PretMediu = QlvRound((PretMax + PretMin) / 2, 6);
}
} // namespace NOfertaDB
