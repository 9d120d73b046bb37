// The article and object records that the constants holder caches, read from the server's record readers.
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/MemTable.h"

namespace
{
// The reader's rows into Table. On Oracle the package procedure hands a cursor back; on PostgreSQL its twin is a
// set-returning function of the firm schema. A null first column reads as 0 (a record), except for the month
// information of an object.
bool ReadRecord(const String &proc, const std::vector<int64_t> &args, TMemTable &Table, TQlvSQLConnection *c,
                bool nonNull = false)
{
    Table.Close();
    if (Quelvar_POSTGRES)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(qlvtools::Conn(c));
        // The placeholders are numbered from zero, so two arguments give "(:p0, :p1)"; the loop
        // after SetSQLText binds by the same names, and the two must change together.
        String call = "SELECT * FROM <OWNER>.PKG_SELECTARTICOLE_" + proc + "(";
        for (size_t i = 0; i < args.size(); ++i)
            call += (i ? ", :p" : ":p") + IntToStr(int64_t(i));
        q.SetSQLText(call + ")");
        for (size_t i = 0; i < args.size(); ++i)
            q.ParamByName("p" + IntToStr(int64_t(i))).SetAsLargeInt(args[i]);
        q.Open();
        Table.SetData(q);
    }
    else
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(qlvtools::Conn(c));
        sp.SetProcName("PKG_SELECTARTICOLE." + proc);
        // Here the arguments go by position, so the order in each caller's braces has to be the
        // parameter order of the package procedure.
        for (size_t i = 0; i < args.size(); ++i)
            sp.Params()[int(i)].SetAsLargeInt(args[i]);
        sp.Open();
        Table.SetData(sp);
    }
    // The result is true once a row has a first column of zero or more. An empty set, or one with
    // only negative values there, gives false, and the rows stay in Table either way. With nonNull
    // a null is rejected before AsLargeInt can turn it into 0.
    bool ok = false;
    for (Table.First(); !Table.Eof() && !ok; Table.Next())
        ok = !(nonNull && Table.Fields(0)->IsNull()) && Table.Fields(0)->AsLargeInt() >= 0;
    // The scan has moved the cursor past the accepted row, or to the end, so callers get Table
    // back on its first row.
    Table.First();
    return ok;
}
} // namespace

bool X_GetRecordNArt(int64_t Cod, TMemTable &Table, TQlvSQLConnection *c)
{
    return ReadRecord("GET_RECORD_NART", {Cod}, Table, c);
}

bool X_GetRecordNArt1(int64_t Cod, int32_t An, int32_t Luna, TMemTable &Table)
{
    return ReadRecord("GET_RECORD_NART1", {Cod, An, Luna}, Table, nullptr);
}

bool X_GetRecordNArtObj(int64_t Cod, TMemTable &Table, TQlvSQLConnection *c)
{
    return ReadRecord("GET_RECORD_NARTOBJ", {Cod}, Table, c);
}

bool X_GetRecordNArtObj1(int64_t Cod, int32_t An, int32_t Luna, TMemTable &Table, TQlvSQLConnection *c)
{
    return ReadRecord("GET_RECORD_NARTOBJ1", {Cod, An, Luna}, Table, c);
}

bool X_GetInfoObiectLuna(int64_t Cod, TMemTable &Table, TQlvSQLConnection *c)
{
    // The final true sets nonNull: a row whose first column is null does not count as month
    // information.
    return ReadRecord("GET_INFO_OBIECT_LUNA", {Cod}, Table, c, true);
}

bool X_GetNartObjInCash(bool All, TMemTable &Table, TQlvSQLConnection *c)
{
    // The flag travels as 1 or 0 because ReadRecord binds nothing but integers.
    return ReadRecord("GET_NARTOBJ_IN_CASH", {All ? 1 : 0}, Table, c);
}

bool X_GetNartObjLunaInCash(bool All, TMemTable &Table, TQlvSQLConnection *c)
{
    return ReadRecord("GET_NARTOBJLUNA_IN_CASH", {All ? 1 : 0}, Table, c);
}

void CurataTablaConn(const String &NumeTabla, TQlvSQLConnection *c)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(qlvtools::Conn(c));
    sp.SetProcName("PKG_GLOBALS.CLEARTABLE");
    sp.Params()[0].SetAsString(NumeTabla);
    sp.ExecProc();
}

bool ExistaTabela(const String &Name, TQlvSQLConnection *aConnection)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(qlvtools::Conn(aConnection));
    sp.SetProcName("PKG_LIST_STRUCT.TmpExists");
    // TmpExists is a function: slot 0 holds its return value, so the name goes in slot 1 and the
    // answer is read from slot 0 after ExecProc.
    sp.Params()[1].SetAsString(Name);
    sp.ExecProc();
    return sp.Params()[0].AsLargeInt() > 0;
}

void SetSeparator(const String &Car)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(qlvtools::Conn(nullptr));
    sp.SetProcName("PKG_GLOBALS.SETSEPARATOR");
    sp.Params()[0].SetAsString(Car);
    sp.ExecProc();
}
