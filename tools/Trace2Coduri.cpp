// Where the outside traceability service's ids of the suite's records are kept.
#include "tools/Trace2Intf.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"

void MemoreazaIdTrace2(TQlvSQLConnection *c, const String &Tabela, const String &Cheie, const String &ColMaster,
                       int64_t CodMaster, const String &Id)
{
    // the names are the callers' constants; the values are bound
    const int64_t cod = SQLNumar(c, "SELECT " + Cheie + " FROM <OWNER>." + Tabela + " WHERE " + ColMaster + " = :m",
                                 [&](TQlvDBSQLTable &q) { q.ParamByName("m").SetAsLargeInt(CodMaster); });
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    if (cod != 0)
    {
        q.SetSQLText("UPDATE <OWNER>." + Tabela + " SET IDTRACE2 = :id WHERE " + Cheie + " = :c");
        q.ParamByName("c").SetAsLargeInt(cod);
    }
    else
    {
        q.SetSQLText("INSERT INTO <OWNER>." + Tabela + " (" + Cheie + ", " + ColMaster + ", IDTRACE2) VALUES (" +
                     Sql_GetSeqNextVal("SEQ_" + Tabela + "_" + Cheie, String()) + ", :m, :id)");
        q.ParamByName("m").SetAsLargeInt(CodMaster);
    }
    // the id comes from the outside service: bound, never spliced into the text
    q.ParamByName("id").SetAsString(Id);
    q.ExecSQL();
    c->ExecuteDirect("COMMIT");
}
