// The straight server reads of one constant.
#include "session/NConstDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/rtl/Bcd.h"

namespace
{
TQlvSQLConnection *Conn(TQlvSQLConnection *c)
{
    return c ? c : Qlv32_MainSQLConnection;
}

void Prepare(TQlvDBStoredProc &sp, TQlvSQLConnection *c, const String &name)
{
    sp.SetSqlConnection(Conn(c));
    sp.SetProcName(name);
}
} // namespace

String GetValConstantaByCod(int64_t Cod, int32_t An, int32_t Luna, TQlvSQLConnection *aConnection)
{
    TQlvDBStoredProc sp(nullptr);
    Prepare(sp, aConnection, "PKG_CATEGCONST.GETVALCONSTBYCODE");
    sp.Params()[1].SetAsLargeInt(Cod);
    sp.Params()[2].SetAsBCD(TBcd(int64_t(An)));
    sp.Params()[3].SetAsBCD(TBcd(int64_t(Luna)));
    sp.ExecProc();
    return sp.Params()[0].AsString();
}

String GetValConstanta(const String &Simbol, int32_t An, int32_t Luna, TQlvSQLConnection *aConnection)
{
    TQlvDBStoredProc sp(nullptr);
    Prepare(sp, aConnection, "PKG_CATEGCONST.GETVALCONSTANTA");
    sp.Params()[1].SetAsString(Simbol);
    sp.Params()[2].SetAsBCD(TBcd(int64_t(An)));
    sp.Params()[3].SetAsBCD(TBcd(int64_t(Luna)));
    sp.ExecProc();
    return sp.Params()[0].AsString();
}

int64_t GetCodConstanta(const String &Simbol, TQlvSQLConnection *aConnection)
{
    TQlvDBStoredProc sp(nullptr);
    Prepare(sp, aConnection, "PKG_CATEGCONST.GETCODCONSTBYSIMBOL");
    sp.Params()[1].SetAsString(Simbol);
    sp.ExecProc();
    return sp.Params()[0].IsNull() ? 0 : sp.Params()[0].AsLargeInt();
}

String GetDenConstanta(const String &Simbol, TQlvSQLConnection *aConnection)
{
    TQlvDBStoredProc sp(nullptr);
    Prepare(sp, aConnection, "PKG_CATEGCONST.GETDENCONSTANTA");
    sp.Params()[1].SetAsString(Simbol);
    sp.ExecProc();
    return sp.Params()[0].AsString();
}
