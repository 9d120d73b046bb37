#include "documents/NCustomFormDB.h"

#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Fields.h"

namespace ncustomform
{
int64_t Qlv_CodDoc = 0;
int32_t Qlv_IDDoc = 0, Qlv_IDLista = 0, Qlv_CuCarnet = 0, Qlv_IsDocument = 0;
String Qlv_LookupCols, Qlv_Denumire, Qlv_Caption, Qlv_FirstField, Qlv_MasterTbl, Qlv_MasterTbl1, Qlv_MasterTbl2,
    Qlv_MasterTbl3, Qlv_DetailTbl1, Qlv_DetailTbl2, Qlv_DetailTbl3;
} // namespace ncustomform

using namespace ncustomform;

int InitCustomVariables(int32_t TipDoc)
{
    Qlv_CodDoc = 0;
    Qlv_IDDoc = Qlv_IDLista = Qlv_CuCarnet = Qlv_IsDocument = 0;
    for (String *s : {&Qlv_LookupCols, &Qlv_Denumire, &Qlv_Caption, &Qlv_FirstField, &Qlv_MasterTbl, &Qlv_MasterTbl1,
                      &Qlv_MasterTbl2, &Qlv_MasterTbl3, &Qlv_DetailTbl1, &Qlv_DetailTbl2, &Qlv_DetailTbl3})
        s->clear();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT * FROM QLVADMIN.MaketeProprii WHERE CodFirma = :FIRMA AND IDDocument = :TIP");
    q.ParamByName("FIRMA").SetAsLargeInt(g_FirmaCurenta());
    q.ParamByName("TIP").SetAsLargeInt(TipDoc);
    q.Open();
    if (q.Eof())
        return 0;
    auto text = [&](const char *c) { return q.FindField(c) ? q.FieldByName(c)->AsString().trimmed() : String(); };
    auto nr = [&](const char *c) { return q.FindField(c) ? q.FieldByName(c)->AsLargeInt() : int64_t(0); };
    Qlv_CodDoc = nr("CODMAKETEPROPRII");
    Qlv_Caption = text("CAPTION");
    Qlv_IDDoc = int32_t(nr("IDDOCUMENT"));
    Qlv_MasterTbl = text("TBLMASTER");
    Qlv_DetailTbl1 = text("TBLDETAIL1");
    Qlv_MasterTbl1 = text("TBLMASTER1");
    Qlv_DetailTbl2 = text("TBLDETAIL2");
    Qlv_MasterTbl2 = text("TBLMASTER2");
    Qlv_DetailTbl3 = text("TBLDETAIL3");
    Qlv_MasterTbl3 = text("TBLMASTER3");
    Qlv_IsDocument = int32_t(nr("ISDOCUMENT"));
    Qlv_CuCarnet = int32_t(nr("CUCARNET"));
    Qlv_Denumire = text("DENUMIRE");
    Qlv_IDLista = int32_t(nr("IDLISTA"));
    qlvtools::CallProc("PKG_CUSTOMFORM.SetCodCustom", {Qlv_CodDoc});
    return 1;
}

std::vector<TFormulaCamp> CitesteFormuleCustom(int32_t IDDoc)
{
    String sql;
    const char *coloane[4] = {"TBLMASTER", "TBLDETAIL1", "TBLDETAIL2", "TBLDETAIL3"};
    for (int i = 0; i < 4; ++i)
        sql += String(i ? " UNION ALL " : "") + "SELECT UPPER(C.NUMETABELA) || '.' || UPPER(C1.NUMECAMP) CAMP, "
               "UPPER(REPLACE(C1.FILTRUAFIS, ' ', '')) EXPRESIE, " + IntToStr(3 - i) + " X FROM <OWNER>.CFGTABLES1 C1 "
               "JOIN <OWNER>.CFGTABLES C ON C.CODCFGTABLE = C1.CODCFGTABLE JOIN QLVADMIN.MaketeProprii M ON "
               "UPPER(M." + coloane[i] + ") = UPPER(C.NUMETABELA) AND M.IDDOCUMENT = " + IntToStr(IDDoc) + " WHERE C1.TIPFILTRUAFIS = 1";
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT * FROM (" + sql + ") F ORDER BY X");
    q.Open();
    std::vector<TFormulaCamp> r;
    for (q.First(); !q.Eof(); q.Next())
        r.push_back({q.FieldByName("CAMP")->AsString(), q.FieldByName("EXPRESIE")->AsString(),
                     int(q.FieldByName("X")->AsInteger())});
    return r;
}
