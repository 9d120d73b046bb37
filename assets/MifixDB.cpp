/*
 * Builds the query that lists fixed assets with what is left of their improvement budget, and
 * looks up the short text of one asset. The query text depends on the public fields CodObiect,
 * CodComanda and FaraZeroRecord, which the caller sets first. ViewImbunatatiri then rebuilds the
 * text from them and opens the view, so a field changed later has no effect until the next call.
 * GetInfoMF uses none of this state and runs its own query.
 */
#include "assets/MifixDB.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

TMifixDB *MifixDB = nullptr;

TMifixDB::TMifixDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("MifixDB");
    ViewImbMF1 = new TQlvDBDataViewInfo(this);
    ViewImbMF1->SetName("ViewImbMF1");
    ViewImbMF1->SetCaption("Mijloace fixe - Nr. inventar");
    ViewImbMF1->ViewMode = vmQuery;
    // At this point the restrictions still have their defaults, so this first text lists the
    // assets of all article objects and the zero record.
    ViewImbMF1->SQL()->SetText(SqlImbMF1());
    ViewImbMF1->SetEditMode({});
    // its search is guarded by the fixed-asset right, as the shared lookup module's improvements view
    ViewImbMF1->PermissionName = "MIFIX";
    ViewImbMF1->Columns = {{"NRINVENTAR", "Nr. inventar"}, {"DENUMIRE", "Denumire"}, {"RESTBUGET", "Rest buget"}};
}

TQlvDBModule *TMifixDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TMifixDB(AOwner, UseSQLConnection);
}

// Example: a budget of 1000, an accepted quantity of 2 at price 100 and an unsaved line of 50
// leave 1000 - 200 - 50 = 750. An exchange rate of 0 or null counts as 1, and cancelled orders are
// not subtracted. MAX(CODMIFIX1) joins at most one MIFIX1 row, the latest code, so an asset is not
// repeated for each of its rows. The object restriction stands before UNION ALL and so does not
// remove the zero record; ORDER BY 2 sorts the whole union by inventory number.
String TMifixDB::SqlImbMF1() const
{
    // the budget less what open and closed orders already committed, less this order's unsaved lines
    return "SELECT M.CODMIFIX, M.NRINVENTAR, O.DENUMIRE, NS.CODGEST AS GEST, COALESCE(M.RESTIMBMF, 0) - "
           "COALESCE((SELECT "
           "SUM(C1.CANTACCEPTAT * C1.PU * COALESCE(NULLIF(C.CURS, 0), 1)) FROM <OWNER>.COMANDA1 C1 JOIN "
           "<OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA WHERE C1.CODMIFIX = M.CODMIFIX AND "
           "COALESCE(C1.ESTEIMBMF, 0) = 1 AND COALESCE(C.ANULAT, 0) = 0 AND C.CODCOMANDA <> " +
           IntToStr(CodComanda) +
           "), 0) - COALESCE((SELECT SUM(CAST(T.VALOARE1 AS NUMERIC)) FROM TMP_MANEVRA_LISTE T WHERE T.FILTRU = "
           "'CODMIFIX' AND T.VALOARE = CAST(M.CODMIFIX AS VARCHAR(100))), 0) AS RESTBUGET FROM <OWNER>.MIFIX M JOIN "
           "<OWNER>.NARTOBJ O ON O.CODOBIECT = M.CODOBIECT LEFT JOIN <OWNER>.MIFIX1 M1 ON M1.CODMIFIX1 = (SELECT "
           "MAX(X.CODMIFIX1) FROM <OWNER>.MIFIX1 X WHERE X.CODMIFIX = M.CODMIFIX) LEFT JOIN <OWNER>.NIRSTOC NS ON "
           "NS.CODNIRSTOC = M1.CODNIRSTOC" +
           String(CodObiect > 0 ? " WHERE M.CODOBIECT = " + IntToStr(CodObiect) : String()) +
           // the zero record stands for "no asset"
           String(FaraZeroRecord ? String() : " UNION ALL SELECT 0, '', '', NULL, NULL " + SQL_FromDual()) +
           " ORDER BY 2";
}

TDataSet *TMifixDB::ViewImbunatatiri()
{
    ViewImbMF1->SQL()->SetText(SqlImbMF1());
    return ViewImbMF1->GetView(0);
}

String GetInfoMF(int64_t CodMifix, TQlvSQLConnection *aConnection)
{
    // Codes of 0 or below mean no asset, so the database is not asked.
    if (CodMifix <= 0)
        return String();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(aConnection ? aConnection : Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT M.NRINVENTAR || '-' || O.DENUMIRE FROM <OWNER>.MIFIX M JOIN <OWNER>.NARTOBJ O ON "
                 "O.CODOBIECT = M.CODOBIECT WHERE M.CODMIFIX = :cod");
    q.ParamByName("cod").SetAsLargeInt(CodMifix);
    q.Open();
    return q.Eof() ? String() : q.Fields(0)->AsString();
}
