// The lot numbering of the internal orders a launch generates.
#include "production/launch/LansareFrm.h"

#include "production/data/RetetaCampuri.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

using reteta::Cod;

// Takes the highest lot plus one: 7 gives 8, and no lots give 1. Under rule 1 the count restarts
// for each CodGest, date and Schimb, the order itself is left out, and an order that already has a
// lot or lacks one of the three is untouched. Rule 2 counts over the whole table and replaces an
// existing lot. Other values do nothing.
void TFrmLansare::GenerateNextLot(TDataSet *ComandTable)
{
    const int64_t regula = Constanta("GenerareLot");
    String sql;
    if (regula == 1)
    {
        const TDateTime data = ComandTable->FieldByName("DataDoc")->AsDateTime();
        const int64_t sectie = Cod(ComandTable, "CodGest"), schimb = Cod(ComandTable, "Schimb");
        if (sectie == 0 || data == 0 || schimb == 0 || Cod(ComandTable, "Lot") != 0)
            return;
        sql = "SELECT COALESCE(MAX(COALESCE(lot, 0)), 0) + 1 FROM <owner>.comanda WHERE codgest = " + IntToStr(sectie) +
              " AND datadoc = to_date('" + FormatDateTime("dd.mm.yyyy", data) + "', 'DD.MM.YYYY') AND schimb = " +
              IntToStr(schimb) + " AND codcomanda <> " + IntToStr(Cod(ComandTable, "CodComanda"));
    }
    else if (regula == 2)
        sql = "SELECT COALESCE(MAX(COALESCE(lot, 0)), 0) + 1 FROM <owner>.comanda";
    else
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(sql);
    q.Open();
    // A record already being edited is left open for its caller to post; otherwise the edit is
    // opened and posted here.
    const bool editat = reteta::InEditare(ComandTable);
    if (!editat)
        ComandTable->Edit();
    ComandTable->FieldByName("Lot")->SetAsLargeInt(q.Fields(0)->AsLargeInt());
    if (!editat)
        ComandTable->Post();
}
