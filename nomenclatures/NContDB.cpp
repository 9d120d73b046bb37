// Account codes and symbols of the charts of accounts.
#include "nomenclatures/NContDB.h"

#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

String GetSimbolCont(int64_t CodCont, TKConst *aKConst)
{
    TKConst *k = NVLKConst(aKConst);
    if (!k)
        return String();
    TDataSet *t = k->GetNContLuna();
    if (!t->Locate("CODCONT", Variant(static_cast<long long>(CodCont))))
        return String();
    return t->FieldByName("SIMBOL")->AsString();
}

int64_t GetCodContBySimbol(const String &Simbol, uint8_t Plan, TKConst *aKConst)
{
    TKConst *k = NVLKConst(aKConst);
    if (Plan == 0)
    {
        if (!k)
            return -1;
        TDataSet *t = k->GetNContLuna();
        if (!t->Locate("SIMBOL", Variant(Simbol)))
            return -1;
        return t->FieldByName("CODCONT")->AsLargeInt();
    }
    if (Plan > 2)
        return -1;
    const String tabela = Plan == 1 ? "NCONTS" : "NCONTT";
    const String cheie = Plan == 1 ? "CODCONTS" : "CODCONTT";
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(k ? k->Connection() : Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT " + cheie + " FROM <OWNER>." + tabela + " WHERE UPPER(SIMBOL) = UPPER(:simbol)");
    q.ParamByName("simbol").SetAsString(Simbol);
    q.Open();
    return q.Eof() ? -1 : q.Fields(0)->AsLargeInt();
}
