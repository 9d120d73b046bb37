// The ticket's link to the document generated from it.
#include "retail/weighing/BCARFrm.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace
{
// The document family of a type: its header and lines tables and their keys
struct TFamilie
{
    const char *Antet, *Linii, *Cheie, *CheieLinie;
};
TFamilie Familie(int32_t TipDoc)
{
    if (TipDoc == 12)
        return {"TRANSF", "TRANSF1", "CODTRANSF", "CODTRANSF1"};
    if (TipDoc < 11)
        return {"INTRARI", "INTRARI1", "CODINTR", "CODINTR1"};
    return {"IESIRI", "IESIRI1", "CODIES", "CODIES1"};
}

// Only the ticket's link columns are written by name
String ColoanaLegatura(const String &Camp)
{
    const String c = UpperCase(Camp);
    if (c != "CODDOC1" && c != "CODDOC1STORNO" && c != "DOCUMENT")
        throw Exception("Coloana de legatura necunoscuta: " + Camp);
    return c;
}
} // namespace

String TFrmBCAR::InfoDocument(int32_t TipDoc, int64_t Cod)
{
    if (Cod <= 0)
        return "?";
    const TFamilie f = Familie(TipDoc);
    // a missing part is left out, not the whole caption
    auto q = qlvtools::OpenSql("SELECT COALESCE(I.PREFIXDOC, '') || COALESCE(I.SeriaDoc, '') || COALESCE(I.NrDoc" +
                               SQL_Cast_AsVarchar() + ", '') ||'/'|| COALESCE(to_char(I.DataDoc, 'dd.mm.yyyy'), '') " +
                               "FROM " + f.Antet + " I WHERE I." + f.Cheie + " = " + IntToStr(Cod));
    return q->IsEmpty() ? String("?") : q->Fields(0)->AsString();
}

void TFrmBCAR::ActBCAR(int32_t TipDoc, int64_t Cod, const String &Fld, const String &Fld1)
{
    const String S = InfoDocument(TipDoc, Cod);
    const String camp = ColoanaLegatura(Fld), camp1 = Fld1.isEmpty() ? String() : ColoanaLegatura(Fld1);
    int64_t linie = 0, delegat = 0, partener = 0;
    if (Cod >= 1)
    {
        const TFamilie f = Familie(TipDoc);
        const String CR = "\r";
        String sql;
        if (TipDoc == 12)
            sql = "SELECT T1.CodTransf1,T.DELEGAT,T.CODGESTCMD PARTENER" + CR + "FROM <OWNER>.TRANSF1 T1 " + CR +
                  "     INNER JOIN <OWNER>.TRANSF T ON T.CODTRANSF = T1.CODTRANSF" + CR + "WHERE T.CODTransf  = ";
        else if (String(f.Antet) == "INTRARI")
            sql = "SELECT I1.CodIntr1, I.DELEGAT, case when i.tipdoc = 7 then i.codgestprod else I.PARTENER end "
                  "partener" +
                  CR + "FROM <OWNER>.Intrari1 I1" + CR +
                  "     INNER JOIN <OWNER>.Intrari I ON I.CODINTR = I1.CODINTR" + CR + "WHERE I.CODINTR = ";
        else
            sql = "SELECT I1.CodIes1, I.DELEGAT, case when i.tipdoc = 24 then i.CODGESTPROD when i.tipdoc = 23 then "
                  "i.CODSUBUNIT else I.PARTENER end partener" +
                  CR + "FROM <OWNER>.Iesiri1 I1" + CR + "     INNER JOIN <OWNER>.Iesiri I ON I.CODIES = I1.CODIES" +
                  CR + "WHERE I.CODIES  = ";
        // the dialect's own first row: the first line of the document
        auto q = qlvtools::OpenSql(sql + IntToStr(Cod) + (Quelvar_POSTGRES ? " ORDER BY 1 " : " ") + SQL_AndRowNum_1());
        if (!q->IsEmpty())
        {
            linie = q->Fields(0)->AsLargeInt();
            delegat = q->Fields(1)->AsLargeInt();
            partener = q->Fields(2)->AsLargeInt();
        }
    }
    const String bon = IntToStr(BCARTable->FieldByName("CodBCAR")->AsLargeInt());
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    {
        TTransactionGuard tx(*c);
        c->ExecSQL("UPDATE TMP_BCAR SET TipDoc = " + IntToStr(int64_t(TipDoc)) + ", " + camp + " = " + IntToStr(linie));
        if (!S.isEmpty() && !camp1.isEmpty())
        {
            TParams p;
            p.CreateParam(ftString, "s", ptInput).SetAsString(S);
            c->ExecSQL("UPDATE TMP_BCAR SET " + camp1 + " = :s", p);
        }
        c->ExecSQL("UPDATE BCAR SET TipDoc = " + IntToStr(int64_t(TipDoc)) + ", " + camp + " = " + IntToStr(linie) +
                   " WHERE CODBCAR = " + bon);
        if (!S.isEmpty() && !camp1.isEmpty())
        {
            // the stored ticket shows the same caption as its window
            TParams p;
            p.CreateParam(ftString, "s", ptInput).SetAsString(S);
            c->ExecSQL("UPDATE BCAR SET " + camp1 + " = :s WHERE CODBCAR = " + bon, p);
        }
        if (TipDoc != 7)
        {
            const String set = " SET CodDelegat = " + IntToStr(delegat) + ", CODPARTENER = " + IntToStr(partener);
            c->ExecSQL("UPDATE BCAR" + set + " WHERE CODBCAR = " + bon);
            c->ExecSQL("UPDATE TMP_BCAR" + set);
        }
        tx.Commit();
    }
    if (auto *t = dynamic_cast<TQlvDBTable *>(BCARTable))
        t->NetRefresh();
}
